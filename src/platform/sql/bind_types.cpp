// The type of each expression as the server gives it, and the combinations of types it refuses:
// results of one CASE or COALESCE in different families, a NUMBER and a DATE met in NVL, DECODE,
// NULLIF or a comparison (ORA-00932), a date added to a date (ORA-00975), a time field extracted from
// a DATE (ORA-30076).
#include <string>

#include "platform/sql/binder.h"
#include "platform/sql/binder_walk.h"
#include "platform/sql/function_map.h"
#include "platform/sql/sql_error.h"

namespace korva::sql {

ValueType valueTypeOf(OracleType type) {
  switch (type.family) {
    case TypeFamily::Number:
      return ValueType::Number;
    case TypeFamily::Varchar2:
    case TypeFamily::Char:
      return ValueType::Text;
    case TypeFamily::Date:
    case TypeFamily::Timestamp:
      return ValueType::Date;
    case TypeFamily::Blob:
      return ValueType::Blob;
    case TypeFamily::Interval:
    case TypeFamily::Unknown:
      break;
  }
  return ValueType::Unknown;
}

OracleType oracleTypeOf(ValueType type, bool blankPadded) {
  switch (type) {
    case ValueType::Number:
      return {TypeFamily::Number};
    case ValueType::Text:
      return {blankPadded ? TypeFamily::Char : TypeFamily::Varchar2};
    case ValueType::Date:
      return {TypeFamily::Date};
    case ValueType::Blob:
      return {TypeFamily::Blob};
    case ValueType::Unknown:
      break;
  }
  return {};
}

const char* familyName(OracleType type) {
  switch (type.family) {
    case TypeFamily::Number:
      return "NUMBER";
    case TypeFamily::Varchar2:
    case TypeFamily::Char:
      return "CHAR";
    case TypeFamily::Date:
      return "DATE";
    case TypeFamily::Timestamp:
      return "TIMESTAMP";
    case TypeFamily::Interval:
      return "INTERVAL DAY TO SECOND";
    case TypeFamily::Blob:
      return "BLOB";
    case TypeFamily::Unknown:
      break;
  }
  return "NULL";
}

namespace {

[[noreturn]] void inconsistentTypes(OracleType expected, OracleType got, int position) {
  throw SqlError(
      932,
      std::string("inconsistent datatypes: expected ") + familyName(expected) + " got " + familyName(got),
      position);
}

// One family for the server's checks: CHAR and VARCHAR2 are both characters, DATE and TIMESTAMP both
// datetimes.
bool sameFamily(OracleType a, OracleType b) {
  return a == b || (a.character() && b.character()) || (a.datetime() && b.datetime());
}

// A NUMBER and a datetime have no conversion between them, either way.
bool numberAndDatetime(OracleType a, OracleType b) {
  return (a.family == TypeFamily::Number && b.datetime()) || (a.datetime() && b.family == TypeFamily::Number);
}

// Every one of `values` in the family of the first with a type, or ORA-00932 at the first that is not.
OracleType oneFamily(const std::vector<const Expr*>& values, const std::vector<OracleType>& types) {
  OracleType first;
  for (size_t i = 0; i < values.size(); ++i) {
    if (!first.known())
      first = types[i];
    else if (types[i].known() && !sameFamily(first, types[i]))
      inconsistentTypes(first, types[i], values[i]->position);
  }
  return first;
}

// The time fields a DATE does not hold (it has no time zone, and the server takes hours, minutes and
// seconds only from a TIMESTAMP).
bool timeField(const std::string& field) {
  return field == "HOUR" || field == "MINUTE" || field == "SECOND" || field.starts_with("TIMEZONE_");
}

OracleType castTarget(const std::string& type) {
  const std::string word = type.substr(0, type.find_first_of(" ("));
  if (word == "NUMBER" || word == "INTEGER" || word == "INT" || word == "DECIMAL" || word == "FLOAT")
    return {TypeFamily::Number};
  if (word == "VARCHAR2" || word == "VARCHAR" || word == "NVARCHAR2") return {TypeFamily::Varchar2};
  if (word == "CHAR" || word == "NCHAR") return {TypeFamily::Char};
  if (word == "DATE") return {TypeFamily::Date};
  if (word == "TIMESTAMP") return {TypeFamily::Timestamp};
  if (word == "INTERVAL") return {TypeFamily::Interval};
  return {};
}

OracleType plus(OracleType a, OracleType b) {
  if (a.datetime()) return b.family == TypeFamily::Interval ? a : OracleType{TypeFamily::Date};
  if (b.datetime()) return a.family == TypeFamily::Interval ? b : OracleType{TypeFamily::Date};
  if (a.family == TypeFamily::Interval && b.family == TypeFamily::Interval) return a;
  return {TypeFamily::Number};
}

OracleType minus(OracleType a, OracleType b) {
  if (a.datetime() && b.datetime())
    return a.family == TypeFamily::Date && b.family == TypeFamily::Date ? OracleType{TypeFamily::Number}
                                                                        : OracleType{TypeFamily::Interval};
  if (a.datetime()) return a;  // minus days or an interval
  if (a.family == TypeFamily::Interval && b.family == TypeFamily::Interval) return a;
  return {TypeFamily::Number};
}

}  // namespace

OracleType Binder::expr(const Expr& e, int scope) {
  const OracleType type = typed(e, scope);
  out_.types[&e] = type;
  return type;
}

OracleType Binder::typed(const Expr& e, int scope) {
  switch (e.kind) {
    case ExprKind::Number:
      return {TypeFamily::Number};
    case ExprKind::String:
      return {TypeFamily::Char};
    case ExprKind::Null:
    case ExprKind::Bind:
    case ExprKind::Star:
      return {};
    case ExprKind::Name:
      return name(e, scope);
    case ExprKind::Chain:
      return chain(e, scope);
    case ExprKind::Binary:
    case ExprKind::In:
    case ExprKind::Between:
      return comparison(e, scope);
    case ExprKind::Case:
      return caseExpr(e, scope);
    case ExprKind::Call:
      return call(e, scope);
    case ExprKind::Subquery:
      return subquery(*e.query, scope);
    case ExprKind::Unary: {
      const OracleType operand = expr(*e.args[0], scope);
      return e.text == "NOT"                          ? OracleType{}
             : operand.family == TypeFamily::Interval ? operand
                                                      : OracleType{TypeFamily::Number};
    }
    case ExprKind::IsNull:
    case ExprKind::Exists:
    case ExprKind::Like:
    case ExprKind::List:        // a row of values: its members are typed one by one
    case ExprKind::Quantified:  // a condition, as IN is
      break;
  }
  for (const ExprPtr& a : e.args) expr(*a, scope);
  if (e.query) subquery(*e.query, scope);
  return {};
}

// + and - on datetimes: a date plus days is a date, a date minus a date is days (an interval between
// timestamps); a date plus a date is nothing (ORA-00975). * and / take numbers only.
OracleType Binder::chain(const Expr& e, int scope) {
  OracleType acc = expr(*e.args[0], scope);
  for (size_t i = 1; i < e.args.size(); ++i) {
    const OracleType right = expr(*e.args[i], scope);
    const std::string& op = e.ops[i - 1];
    if (op == "||") {
      acc = {TypeFamily::Varchar2};
    } else if (op == "*" || op == "/") {
      if (acc.datetime()) inconsistentTypes({TypeFamily::Number}, acc, e.args[i - 1]->position);
      if (right.datetime()) inconsistentTypes({TypeFamily::Number}, right, e.args[i]->position);
      acc = acc.family == TypeFamily::Interval || right.family == TypeFamily::Interval
                ? OracleType{TypeFamily::Interval}
                : OracleType{TypeFamily::Number};
    } else if (!acc.known() || !right.known()) {
      // A bind may hold a number or a date: the sum is a date only beside a date.
      acc = op == "+" && (acc.datetime() || right.datetime()) ? OracleType{TypeFamily::Date} : OracleType{};
    } else if (op == "+") {
      if (acc.datetime() && right.datetime())
        throw SqlError(975, "date + date not allowed", e.args[i]->position);
      acc = plus(acc, right);
    } else {
      acc = minus(acc, right);
    }
  }
  return acc;
}

// A comparison converts one side to the other's type where the server has a conversion: a NUMBER and a
// DATE have none. Conditions themselves have no type.
OracleType Binder::comparison(const Expr& e, int scope) {
  std::vector<OracleType> types;
  for (const ExprPtr& a : e.args) types.push_back(expr(*a, scope));
  std::vector<int> positions;
  for (const ExprPtr& a : e.args) positions.push_back(a->position);
  if (e.query) {  // x IN (SELECT ...), x = (SELECT ...): the query's one column
    types.push_back(subquery(*e.query, scope));
    positions.push_back(e.query->position);
  }
  const bool compares = e.kind != ExprKind::Binary || (e.text != "AND" && e.text != "OR");
  if (compares)
    for (size_t i = 1; i < types.size(); ++i)
      if (types[0].known() && numberAndDatetime(types[0], types[i]))
        inconsistentTypes(types[0], types[i], positions[i]);
  return {};
}

// CASE: every result of one type family; a simple CASE's operand compares with each WHEN value
// without conversion between a NUMBER and a character or datetime value.
OracleType Binder::caseExpr(const Expr& e, int scope) {
  std::vector<OracleType> types;
  for (const ExprPtr& a : e.args) types.push_back(expr(*a, scope));
  const size_t whenEnd = e.hasElse ? e.args.size() - 1 : e.args.size();
  if (e.hasOperand && types[0].known())
    for (size_t i = 1; i < whenEnd; i += 2)
      if (types[i].known() && !sameFamily(types[0], types[i]) &&
          (types[0].family == TypeFamily::Number || types[i].family == TypeFamily::Number))
        inconsistentTypes(types[0], types[i], e.args[i]->position);
  std::vector<const Expr*> results;
  std::vector<OracleType> resultTypes;
  const size_t first = e.hasOperand ? 1 : 0;
  const size_t pairsEnd = e.hasElse ? e.args.size() - 1 : e.args.size();
  for (size_t i = first + 1; i < pairsEnd; i += 2) {
    results.push_back(e.args[i].get());
    resultTypes.push_back(types[i]);
  }
  if (e.hasElse) {
    results.push_back(e.args.back().get());
    resultTypes.push_back(types.back());
  }
  return oneFamily(results, resultTypes);
}

OracleType Binder::call(const Expr& e, int scope) {
  std::vector<OracleType> args;
  for (const ExprPtr& a : e.args) args.push_back(expr(*a, scope));
  if (e.over) window(*e.over, scope);
  if (e.within) window(*e.within, scope);
  if (e.name.size() == 1 && !e.name[0].quoted)
    if (const BuiltinFunction* f = findBuiltin(e.name[0].text)) return builtin(e, *f, args);
  if (const auto stored = catalog_.findFunction(joinName(e.name))) return oracleTypeOf(stored->resultType);
  return {};  // an unknown function: the generator refuses it
}

OracleType Binder::builtin(const Expr& e, const BuiltinFunction& f, const std::vector<OracleType>& args) {
  const std::string_view n = f.oracleName;
  const auto argumentsFrom = [&](size_t from, size_t step, size_t end) {
    std::pair<std::vector<const Expr*>, std::vector<OracleType>> picked;
    for (size_t i = from; i < end; i += step) {
      picked.first.push_back(e.args[i].get());
      picked.second.push_back(args[i]);
    }
    return picked;
  };
  if (n == "COALESCE") {
    const auto [values, types] = argumentsFrom(0, 1, args.size());
    return oneFamily(values, types);
  }
  if (n == "NVL" && args.size() == 2) {
    // The second value converts to the first's type: a NUMBER and a DATE (or a BLOB and anything
    // else) do not.
    if (args[0].known() && args[1].known() && !sameFamily(args[0], args[1]) &&
        (numberAndDatetime(args[0], args[1]) || args[0].family == TypeFamily::Blob ||
         args[1].family == TypeFamily::Blob))
      inconsistentTypes(args[0], args[1], e.args[1]->position);
    return args[0].known() ? args[0] : args[1];
  }
  if (n == "NULLIF" && args.size() == 2) {
    if (args[0].known() && args[1].known() && !sameFamily(args[0], args[1]))
      inconsistentTypes(args[0], args[1], e.args[1]->position);
    return args[0];
  }
  if (n == "DECODE" && args.size() >= 3) {
    // The result takes the first result's type (characters when that is NULL); the others convert
    // to it.
    const size_t end = args.size() % 2 == 0 ? args.size() - 1 : args.size();
    auto [values, types] = argumentsFrom(2, 2, end);
    if (end < args.size()) {
      values.push_back(e.args.back().get());
      types.push_back(args.back());
    }
    const OracleType result = e.args[2]->kind == ExprKind::Null ? OracleType{TypeFamily::Varchar2} : types[0];
    for (size_t i = 1; i < types.size(); ++i)
      if (result.known() && types[i].known() && numberAndDatetime(result, types[i]))
        inconsistentTypes(result, types[i], values[i]->position);
    return result;
  }
  if (n == "EXTRACT" && !args.empty()) {
    if (args[0].family == TypeFamily::Date && timeField(e.text))
      throw SqlError(30076, "invalid extract field for extract source", e.position);
    return {TypeFamily::Number};
  }
  if (n == "CAST") return castTarget(e.text);
  if (n == "TO_TIMESTAMP") return {TypeFamily::Timestamp};
  if (n == "TO_CHAR" || n == "LISTAGG") return {TypeFamily::Varchar2};
  if (n == "TRUNC" || n == "ROUND")
    return !args.empty() && args[0].datetime() ? OracleType{TypeFamily::Date}
                                               : OracleType{TypeFamily::Number};
  if (n == "NVL2") return args.size() == 3 ? (args[1].known() ? args[1] : args[2]) : OracleType{};
  switch (f.rule) {
    case ResultRule::FirstArgument:
      return args.empty() ? OracleType{} : args[0];
    case ResultRule::FirstKnownArgument:
      for (const OracleType& a : args)
        if (a.known()) return a;
      return {};
    case ResultRule::Fixed:
      break;
  }
  return oracleTypeOf(f.type);
}

}  // namespace korva::sql
