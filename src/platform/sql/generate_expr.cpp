// Expressions: names, operators and functions with the server's semantics.
#include <algorithm>

#include "platform/sql/function_map.h"
#include "platform/sql/generator.h"
#include "platform/sql/sql_error.h"

namespace korva::sql {

namespace {

bool isComparison(const std::string& op) {
  return op == "=" || op == "<>" || op == "<" || op == "<=" || op == ">" || op == ">=";
}

[[noreturn]] void invalidIdentifier(const Expr& e) {
  std::string shown;
  for (const Identifier& part : e.name) shown += (shown.empty() ? "" : ".") + quoteIdentifier(part.text);
  throw SqlError(904, shown + ": invalid identifier", e.position);
}

// Flattens a chain a || b || c into its operands, so one call concatenates them all.
void concatOperands(const Expr& e, std::vector<const Expr*>& out) {
  if (e.kind == ExprKind::Binary && e.text == "||") {
    concatOperands(*e.args[0], out);
    concatOperands(*e.args[1], out);
    return;
  }
  out.push_back(&e);
}

}  // namespace

std::string Generator::asDate(const Fragment& f) const {
  if (f.type == ValueType::Date) return f.sql;
  return "ORA_AS_DATE(" + f.sql + ")";
}

// A DATE turned into text the way the server does it implicitly: with the session's format.
std::string Generator::textOf(const Fragment& f) const {
  if (f.type == ValueType::Date) return "ORA_DATE_TO_CHAR(" + f.sql + ", NULL)";
  return f.sql;
}

Fragment Generator::expr(const Expr& e, const Scope& scope) {
  switch (e.kind) {
    case ExprKind::Number: return {e.text, ValueType::Number};
    case ExprKind::String:
      // The server has no empty text: '' is NULL.
      if (e.text.empty()) return {"NULL", ValueType::Text};
      return {quoteLiteral(e.text), ValueType::Text};
    case ExprKind::Null: return {"NULL", ValueType::Unknown};
    case ExprKind::Bind: {
      noteBind(e.text);
      return {sqliteParameterName(e.text), ValueType::Unknown, e.text};
    }
    case ExprKind::Name: return name(e, scope);
    case ExprKind::Star: throw SqlError(936, "missing expression", e.position);
    case ExprKind::Unary: {
      Fragment operand = expr(*e.args[0], scope);
      if (e.text == "NOT") return {"(NOT " + operand.sql + ")", ValueType::Number};
      if (e.text == "-") return {"(- " + operand.sql + ")", ValueType::Number};
      return {operand.sql, ValueType::Number};
    }
    case ExprKind::Binary: {
      const std::string& op = e.text;
      if (op == "AND" || op == "OR") {
        return {"(" + expr(*e.args[0], scope).sql + " " + op + " " + expr(*e.args[1], scope).sql + ")",
                ValueType::Number};
      }
      if (isComparison(op)) return compare(op, *e.args[0], *e.args[1], scope);
      if (op == "||") {
        std::vector<const Expr*> operands;
        concatOperands(e, operands);
        std::string sql = "ORA_CONCAT(";
        for (size_t i = 0; i < operands.size(); ++i) sql += (i ? ", " : "") + textOf(expr(*operands[i], scope));
        return {sql + ")", ValueType::Text};
      }
      Fragment left = expr(*e.args[0], scope);
      Fragment right = expr(*e.args[1], scope);
      // Division is exact on the server (3/2 = 1.5), and dividing by zero is an error.
      if (op == "/") return {"ORA_DIV(" + left.sql + ", " + right.sql + ")", ValueType::Number};
      ValueType type = ValueType::Number;
      if (op == "+" && (left.type == ValueType::Date || right.type == ValueType::Date)) type = ValueType::Date;
      if (op == "-" && left.type == ValueType::Date && right.type != ValueType::Date) type = ValueType::Date;
      return {"(" + left.sql + " " + op + " " + right.sql + ")", type};
    }
    case ExprKind::IsNull:
      return {"(" + expr(*e.args[0], scope).sql + (e.negated ? " IS NOT NULL)" : " IS NULL)"), ValueType::Number};
    case ExprKind::In: {
      Fragment left = expr(*e.args[0], scope);
      std::string sql = "(" + left.sql + (e.negated ? " NOT IN (" : " IN (");
      if (e.query) {
        std::vector<OutputColumn> outputs;
        sql += query(*e.query, &scope, outputs);
      } else {
        for (size_t i = 1; i < e.args.size(); ++i) {
          Fragment item = expr(*e.args[i], scope);
          sql += (i > 1 ? ", " : "") + (left.type == ValueType::Date ? asDate(item) : item.sql);
        }
      }
      return {sql + "))", ValueType::Number};
    }
    case ExprKind::Exists: {
      std::vector<OutputColumn> outputs;
      return {"EXISTS (" + query(*e.query, &scope, outputs) + ")", ValueType::Number};
    }
    case ExprKind::Between: {
      Fragment value = expr(*e.args[0], scope);
      Fragment low = expr(*e.args[1], scope);
      Fragment high = expr(*e.args[2], scope);
      if (value.type == ValueType::Date) {
        low.sql = asDate(low);
        high.sql = asDate(high);
      }
      return {"(" + value.sql + (e.negated ? " NOT BETWEEN " : " BETWEEN ") + low.sql + " AND " + high.sql + ")",
              ValueType::Number};
    }
    case ExprKind::Like: {
      std::string sql = "(" + textOf(expr(*e.args[0], scope)) + (e.negated ? " NOT LIKE " : " LIKE ") +
                        expr(*e.args[1], scope).sql;
      if (e.args.size() > 2) sql += " ESCAPE " + expr(*e.args[2], scope).sql;
      return {sql + ")", ValueType::Number};
    }
    case ExprKind::Case: {
      std::string sql = "CASE";
      size_t i = 0;
      if (e.hasOperand) sql += " " + expr(*e.args[i++], scope).sql;
      const size_t pairsEnd = e.hasElse ? e.args.size() - 1 : e.args.size();
      ValueType type = ValueType::Unknown;
      for (; i + 1 < pairsEnd + 1 && i < pairsEnd; i += 2) {
        sql += " WHEN " + expr(*e.args[i], scope).sql;
        Fragment result = expr(*e.args[i + 1], scope);
        if (type == ValueType::Unknown) type = result.type;
        sql += " THEN " + result.sql;
      }
      if (e.hasElse) {
        Fragment otherwise = expr(*e.args.back(), scope);
        if (type == ValueType::Unknown) type = otherwise.type;
        sql += " ELSE " + otherwise.sql;
      }
      return {sql + " END", type};
    }
    case ExprKind::Call: return call(e, scope);
    case ExprKind::Subquery: {
      std::vector<OutputColumn> outputs;
      std::string sql = query(*e.query, &scope, outputs);
      if (outputs.size() != 1) throw SqlError(913, "too many values", e.position);
      return {"(" + sql + ")", outputs[0].type};
    }
  }
  throw SqlError(936, "missing expression", e.position);
}

// A comparison; a DATE against text or a bind reads the other side with the session's format.
Fragment Generator::compare(const std::string& op, const Expr& leftExpr, const Expr& rightExpr, const Scope& scope) {
  Fragment left = expr(leftExpr, scope);
  Fragment right = expr(rightExpr, scope);
  if (left.type == ValueType::Date && right.type != ValueType::Date) right.sql = asDate(right);
  if (right.type == ValueType::Date && left.type != ValueType::Date) left.sql = asDate(left);
  return {"(" + left.sql + " " + op + " " + right.sql + ")", ValueType::Number};
}

Fragment Generator::name(const Expr& e, const Scope& scope) {
  const auto& parts = e.name;
  if (parts.size() == 1 && !parts[0].quoted) {
    if (parts[0].text == "SYSDATE") return {"ORA_SYSDATE()", ValueType::Date};
    if (parts[0].text == "USER") return {"ORA_USER()", ValueType::Text};
    if (parts[0].text == "ROWNUM" || parts[0].text == "ROWID" || parts[0].text == "LEVEL")
      throw SqlError(3001, "unimplemented feature: " + parts[0].text, e.position);
  }
  // ORDER BY may name a column of the select list.
  if (scope.orderBy && scope.outputs && parts.size() == 1) {
    for (const OutputColumn& c : *scope.outputs)
      if (c.name == parts[0].text) return {quoteIdentifier(c.name), c.type};
  }
  const Identifier* qualifier = parts.size() >= 2 ? &parts[parts.size() - 2] : nullptr;
  const std::string& column = parts.back().text;
  bool qualifierFound = false;
  for (const Scope* s = &scope; s; s = s->parent) {
    for (const ScopeTable& table : s->tables) {
      if (qualifier) {
        const bool sameTable = table.alias ? table.alias->text == qualifier->text
                                           : table.name == qualifier->text &&
                                                 (parts.size() < 3 || table.schema == parts[0].text);
        if (!sameTable) continue;
        qualifierFound = true;
      }
      for (const ScopeColumn& c : table.columns) {
        if (c.name == column)
          return {quoteIdentifier(table.sqlAlias) + "." + quoteIdentifier(c.name), c.type, c.bindName};
      }
      if (table.anyColumn) {
        catalog_.columnUsed(table.sqliteName, column);
        return {quoteIdentifier(table.sqlAlias) + "." + quoteIdentifier(column), ValueType::Unknown};
      }
      if (qualifier) invalidIdentifier(e);
    }
  }
  // A packaged function called without parentheses (KORVA.PKG_KORVA.Get_Empresa).
  if (!qualifierFound && !(parts.size() == 1 && parts[0].quoted)) {
    if (auto fn = catalog_.findFunction(joinName(parts))) {
      if (fn->minArgs > 0)
        throw SqlError(6553, "PLS-306: wrong number or types of arguments in call to '" + parts.back().text + "'",
                       e.position);
      return {fn->sqliteName + "()", fn->resultType};
    }
  }
  invalidIdentifier(e);
}

std::string Generator::window(const WindowSpec& w, const Scope& scope) {
  std::string sql = " OVER (";
  if (!w.partitionBy.empty()) {
    sql += "PARTITION BY ";
    for (size_t i = 0; i < w.partitionBy.size(); ++i) sql += (i ? ", " : "") + expr(*w.partitionBy[i], scope).sql;
  }
  if (!w.orderBy.empty()) {
    if (!w.partitionBy.empty()) sql += " ";
    sql += "ORDER BY ";
    for (size_t i = 0; i < w.orderBy.size(); ++i) {
      const OrderItem& item = w.orderBy[i];
      const bool nullsFirst = item.nulls == NullsOrder::Default ? item.descending : item.nulls == NullsOrder::First;
      sql += (i ? ", " : "") + expr(*item.expr, scope).sql + (item.descending ? " DESC" : " ASC") +
             (nullsFirst ? " NULLS FIRST" : " NULLS LAST");
    }
  }
  return sql + ")";
}

Fragment Generator::call(const Expr& e, const Scope& scope) {
  const std::string fullName = joinName(e.name);
  if (e.name.size() == 1) {
    if (const BuiltinFunction* f = findBuiltin(fullName)) return builtin(e, *f, scope);
  }
  if (auto fn = catalog_.findFunction(fullName)) {
    if (e.over || e.distinct || e.starArgument)
      throw SqlError(30484, "missing window clause for this function", e.position);
    const int count = static_cast<int>(e.args.size());
    if (count < fn->minArgs || count > fn->maxArgs)
      throw SqlError(6553, "PLS-306: wrong number or types of arguments in call to '" + e.name.back().text + "'",
                     e.position);
    std::string sql = fn->sqliteName + "(";
    for (size_t i = 0; i < e.args.size(); ++i) sql += (i ? ", " : "") + expr(*e.args[i], scope).sql;
    return {sql + ")", fn->resultType};
  }
  invalidIdentifier(e);
}

Fragment Generator::builtin(const Expr& e, const BuiltinFunction& f, const Scope& scope) {
  const int count = static_cast<int>(e.args.size()) + (e.starArgument ? 1 : 0);
  if (count < f.minArgs || (f.maxArgs >= 0 && count > f.maxArgs))
    throw SqlError(909, "invalid number of arguments", e.position);
  if (e.starArgument && f.oracleName != "COUNT") throw SqlError(936, "missing expression", e.position);
  if (e.over && f.form != FunctionForm::Aggregate && f.form != FunctionForm::Window)
    throw SqlError(30483, "window  functions are not allowed here", e.position);
  if (f.form == FunctionForm::Window && !e.over)
    throw SqlError(30484, "missing window clause for this function", e.position);
  if (e.over && f.sqliteName.rfind("ORA_", 0) == 0)
    throw SqlError(3001, "unimplemented feature: " + std::string(f.oracleName) + " as an analytic function", e.position);
  if (e.distinct && f.form != FunctionForm::Aggregate) throw SqlError(30482, "DISTINCT option not allowed for this function", e.position);

  if (f.form == FunctionForm::Special) {
    const std::string_view n = f.oracleName;
    if (n == "DECODE") return decode(e, scope);
    if (n == "NVL2") {
      Fragment test = expr(*e.args[0], scope);
      Fragment yes = expr(*e.args[1], scope);
      Fragment no = expr(*e.args[2], scope);
      return {"CASE WHEN " + test.sql + " IS NOT NULL THEN " + yes.sql + " ELSE " + no.sql + " END",
              yes.type != ValueType::Unknown ? yes.type : no.type};
    }
    Fragment first = expr(*e.args[0], scope);
    const std::string second = e.args.size() > 1 ? expr(*e.args[1], scope).sql : std::string("NULL");
    if (n == "TO_CHAR") {
      if (first.type == ValueType::Date) return {"ORA_DATE_TO_CHAR(" + first.sql + ", " + second + ")", ValueType::Text};
      return {"ORA_TO_CHAR(" + first.sql + ", " + second + ")", ValueType::Text};
    }
    if (n == "TRUNC") {
      if (first.type == ValueType::Date) return {"ORA_TRUNC_DATE(" + first.sql + ", " + second + ")", ValueType::Date};
      return {"ORA_TRUNC_NUMBER(" + first.sql + ", " + second + ")", ValueType::Number};
    }
  }

  std::string sql = std::string(f.sqliteName) + "(";
  if (e.distinct) sql += "DISTINCT ";
  if (e.starArgument) sql += "*";
  ValueType type = f.type;
  for (size_t i = 0; i < e.args.size(); ++i) {
    Fragment arg = expr(*e.args[i], scope);
    if ((f.rule == ResultRule::FirstArgument && i == 0) ||
        (f.rule == ResultRule::FirstKnownArgument && type == ValueType::Unknown))
      type = arg.type;
    // Text functions see a DATE as the server's implicit text of it.
    const bool textFunction = f.type == ValueType::Text && f.form == FunctionForm::Plain;
    sql += (i ? ", " : "") + (textFunction ? textOf(arg) : arg.sql);
  }
  sql += ")";
  if (e.over) sql += window(*e.over, scope);
  return {sql, type};
}

// DECODE(x, s1, r1, s2, r2, ..., default): x is compared with each search value after converting
// to the type of the first search value ('05' matches 5), and NULL matches NULL.
Fragment Generator::decode(const Expr& e, const Scope& scope) {
  Fragment value = expr(*e.args[0], scope);
  Fragment firstSearch = expr(*e.args[1], scope);
  std::string sql = "CASE";
  ValueType type = ValueType::Unknown;
  const size_t pairs = (e.args.size() - 1) / 2;
  for (size_t p = 0; p < pairs; ++p) {
    const Expr& searchExpr = *e.args[1 + 2 * p];
    Fragment search = p == 0 ? firstSearch : expr(searchExpr, scope);
    std::string test;
    const bool sameType = value.type != ValueType::Unknown && value.type == firstSearch.type &&
                          (search.type == firstSearch.type);
    if (searchExpr.kind == ExprKind::Null || (searchExpr.kind == ExprKind::String && searchExpr.text.empty())) {
      test = value.sql + " IS NULL";
    } else if (sameType) {
      test = value.sql + " IS " + search.sql;
    } else {
      test = "ORA_DECODE_MATCH(" + value.sql + ", " + search.sql + ", " + firstSearch.sql + ")";
    }
    Fragment result = expr(*e.args[2 + 2 * p], scope);
    if (type == ValueType::Unknown) type = result.type;
    sql += " WHEN " + test + " THEN " + result.sql;
  }
  if (e.args.size() % 2 == 0) {
    Fragment otherwise = expr(*e.args.back(), scope);
    if (type == ValueType::Unknown) type = otherwise.type;
    sql += " ELSE " + otherwise.sql;
  }
  return {sql + " END", type};
}

}  // namespace korva::sql
