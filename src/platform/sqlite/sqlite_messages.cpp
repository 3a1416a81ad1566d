// SQLite's error messages worded as the server words the same fault. The translator refuses what it
// can see before SQLite does (with a position); these are the faults only SQLite meets: a value
// bound at run time, a table's real width, a view stored in the file.
#include <cctype>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sql/identifier_case.h"
#include "platform/sqlite/oracle_error.h"
#include "platform/sqlite/session_internals.h"

namespace korva::sqlite {

namespace {

std::optional<std::string> after(const std::string& message, std::string_view prefix) {
  if (message.rfind(prefix, 0) == 0) return message.substr(prefix.size());
  return std::nullopt;
}

bool contains(const std::string& message, std::string_view part) {
  return message.find(part) != std::string::npos;
}

// "KORVA_PEC__RACA.ID" as the server quotes a name: "KORVA_PEC__RACA"."ID".
std::string quoted(const std::string& name) {
  std::string out = "\"";
  for (char c : sql::upperIdentifier(name)) out += c == '.' ? std::string("\".\"") : std::string(1, c);
  return out + "\"";
}

// An error stored code raised with the server's own code ("ORA-01476: divisor is equal to zero").
std::optional<OracleError> oracleCoded(const std::string& message) {
  if (message.rfind("ORA-", 0) != 0 || message.size() <= 11 || message[9] != ':') return std::nullopt;
  for (size_t i = 4; i < 9; ++i)
    if (!std::isdigit(static_cast<unsigned char>(message[i]))) return std::nullopt;
  return OracleError(std::stoi(message.substr(4, 5)), message.substr(11));
}

OracleError valueCount(bool tooMany) {
  return tooMany ? OracleError(913, "too many values") : OracleError(947, "not enough values");
}

// "2 values for 1 columns", "table T has 2 columns but 1 values were supplied": INSERT ... SELECT
// with a list of another width than the columns it fills.
std::optional<OracleError> insertWidth(const std::string& message) {
  int values = 0, columns = 0;
  char table[256];
  if (std::sscanf(message.c_str(), "%d values for %d columns", &values, &columns) == 2)
    return valueCount(values > columns);
  if (std::sscanf(message.c_str(), "table %255s has %d columns but %d values were supplied", table, &columns,
                  &values) == 3)
    return valueCount(values > columns);
  return std::nullopt;
}

std::optional<OracleError> unknownName(const std::string& message) {
  if (after(message, "no such table: "))
    return OracleError(ora::kTableNotFound, "table or view does not exist");
  if (auto column = after(message, "no such column: "))
    return OracleError(ora::kInvalidIdentifier, quoted(*column) + ": invalid identifier");
  if (auto fn = after(message, "no such function: "))
    return OracleError(ora::kInvalidIdentifier, quoted(*fn) + ": invalid identifier");
  if (auto column = after(message, "cannot join using column ")) {
    const std::string name = column->substr(0, column->find(' '));
    return OracleError(ora::kInvalidIdentifier, quoted(name) + ": invalid identifier");
  }
  if (after(message, "ambiguous column name: ")) return OracleError(918, "column ambiguously defined");
  return std::nullopt;
}

std::optional<OracleError> constraint(const std::string& message) {
  if (after(message, "UNIQUE constraint failed: ")) return OracleError(1, "unique constraint violated");
  if (auto column = after(message, "NOT NULL constraint failed: "))
    return OracleError(1400, "cannot insert NULL into (" + quoted(*column) + ")");
  return std::nullopt;
}

// Where a query puts an aggregate or analytic function, and how it frames a window.
std::optional<OracleError> queryShape(const std::string& message) {
  if (after(message, "misuse of aggregate") || after(message, "aggregate functions are not allowed"))
    return OracleError(934, "group function is not allowed here");
  if (after(message, "misuse of window function"))
    return OracleError(30483, "window  functions are not allowed here");
  if (after(message, "sub-select returns ")) return valueCount(true);
  if (after(message, "unsupported frame") || after(message, "RANGE with offset PRECEDING/FOLLOWING"))
    return OracleError(30486, "invalid window aggregation group in the window clause");
  if (message == "HAVING clause on a non-aggregate query")
    return OracleError(ora::kUnsupported, "unimplemented feature: HAVING without GROUP BY or an aggregate");
  // The server has no such limits; a statement past SQLite's is refused by name.
  if (after(message, "at most 64 tables in a join"))
    return OracleError(ora::kUnsupported, "unimplemented feature: more than 64 tables in one join");
  if (after(message, "too many arguments on function"))
    return OracleError(ora::kUnsupported, "unimplemented feature: more than 127 arguments of one function");
  if (after(message, "too many columns"))
    return OracleError(1792, "maximum number of columns in a table or view is 1000");
  if (message == "ESCAPE expression must be a single character")
    return OracleError(1425, "escape character must be character string of length 1");
  return std::nullopt;
}

}  // namespace

OracleError errorFromMessage(const std::string& message) {
  for (auto mapped : {oracleCoded(message), unknownName(message), constraint(message), insertWidth(message),
                      queryShape(message)})
    if (mapped) return *mapped;
  // SQLite's own limits on the translated text (nesting of calls and parentheses, expression depth).
  if (message == "parser stack overflow" || message.rfind("Expression tree is too large", 0) == 0)
    return OracleError(ora::kUnsupported, "unimplemented feature: expression nested too deeply");
  if (contains(message, "syntax error"))
    return OracleError(ora::kInvalidSqlStatement, "invalid SQL statement");
  return OracleError(ora::kGeneric, "error occurred at recursive SQL level 1: " + message);
}

}  // namespace korva::sqlite
