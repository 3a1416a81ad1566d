/*
 * Translates PostgreSQL failures into OracleError values so that callers can branch on Oracle
 * codes. A logon failure is recognised by phrases in libpq's English message, the only evidence
 * passed in. A statement failure goes by its SQLSTATE: first through a fixed table, then through
 * two conventions for codes raised by stored code, and last to a general error. The functions
 * share no state, and each returns the translated error for the caller to throw.
 */
#include "platform/postgres/server_errors.h"

#include <array>
#include <string>

namespace korva::postgres {

namespace {

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// libpq's first line, without the "connection to server at ... failed: " preamble and "FATAL:".
std::string serverWords(std::string_view message) {
  std::string_view line = message.substr(0, message.find('\n'));
  // The 8 is the length of "failed: ". For example, 'connection to server at "h", port 5432
  // failed: FATAL:  sorry' comes out as "sorry".
  if (auto failed = line.find("failed: "); failed != std::string_view::npos) line.remove_prefix(failed + 8);
  if (line.substr(0, 6) == "FATAL:") line.remove_prefix(6);
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  // Copied into a string because the view still points into the caller's message.
  return std::string(line);
}

// The views refer to string literals, so the table can be constexpr. Codes are plain positive
// numbers: 942 stands for ORA-00942.
struct StateRow {
  std::string_view sqlState;
  int oracleCode;
  std::string_view oracleText;
};

// The server's conditions that the module's callers tell apart, as the Oracle server numbers them.
constexpr std::array kStatementErrors{
    StateRow{"42P01", 942, "table or view does not exist"},
    StateRow{"3F000", 942, "table or view does not exist"},
    StateRow{"42703", 904, "invalid identifier"},
    StateRow{"42883", 904, "invalid identifier"},
    StateRow{"22012", 1476, "divisor is equal to zero"},
    StateRow{"22P02", 1722, "invalid number"},
    StateRow{"22003", 1438, "value larger than specified precision allowed for this column"},
    StateRow{"22001", 12899, "value too large for column"},
    StateRow{"22008", 1841, "(full) year must be between -4713 and +9999, and not be 0"},
    StateRow{"22007", 1821, "date format not recognized"},
    StateRow{"22023", 1428, "argument is out of range"},
    StateRow{"23505", 1, "unique constraint violated"},
    StateRow{"23502", 1400, "cannot insert NULL"},
    StateRow{"21000", 1427, "single-row subquery returns more than one row"},
    StateRow{"2201B", 12726, "unmatched bracket in regular expression"},
    StateRow{"42712", 918, "column ambiguously defined"},
    StateRow{"22025", 1425, "escape character must be character string of length 1"},
    StateRow{"42P20", 30486, "invalid window aggregation group in the window clause"},
    StateRow{"55P03", 54, "resource busy and acquire with NOWAIT specified or timeout expired"},
    StateRow{"40P01", 60, "deadlock detected while waiting for resource"},
    StateRow{"42501", 1031, "insufficient privileges"},
    StateRow{"53100", 1114, "IO error writing block to file (sem espaço em disco no servidor)"},
    StateRow{"57014", 1013, "user requested cancel of current operation"},
};

}  // namespace

// The first matching test wins. The named cases replace libpq's text with a fixed one and add only
// the server's name.
sql::OracleError logonError(std::string_view libpqMessage, const std::string& shown) {
  const std::string where = " (servidor PostgreSQL " + shown + ")";
  // The second phrase is what a Unix-domain socket gives when no server has created it.
  if (contains(libpqMessage, "Connection refused") || contains(libpqMessage, "No such file or directory"))
    return sql::OracleError(12541, "TNS:no listener" + where);
  // The opening quote in 'role "' matters: a missing role and a missing database both say "does
  // not exist", and only the word before the name tells them apart. An unknown user gets the same
  // answer as a wrong password.
  if (contains(libpqMessage, "password authentication failed") ||
      contains(libpqMessage, "no password supplied") || contains(libpqMessage, "fe_sendauth") ||
      (contains(libpqMessage, "role \"") && contains(libpqMessage, "does not exist")))
    return sql::OracleError(1017, "invalid username/password; logon denied" + where);
  if ((contains(libpqMessage, "database \"") && contains(libpqMessage, "does not exist")) ||
      contains(libpqMessage, "could not translate host name"))
    return sql::OracleError(12154, "TNS:could not resolve the connect identifier specified" + where);
  // "timeout expired" is libpq's own connect limit, "timed out" the operating system's.
  if (contains(libpqMessage, "timeout expired") || contains(libpqMessage, "timed out"))
    return sql::OracleError(12170, "TNS:Connect timeout occurred" + where);
  // Only this fallback carries the server's words, since the code alone says little.
  return sql::OracleError(12560, "TNS:protocol adapter error" + where + ": " + serverWords(libpqMessage));
}

// A table match drops the server's message and uses the row's text, so the names of the table or
// column involved do not reach the caller.
sql::OracleError statementError(std::string_view sqlState, std::string_view message) {
  for (const StateRow& row : kStatementErrors)
    if (row.sqlState == sqlState) return sql::OracleError(row.oracleCode, std::string(row.oracleText));
  // From here on only the first line counts, stripped of "ERROR:" and blanks. The KORA0 form needs
  // more than 11 characters: 4 for "ORA-", 5 for the number and 2 for ": ", then some text.
  // "ORA-01403: no data found" becomes code 1403 with "no data found". For the KA form the three
  // digits are added to 20000, so KA123 becomes 20123 and the range is 20000 to 20999.
  std::string_view text = message.substr(0, message.find('\n'));
  if (text.substr(0, 6) == "ERROR:") text.remove_prefix(6);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  // korva_ora's functions raise an error of Oracle's own number as KORA0 with "ORA-nnnnn: text".
  if (sqlState == "KORA0" && text.size() > 11 && text.substr(0, 4) == "ORA-" && text.substr(9, 2) == ": ")
    return sql::OracleError(std::stoi(std::string(text.substr(4, 5))), std::string(text.substr(11)));
  // The plant's stored code raises its application errors (ORA-20nnn) as SQLSTATE KAnnn.
  if (sqlState.size() == 5 && sqlState.substr(0, 2) == "KA" &&
      sqlState.find_first_not_of("0123456789", 2) == std::string_view::npos)
    return sql::OracleError(20000 + std::stoi(std::string(sqlState.substr(2))), std::string(text));
  // A KORA0 error whose text lacks the expected form ends here too.
  return sql::OracleError(604, "error occurred at recursive SQL level 1: " + std::string(text));
}

// The same 3113 is what takeApplicationRole looks for to let a lost connection through unchanged.
sql::OracleError connectionLost(const std::string& shown) {
  return sql::OracleError(3113, "end-of-file on communication channel (a conexão com o servidor PostgreSQL " +
                                    shown +
                                    " caiu; feche a janela e abra-a de novo, ou aguarde o servidor voltar e "
                                    "tente outra vez)");
}

}  // namespace korva::postgres
