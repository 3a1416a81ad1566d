/*
 * Prepares a connection in three statements whose order matters: the role is taken first, so that
 * what follows runs with its privileges. Failures of the first two are renamed to say what is
 * wrong with the login or the database, while a lost connection passes through as it is.
 */
#include "platform/postgres/session_objects.h"

#include "platform/postgres/server_connection.h"
#include "platform/sql/dialect.h"
#include "platform/sql/identifier_case.h"
#include "platform/sql/oracle_error.h"

namespace korva::postgres {

namespace {

constexpr int kConnectionLost = 3113;
constexpr int kRoleNotGranted = 1924;
constexpr int kSchemaVerificationFailed = 1122;

}  // namespace

void takeApplicationRole(ServerConnection& connection, const std::string& role) {
  try {
    connection.execute("SET ROLE " + sql::quotedName(sql::postgresDialect(), role));
  } catch (const sql::OracleError& error) {
    // Without this test a server that went down would be reported as a missing role.
    if (error.code() == kConnectionLost) throw;
    throw sql::OracleError(kRoleNotGranted,
                           "role '" + sql::upperIdentifier(role) + "' not granted or does not exist");
  }
  try {
    connection.execute("CALL korva.make_session_objects()");
  } catch (const sql::OracleError& error) {
    if (error.code() == kConnectionLost) throw;
    // A database without the plant's schema (or with an older one) is refused as a file is.
    throw sql::OracleError(kSchemaVerificationFailed, "o banco de dados da planta " + connection.shown() +
                                                          " não tem o que o módulo usa (" + error.text() +
                                                          ").");
  }
  // OR REPLACE lets the function run again on the same connection. An error here reaches the
  // caller untranslated.
  connection.execute("CREATE OR REPLACE TEMPORARY VIEW dual AS SELECT 'X'::varchar(1) AS dummy");
}

}  // namespace korva::postgres
