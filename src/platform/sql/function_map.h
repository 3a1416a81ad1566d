#pragma once

#include <span>
#include <string_view>

#include "platform/sql/ast.h"
#include "platform/sql/catalog.h"

namespace korva::sql {

// How an Oracle built-in function becomes SQL that SQLite runs: one row per function.
enum class ResultRule { Fixed, FirstArgument, FirstKnownArgument };

enum class FunctionForm {
  Plain,      // sqliteName(args)
  Aggregate,  // an aggregate (also usable with OVER)
  Window,     // a window-only function (ROW_NUMBER, RANK)
  Special,    // built by the generator itself (DECODE, TO_CHAR, TRUNC, NVL2)
};

struct BuiltinFunction {
  std::string_view oracleName;
  // The SQLite function that serves it: SQLite's own, or one the driver registers on every
  // connection (ORA_*); for Special forms the function the generator's text calls, if any.
  std::string_view sqliteName;
  int minArgs;
  int maxArgs;  // -1: any number
  ResultRule rule;
  ValueType type;  // for ResultRule::Fixed
  FunctionForm form;
  bool analytic = false;  // may take OVER (...)
  // How many arguments the SQLite function receives: kAsWritten (the Oracle call's own), or the
  // fixed count a Special form passes.
  int sqliteArguments = kAsWritten;
  static constexpr int kAsWritten = -2;
};

// A function of the driver that the generator's text calls by itself (not an Oracle function of
// its own name): ORA_DIV for /, ORA_CONCAT for ||, ... with the argument count it passes (-1: any).
struct HelperFunction {
  std::string_view sqliteName;
  int arguments;
};
std::span<const HelperFunction> helperFunctions();

// Every row of the table, for the check that each named SQLite function exists on a connection.
std::span<const BuiltinFunction> builtinFunctions();

// The row of an Oracle built-in function, or nullptr when Oracle has none by that name (or the
// engine does not support it).
const BuiltinFunction* findBuiltin(std::string_view upperName);

// A call of an aggregate: a built-in aggregate or a WITHIN GROUP, with or without OVER.
bool isAggregateCall(const Expr& call);

}  // namespace korva::sql
