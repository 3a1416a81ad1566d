#pragma once

#include <string>
#include <vector>

namespace korva::plantdb {

// The application role on a PostgreSQL server. The server has no role enabled by a password, so
// the rule takes the server's standard form: korva_user is a NOLOGIN role that holds the rights on
// the plant schemas (USAGE, SELECT on the tables and views, EXECUTE on the packages, TEMPORARY on
// the database for the selection table), and a plant login is a NOINHERIT member of it, holding
// those rights only after SET ROLE korva_user.
inline constexpr const char* kServerApplicationRole = "korva_user";

// Makes the role when the cluster has none and grants it the rights on `schemas`.
std::string serverRoleStatements(const std::vector<std::string>& schemas);

// Makes `login` a NOINHERIT member of the role.
std::string serverMembershipStatements(const std::string& login);

}  // namespace korva::plantdb
