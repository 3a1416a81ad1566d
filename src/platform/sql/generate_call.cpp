// Function calls: the server's built-in functions through the function table, and the database's
// stored functions through the catalog.
#include "platform/sql/function_map.h"
#include "platform/sql/generator.h"
#include "platform/sql/sql_error.h"

namespace korva::sql {

namespace {

std::string orderTerm(const std::string& sql, const OrderItem& item) {
  const bool nullsFirst =
      item.nulls == NullsOrder::Default ? item.descending : item.nulls == NullsOrder::First;
  return sql + (item.descending ? " DESC" : " ASC") + (nullsFirst ? " NULLS FIRST" : " NULLS LAST");
}

}  // namespace

std::string Generator::window(const WindowClause& w, const Scope& scope) {
  std::string sql = " OVER (";
  if (!w.partitionBy.empty()) {
    sql += "PARTITION BY ";
    for (size_t i = 0; i < w.partitionBy.size(); ++i)
      sql += (i ? ", " : "") + expr(*w.partitionBy[i], scope).sql;
  }
  if (!w.orderBy.empty()) {
    if (!w.partitionBy.empty()) sql += " ";
    sql += "ORDER BY ";
    for (size_t i = 0; i < w.orderBy.size(); ++i)
      sql += (i ? ", " : "") + orderTerm(expr(*w.orderBy[i].expr, scope).sql, w.orderBy[i]);
  }
  if (!w.frame.empty()) sql += " " + w.frame;
  return sql + ")";
}

// RATIO_TO_REPORT(x) OVER (PARTITION BY ...): x over the sum of x in its partition; the server takes
// no ORDER BY in its window, so the sum is the whole partition's.
Fragment Generator::ratioToReport(const Expr& e, const Scope& scope) {
  if (!e.over->orderBy.empty())
    throw SqlError(30487, "ORDER BY not allowed here", e.over->orderBy.front().expr->position);
  const std::string value = convertedTo(expr(*e.args[0], scope), ValueType::Number);
  return {fn("ORA_DIV") + "(" + value + ", NULLIF(" + fn("ORA_SUM") + "(" + value + ")" +
              window(*e.over, scope) + " + 0, 0))",
          ValueType::Number};
}

// A stored function of the database (KORVA.PKG_KORVA.GET_EMPRESA(...)) or a built-in one.
Fragment Generator::call(const Expr& e, const Scope& scope) {
  if (e.over) {
    if (auto computed = windowColumns_.find(&e); computed != windowColumns_.end()) return computed->second;
  }
  if (auto engine = engineCalls_.find(&e); engine != engineCalls_.end())
    return engineCall(e, engine->second, scope);
  const std::string fullName = joinName(e.name);
  if (e.name.size() == 1) {
    if (const BuiltinFunction* f = findBuiltin(fullName)) return builtin(e, *f, scope);
  }
  if (e.name.size() == 1 && (fullName.rfind("XML", 0) == 0 || fullName.rfind("JSON", 0) == 0))
    throw SqlError(3001, "unimplemented feature: " + fullName + " (XML and JSON functions)", e.position);
  if (auto stored = catalog_.findFunction(fullName)) {
    if (e.over || e.distinct || e.starArgument)
      throw SqlError(30484, "missing window clause for this function", e.position);
    const int count = static_cast<int>(e.args.size());
    if (count < stored->minArgs || count > stored->maxArgs)
      throw SqlError(6553,
                     "PLS-306: wrong number or types of arguments in call to '" + e.name.back().text + "'",
                     e.position);
    std::string sql = storedFunctionName(stored->sqliteName) + "(";
    for (size_t i = 0; i < e.args.size(); ++i) sql += (i ? ", " : "") + expr(*e.args[i], scope).sql;
    return {sql + ")", stored->resultType};
  }
  throwInvalidIdentifier(e);
}

Fragment Generator::engineCall(const Expr& e, const EngineCall& engine, const Scope& scope) {
  std::vector<std::string> arguments = engine.leading;
  for (const ExprPtr& a : e.args) arguments.push_back(expr(*a, scope).sql);
  std::string sql;
  for (const std::string& a : arguments) sql += (sql.empty() ? "" : ", ") + a;
  return {fn(engine.function) + "(" + sql + ")"};
}

Fragment Generator::builtin(const Expr& e, const BuiltinFunction& f, const Scope& scope) {
  const int count = static_cast<int>(e.args.size()) + (e.starArgument ? 1 : 0);
  if (count < f.minArgs || (f.maxArgs >= 0 && count > f.maxArgs))
    throw SqlError(909, "invalid number of arguments", e.position);
  if (e.starArgument && f.oracleName != "COUNT") throw SqlError(936, "missing expression", e.position);
  if (e.over && f.form != FunctionForm::Aggregate && f.form != FunctionForm::Window &&
      f.oracleName != "LISTAGG")
    throw SqlError(30483, "window  functions are not allowed here", e.position);
  if (f.form == FunctionForm::Window && !e.over)
    throw SqlError(30484, "missing window clause for this function", e.position);
  if (e.over && !f.analytic)
    throw SqlError(3001, "unimplemented feature: " + std::string(f.oracleName) + " as an analytic function",
                   e.position);
  if (e.distinct && f.form != FunctionForm::Aggregate && f.oracleName != "LISTAGG")
    throw SqlError(30482, "DISTINCT option not allowed for this function", e.position);

  if (f.oracleName == "RATIO_TO_REPORT") return ratioToReport(e, scope);
  if (e.within && (f.oracleName != "LISTAGG" || !e.text.empty())) return keep(e, f, scope);
  if (e.ignoreNulls || e.fromLast) return valueInFrame(e, f, scope);
  if (f.form == FunctionForm::Special) {
    const std::string_view n = f.oracleName;
    if (n == "DECODE") return decode(e, scope);
    if (n == "CAST") return cast(e, scope);
    if (n == "LISTAGG") return listagg(e, scope);
    if (n == "EXTRACT") return extract(e, expr(*e.args[0], scope));
    if (n == "INTERVAL" && !e.text.empty() && e.args[0]->kind == ExprKind::String) return interval(e);
    if (n == "TRIM") {
      Fragment source = expr(*e.args[0], scope);
      const std::string function = e.text == "LEADING"    ? fn("ORA_LTRIM") + "("
                                   : e.text == "TRAILING" ? fn("ORA_RTRIM") + "("
                                                          : fn("ORA_TRIM") + "(";
      std::string sql = function + textOf(source);
      if (e.args.size() > 1)
        sql += ", " + fn("ORA_TRIM_CHARACTER") + "(" + textOf(expr(*e.args[1], scope)) + ")";
      return {sql + ")", ValueType::Text};
    }
    if (n == "NVL") return nvl(e, scope);
    if (n == "COALESCE") return coalesce(e, scope);
    if (n == "NVL2") {
      Fragment test = expr(*e.args[0], scope);
      Fragment yes = expr(*e.args[1], scope);
      Fragment no = expr(*e.args[2], scope);
      const ValueType type = yes.type != ValueType::Unknown ? yes.type : no.type;
      return {"CASE WHEN " + test.sql + " IS NOT NULL THEN " + yes.sql + " ELSE " + convertedTo(no, type) +
                  " END",
              type};
    }
    Fragment first = expr(*e.args[0], scope);
    const std::string second = e.args.size() > 1 ? expr(*e.args[1], scope).sql : std::string("NULL");
    if (n == "TO_CHAR") {
      // The NLS argument goes through as the run-time functions' third argument.
      const std::string rest =
          second + (e.args.size() > 2 ? ", " + expr(*e.args[2], scope).sql : std::string());
      if (first.time == TimeKind::Timestamp)
        return {fn("ORA_TIMESTAMP_TO_CHAR") + "(" + first.sql + ", " + rest + ")", ValueType::Text};
      // An interval has one text, whatever the model.
      if (first.time != TimeKind::None) return {temporalText(*this, first), ValueType::Text};
      if (first.type == ValueType::Date)
        return {fn("ORA_DATE_TO_CHAR") + "(" + first.sql + ", " + rest + ")", ValueType::Text};
      // A number with a date format ('YYYY'): the server refuses the model, where the run-time
      // function, which tells the two kinds of model apart by their letters, would read a date.
      if (first.type == ValueType::Number && e.args.size() > 1 && e.args[1]->kind == ExprKind::String &&
          e.args[1]->text.find_first_not_of("0123456789DdGg.,FfMmSsIi$ XxEeLlCcUuVvBbPpRrNnTt") !=
              std::string::npos)
        throw SqlError(1481, "invalid number format model", e.args[1]->position);
      return {fn("ORA_TO_CHAR") + "(" + first.sql + ", " + rest + ")", ValueType::Text};
    }
    if (n == "TRUNC") {
      if (first.type == ValueType::Date)
        return {fn("ORA_TRUNC_DATE") + "(" + first.sql + ", " + second + ")", ValueType::Date};
      Fragment truncated(fn("ORA_TRUNC_NUMBER") + "(" + first.sql + ", " + second + ")", ValueType::Number);
      truncated.exactNumber = first.exactNumber;
      return truncated;
    }
    if (n == "ROUND") {
      if (first.type == ValueType::Date)
        return {fn("ORA_ROUND_DATE") + "(" + first.sql + ", " + second + ")", ValueType::Date};
      Fragment rounded(
          fn("ORA_ROUND") + "(" + first.sql + (e.args.size() > 1 ? ", " + second : std::string()) + ")",
          ValueType::Number);
      rounded.exactNumber = first.exactNumber;
      return rounded;
    }
  }

  std::string sql = fn(f.sqliteName) + "(";
  if (e.distinct) sql += "DISTINCT ";
  if (e.starArgument) sql += "*";
  ValueType type = f.type;
  bool exactArgument = false;
  const std::string_view name = f.sqliteName;
  // MIN and MAX of exact decimals pick the least or greatest sort key and read its number back.
  const bool extreme = name == "MIN" || name == "MAX";
  for (size_t i = 0; i < e.args.size(); ++i) {
    Fragment arg = expr(*e.args[i], scope);
    if ((f.rule == ResultRule::FirstArgument && i == 0) ||
        (f.rule == ResultRule::FirstKnownArgument && type == ValueType::Unknown))
      type = arg.type;
    exactArgument = exactArgument || arg.exactNumber;
    // Text functions see a DATE as the server's implicit text of it.
    const bool textFunction = f.type == ValueType::Text && f.form == FunctionForm::Plain;
    const std::string argument = textFunction ? textOf(arg) : arg.sql;
    sql += (i ? ", " : "") +
           (extreme && arg.exactNumber ? fn("ORA_ORDER_KEY") + "(" + argument + ")" : argument);
  }
  sql += ")";
  if (e.over) sql += window(*e.over, scope);
  if (extreme && exactArgument) sql = fn("ORA_KEY_NUMBER") + "(" + sql + ")";
  Fragment result(sql, type);
  result.exactNumber = type == ValueType::Number &&
                       (exactArgument || name == "ORA_SUM" || name == "ORA_AVG" || name == "ORA_TO_NUMBER");
  if (f.oracleName == "TO_TIMESTAMP") result.time = TimeKind::Timestamp;
  return result;
}

// CAST(x AS type): NUMBER(p, s) rounds to s places, CHAR(n) pads with blanks, VARCHAR2 is the
// server's text of the value, DATE and TIMESTAMP read text with the session's date format.
Fragment Generator::cast(const Expr& e, const Scope& scope) {
  Fragment value = expr(*e.args[0], scope);
  const std::string& type = e.text;
  const std::string base = type.substr(0, type.find('('));
  std::vector<int> sizes;
  for (size_t at = type.find('('); at != std::string::npos && at + 1 < type.size();
       at = type.find(',', at + 1))
    sizes.push_back(std::atoi(type.c_str() + at + 1));
  if (base == "NUMBER" || base == "INTEGER" || base == "INT" || base == "SMALLINT" || base == "DECIMAL" ||
      base == "NUMERIC" || base == "FLOAT" || base == "BINARY_DOUBLE" || base == "BINARY_FLOAT") {
    std::string number = value.type == ValueType::Text || value.type == ValueType::Unknown
                             ? fn("ORA_TO_NUMBER") + "(" + value.sql + ")"
                             : value.sql;
    const int scale = base == "INTEGER" || base == "INT" || base == "SMALLINT" ? 0
                      : sizes.size() > 1                                       ? sizes[1]
                      : sizes.size() == 1 && base != "FLOAT"                   ? 0
                                                                               : -1;
    if (scale >= 0) number = fn("ORA_ROUND") + "(" + number + ", " + std::to_string(scale) + ")";
    return {number, ValueType::Number};
  }
  if (base == "VARCHAR2" || base == "VARCHAR" || base == "NVARCHAR2" || base == "CHAR" || base == "NCHAR" ||
      base == "CLOB") {
    std::string text = value.type == ValueType::Number || value.type == ValueType::Unknown
                           ? fn("ORA_TO_CHAR") + "(" + value.sql + ", NULL)"
                           : textOf(value);
    if ((base == "CHAR" || base == "NCHAR") && !sizes.empty())
      text = fn("ORA_RPAD") + "(" + text + ", " + std::to_string(sizes[0]) + ")";
    Fragment f(text, ValueType::Text);
    f.blankPadded = base == "CHAR" || base == "NCHAR";
    return f;
  }
  if (base == "DATE" || base == "TIMESTAMP") {
    Fragment date(asDate(value), ValueType::Date);
    if (base == "TIMESTAMP") date.time = TimeKind::Timestamp;
    return date;
  }
  throw SqlError(3001, "unimplemented feature: CAST to " + type, e.position);
}

// LISTAGG(x[, separator]) WITHIN GROUP (ORDER BY ...) [OVER (PARTITION BY ...)]: ORA_LISTAGG(x,
// separator, key, descending, nulls first, key, ...) gathers the group or partition and sorts it at the
// end.
Fragment Generator::listagg(const Expr& e, const Scope& scope) {
  if (!e.within) throw SqlError(2000, "missing WITHIN keyword", e.end);
  if (e.over && (!e.over->orderBy.empty() || !e.over->frame.empty()))
    throw SqlError(30487, "ORDER BY not allowed here", e.position);
  if (dialect_.orderedAggregates) return orderedListagg(e, scope);
  std::string sql = (e.distinct ? fn("ORA_LISTAGG_DISTINCT") + "(" : fn("ORA_LISTAGG") + "(") +
                    textOf(expr(*e.args[0], scope)) + ", " +
                    (e.args.size() > 1 ? textOf(expr(*e.args[1], scope)) : std::string("NULL"));
  for (const OrderItem& item : e.within->orderBy) {
    const bool nullsFirst =
        item.nulls == NullsOrder::Default ? item.descending : item.nulls == NullsOrder::First;
    sql +=
        ", " + expr(*item.expr, scope).sql + (item.descending ? ", 1" : ", 0") + (nullsFirst ? ", 1" : ", 0");
  }
  sql += ")";
  if (e.over) sql += window(*e.over, scope);
  return {sql, ValueType::Text};
}

// LISTAGG where the database's own aggregate sorts what it joins: the values as text (NULLs left out),
// no separator when it is NULL, and NULL rather than '' when nothing is joined. DISTINCT values sort
// by themselves (the database takes no other order for them); over a partition the order is the
// window's, over the whole partition.
Fragment Generator::orderedListagg(const Expr& e, const Scope& scope) {
  if (e.distinct && e.over)
    throw SqlError(3001, "unimplemented feature: LISTAGG of DISTINCT values over a partition", e.position);
  const Fragment argument = expr(*e.args[0], scope);
  // DISTINCT compares the values as they sort, byte by byte, as the text they are joined as.
  const std::string value =
      e.distinct ? "CAST(" + concatOperand(argument) + " AS text)" + std::string(dialect_.textOrder)
                 : concatOperand(argument);
  std::string order;
  for (const OrderItem& item : e.within->orderBy) {
    const bool nullsFirst =
        item.nulls == NullsOrder::Default ? item.descending : item.nulls == NullsOrder::First;
    Fragment key = expr(*item.expr, scope);
    if (e.distinct && (key.sql != argument.sql || argument.type != ValueType::Text))
      throw SqlError(3001, "unimplemented feature: LISTAGG of DISTINCT values ordered by another expression",
                     item.expr->position);
    order += (order.empty() ? " ORDER BY " : ", ") +
             (e.distinct ? value
                         : key.sql + (key.type == ValueType::Text ? std::string(dialect_.textOrder)
                                                                  : std::string())) +
             (item.descending ? " DESC" : " ASC") + (nullsFirst ? " NULLS FIRST" : " NULLS LAST");
  }
  const std::string separator =
      e.args.size() > 1 ? "COALESCE(" + concatOperand(expr(*e.args[1], scope)) + ", '')" : std::string("''");
  std::string sql =
      std::string("NULLIF(string_agg(") + (e.distinct ? "DISTINCT " : "") + value + ", " + separator;
  if (!e.over) return {sql + order + "), '')", ValueType::Text};
  std::string over = window(*e.over, scope);
  over.pop_back();
  if (!order.empty()) over += (over.back() == '(' ? "" : " ") + order.substr(1);
  return {sql + ")" + over + " ROWS BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING), '')",
          ValueType::Text};
}

// AGGREGATE(x) KEEP (DENSE_RANK FIRST / LAST ORDER BY ...) [OVER (PARTITION BY ...)]: ORA_KEEP(aggregate,
// last, x, key, descending, nulls first, key, ...) keeps the rows that rank first or last and takes
// the aggregate of theirs.
Fragment Generator::keep(const Expr& e, const BuiltinFunction& f, const Scope& scope) {
  const std::string_view n = f.oracleName;
  if (e.text != "FIRST" && e.text != "LAST")
    throw SqlError(3001, "unimplemented feature: WITHIN GROUP of " + std::string(n), e.position);
  if (n == "LISTAGG") throw SqlError(2000, "missing WITHIN keyword", e.position);
  if (n != "MIN" && n != "MAX" && n != "SUM" && n != "COUNT" && n != "AVG")
    throw SqlError(3001, "unimplemented feature: KEEP of " + std::string(n), e.position);
  if (e.distinct) throw SqlError(3001, "unimplemented feature: KEEP of DISTINCT values", e.position);
  if (e.over && (!e.over->orderBy.empty() || !e.over->frame.empty()))
    throw SqlError(30487, "ORDER BY not allowed here", e.position);
  Fragment value = e.starArgument ? Fragment("1", ValueType::Number) : expr(*e.args[0], scope);
  std::string sql =
      fn("ORA_KEEP") + "('" + std::string(n) + "', " + (e.text == "LAST" ? "1" : "0") + ", " + value.sql;
  for (const OrderItem& item : e.within->orderBy) {
    const bool nullsFirst =
        item.nulls == NullsOrder::Default ? item.descending : item.nulls == NullsOrder::First;
    sql +=
        ", " + expr(*item.expr, scope).sql + (item.descending ? ", 1" : ", 0") + (nullsFirst ? ", 1" : ", 0");
  }
  sql += ")";
  if (e.over) sql += window(*e.over, scope);
  const bool extreme = n == "MIN" || n == "MAX";
  Fragment result(n == "COUNT" ? "COALESCE(" + sql + ", 0)" : sql, extreme ? value.type : ValueType::Number);
  result.exactNumber = extreme ? value.exactNumber : n != "COUNT";
  return result;
}

// FIRST_VALUE / LAST_VALUE / NTH_VALUE with IGNORE NULLS or FROM LAST: the n-th value of the frame
// from its first or last row. LAG / LEAD (x, k, default) IGNORE NULLS: the k-th value not NULL before
// or after the row, read from a frame of the rows before it or after it.
Fragment Generator::valueInFrame(const Expr& e, const BuiltinFunction& f, const Scope& scope) {
  const std::string_view n = f.oracleName;
  const bool lagOrLead = n == "LAG" || n == "LEAD";
  if (!lagOrLead && n != "FIRST_VALUE" && n != "LAST_VALUE" && n != "NTH_VALUE")
    throw SqlError(3001, "unimplemented feature: IGNORE NULLS of " + std::string(n), e.position);
  Fragment value = expr(*e.args[0], scope);
  std::string count = n == "NTH_VALUE" ? convertedTo(expr(*e.args[1], scope), ValueType::Number) : "1";
  std::string window = this->window(*e.over, scope);
  if (lagOrLead) {
    if (e.over->orderBy.empty())
      throw SqlError(30485, "missing ORDER BY expression in the window clause", e.position);
    // The frame is the generator's: an offset other than a whole number written out cannot bound it.
    if (e.args.size() > 1) {
      const Expr& offset = *e.args[1];
      if (offset.kind != ExprKind::Number ||
          offset.text.find_first_not_of("0123456789") != std::string::npos || std::stoll(offset.text) < 1)
        throw SqlError(3001,
                       "unimplemented feature: " + std::string(n) +
                           " IGNORE NULLS by an offset other than a whole number",
                       offset.position);
      count = offset.text;
    }
    window.pop_back();
    window += n == "LAG" ? " ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING)"
                         : " ROWS BETWEEN 1 FOLLOWING AND UNBOUNDED FOLLOWING)";
  }
  const bool fromLast = n == "LAST_VALUE" || n == "LAG" || e.fromLast;
  std::string sql = fn("ORA_VALUE_IN_FRAME") + "(" + value.sql + ", " + count + ", " +
                    (fromLast ? "1" : "0") + ", " + (e.ignoreNulls ? "1" : "0") + ")" + window;
  if (lagOrLead && e.args.size() > 2)
    sql = "COALESCE(" + sql + ", " + convertedTo(expr(*e.args[2], scope), value.type) + ")";
  Fragment result(sql, value.type);
  result.exactNumber = value.exactNumber;
  result.time = value.time;
  return result;
}

// DECODE(x, s1, r1, s2, r2, ..., default): x is compared with each search value after converting
// to the type of the first search value ('05' matches 5), and NULL matches NULL. The result has the
// type of the first result (text when that one is NULL); the other results are converted to it.
Fragment Generator::decode(const Expr& e, const Scope& scope) {
  Fragment value = expr(*e.args[0], scope);
  Fragment firstSearch = expr(*e.args[1], scope);
  std::string sql = "CASE";
  const Expr& firstResult = *e.args[2];
  ValueType type = ValueType::Unknown;
  if (firstResult.kind == ExprKind::Null ||
      (firstResult.kind == ExprKind::String && firstResult.text.empty()))
    type = ValueType::Text;
  auto result = [&](const Expr& r) {
    Fragment f = expr(r, scope);
    if (type == ValueType::Unknown) type = f.type;
    return type == ValueType::Date ? (f.type == ValueType::Text ? asDate(f) : f.sql) : convertedTo(f, type);
  };
  const size_t pairs = (e.args.size() - 1) / 2;
  for (size_t p = 0; p < pairs; ++p) {
    const Expr& searchExpr = *e.args[1 + 2 * p];
    Fragment search = p == 0 ? firstSearch : expr(searchExpr, scope);
    std::string test;
    const bool sameType = value.type != ValueType::Unknown && value.type == firstSearch.type &&
                          (search.type == firstSearch.type);
    if (searchExpr.kind == ExprKind::Null ||
        (searchExpr.kind == ExprKind::String && searchExpr.text.empty())) {
      test = value.sql + " IS NULL";
    } else if (sameType) {
      test = value.sql + std::string(dialect_.nullSafeEquals) + search.sql;
    } else {
      test = fn("ORA_DECODE_MATCH") + "(" + value.sql + ", " + search.sql + ", " + firstSearch.sql + ")";
    }
    sql += " WHEN " + test + " THEN " + result(*e.args[2 + 2 * p]);
  }
  if (e.args.size() % 2 == 0) sql += " ELSE " + result(*e.args.back());
  return {sql + " END", type};
}

// NVL(a, b): the type of a (of b when a has none); b is converted to it (the binder refuses the types
// that have no conversion). The server converts b even when a is not
// NULL (NVL(1, 'x') is ORA-01722), where COALESCE would never look at it: ORA_NVL evaluates both.
Fragment Generator::nvl(const Expr& e, const Scope& scope) {
  Fragment first = expr(*e.args[0], scope);
  Fragment second = expr(*e.args[1], scope);
  // NVL(x, col) of a column that always holds a value is that column: a join written
  // `H.ID = NVL(X.ID, H.ID)` then runs on H's index instead of comparing every pair of rows. A
  // plain column as the fallback raises no error, so nothing is lost by not evaluating it.
  if (first.neverNull && e.args[1]->kind == ExprKind::Name && first.type != ValueType::Unknown &&
      first.type == second.type && !first.blankPadded && !second.blankPadded)
    return first;
  const ValueType type = first.type != ValueType::Unknown ? first.type : second.type;
  const std::string fallback =
      type == ValueType::Date && second.type == ValueType::Text ? asDate(second) : convertedTo(second, type);
  if (fallback != second.sql) return {fn("ORA_NVL") + "(" + first.sql + ", " + fallback + ")", type};
  return {"COALESCE(" + first.sql + ", " + fallback + ")", type};
}

// COALESCE: every argument of one type family (checked by the binder).
Fragment Generator::coalesce(const Expr& e, const Scope& scope) {
  ValueType type = ValueType::Unknown;
  std::vector<std::string> arguments;
  for (const ExprPtr& arg : e.args) {
    Fragment f = expr(*arg, scope);
    if (type == ValueType::Unknown) type = f.type;
    arguments.push_back(std::move(f.sql));
  }
  return {balancedCall(fn("COALESCE"), std::move(arguments)), type};
}

}  // namespace korva::sql
