#include "platform/sql/function_map.h"

#include <array>

namespace korva::sql {

namespace {

using enum ResultRule;
using enum FunctionForm;
constexpr ValueType kNumber = ValueType::Number;
constexpr ValueType kText = ValueType::Text;
constexpr ValueType kDate = ValueType::Date;
constexpr ValueType kAny = ValueType::Unknown;

// ORA_* functions are registered on every connection by the SQLite driver with Oracle semantics
// ('' is NULL, numbers print as Oracle prints them, SUBSTR positions, ...).
constexpr std::array<BuiltinFunction, 39> kFunctions = {{
    {"NVL", "COALESCE", 2, 2, FirstKnownArgument, kAny, Plain},
    {"COALESCE", "COALESCE", 2, -1, FirstKnownArgument, kAny, Plain},
    {"NULLIF", "NULLIF", 2, 2, FirstArgument, kAny, Plain},
    {"NVL2", "", 3, 3, Fixed, kAny, Special},
    {"DECODE", "", 3, -1, Fixed, kAny, Special},
    {"TO_CHAR", "", 1, 2, Fixed, kText, Special},
    {"TRUNC", "", 1, 2, Fixed, kAny, Special},
    {"SUBSTR", "ORA_SUBSTR", 2, 3, Fixed, kText, Plain},
    {"INSTR", "ORA_INSTR", 2, 4, Fixed, kNumber, Plain},
    {"LENGTH", "ORA_LENGTH", 1, 1, Fixed, kNumber, Plain},
    {"TRIM", "ORA_TRIM", 1, 1, Fixed, kText, Plain},
    {"LTRIM", "ORA_LTRIM", 1, 2, Fixed, kText, Plain},
    {"RTRIM", "ORA_RTRIM", 1, 2, Fixed, kText, Plain},
    {"LPAD", "ORA_LPAD", 2, 3, Fixed, kText, Plain},
    {"RPAD", "ORA_RPAD", 2, 3, Fixed, kText, Plain},
    {"REPLACE", "ORA_REPLACE", 2, 3, Fixed, kText, Plain},
    {"UPPER", "ORA_UPPER", 1, 1, Fixed, kText, Plain},
    {"LOWER", "ORA_LOWER", 1, 1, Fixed, kText, Plain},
    {"CONCAT", "ORA_CONCAT", 2, 2, Fixed, kText, Plain},
    {"CHR", "ORA_CHR", 1, 1, Fixed, kText, Plain},
    {"TO_NUMBER", "ORA_TO_NUMBER", 1, 2, Fixed, kNumber, Plain},
    {"TO_DATE", "ORA_TO_DATE", 1, 2, Fixed, kDate, Plain},
    {"ROUND", "ORA_ROUND", 1, 2, Fixed, kNumber, Plain},
    {"MOD", "ORA_MOD", 2, 2, Fixed, kNumber, Plain},
    {"ABS", "ABS", 1, 1, Fixed, kNumber, Plain},
    {"GREATEST", "ORA_GREATEST", 1, -1, FirstArgument, kAny, Plain},
    {"LEAST", "ORA_LEAST", 1, -1, FirstArgument, kAny, Plain},
    {"ADD_MONTHS", "ORA_ADD_MONTHS", 2, 2, Fixed, kDate, Plain},
    {"LAST_DAY", "ORA_LAST_DAY", 1, 1, Fixed, kDate, Plain},
    {"COUNT", "COUNT", 1, 1, Fixed, kNumber, Aggregate},
    {"SUM", "SUM", 1, 1, Fixed, kNumber, Aggregate},
    {"AVG", "AVG", 1, 1, Fixed, kNumber, Aggregate},
    {"MAX", "MAX", 1, 1, FirstArgument, kAny, Aggregate},
    {"MIN", "MIN", 1, 1, FirstArgument, kAny, Aggregate},
    {"WM_CONCAT", "ORA_WM_CONCAT", 1, 1, Fixed, kText, Aggregate},
    {"ROW_NUMBER", "ROW_NUMBER", 0, 0, Fixed, kNumber, Window},
    {"RANK", "RANK", 0, 0, Fixed, kNumber, Window},
    {"DENSE_RANK", "DENSE_RANK", 0, 0, Fixed, kNumber, Window},
    {"SIGN", "ORA_SIGN", 1, 1, Fixed, kNumber, Plain},
}};

}  // namespace

const BuiltinFunction* findBuiltin(std::string_view upperName) {
  for (const BuiltinFunction& f : kFunctions)
    if (f.oracleName == upperName) return &f;
  return nullptr;
}

}  // namespace korva::sql
