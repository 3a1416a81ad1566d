/*
 * Tells the generator how to write each supported Oracle function for SQLite, and which extra
 * functions its text calls unasked. Generator::call looks up a one-part name with findBuiltin, and
 * Generator::builtin then reads the row: the argument range is checked first, next the form
 * against OVER and DISTINCT, and the rule and type give the result type. A Special row also needs
 * a branch by name in that method, or the call falls through to the common path that writes the
 * SQLite name around the arguments. Both tables are constants, so pointers and spans into them
 * stay valid for the whole run.
 */
#include "platform/sql/function_map.h"

#include <array>

namespace korva::sql {

namespace {

using enum ResultRule;
using enum FunctionForm;
constexpr ValueType kNumber = ValueType::Number;
// In a Plain row this type also governs the arguments: Generator::builtin passes each through
// textOf, so a DATE reaches SUBSTR as its implicit text. INSTR returns a number, so its arguments
// go through as they are.
constexpr ValueType kText = ValueType::Text;
// TO_TIMESTAMP carries this type too; Generator::builtin marks its result as a timestamp
// afterwards, by the Oracle name.
constexpr ValueType kDate = ValueType::Date;
// No type known from the row alone. With FirstArgument it is replaced by the type of argument 0;
// in a Fixed row the Special branch works it out, as TRUNC gives a Date for a Date and a Number
// otherwise.
constexpr ValueType kAny = ValueType::Unknown;

// One row per Oracle function. ORA_* functions are registered on every connection by the SQLite
// driver with Oracle semantics ('' is NULL, numbers print as Oracle prints them, SUBSTR positions,
// exact decimal sums, ...); the others are SQLite's own.
constexpr std::array kFunctions = std::to_array<BuiltinFunction>({
    {"NVL", "COALESCE", 2, 2, FirstKnownArgument, kAny, Special},
    {"COALESCE", "COALESCE", 2, -1, FirstKnownArgument, kAny, Special},
    {"NULLIF", "NULLIF", 2, 2, FirstArgument, kAny, Plain},
    {"NVL2", "", 3, 3, Fixed, kAny, Special},
    {"DECODE", "ORA_DECODE_MATCH", 3, -1, Fixed, kAny, Special, false, 3},
    {"TO_CHAR", "ORA_TO_CHAR", 1, 3, Fixed, kText, Special, false, 2},
    {"TRUNC", "ORA_TRUNC_NUMBER", 1, 2, Fixed, kAny, Special, false, 2},
    {"ROUND", "ORA_ROUND", 1, 2, Fixed, kAny, Special},
    {"SUBSTR", "ORA_SUBSTR", 2, 3, Fixed, kText, Plain},
    {"INSTR", "ORA_INSTR", 2, 4, Fixed, kNumber, Plain},
    {"LENGTH", "ORA_LENGTH", 1, 1, Fixed, kNumber, Plain},
    {"TRIM", "ORA_TRIM", 1, 2, Fixed, kText, Special},
    {"LTRIM", "ORA_LTRIM", 1, 2, Fixed, kText, Plain},
    {"RTRIM", "ORA_RTRIM", 1, 2, Fixed, kText, Plain},
    {"LPAD", "ORA_LPAD", 2, 3, Fixed, kText, Plain},
    {"RPAD", "ORA_RPAD", 2, 3, Fixed, kText, Plain},
    {"REPLACE", "ORA_REPLACE", 2, 3, Fixed, kText, Plain},
    {"UPPER", "ORA_UPPER", 1, 1, Fixed, kText, Plain},
    {"LOWER", "ORA_LOWER", 1, 1, Fixed, kText, Plain},
    {"CONCAT", "ORA_CONCAT", 2, 2, Fixed, kText, Plain},
    {"CHR", "ORA_CHR", 1, 1, Fixed, kText, Plain},
    {"TO_NUMBER", "ORA_TO_NUMBER", 1, 3, Fixed, kNumber, Plain},
    {"TO_DATE", "ORA_TO_DATE", 1, 2, Fixed, kDate, Plain},
    {"MOD", "ORA_MOD", 2, 2, Fixed, kNumber, Plain},
    {"ABS", "ORA_ABS", 1, 1, Fixed, kNumber, Plain},
    {"SIGN", "ORA_SIGN", 1, 1, Fixed, kNumber, Plain},
    {"GREATEST", "ORA_GREATEST", 1, -1, FirstArgument, kAny, Plain},
    {"LEAST", "ORA_LEAST", 1, -1, FirstArgument, kAny, Plain},
    {"ADD_MONTHS", "ORA_ADD_MONTHS", 2, 2, Fixed, kDate, Plain},
    {"LAST_DAY", "ORA_LAST_DAY", 1, 1, Fixed, kDate, Plain},
    {"COUNT", "COUNT", 1, 1, Fixed, kNumber, Aggregate, true},
    {"SUM", "ORA_SUM", 1, 1, Fixed, kNumber, Aggregate, true},
    {"AVG", "ORA_AVG", 1, 1, Fixed, kNumber, Aggregate, true},
    {"MAX", "MAX", 1, 1, FirstArgument, kAny, Aggregate, true},
    {"MIN", "MIN", 1, 1, FirstArgument, kAny, Aggregate, true},
    {"WM_CONCAT", "ORA_WM_CONCAT", 1, 1, Fixed, kText, Aggregate},
    {"ROW_NUMBER", "ROW_NUMBER", 0, 0, Fixed, kNumber, Window, true},
    {"RANK", "RANK", 0, 0, Fixed, kNumber, Window, true},
    {"DENSE_RANK", "DENSE_RANK", 0, 0, Fixed, kNumber, Window, true},
    {"LAG", "LAG", 1, 3, FirstArgument, kAny, Window, true},
    {"LEAD", "LEAD", 1, 3, FirstArgument, kAny, Window, true},
    {"FIRST_VALUE", "FIRST_VALUE", 1, 1, FirstArgument, kAny, Window, true},
    {"LAST_VALUE", "LAST_VALUE", 1, 1, FirstArgument, kAny, Window, true},
    {"NTILE", "NTILE", 1, 1, Fixed, kNumber, Window, true},
    {"CUME_DIST", "CUME_DIST", 0, 0, Fixed, kNumber, Window, true},
    {"PERCENT_RANK", "PERCENT_RANK", 0, 0, Fixed, kNumber, Window, true},
    {"NTH_VALUE", "NTH_VALUE", 2, 2, FirstArgument, kAny, Window, true},
    {"RATIO_TO_REPORT", "ORA_DIV", 1, 1, Fixed, kNumber, Window, true, 2},
    {"LISTAGG", "ORA_LISTAGG", 1, 2, Fixed, kText, Special, true, -1},
    {"CAST", "ORA_TO_NUMBER", 1, 1, Fixed, kAny, Special},
    {"EXTRACT", "ORA_EXTRACT", 1, 1, Fixed, kNumber, Special, false, 2},
    {"CEIL", "ORA_CEIL", 1, 1, Fixed, kNumber, Plain},
    {"FLOOR", "ORA_FLOOR", 1, 1, Fixed, kNumber, Plain},
    {"POWER", "ORA_POWER", 2, 2, Fixed, kNumber, Plain},
    {"SQRT", "ORA_SQRT", 1, 1, Fixed, kNumber, Plain},
    {"EXP", "ORA_EXP", 1, 1, Fixed, kNumber, Plain},
    {"LN", "ORA_LN", 1, 1, Fixed, kNumber, Plain},
    {"LOG", "ORA_LOG", 2, 2, Fixed, kNumber, Plain},
    {"BITAND", "ORA_BITAND", 2, 2, Fixed, kNumber, Plain},
    {"INITCAP", "ORA_INITCAP", 1, 1, Fixed, kText, Plain},
    {"ASCII", "ORA_ASCII", 1, 1, Fixed, kNumber, Plain},
    {"TRANSLATE", "ORA_TRANSLATE", 3, 3, Fixed, kText, Plain},
    {"MONTHS_BETWEEN", "ORA_MONTHS_BETWEEN", 2, 2, Fixed, kNumber, Plain},
    {"NEXT_DAY", "ORA_NEXT_DAY", 2, 2, Fixed, kDate, Plain},
    {"TO_TIMESTAMP", "ORA_TO_TIMESTAMP", 1, 2, Fixed, kDate, Plain},
    {"INTERVAL", "", 1, 1, Fixed, kNumber, Special, false, 0},
    {"REGEXP_LIKE", "ORA_REGEXP_LIKE", 2, 3, Fixed, kNumber, Plain},
    {"REGEXP_SUBSTR", "ORA_REGEXP_SUBSTR", 2, 6, Fixed, kText, Plain},
    {"REGEXP_INSTR", "ORA_REGEXP_INSTR", 2, 7, Fixed, kNumber, Plain},
    {"REGEXP_REPLACE", "ORA_REGEXP_REPLACE", 2, 6, Fixed, kText, Plain},
    {"REGEXP_COUNT", "ORA_REGEXP_COUNT", 2, 4, Fixed, kNumber, Plain},
});

// The count is what the generator passes, which can differ from the Oracle call of the same
// function: TRUNC(x) on a number is written with NULL as its second argument, so ORA_TRUNC_NUMBER
// has 2 here. Calls that grow have -1: ORA_LISTAGG_DISTINCT gets a value, a separator and three
// arguments per sort key, so 5 for one key. Keep a row in step with the calls when their arguments
// change.
constexpr HelperFunction kHelpers[] = {
    {"ORA_DIV", 2},           {"ORA_DECIMAL", 1},
    {"ORA_ADD", -1},          {"ORA_CONCAT", -1},
    {"ORA_AS_DATE", 1},       {"ORA_DATE_TO_CHAR", 2},
    {"ORA_TO_CHAR", 2},       {"ORA_TO_NUMBER", 1},
    {"ORA_TRUNC_DATE", 2},    {"ORA_ROUND_DATE", 2},
    {"ORA_RAISE", 1},         {"ORA_SYSDATE", 0},
    {"ORA_SYSTIMESTAMP", 0},  {"ORA_USER", 0},
    {"ORA_TRUNC_NUMBER", 2},  {"ORA_CEIL", 1},
    {"ORA_LTRIM", 2},         {"ORA_RTRIM", 2},
    {"ORA_TRIM", 2},          {"ORA_TRIM_CHARACTER", 1},
    {"ORA_RPAD", 2},          {"ORA_ROUND", 2},
    {"ORA_EXTRACT", 2},       {"ORA_DECODE_MATCH", 3},
    {"COALESCE", -1},         {"ORA_DATE_IN_RANGE", 1},
    {"ORA_NVL", 2},           {"ORA_CHAIN", -1},
    {"ORA_CHAIN_PACK", -1},   {"ORA_STORE_NUMBER", 3},
    {"ORA_STORE_TEXT", 4},    {"ORA_TIMESTAMP_TO_CHAR", 2},
    {"ORA_INTERVAL_TEXT", 4}, {"ORA_ADD_INTERVAL_MONTHS", 2},
    {"ORA_EXTRACT_TIME", 3},  {"ORA_TIMESTAMP_DIFF", 2},
    {"ORA_MUL", -1},          {"ORA_NUMBER", 1},
    {"ORA_COMPARE", 2},       {"ORA_ORDER_KEY", 1},
    {"ORA_KEY_NUMBER", 1},    {"ORA_LISTAGG_DISTINCT", -1},
};

}  // namespace

// Rows with an empty SQLite name, such as NVL2, name no function to look for. Where
// sqliteArguments is set it overrides the Oracle range: DECODE takes 3 or more arguments, but
// ORA_DECODE_MATCH receives exactly 3.
std::span<const BuiltinFunction> builtinFunctions() {
  return kFunctions;
}
std::span<const HelperFunction> helperFunctions() {
  return kHelpers;
}

// The match is exact and case-sensitive, so the name must already be in upper case. A null result
// is not yet an error: Generator::call goes on to the XML and JSON refusal and then to the
// catalog's stored functions. A built-in therefore wins over a stored function with the same
// one-part name, while a qualified name skips this lookup.
const BuiltinFunction* findBuiltin(std::string_view upperName) {
  // Iterates by reference because the address is returned; a copied row would leave the caller
  // with a dangling pointer.
  for (const BuiltinFunction& f : kFunctions)
    if (f.oracleName == upperName) return &f;
  return nullptr;
}

}  // namespace korva::sql
