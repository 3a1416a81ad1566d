#pragma once

#include <string>
#include <string_view>

#include "platform/sql/oracle_error.h"

namespace korva::postgres {

// A failed logon as the Oracle client reports it, from libpq's message and whether the server asked
// for a password: ORA-12541 (nothing listens), ORA-01017 (user or password refused), ORA-12154 (no
// such database or host), ORA-12170 (timed out), else ORA-12560 with the server's own words. The
// message names the server (`shown`); it never carries the password (libpq's never do, and the
// name shown is made without it).
sql::OracleError logonError(std::string_view libpqMessage, const std::string& shown);

// A failed statement: the server's SQLSTATE as the Oracle code that means the same (42P01 table
// missing -> ORA-00942, 22012 -> ORA-01476, ...), else ORA-00604 with the server's message.
sql::OracleError statementError(std::string_view sqlState, std::string_view message);

// The connection went away during or between statements (server restarted or stopped).
sql::OracleError connectionLost(const std::string& shown);

}  // namespace korva::postgres
