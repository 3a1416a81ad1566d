// Expressions: one function per kind, each with the server's semantics for it.
#include <algorithm>
#include <utility>

#include "platform/sql/function_map.h"
#include "platform/sql/generator.h"
#include "platform/sql/outer_join.h"
#include "platform/sql/sql_error.h"

namespace korva::sql {

namespace {

// The digits a double holds for sure: a NUMBER column of no more precision stores doubles only.
constexpr int kDoubleDigits = 15;

std::string withoutTrailingBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// A subquery that always gives exactly one row: one SELECT of aggregates, without GROUP BY.
bool givesOneRow(const Query& q) {
  if (!q.select || !q.select->groupBy.empty()) return false;
  for (const SelectItem& item : q.select->items) {
    const Expr* e = item.expr.get();
    while (e->kind == ExprKind::Call && !e->over) {
      const BuiltinFunction* f = e->name.size() == 1 ? findBuiltin(e->name[0].text) : nullptr;
      if (f && f->form == FunctionForm::Aggregate) break;
      if (e->args.empty()) return false;
      e = e->args[0].get();
    }
    if (e->kind != ExprKind::Call || e->over) return false;
  }
  return true;
}

}  // namespace

std::string Generator::convertedTo(const Fragment& f, ValueType type) const {
  if (f.type == type || f.type == ValueType::Unknown || type == ValueType::Unknown) return f.sql;
  switch (type) {
    case ValueType::Number:
      return f.type == ValueType::Text ? fn("ORA_TO_NUMBER") + "(" + f.sql + ")" : f.sql;
    case ValueType::Text:
      if (f.time != TimeKind::None) return temporalText(*this, f);
      if (f.type == ValueType::Date) return fn("ORA_DATE_TO_CHAR") + "(" + f.sql + ", NULL)";
      return fn("ORA_TO_CHAR") + "(" + f.sql + ", NULL)";
    case ValueType::Date:
      return f.type == ValueType::Text ? fn("ORA_AS_DATE") + "(" + f.sql + ")" : f.sql;
    default:
      return f.sql;
  }
}

std::string Generator::asDate(const Fragment& f) const {
  if (f.type == ValueType::Date) return f.sql;
  return fn("ORA_AS_DATE") + "(" + f.sql + ")";
}

// A DATE turned into text the way the server does it implicitly: with the session's format.
std::string Generator::textOf(const Fragment& f) const {
  if (f.time != TimeKind::None) return temporalText(*this, f);
  if (f.type == ValueType::Date) return fn("ORA_DATE_TO_CHAR") + "(" + f.sql + ", NULL)";
  return f.sql;
}

// An operand of ||: the file's concatenation prints numbers itself; the server's takes text only.
std::string Generator::concatOperand(const Fragment& f) const {
  if (!dialect_.textOnlyConcat || f.type == ValueType::Text || f.type == ValueType::Date ||
      f.time != TimeKind::None || f.sql == "NULL")
    return textOf(f);
  return fn("ORA_TO_CHAR") + "(" + f.sql + ", NULL)";
}

// The generator's own reading of the type, or the binder's where the generator's has none (a node
// the rewrites built has no binding and keeps the generator's).
Fragment Generator::expr(const Expr& e, const Scope& scope) {
  // The expression being printed, again the enclosing one once this one is done.
  const int enclosing = std::exchange(position_, e.position);
  Fragment f = fragment(e, scope);
  position_ = enclosing;
  if (f.type == ValueType::Unknown) f.type = valueTypeOf(bound_.typeOf(e));
  return f;
}

Fragment Generator::fragment(const Expr& e, const Scope& scope) {
  switch (e.kind) {
    case ExprKind::Number:
    case ExprKind::String:
    case ExprKind::Null:
      return literal(e);
    case ExprKind::Bind:
      return bindParameter(e);
    case ExprKind::Name:
      return name(e, scope);
    case ExprKind::Star:
      throw SqlError(936, "missing expression", e.position);
    case ExprKind::Unary:
      return unary(e, scope);
    case ExprKind::Binary:
      return e.text == "AND" || e.text == "OR" ? logical(e, scope) : comparison(e, scope);
    case ExprKind::Chain:
      return chain(e, scope);
    case ExprKind::IsNull:
      return isNull(e, scope);
    case ExprKind::In:
      return inList(e, scope);
    case ExprKind::Exists:
      return exists(e, scope);
    case ExprKind::Between:
      return between(e, scope);
    case ExprKind::Like:
      return like(e, scope);
    case ExprKind::Case:
      return caseExpr(e, scope);
    case ExprKind::Call:
      return call(e, scope);
    case ExprKind::Subquery:
      return scalarSubquery(e, scope);
    case ExprKind::List:
      throw SqlError(920, "invalid relational operator", e.position);
    case ExprKind::Quantified:
      return quantified(e, scope);
  }
  throw SqlError(936, "missing expression", e.position);
}

namespace {
// Digits past the point and before any exponent, leading zeros not counted.
size_t significantDigitsOf(const std::string& literal) {
  size_t digits = 0;
  bool leading = true;
  for (const char c : literal) {
    if (c == 'e' || c == 'E') break;
    if (c < '0' || c > '9') continue;
    if (c != '0') leading = false;
    if (!leading) ++digits;
  }
  return digits;
}

}  // namespace

// SQLite reads a number literal as a double: one with more than the 15 digits a double holds goes in
// as text that the engine reads as its exact decimal (12345678901234567890123456789012345678).
Fragment Generator::numberLiteral(const std::string& text) const {
  if (significantDigitsOf(text) <= 15) return {text, ValueType::Number};
  Fragment f(fn("ORA_NUMBER") + "('" + text + "')", ValueType::Number);
  f.exactNumber = true;
  return f;
}

// Literals as written; the server has no empty text, so '' is NULL. A text literal compares
// blank-padded, as the server's CHAR constants do.
Fragment Generator::literal(const Expr& e) {
  if (e.kind == ExprKind::Number) return numberLiteral(e.text);
  if (e.kind == ExprKind::Null) return {"NULL", ValueType::Unknown};
  if (e.text.empty()) return {"NULL", ValueType::Text};
  Fragment f(quoteLiteral(e.text), ValueType::Text);
  f.blankPadded = true;
  return f;
}

// :NAME stays a SQLite parameter; the value never enters the text.
Fragment Generator::bindParameter(const Expr& e) {
  noteBind(e.text, e.position);
  return {bindText(e.text), ValueType::Unknown, e.text};
}

// NOT, and signs; a minus on text reads it as a number first (ORA-01722 when it is none).
Fragment Generator::unary(const Expr& e, const Scope& scope) {
  if (e.text == "PRIOR") {
    if (!priorScope_) throw SqlError(976, "Specified pseudocolumn or operator not allowed here.", e.position);
    // PRIOR of PRIOR, or a sub-query's PRIOR, reads no further parent.
    const Scope* parentRow = std::exchange(priorScope_, nullptr);
    Fragment f = expr(*e.args[0], *parentRow);
    priorScope_ = parentRow;
    return f;
  }
  Fragment operand = expr(*e.args[0], scope);
  if (e.text == "NOT") return {"(NOT " + operand.sql + ")", ValueType::Number};
  const std::string number = convertedTo(operand, ValueType::Number);
  // SQLite's own minus reads a BLOB as 0: a column may hold an exact decimal, so only a literal keeps it.
  if (e.text == "-" && operand.type != ValueType::Date &&
      (operand.exactNumber || e.args[0]->kind != ExprKind::Number)) {
    Fragment negated(fn("ORA_ADD") + "('-', " + number + ")", ValueType::Number);
    negated.exactNumber = true;
    return negated;
  }
  if (e.text == "-")
    return {"(- " + number + ")", operand.type == ValueType::Date ? ValueType::Date : ValueType::Number};
  return {number, operand.type == ValueType::Unknown ? ValueType::Number : operand.type};
}

// A comparison converts as the server does: a DATE against text reads the text with the session's
// date format; a number against text reads the text as a number (ORA-01722 when it is none); a CHAR
// column against text or another CHAR compares without trailing blanks.
Fragment Generator::comparison(const Expr& e, const Scope& scope) {
  Fragment left = expr(*e.args[0], scope);
  Fragment right = expr(*e.args[1], scope);
  std::string l = left.sql, r = right.sql;
  if (left.type == ValueType::Date || right.type == ValueType::Date) {
    if (left.type != ValueType::Date) l = asDate(left);
    if (right.type != ValueType::Date) r = asDate(right);
  } else if (left.type == ValueType::Number || right.type == ValueType::Number) {
    l = convertedTo(left, ValueType::Number);
    r = convertedTo(right, ValueType::Number);
    // SQLite orders any BLOB after every number: an exact decimal is ordered by its digits. Equality
    // needs no help (one number has one form), and keeps an index on the column usable.
    const bool equality = e.text == "=" || e.text == "<>" || e.text == "!=" || e.text == "^=";
    const bool exact = left.exactNumber || right.exactNumber || left.mayHoldExact || right.mayHoldExact;
    if (exact && !equality)
      return {"(" + fn("ORA_COMPARE") + "(" + l + ", " + r + ") " + e.text + " 0)", ValueType::Number};
  } else if (left.blankPadded && right.blankPadded) {
    l = e.args[0]->kind == ExprKind::String ? quoteLiteral(withoutTrailingBlanks(e.args[0]->text))
                                            : "RTRIM(" + l + ", ' ')";
    r = e.args[1]->kind == ExprKind::String ? quoteLiteral(withoutTrailingBlanks(e.args[1]->text))
                                            : "RTRIM(" + r + ", ' ')";
  }
  return {"(" + l + " " + e.text + " " + r + ")", ValueType::Number};
}

Fragment Generator::isNull(const Expr& e, const Scope& scope) {
  return {"(" + expr(*e.args[0], scope).sql + (e.negated ? " IS NOT NULL)" : " IS NULL)"), ValueType::Number};
}

// x IN (a, b, ...) converts like a comparison: to DATE when x is a date, to a number when x or any
// item is a number.
Fragment Generator::inList(const Expr& e, const Scope& scope) {
  if (e.args[0]->kind == ExprKind::List) return rowInList(e, scope);
  Fragment left = expr(*e.args[0], scope);
  if (e.query) {
    std::vector<OutputColumn> outputs;
    const std::string sub = query(*e.query, &scope, outputs);
    // One value on the left, so one column on the right (lists compared as one value are refused).
    if (outputs.size() > 1) throw SqlError(913, "too many values", e.query->position);
    return {"(" + left.sql + (e.negated ? " NOT IN (" : " IN (") + sub + "))", ValueType::Number};
  }
  std::vector<Fragment> items;
  bool numeric = left.type == ValueType::Number;
  for (size_t i = 1; i < e.args.size(); ++i) {
    items.push_back(expr(*e.args[i], scope));
    numeric = numeric || items.back().type == ValueType::Number;
  }
  const ValueType target = left.type == ValueType::Date ? ValueType::Date
                           : numeric                    ? ValueType::Number
                                                        : ValueType::Unknown;
  const bool padded =
      target == ValueType::Unknown && left.blankPadded &&
      std::all_of(items.begin(), items.end(), [](const Fragment& f) { return f.blankPadded; });
  std::string sql = "(" + (padded ? "RTRIM(" + left.sql + ", ' ')" : convertedTo(left, target)) +
                    (e.negated ? " NOT IN (" : " IN (");
  for (size_t i = 0; i < items.size(); ++i) {
    std::string item = target == ValueType::Date ? asDate(items[i]) : convertedTo(items[i], target);
    if (padded)
      item = e.args[i + 1]->kind == ExprKind::String
                 ? quoteLiteral(withoutTrailingBlanks(e.args[i + 1]->text))
                 : "RTRIM(" + item + ", ' ')";
    sql += (i ? ", " : "") + item;
  }
  return {sql + "))", ValueType::Number};
}

Fragment Generator::exists(const Expr& e, const Scope& scope) {
  std::vector<OutputColumn> outputs;
  return {"EXISTS (" + query(*e.query, &scope, outputs) + ")", ValueType::Number};
}

// BETWEEN converts its bounds like a comparison.
Fragment Generator::between(const Expr& e, const Scope& scope) {
  Fragment value = expr(*e.args[0], scope);
  Fragment low = expr(*e.args[1], scope);
  Fragment high = expr(*e.args[2], scope);
  ValueType target = ValueType::Unknown;
  if (value.type == ValueType::Date || low.type == ValueType::Date || high.type == ValueType::Date)
    target = ValueType::Date;
  else if (value.type == ValueType::Number || low.type == ValueType::Number || high.type == ValueType::Number)
    target = ValueType::Number;
  auto as = [&](const Fragment& f) { return target == ValueType::Date ? asDate(f) : convertedTo(f, target); };
  const auto exact = [](const Fragment& f) { return f.exactNumber || f.mayHoldExact; };
  if (target == ValueType::Number && (exact(value) || exact(low) || exact(high))) {
    // An exact decimal compares by its digits (see comparison()).
    const std::string v = as(value);
    const std::string within = fn("ORA_COMPARE") + "(" + v + ", " + as(low) + ") >= 0 AND " +
                               fn("ORA_COMPARE") + "(" + v + ", " + as(high) + ") <= 0";
    return {(e.negated ? "(NOT (" : "((") + within + "))", ValueType::Number};
  }
  return {"(" + as(value) + (e.negated ? " NOT BETWEEN " : " BETWEEN ") + as(low) + " AND " + as(high) + ")",
          ValueType::Number};
}

// LIKE works on text: a DATE is first turned into its text with the session's format.
Fragment Generator::like(const Expr& e, const Scope& scope) {
  std::string sql = "(" + textOf(expr(*e.args[0], scope)) + (e.negated ? " NOT LIKE " : " LIKE ") +
                    textOf(expr(*e.args[1], scope));
  if (e.args.size() > 2) sql += " ESCAPE " + expr(*e.args[2], scope).sql;
  return {sql + ")", ValueType::Number};
}

// CASE: its results are of one type family (the binder refuses others); the operand of a simple CASE
// compares with each WHEN value as a comparison would.
Fragment Generator::caseExpr(const Expr& e, const Scope& scope) {
  std::string sql = "CASE";
  size_t i = 0;
  if (e.hasOperand) sql += " " + expr(*e.args[i++], scope).sql;
  const size_t pairsEnd = e.hasElse ? e.args.size() - 1 : e.args.size();
  ValueType type = ValueType::Unknown;
  auto result = [&](const Expr& r) {
    Fragment f = expr(r, scope);
    if (type == ValueType::Unknown) type = f.type;
    return f.sql;
  };
  for (; i + 1 < pairsEnd + 1 && i < pairsEnd; i += 2) {
    sql += " WHEN " + expr(*e.args[i], scope).sql;
    sql += " THEN " + result(*e.args[i + 1]);
  }
  if (e.hasElse) sql += " ELSE " + result(*e.args.back());
  return {sql + " END", type};
}

// A scalar subquery must give at most one row (ORA-01427), which SQLite does not check: the query is
// read up to its second row and a second row raises the error.
Fragment Generator::scalarSubquery(const Expr& e, const Scope& scope) {
  std::vector<OutputColumn> outputs;
  std::string sql = query(*e.query, &scope, outputs);
  if (outputs.size() != 1) throw SqlError(913, "too many values", e.position);
  if (dialect_.checksScalarRows || givesOneRow(*e.query) || readsDualOnly(*e.query) ||
      keyedToOneRow(*e.query, scope))
    return {"(" + sql + ")", outputs[0].type};
  const std::string column = ident(outputs[0].name);
  // A query with a row limit of its own (FETCH FIRST, OFFSET) is read through a view: SQLite takes
  // one LIMIT per query.
  if (e.query->fetch || e.query->offset)
    sql = "SELECT * FROM (" + sql + ")" + std::string(dialect_.derivedTableAlias);
  return {"(SELECT CASE WHEN COUNT(*) > 1 THEN " + fn("ORA_RAISE") + "(1427) ELSE MAX(" + column +
              ") END FROM (" + sql + " LIMIT 2))",
          outputs[0].type};
}

// DUAL has one row, and a query of it alone (no hierarchy, no join) at most one: its sub-queries need
// no check for a second row, which also saves SQLite's parser a level of nesting per sub-query.
bool Generator::readsDualOnly(const Query& q) const {
  if (!q.select || !q.with.empty() || q.select->hierarchy || q.select->from.size() != 1) return false;
  const TableRef& ref = q.select->from[0];
  if (ref.subquery || !ref.joins.empty() || ref.name.size() != 1 || ref.name[0].text != "DUAL") return false;
  for (const auto& level : commonTables_)
    for (const CommonTableScope& common : level)
      if (common.name == "DUAL") return false;
  return true;
}

// Whether every table of the query is held to one row at most: all the columns of one of its unique
// keys compared with = to a literal, a bind, a column of the enclosing query or of a table already
// held. Only comparisons SQLite makes on the stored values count (numbers with numbers, VARCHAR2
// text with text): a CHAR column is compared without its trailing blanks, and text read as a number
// or a date is no longer the indexed value.
bool Generator::keyedToOneRow(const Query& q, const Scope& outer) const {
  if (!q.select || !q.with.empty() || q.left) return false;
  const Select& s = *q.select;
  if (!s.groupBy.empty() || s.having || !s.where || s.from.empty() || mentionsOuterJoinMark(*s.where))
    return false;
  struct Table {
    std::string alias;
    TableInfo info;
    bool held = false;
  };
  std::vector<Table> tables;
  for (const TableRef& ref : s.from) {
    if (ref.subquery || !ref.joins.empty() || ref.name.empty()) return false;
    const std::string schema = ref.name.size() == 2 ? ref.name[0].text : "";
    const std::string& name = ref.name.back().text;
    for (const auto& level : commonTables_)
      for (const CommonTableScope& common : level)
        if (schema.empty() && common.name == name) return false;
    auto info = catalog_.findTable(schema, name);
    if (!info || info->anyColumn || info->uniqueKeys.empty()) return false;
    tables.push_back({ref.alias ? ref.alias->text : name, std::move(*info)});
  }
  // The comparable family of a column (Number or Text), Unknown when its comparison may not be plain.
  auto family = [](ValueType type, bool padded) {
    return (type == ValueType::Number || type == ValueType::Text) && !padded ? type : ValueType::Unknown;
  };
  auto ownColumn = [&](const Expr& e, size_t& table, std::string& column) {
    if (e.kind != ExprKind::Name || e.name.size() != 2) return false;
    for (size_t t = 0; t < tables.size(); ++t) {
      if (tables[t].alias != e.name[0].text) continue;
      const auto& columns = tables[t].info.columns;
      if (std::find(columns.begin(), columns.end(), e.name[1].text) == columns.end()) return false;
      table = t;
      column = e.name[1].text;
      return true;
    }
    return false;
  };
  auto ownFamily = [&](size_t t, const std::string& column) {
    const TableInfo& info = tables[t].info;
    const size_t i = static_cast<size_t>(std::find(info.columns.begin(), info.columns.end(), column) -
                                         info.columns.begin());
    return family(i < info.columnTypes.size() ? info.columnTypes[i] : ValueType::Unknown,
                  i < info.blankPadded.size() && info.blankPadded[i]);
  };
  // The family of a value fixed for the row of table `forTable`, Unknown when it is not fixed.
  auto fixedFamily = [&](const Expr& v, size_t forTable, ValueType wanted) {
    switch (v.kind) {
      case ExprKind::Number:
        return ValueType::Number;
      case ExprKind::String:
        return ValueType::Text;
      case ExprKind::Bind:
        return wanted;
      case ExprKind::Name:
        break;
      default:
        return ValueType::Unknown;
    }
    size_t t = 0;
    std::string column;
    if (ownColumn(v, t, column))
      return t != forTable && tables[t].held ? ownFamily(t, column) : ValueType::Unknown;
    if (v.name.size() != 2) return ValueType::Unknown;
    for (const ScopeTable& table : outer.tables) {
      if ((table.alias ? table.alias->text : table.name) != v.name[0].text || table.anyColumn) continue;
      for (const ScopeColumn& c : table.columns)
        if (c.name == v.name[1].text) return family(c.type, c.blankPadded);
      return ValueType::Unknown;
    }
    return ValueType::Unknown;
  };
  std::vector<const Expr*> conditions;
  splitConjunction(*s.where, conditions);
  auto keyColumnFixed = [&](size_t t, const std::string& column) {
    const ValueType type = ownFamily(t, column);
    if (type == ValueType::Unknown) return false;
    for (const Expr* c : conditions) {
      if (c->kind != ExprKind::Binary || c->text != "=" || c->args.size() != 2) continue;
      for (int side = 0; side < 2; ++side) {
        size_t table = 0;
        std::string name;
        if (ownColumn(*c->args[side], table, name) && table == t && name == column &&
            fixedFamily(*c->args[1 - side], t, type) == type)
          return true;
      }
    }
    return false;
  };
  for (bool progress = true; progress;) {
    progress = false;
    for (size_t t = 0; t < tables.size(); ++t) {
      if (tables[t].held) continue;
      for (const auto& key : tables[t].info.uniqueKeys) {
        if (std::all_of(key.begin(), key.end(), [&](const std::string& c) { return keyColumnFixed(t, c); })) {
          tables[t].held = progress = true;
          break;
        }
      }
    }
  }
  return std::all_of(tables.begin(), tables.end(), [](const Table& t) { return t.held; });
}

namespace {

// An unqualified column that another table of the same query also has names neither: the server
// refuses it, where SQLite's name would read the first table's. A USING column is one column of
// the join.
bool heldByAnotherTable(const Scope& scope, const ScopeTable& found, const std::string& column) {
  const auto& joined = found.usingColumns;
  if (std::find(joined.begin(), joined.end(), column) != joined.end()) return false;
  return std::any_of(scope.tables.begin(), scope.tables.end(), [&](const ScopeTable& other) {
    return &other != &found && std::any_of(other.columns.begin(), other.columns.end(),
                                           [&](const ScopeColumn& c) { return c.name == column; });
  });
}

}  // namespace

// An inline view or common table listing two columns of one name (SELECT 1 A, 2 A) names neither.
bool namedTwice(const ScopeTable& table, const std::string& column) {
  return std::count_if(table.columns.begin(), table.columns.end(),
                       [&](const ScopeColumn& c) { return c.name == column; }) > 1;
}

Fragment Generator::name(const Expr& e, const Scope& scope) {
  const auto& parts = e.name;
  if (parts.size() == 1 && !parts[0].quoted) {
    const std::string& word = parts[0].text;
    // The session's time zone is the server's, so CURRENT_DATE is SYSDATE here.
    if (word == "SYSDATE" || word == "CURRENT_DATE") return {fn("ORA_SYSDATE") + "()", ValueType::Date};
    if (word == "SYSTIMESTAMP" || word == "CURRENT_TIMESTAMP" || word == "LOCALTIMESTAMP") {
      Fragment now(fn("ORA_SYSTIMESTAMP") + "()", ValueType::Date);
      now.time = TimeKind::Timestamp;
      return now;
    }
    if (word == "USER") return {fn("ORA_USER") + "()", ValueType::Text};
    // Outside WHERE (where ROWNUM <= n is a limit) ROWNUM numbers the rows as they come.
    if (word == "ROWNUM") return {"ROW_NUMBER() OVER ()", ValueType::Number};
    if (word == "LEVEL") {
      if (levelSql_.empty())
        throw SqlError(1788, "CONNECT BY clause required in this query block", e.position);
      return {levelSql_, ValueType::Number};
    }
    if (word == "ROWID" || word == "UID") throw SqlError(3001, "unimplemented feature: " + word, e.position);
  }
  // ORDER BY may name a column of the select list.
  if (scope.orderBy && scope.outputs && parts.size() == 1) {
    for (const OutputColumn& c : *scope.outputs)
      if (c.name == parts[0].text) return {ident(c.name), c.type};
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
        if (c.name != column) continue;
        if (qualifier && std::find(table.naturalColumns.begin(), table.naturalColumns.end(), column) !=
                             table.naturalColumns.end())
          throw SqlError(25155, "column used in NATURAL join cannot have qualifier", e.position);
        if (qualifier && std::find(table.usingColumns.begin(), table.usingColumns.end(), column) !=
                             table.usingColumns.end())
          throw SqlError(25154, "column part of USING clause cannot have qualifier", e.position);
        if ((!qualifier && heldByAnotherTable(*s, table, column)) || namedTwice(table, column))
          throw SqlError(918, "column ambiguously defined", e.position);
        Fragment f(ident(table.sqlAlias) + "." + ident(c.name), c.type, c.bindName);
        f.blankPadded = c.blankPadded;
        f.neverNull = c.neverNull && !table.optional && !e.outerJoin;
        f.time = c.time;
        f.leadingDigits = c.leadingDigits;
        f.fractionDigits = c.fractionDigits;
        f.mayHoldExact = c.type == ValueType::Number && !table.sqliteName.empty() &&
                         (c.limits.precision == 0 || c.limits.precision > kDoubleDigits);
        if (groupColumns_ && s == groupColumnsScope_ && &table == &s->tables.front()) {
          const auto value = groupColumns_->find(c.name);
          f.neverNull = false;
          if (value == groupColumns_->end())
            groupColumnMissed_ = true;
          else
            f.sql = value->second;
        }
        return f;
      }
      if (table.anyColumn) {
        if (!table.sqliteName.empty()) catalog_.columnUsed(table.sqliteName, column);
        return {ident(table.sqlAlias) + "." + ident(column), ValueType::Unknown};
      }
      if (qualifier) throwInvalidIdentifier(e);
    }
  }
  // A packaged function called without parentheses (KORVA.PKG_KORVA.Get_Empresa).
  if (!qualifierFound && !(parts.size() == 1 && parts[0].quoted)) {
    if (auto stored = catalog_.findFunction(joinName(parts))) {
      if (stored->minArgs > 0)
        throw SqlError(6553,
                       "PLS-306: wrong number or types of arguments in call to '" + parts.back().text + "'",
                       e.position);
      return {storedFunctionName(stored->sqliteName) + "()", stored->resultType};
    }
  }
  throwInvalidIdentifier(e);
}

}  // namespace korva::sql
