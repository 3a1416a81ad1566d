#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/sql/catalog.h"

namespace korva::sql {

enum class StatementKind { Query, Insert, Update, Delete, Call, SetRole, AlterSession, Merge };

struct OutputColumn {
  std::string name;  // as the server reports it: quoted aliases exact, other names upper case
  ValueType type = ValueType::Unknown;
  std::string bindName;    // the column is a bare bind: it takes the type of the bound value
  bool neverNull = false;  // a NOT NULL column of a table no outer join makes optional, in every branch
  TimeKind time = TimeKind::None;  // a TIMESTAMP or an INTERVAL, for the query reading it
  // An interval's precisions, as the server prints it: digits of days or years, of the fraction.
  int leadingDigits = 9;
  int fractionDigits = 9;
};

// One call of a block "BEGIN a.b(:x); a.c; END;". Arguments are SQLite expressions to evaluate.
struct ProcedureCall {
  std::string name;  // upper case, with its dots
  std::vector<std::string> arguments;
};

// A bind written as it stands into a column. A bound date travels as its day count, so what the
// server does with the bound value's type (a date into a NUMBER column, a number into a DATE
// column: ORA-00932; a date into VARCHAR2: its text in the session's date format) is done when the
// statement runs. Into a text column the value goes through a parameter of its own, `parameter`, so
// the bind's other occurrences keep the date.
struct WrittenBind {
  std::string name;  // the bind, upper case
  ValueType column = ValueType::Unknown;
  std::string parameter;  // the SQLite parameter of the written value when it is not the bind's own
};

// An Oracle statement turned into what the SQLite engine runs.
struct Translation {
  // One SQLite statement of several run in order as one step of the session (MERGE); the changes of
  // a counted one are rows the statement affected.
  struct Step {
    std::string sql;
    bool counted = false;
  };

  StatementKind kind = StatementKind::Query;
  std::string sql;                        // SQLite text (Query/Insert/Update/Delete)
  std::vector<std::string> parameters;    // distinct bind names, upper case, first occurrence first
  std::vector<OutputColumn> columns;      // Query only
  std::vector<std::string> schemas;       // schemas of the tables the statement touches
  std::vector<ProcedureCall> calls;       // Call only
  std::vector<WrittenBind> writtenBinds;  // Insert/Update/Merge only
  std::vector<Step> steps;                // Merge only; `sql` then shows them all
  std::string role;                       // SetRole only
  std::string rolePassword;               // SetRole only; a secret: never log or show it
  std::vector<std::pair<std::string, std::string>> sessionSettings;  // AlterSession only: name, value
  std::vector<std::string> rewrites;  // what the passes changed, "pass: change", for the trace
  // Printed with numbered binds ($1, $2, ...): the bind each number stands for, upper case; a bind
  // written into a text column has a number of its own, named by writtenTextName(bind), which
  // carries the bound value's text as the session converts it.
  std::vector<std::string> numberedBinds;
};

// Parses, rewrites and generates. Throws SqlError with the position where it stopped.
Translation translate(std::string_view oracleSql, const Catalog& catalog);
// The same statement printed for another database's dialect (see dialect.h).
Translation translate(std::string_view oracleSql, const Catalog& catalog, const struct Dialect& dialect);

// The numbered bind that carries `bind`'s value written into a text column; lower case with '$',
// so no Oracle bind (upper case) has this name.
std::string writtenTextName(const std::string& bind);

// The SQLite spelling of a bind name (all occurrences of one name share it).
std::string sqliteParameterName(std::string_view oracleBindName);

}  // namespace korva::sql
