#include "plantdb/server_access.h"

namespace korva::plantdb {

namespace {

std::string quotedIdentifier(const std::string& name) {
  std::string out = "\"";
  for (char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

}  // namespace

std::string serverRoleStatements(const std::vector<std::string>& schemas) {
  const std::string role = kServerApplicationRole;
  std::string list;
  for (const auto& schema : schemas) list += (list.empty() ? "" : ", ") + schema;
  // A role belongs to the cluster, not to the database: a second plant database on the same server
  // shares it.
  std::string sql = "DO $$ BEGIN\n  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '" + role +
                    "') THEN\n    CREATE ROLE " + role +
                    " NOLOGIN;\n  END IF;\n"
                    "  EXECUTE format('GRANT TEMPORARY ON DATABASE %I TO " +
                    role + "', current_database());\nEND $$;\n";
  if (list.empty()) return sql;
  sql += "GRANT USAGE ON SCHEMA " + list + " TO " + role + ";\n";
  sql += "GRANT SELECT ON ALL TABLES IN SCHEMA " + list + " TO " + role + ";\n";
  // Functions are executable by PUBLIC unless revoked: only the role runs the plant's packages.
  sql += "REVOKE EXECUTE ON ALL ROUTINES IN SCHEMA " + list + " FROM PUBLIC;\n";
  sql += "GRANT EXECUTE ON ALL ROUTINES IN SCHEMA " + list + " TO " + role + ";\n";
  return sql;
}

std::string serverMembershipStatements(const std::string& login) {
  const std::string who = quotedIdentifier(login);
  return "GRANT " + std::string(kServerApplicationRole) + " TO " + who + ";\nALTER ROLE " + who +
         " NOINHERIT;\n";
}

}  // namespace korva::plantdb
