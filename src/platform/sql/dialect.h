#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace korva::sql {

// How one database's SQL spells what the generator prints, one row per difference. The checked
// statement is the same for every dialect; only its printing differs.
// A function the printed text calls (an Oracle built-in's or a driver helper's SQLite name) as the
// server spells it; an empty spelling: the server has no such function.
struct FunctionSpelling {
  std::string_view name;
  std::string_view server;
};

struct Dialect {
  std::string_view name;
  // Quoted names in lower case: PostgreSQL's catalog holds the plant's unquoted names folded to lower
  // case, and Oracle's upper-case names must find them.
  bool lowerCaseNames = false;
  // Binds as $1, $2, ... in the order the printed text first uses them, instead of :NAME.
  bool numberedBinds = false;
  // a IS b where both may be NULL (NULL matches NULL).
  std::string_view nullSafeEquals;
  // A join condition that holds for every row pair; a condition that holds for none.
  std::string_view alwaysTrue;
  std::string_view neverTrue = "0";
  // Between the FROM items of a select. The outer joins the (+) conditions become follow the whole
  // list and name tables of any item; PostgreSQL lets an ON see the items before it only through
  // CROSS JOIN, not a comma.
  std::string_view fromSeparator = ", ";
  // The larger and the smaller of two numbers (SQLite's scalar MAX and MIN), and a LIMIT of every row.
  std::string_view greatestOf = "MAX";
  std::string_view leastOf = "MIN";
  std::string_view noLimit = "-1";
  // After a text sort key: byte by byte, as the file sorts, whatever the database's collation.
  std::string_view textOrder;
  // The functions that print under another name; empty: every function keeps the name it is given.
  std::span<const FunctionSpelling> functions;
  // Where the connection's own tables live (KORVA.CLAUSULA_IN), when not in their schema.
  std::string_view sessionSchema;
  // || takes text only: numbers are printed as text first.
  bool textOnlyConcat = false;
  // A DATE is a timestamp, not a day number: date arithmetic goes through day numbers.
  bool timestampDates = false;
  // Aggregates take an ORDER BY of their own (LISTAGG as the database's string_agg).
  bool orderedAggregates = false;
  // A scalar sub-query of more than one row is an error of the database itself (ORA-01427).
  bool checksScalarRows = false;
  // CONNECT BY, printed as a walk of the tree in SQLite's own functions.
  bool hierarchicalQueries = true;
  // What opens a WITH clause: PostgreSQL lets a common table read itself only under WITH RECURSIVE,
  // which changes nothing for the others.
  std::string_view with = "WITH ";
  // After a sub-query the printing wraps in FROM (...) to give it clauses of its own: PostgreSQL 15
  // wants every such sub-query named.
  std::string_view derivedTableAlias;
  // The smallest whole number not below a value, where the database has it (SQLite 3.40 may not: a
  // cast and a comparison instead).
  std::string_view ceiling;
  // The one-row table DUAL, where the database has none of its own.
  std::string_view dualTable;
  // Analytic aggregates over whole partitions computed once per partition and joined back (see
  // partition_windows.h): SQLite sorts the full rows for each window, while PostgreSQL's own window
  // functions are the fast form there and the joins would run as nested loops.
  bool wholePartitionJoins = true;
};

const Dialect& sqliteDialect();
const Dialect& postgresDialect();

// How the dialect calls the function `name` (a BuiltinFunction's or HelperFunction's sqliteName), or
// nullopt when the dialect has none.
std::optional<std::string> functionName(const Dialect& dialect, std::string_view name);

// A stored or packaged function of the plant: the file's flat KORVA_PEC__PKG_X__F, or on the server
// korva_pec.pkg_x__f (the server folds the unquoted names the installer writes).
std::string storedFunction(const Dialect& dialect, std::string_view sqliteName);

// A name quoted for the dialect ("Descrição" kept exactly on SQLite).
std::string quotedName(const Dialect& dialect, std::string_view name);
// A catalog table's name as the dialect reaches it: SQLite's flat KORVA_PEC__LOTE_ABATE as it stands,
// or on the server the schema-qualified "korva_pec"."lote_abate" (from SCHEMA__TABLE or schema.table).
std::string quotedTable(const Dialect& dialect, std::string_view catalogName);

}  // namespace korva::sql
