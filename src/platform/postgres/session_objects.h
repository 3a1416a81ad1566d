#pragma once

#include <string>

namespace korva::postgres {

class ServerConnection;

// Takes the application role on a plant's server (SET ROLE: the login must be a member) and makes
// the connection's own objects: the selection table, by the plant's korva.make_session_objects(),
// and DUAL as a temporary view, which the server finds before any schema's. Throws OracleError:
// ORA-01924 when the role is not the login's, ORA-01122 naming the server when the database has no
// plant schema, ORA-03113 when the connection is gone.
void takeApplicationRole(ServerConnection& connection, const std::string& role);

}  // namespace korva::postgres
