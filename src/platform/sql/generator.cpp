#include "platform/sql/generator.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>

#include "platform/sql/function_map.h"
#include "platform/sql/outer_join.h"
#include "platform/sql/partition_windows.h"
#include "platform/sql/row_functions.h"
#include "platform/sql/sql_error.h"

namespace korva::sql {

// Same doubling for text: it's becomes 'it''s'. Backslashes pass unchanged, as SQLite gives them
// no meaning in a literal.
std::string quoteLiteral(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

namespace {

const char* setOperatorSql(SetOperator op) {
  switch (op) {
    case SetOperator::UnionAll:
      return " UNION ALL ";
    case SetOperator::Union:
      return " UNION ";
    case SetOperator::Minus:
      return " EXCEPT ";
    case SetOperator::Intersect:
      return " INTERSECT ";
    case SetOperator::None:
      break;
  }
  return " ";
}

// A LIMIT without ORDER BY takes any rows to SQLite: it merges such a view into a query that sorts
// and then takes the first rows in the sorted order. The server counts the rows as it reads them,
// before it sorts; a view with an OFFSET is never merged.
std::string rownumLimitSql(const std::string& count) {
  return " LIMIT " + count + " OFFSET 0";
}

// A column a join names once for both its tables: USING's, or the common ones of NATURAL JOIN.
bool joinedColumn(const ScopeTable& table, const std::string& column) {
  return std::find(table.usingColumns.begin(), table.usingColumns.end(), column) != table.usingColumns.end();
}

// An alias hides the table's own name: after FROM EMP E, the qualifier EMP no longer matches. Only
// the last qualifier part is compared, without the schema.
bool matches(const ScopeTable& table, const Identifier& qualifier) {
  if (table.alias) return table.alias->text == qualifier.text;
  return table.name == qualifier.text;
}

}  // namespace

Translation Generator::run(const Statement& st) {
  Translation tr;
  if (st.setRole) {
    tr.kind = StatementKind::SetRole;
    tr.role = st.setRole->role.text;
    tr.rolePassword = st.setRole->password.value_or("");
    return tr;
  }
  if (st.alterSession) return alterSession(*st.alterSession);
  if (st.isBlock) {
    tr = block(st.block);
  } else if (st.query) {
    tr.kind = StatementKind::Query;
    tr.sql = query(*st.query, nullptr, tr.columns);
  } else if (st.insert) {
    tr = insert(*st.insert);
  } else if (st.remove) {
    tr = remove(*st.remove);
  } else if (st.update) {
    tr = update(*st.update);
  } else if (st.merge) {
    tr = merge(*st.merge);
  }
  // Bind names in the order the statement first mentions them.
  std::vector<std::pair<int, std::string>> byPosition;
  for (const auto& [name, position] : binds_) byPosition.emplace_back(position, name);
  std::sort(byPosition.begin(), byPosition.end());
  for (auto& [position, name] : byPosition) tr.parameters.push_back(std::move(name));
  tr.numberedBinds = numberedBinds_;
  tr.schemas.assign(schemas_.begin(), schemas_.end());
  return tr;
}

std::string Generator::sourceName(const ScopeTable& table) const {
  if (table.sqliteName == "DUAL" && !dialect_.dualTable.empty()) return std::string(dialect_.dualTable);
  return !table.sqliteName.empty() && table.sqlAlias == table.sqliteName
             ? quotedTable(dialect_, table.sqliteName)
             : ident(table.sqlAlias);
}

std::string Generator::bindText(const std::string& name) {
  if (!dialect_.numberedBinds) return sqliteParameterName(name);
  auto it = std::find(numberedBinds_.begin(), numberedBinds_.end(), name);
  if (it == numberedBinds_.end()) it = numberedBinds_.insert(it, name);
  return "$" + std::to_string(it - numberedBinds_.begin() + 1);
}

std::string Generator::fn(std::string_view name) const {
  if (auto spelled = functionName(dialect_, name)) return *spelled;
  throw SqlError(3001, "unimplemented feature: " + std::string(name) + " on " + std::string(dialect_.name),
                 position_);
}

std::string Generator::storedFunctionName(const std::string& sqliteName) const {
  return storedFunction(dialect_, sqliteName);
}

// Keeps the smallest position seen for a name. Text is not generated in source order: in SELECT :A
// FROM (SELECT :B ...) the view is written before the select list, so B is noted first although A
// stands earlier in the statement.
void Generator::noteBind(const std::string& name, int position) {
  auto [it, added] = binds_.emplace(name, position);
  if (!added && position < it->second) it->second = position;
}

// ---- queries ---------------------------------------------------------------------------------

namespace {

// SQLite's prepare recurses once per level of queries reading one another (sqlite3SelectDup,
// sqlite3WalkSelect): about 2 800 levels exhaust a 1 MB stack. Nobody writes more than a few dozen.
constexpr int kMaxReach = 250;

// The server's views hold 1000 columns, counted after * is expanded (SQLite would take 2000).
void refuseTooManyColumns(const std::vector<OutputColumn>& outputs, const SelectItem& item) {
  if (outputs.size() > 1000)
    throw SqlError(1792, "maximum number of columns in a table or view is 1000", item.expr->position);
}

}  // namespace

std::string Generator::query(const Query& q, const Scope* parent, std::vector<OutputColumn>& outputs,
                             ViewReading* view) {
  if (++depth_ > 150) throw SqlError(3001, "unimplemented feature: statement nested too deeply", q.position);
  const int outerReach = std::exchange(reach_, 0);
  const bool hoist = view && view->hoistAddedTables;
  struct Restore {
    bool& flag;
    bool outer;
    ~Restore() { flag = outer; }
  } restore{addedTablesReachParent_, std::exchange(addedTablesReachParent_, hoist)};
  // The common tables the generator adds belong to this query; those of inner queries to theirs.
  struct Leave {
    int& d;
    std::vector<std::string>& added;
    std::vector<std::string> outer;
    ~Leave() {
      --d;
      added = std::move(outer);
    }
  } leave{depth_, addedCommonTables_, std::exchange(addedCommonTables_, {})};
  // WITH: the names are visible in the whole query, each from the one after its own definition.
  commonTables_.emplace_back();
  struct Forget {
    std::vector<std::vector<CommonTableScope>>& tables;
    ~Forget() { tables.pop_back(); }
  } forget{commonTables_};
  std::vector<std::string> with;
  for (const CommonTable& table : q.with) {
    commonTables_.back().push_back({table.name.text, {}, true});
    if (readsCommonTable(*table.query, table.name.text)) {
      const int readSoFar = std::exchange(reach_, 0);
      with.push_back(recursiveCommonTable(table, commonTables_.back().back()));
      commonTables_.back().back().reach = std::exchange(reach_, readSoFar);
      continue;
    }
    if (table.cycle)
      throw SqlError(3001, "unimplemented feature: CYCLE clause of a WITH entry that does not read itself",
                     table.cycle->position);
    std::vector<OutputColumn> columns;
    starOverUnknownColumns_ = false;
    const int readSoFar = std::exchange(reach_, 0);
    const std::string sql = query(*table.query, nullptr, columns);
    commonTables_.back().back().reach = std::exchange(reach_, readSoFar);
    commonTables_.back().back().anyColumn = starOverUnknownColumns_;
    if (!table.columns.empty()) {
      if (table.columns.size() != columns.size())
        throw SqlError(32038,
                       "number of WITH clause column names does not match number of elements in select list",
                       table.query->position);
      for (size_t c = 0; c < columns.size(); ++c) columns[c].name = table.columns[c].text;
    }
    std::string names;
    for (const OutputColumn& c : columns) names += (names.empty() ? "" : ", ") + ident(c.name);
    with.push_back(ident(table.name.text) + "(" + names + ") AS (" + sql + ")");
    commonTables_.back().back().columns = std::move(columns);
    commonTables_.back().back().defining = false;
  }
  ViewReading* wholeSelect = view && q.select && q.orderBy.empty() && !q.fetch && !q.offset ? view : nullptr;
  const std::string body = limitedRows(q, queryBody(q, parent, outputs, wholeSelect), outputs);
  // An inline view without a WITH of its own hands the tables it added to the query around it: they
  // read nothing of the view's, and the view's text can then be run twice without storing them twice.
  auto& added = hoist ? leave.outer : with;
  added.insert(added.end(), addedCommonTables_.begin(), addedCommonTables_.end());
  if (reach_ + 1 > kMaxReach)
    throw SqlError(3001,
                   "unimplemented feature: WITH clauses and inline views reading one another more than " +
                       std::to_string(kMaxReach) + " levels deep",
                   q.position);
  reach_ = std::max(outerReach, reach_ + 1);
  if (with.empty()) return body;
  std::string sql(dialect_.with);
  for (size_t i = 0; i < with.size(); ++i) sql += (i ? ", " : "") + with[i];
  return sql + " " + body;
}

// OFFSET n ROWS / FETCH FIRST n ROWS ONLY: a negative or fractional count counts as the server
// counts it (no rows, the whole part), and a count past any table's rows (1E30) as all of them:
// SQLite takes only a 64-bit integer.
std::string Generator::rowLimits(const Query& q) {
  if (!q.fetch && !q.offset) return {};
  const Scope none;
  auto count = [&](const Expr& e) {
    return "CAST(" + std::string(dialect_.greatestOf) + "(0, " + std::string(dialect_.leastOf) + "(" +
           fn("ORA_TRUNC_NUMBER") + "(" + expr(e, none).sql + ", NULL), 9000000000000000000)) AS INTEGER)";
  };
  std::string sql = " LIMIT " + (q.fetch ? count(*q.fetch) : std::string(dialect_.noLimit));
  if (q.offset) sql += " OFFSET " + count(*q.offset);
  return sql;
}

std::string Generator::queryBody(const Query& q, const Scope* parent, std::vector<OutputColumn>& outputs,
                                 ViewReading* view) {
  if (q.select && q.select->hierarchy) return hierarchicalSelect(*q.select, parent, outputs, q.orderBy, view);
  if (q.select) return select(*q.select, parent, outputs, q.orderBy, view);

  // SQLite chains set operators left to right without parentheses: a nested right side, or a
  // side with its own ORDER BY, becomes a sub-query.
  auto side = [&](const Query& s, std::vector<OutputColumn>& out) {
    std::string sql = query(s, parent, out);
    const bool plain = s.orderBy.empty() && !s.fetch && !s.offset && !sql.starts_with("WITH ");
    if (s.select && plain) return sql;
    if (&s == q.left.get() && !s.select && plain) return sql;
    return "SELECT * FROM (" + sql + ")" + std::string(dialect_.derivedTableAlias);
  };
  std::vector<OutputColumn> rightOutputs;
  std::string sql = side(*q.left, outputs);
  sql += setOperatorSql(q.op);
  sql += side(*q.right, rightOutputs);
  if (outputs.size() != rightOutputs.size())
    throw SqlError(1789, "query block has incorrect number of result columns", q.right->position);
  // The server wants each column of one family in every branch (a NULL fits any).
  for (size_t i = 0; i < outputs.size(); ++i) {
    const ValueType left = outputs[i].type, right = rightOutputs[i].type;
    if (left != ValueType::Unknown && right != ValueType::Unknown && left != right)
      throw SqlError(1790, "expression must have same datatype as corresponding expression",
                     q.right->position);
    if (left == ValueType::Unknown) outputs[i].type = right;
    outputs[i].neverNull = outputs[i].neverNull && rightOutputs[i].neverNull;
  }
  if (!q.orderBy.empty()) {
    Scope scope;
    scope.outputs = &outputs;
    sql += orderBy(q.orderBy, scope, true, outputs);
  }
  return sql;
}

ScopeTable Generator::resolveTable(const TableRef& ref, const Scope* /*parent*/) {
  ScopeTable table;
  table.alias = ref.alias;
  if (ref.subquery) {
    std::vector<OutputColumn> outputs;
    // An inline view sees no column of the query around it.
    starOverUnknownColumns_ = false;
    ViewReading reading;
    reading.byName = true;
    reading.hoistAddedTables = ref.subquery->with.empty();
    table.sqlAlias = "(" + query(*ref.subquery, nullptr, outputs, &reading) + ")";
    table.anyColumn = starOverUnknownColumns_;
    const Query& view = *ref.subquery;
    const bool plainView =
        view.select && view.with.empty() && view.orderBy.empty() && !view.fetch && !view.offset;
    table.cheapView = reading.cheap && plainView;
    if (plainView && !table.anyColumn) table.groupedRows = std::move(reading.groups);
    for (const OutputColumn& c : outputs) {
      table.columns.push_back({c.name, c.type, c.bindName, false, {}, c.neverNull});
      table.columns.back().time = c.time;
      table.columns.back().leadingDigits = c.leadingDigits;
      table.columns.back().fractionDigits = c.fractionDigits;
    }
    return table;
  }
  const std::string schema = ref.name.size() == 2 ? ref.name[0].text : "";
  const std::string name = ref.name.back().text;
  if (schema.empty()) {
    for (auto level = commonTables_.rbegin(); level != commonTables_.rend(); ++level) {
      for (const CommonTableScope& common : *level) {
        if (common.name != name) continue;
        if (common.defining)
          throw SqlError(3001, "unimplemented feature: recursive WITH clause", ref.position);
        table.name = name;
        table.sqlAlias = name;
        table.anyColumn = common.anyColumn;
        reach_ = std::max(reach_, common.reach);
        for (const OutputColumn& c : common.columns) {
          table.columns.emplace_back();
          table.columns.back().name = c.name;
          table.columns.back().type = c.type;
          table.columns.back().bindName = c.bindName;
          table.columns.back().time = c.time;
          table.columns.back().leadingDigits = c.leadingDigits;
          table.columns.back().fractionDigits = c.fractionDigits;
        }
        return table;
      }
    }
  }
  auto info = catalog_.findTable(schema, name);
  if (!info) throw SqlError(942, "table or view does not exist", ref.position);
  table.name = name;
  table.schema = info->schema;
  table.sqlAlias = info->sqliteName;
  table.anyColumn = info->anyColumn;
  table.sqliteName = info->sqliteName;
  if (!info->schema.empty()) schemas_.insert(info->schema);
  for (size_t i = 0; i < info->columns.size(); ++i)
    table.columns.push_back({info->columns[i],
                             i < info->columnTypes.size() ? info->columnTypes[i] : ValueType::Unknown,
                             {},
                             i < info->blankPadded.size() && info->blankPadded[i],
                             i < info->columnLimits.size() ? info->columnLimits[i] : ColumnLimits{},
                             i < info->notNull.size() && info->notNull[i],
                             i < info->timestampColumns.size() && info->timestampColumns[i]
                                 ? TimeKind::Timestamp
                                 : TimeKind::None});
  return table;
}

std::string Generator::columnName(const SelectItem& item) const {
  return selectItemName(item, source_);
}

bool Generator::runsOncePerStatement(const Expr& e) const {
  return korva::sql::runsOncePerStatement(e, catalog_);
}

bool Generator::isRowFunction(const Expr& call) const {
  return korva::sql::isRowFunction(call, catalog_);
}

bool Generator::sameValueOnTheSameRow(const Expr& e, const std::function<bool(const Expr&)>& leaf) const {
  return korva::sql::sameValueOnTheSameRow(e, catalog_, leaf);
}

void Generator::markOptionalTables(const Select& s, Scope& scope) const {
  // A LEFT JOIN may leave its table NULL, a RIGHT JOIN the tables before it, a FULL JOIN both.
  size_t t = 0;
  for (const TableRef& ref : s.from) {
    const size_t itemStart = t++;
    for (const Join& join : ref.joins) {
      const size_t joined = t++;
      const bool before = join.kind == JoinKind::Right || join.kind == JoinKind::Full;
      const bool after = join.kind == JoinKind::Left || join.kind == JoinKind::Full;
      for (size_t i = before ? itemStart : joined; i < joined + (after ? 1 : 0); ++i)
        scope.tables[i].optional = true;
    }
  }
}

// Finds which table of this select a column belongs to, or -1 when the expression is no name or
// none of these tables has it, as with a column of an outer query. An unqualified name goes to the
// first table that lists it or accepts any column, the same choice that name makes; the two must
// agree, or join planning and the generated text would mean different tables.
int Generator::tableIndexOf(const Expr& name, const Scope& scope) const {
  if (name.kind != ExprKind::Name) return -1;
  const auto& parts = name.name;
  if (parts.size() >= 2) {
    const Identifier& qualifier = parts[parts.size() - 2];
    for (size_t i = 0; i < scope.tables.size(); ++i)
      if (matches(scope.tables[i], qualifier)) return static_cast<int>(i);
    return -1;
  }
  for (size_t i = 0; i < scope.tables.size(); ++i) {
    if (scope.tables[i].anyColumn) return static_cast<int>(i);
    const auto& cols = scope.tables[i].columns;
    if (std::any_of(cols.begin(), cols.end(), [&](const ScopeColumn& c) { return c.name == parts[0].text; }))
      return static_cast<int>(i);
  }
  return -1;
}

std::string Generator::select(const Select& s, const Scope* parent, std::vector<OutputColumn>& outputs,
                              const std::vector<OrderItem>& order, ViewReading* view) {
  // DISTINCT compares rows column by column: in a view read by column name, the plain columns go
  // first, so that two rows mostly differ before a long computed text is compared.
  const bool plainColumnsFirst = view && view->byName && s.distinct;
  Scope scope;
  scope.parent = parent;
  std::vector<std::string> fromSql;
  std::string firstView;  // the first FROM item's query text when it is an inline view
  int anonymous = 0;
  auto place = [&](const TableRef& ref) {
    // The view as the passes left it (its unread columns dropped, a DISTINCT projection folded).
    ScopeTable table = resolveTable(ref, parent);
    std::string sql;
    if (ref.subquery) {
      const std::string alias = ref.alias ? ref.alias->text : "ora$view" + std::to_string(++anonymous);
      if (scope.tables.empty()) firstView = table.sqlAlias;
      sql = table.sqlAlias + " AS " + ident(alias);
      table.sqlAlias = alias;
    } else {
      const std::string alias = ref.alias ? ref.alias->text : table.name;
      sql = sourceName(table) + " AS " + ident(alias);
      table.sqlAlias = alias;
    }
    scope.tables.push_back(std::move(table));
    return sql;
  };
  std::vector<std::string> joinedSql;  // every joined table's text, in scope order
  std::vector<size_t> firstJoined;     // per FROM item, where its joined tables start in joinedSql
  for (const TableRef& ref : s.from) {
    const size_t itemStart = scope.tables.size();
    fromSql.push_back(place(ref));
    firstJoined.push_back(joinedSql.size());
    for (const Join& join : ref.joins) {
      joinedSql.push_back(place(join.table));
      if (join.natural) naturalJoin(ref, join, scope, itemStart);
      // A USING column is one column of the join, no longer of either table: the tables of this
      // item so far that hold it may not be named as its qualifier (ORA-25154).
      for (const Identifier& c : join.usingColumns)
        for (size_t t = itemStart; t < scope.tables.size(); ++t)
          scope.tables[t].usingColumns.push_back(c.text);
    }
  }
  markOptionalTables(s, scope);
  const RownumLimit* limit = s.rownum.get();
  const std::string limitCount = limit ? rownumCount(*limit) : std::string();
  const bool limitFirst = limit && limit->beforeTheRest;
  PartitionWindowPlan windows;
  if (dialect_.wholePartitionJoins && !limit && !scope.tables.empty() && !scope.tables[0].anyColumn)
    windows = planPartitionWindows(s, [&](const Expr& name) { return tableIndexOf(name, scope) == 0; });
  std::shared_ptr<GroupedRows> groupsHere;  // what this select may offer the query reading it
  const std::string windowJoins = windows.groups.empty()
                                      ? ""
                                      : partitionWindowJoins(windows, firstView, scope.tables[0].cheapView,
                                                             scope, fromSql[0], groupsHere);

  // The select list, with every column named as the server names it.
  // (A * over a table of unknown columns takes its columns' places by position: the list stays as written.)
  const bool reorder = plainColumnsFirst && std::none_of(scope.tables.begin(), scope.tables.end(),
                                                         [](const ScopeTable& t) { return t.anyColumn; });
  std::string list, computedList;
  auto addColumn = [&](const std::string& sql, const std::string& name, ValueType type, std::string bind = {},
                       bool plain = true, TimeKind time = TimeKind::None, int leadingDigits = 9,
                       int fractionDigits = 9) {
    std::string& to = plain || !reorder ? list : computedList;
    if (!to.empty()) to += ", ";
    to += sql + " AS " + ident(name);
    outputs.push_back({name, type, std::move(bind), false, time, leadingDigits, fractionDigits});
  };
  for (const SelectItem& item : s.items) {
    if (item.expr->kind == ExprKind::Star) {
      const auto& qualifier = item.expr->name;
      bool found = false;
      // The columns of USING and NATURAL JOIN are one column each, listed first, as the server lists them.
      std::vector<std::string> joinedOnce;
      for (const ScopeTable& table : scope.tables)
        for (const ScopeColumn& c : table.columns)
          if (qualifier.empty() && joinedColumn(table, c.name) &&
              std::find(joinedOnce.begin(), joinedOnce.end(), c.name) == joinedOnce.end()) {
            joinedOnce.push_back(c.name);
            addColumn(ident(table.sqlAlias) + "." + ident(c.name), c.name, c.type, c.bindName);
          }
      for (const ScopeTable& table : scope.tables) {
        if (!qualifier.empty() && !matches(table, qualifier.back())) continue;
        found = true;
        if (table.anyColumn) {
          if (!list.empty()) list += ", ";
          list += ident(table.sqlAlias) + ".*";
          starOverUnknownColumns_ = true;
        }
        for (const ScopeColumn& c : table.columns) {
          if (qualifier.empty() && joinedColumn(table, c.name)) continue;
          if (namedTwice(table, c.name))
            throw SqlError(918, "column ambiguously defined", item.expr->position);
          addColumn(ident(table.sqlAlias) + "." + ident(c.name), c.name, c.type, c.bindName, true, c.time,
                    c.leadingDigits, c.fractionDigits);
        }
      }
      if (!found) throw SqlError(904, "invalid identifier", item.expr->position);
      refuseTooManyColumns(outputs, item);
      continue;
    }
    Fragment f = expr(*item.expr, scope);
    // A DATE in the list keeps its type even through a bare bind; the driver reads it by type.
    addColumn(f.sql, columnName(item), f.type, f.bindName, item.expr->kind == ExprKind::Name, f.time,
              f.leadingDigits, f.fractionDigits);
    outputs.back().neverNull = f.neverNull && item.expr->kind == ExprKind::Name;
    refuseTooManyColumns(outputs, item);
  }
  if (!computedList.empty()) list += (list.empty() ? "" : ", ") + computedList;
  std::shared_ptr<const GroupedRows> grouped;
  if (groupsHere && windows.complete) grouped = groupedRowsOf(s, scope, std::move(groupsHere));

  // The outer joins pass left joins only: every FROM item is joined normally to the ones before it.
  std::vector<const Expr*> where;
  if (s.where) splitConjunction(*s.where, where);
  std::string sql = s.distinct ? "SELECT DISTINCT " : "SELECT ";
  sql += list;
  sql += " FROM ";
  auto conjunction = [&](const std::vector<const Expr*>& conditions) {
    std::vector<std::string> parts;
    for (const Expr* condition : conditions) parts.push_back(expr(*condition, scope).sql);
    return balancedJoin(std::move(parts), " AND ");
  };
  if (limitFirst) {
    // One FROM item (the ROWNUM pass refuses joins here): the rows ROWNUM lets through come from a view
    // of it under the same alias, and everything else of the query reads that view.
    std::string rows = "SELECT * FROM " + fromSql[0];
    if (!where.empty()) rows += " WHERE " + conjunction(where);
    where.clear();
    fromSql[0] = "(" + rows + rownumLimitSql(limitCount) + ") AS " + ident(scope.tables[0].sqlAlias);
  }
  for (size_t item = 0; item < s.from.size(); ++item) {
    sql += (item ? std::string(dialect_.fromSeparator) : std::string()) + fromSql[item];
    sql += joinsOf(s.from[item], joinedSql, firstJoined[item], scope);
  }
  sql += windowJoins;
  if (!where.empty()) sql += " WHERE " + conjunction(where);
  if (!s.groupBy.empty()) {
    sql += " GROUP BY ";
    for (size_t i = 0; i < s.groupBy.size(); ++i) {
      // GROUP BY 1 groups by the constant on the server; SQLite would read a bare integer as the
      // first column of the list.
      const std::string key = expr(*s.groupBy[i], scope).sql;
      sql += (i ? ", " : "") + (s.groupBy[i]->kind == ExprKind::Number ? "(" + key + " + 0)" : key);
    }
  }
  if (s.having) sql += " HAVING " + expr(*s.having, scope).sql;
  if (!order.empty()) {
    scope.outputs = &outputs;
    sql += orderBy(order, scope, false, outputs, s.distinct);
  }
  for (const PartitionWindowPlan::Group& group : windows.groups)
    for (const Expr* call : group.calls) windowColumns_.erase(call);
  // ROWNUM <= n: the first n rows the WHERE lets through; a view of its own, so the limit also holds
  // inside a set operation.
  if (limit && !limitFirst)
    sql =
        "SELECT * FROM (" + sql + rownumLimitSql(limitCount) + ")" + std::string(dialect_.derivedTableAlias);
  // Cheap to run twice: every analytic call became a grouping over a stored view, and the rest is one
  // pass over those rows, with nothing but computation in the list. SQLite then merges the query
  // into the one reading it, which computes only the columns it needs, the rows in the same order.
  if (!view) return sql;
  view->groups = std::move(grouped);
  view->cheap = !s.distinct && s.from.size() == 1 && s.from[0].joins.empty() && !s.where &&
                s.groupBy.empty() && !s.having && order.empty() && !limit && windows.complete &&
                !windows.groups.empty() && !firstView.empty() &&
                std::all_of(s.items.begin(), s.items.end(), [&](const SelectItem& item) {
                  return plainComputation(*item.expr) || runsOncePerStatement(*item.expr);
                });
  return sql;
}

namespace {

// COUNT, MIN and MAX of a partition follow from those of the finer partitions it is made of; SUM and
// AVG are left alone (adding rounded partial sums is not the exact sum).
bool followsFromFinerGroups(const Expr& call) {
  const std::string& f = call.name[0].text;
  return f == "COUNT" || f == "MIN" || f == "MAX";
}

// The group whose partitions split `coarse`'s further (every key of `coarse` is one of its keys), the
// one with the most keys, or -1. Such a group is never split further itself: a finer one would split
// `coarse` too, with more keys.
int finerGroup(const PartitionWindowPlan& plan, size_t coarse) {
  const PartitionWindowPlan::Group& g = plan.groups[coarse];
  if (!std::all_of(g.calls.begin(), g.calls.end(), [](const Expr* c) { return followsFromFinerGroups(*c); }))
    return -1;
  int best = -1;
  for (size_t f = 0; f < plan.groups.size(); ++f) {
    const auto& keys = plan.groups[f].keys;
    if (keys.size() <= g.keys.size()) continue;
    const bool covers = std::all_of(g.keys.begin(), g.keys.end(), [&](const Expr* k) {
      return std::any_of(keys.begin(), keys.end(), [&](const Expr* fk) { return equal(*k, *fk); });
    });
    if (covers && (best < 0 || keys.size() > plan.groups[static_cast<size_t>(best)].keys.size()))
      best = static_cast<int>(f);
  }
  return best;
}

}  // namespace

// Analytic aggregates over whole partitions, computed once per partition: each group of calls with
// the same PARTITION BY becomes a grouped sub-query over the same rows, LEFT JOINed back by its keys
// with IS (NULL keys form one partition). The rows keep the order they come in. An inline view is
// made a MATERIALIZED common table first, so it runs once although the query and each grouping
// read it. A grouping by fewer keys than another (COUNT, MIN, MAX only) groups the other's groups,
// a few rows, instead of all the rows again; the finer grouping is then a MATERIALIZED common table.
// `offered` receives that stored grouping's rows for the query reading this one (see GroupedRows).
std::string Generator::partitionWindowJoins(const PartitionWindowPlan& plan, const std::string& view,
                                            bool viewCheap, const Scope& scope, std::string& source,
                                            std::shared_ptr<GroupedRows>& offered) {
  const ScopeTable& rows = scope.tables[0];
  const size_t count = plan.groups.size();
  std::vector<int> finer(count);
  std::vector<bool> split(count, false);  // another grouping is computed from this one
  for (size_t g = 0; g < count; ++g) {
    finer[g] = finerGroup(plan, g);
    if (finer[g] >= 0) split[static_cast<size_t>(finer[g])] = true;
  }
  // A grouping that reads the rows may read the groups of the view below instead (see GroupedRows).
  std::vector<bool> overGroups(count, false);
  if (rows.groupedRows) {
    for (size_t g = 0; g < count; ++g)
      overGroups[g] = finer[g] < 0 && followsFromGroupsBelow(plan, finer, g, scope);
  }
  // A view read by one grouping besides the query is stored unless it is cheap to run twice (the
  // grouping then computes only the columns it needs).
  long overRows = 0;
  for (size_t g = 0; g < count; ++g) overRows += finer[g] < 0 && !overGroups[g];
  if (!view.empty() && overRows > 0 && !(viewCheap && overRows == 1)) {
    const std::string name = "ora$rows" + std::to_string(++generatedNames_);
    addedCommonTables_.push_back(ident(name) + " AS MATERIALIZED " + view);
    source = ident(name) + " AS " + ident(rows.sqlAlias);
  } else if (!view.empty()) {
    source = view + " AS " + ident(rows.sqlAlias);
  }
  struct Grouping {
    std::string name, list, on, onFiner, groupBy;
    std::map<std::string, std::string> values;  // value column by its expression
    std::string addValue(const std::string& sql) {
      // Lower case: the same name in every dialect.
      auto [it, added] = values.emplace(sql, "\"v" + std::to_string(values.size() + 1) + "\"");
      if (added) list += (list.empty() ? "" : ", ") + sql + " AS " + it->second;
      return name + "." + it->second;
    }
  };
  std::vector<Grouping> groupings(count);
  for (size_t g = 0; g < count; ++g)
    groupings[g].name = ident("ora$window" + std::to_string(++generatedNames_));
  // Keys first: a coarser grouping reads the finer one's key columns.
  for (size_t g = 0; g < count; ++g) {
    const PartitionWindowPlan::Group& group = plan.groups[g];
    Grouping& out = groupings[g];
    for (size_t i = 0; i < group.keys.size(); ++i) {
      const std::string key = expr(*group.keys[i], scope).sql;
      const std::string column = ident("k" + std::to_string(i + 1));
      std::string value = overGroups[g] ? onGroupsBelow(*group.keys[i], scope).sql : key;
      if (finer[g] >= 0) {
        const PartitionWindowPlan::Group& f = plan.groups[static_cast<size_t>(finer[g])];
        const auto at = std::find_if(f.keys.begin(), f.keys.end(),
                                     [&](const Expr* k) { return equal(*k, *group.keys[i]); });
        value = groupings[static_cast<size_t>(finer[g])].name + "." +
                ident("k" + std::to_string(at - f.keys.begin() + 1));
      }
      out.list += (i ? ", " : "") + value + " AS " + column;
      const std::string equals(dialect_.nullSafeEquals);
      out.on += (i ? " AND " : "") + out.name + "." + column + equals + "(" + key + ")";
      if (finer[g] >= 0)
        out.onFiner += (i ? " AND " : "") + out.name + "." + column + equals + "(" + value + ")";
      out.groupBy += (i ? ", " : "") + std::to_string(i + 1);  // by position: a key may be a number literal
    }
  }
  for (size_t g = 0; g < count; ++g) {
    const PartitionWindowPlan::Group& group = plan.groups[g];
    for (size_t i = 0; i < group.calls.size(); ++i) {
      const Expr& call = *group.calls[i];
      auto same = std::find_if(group.calls.begin(), group.calls.begin() + static_cast<long>(i),
                               [&](const Expr* earlier) { return equal(*earlier, call); });
      if (same != group.calls.begin() + static_cast<long>(i)) {
        windowColumns_.emplace(&call, windowColumns_.at(*same));
        continue;
      }
      ExprPtr aggregate = clone(call);
      aggregate->over.reset();
      const bool grouped = overGroups[g] || (finer[g] >= 0 && overGroups[static_cast<size_t>(finer[g])]);
      const Fragment value = grouped ? onGroupsBelow(*aggregate, scope) : expr(*aggregate, scope);
      std::string sql = value.sql;
      if (finer[g] >= 0) {
        // The finer grouping computes the call over its partitions; this one combines them.
        const std::string partial = groupings[static_cast<size_t>(finer[g])].addValue(value.sql);
        sql = (call.name[0].text == "COUNT" ? "SUM(" : call.name[0].text + "(") + partial + ")";
      }
      windowColumns_.emplace(&call, Fragment(groupings[g].addValue(sql), value.type));
    }
  }
  // The one stored grouping every other follows from: the query around this one may read its rows
  // (and the coarser groupings joined to them) instead of this one's rows.
  const bool oneFinest = std::count(finer.begin(), finer.end(), -1) == 1;
  const size_t finest = static_cast<size_t>(std::find(finer.begin(), finer.end(), -1) - finer.begin());
  if (oneFinest && split[finest] && addedTablesReachParent_) {
    auto below = std::make_shared<GroupedRows>();
    below->from = groupings[finest].name;
    const auto& keys = plan.groups[finest].keys;
    for (size_t i = 0; i < keys.size(); ++i)
      if (keys[i]->kind == ExprKind::Name && tableIndexOf(*keys[i], scope) == 0)
        below->keys[keys[i]->name.back().text] =
            groupings[finest].name + "." + ident("k" + std::to_string(i + 1));
    offered = std::move(below);
  }
  std::string joins;
  for (size_t g = 0; g < count; ++g) {
    const Grouping& out = groupings[g];
    const std::string from = finer[g] >= 0   ? groupings[static_cast<size_t>(finer[g])].name
                             : overGroups[g] ? rows.groupedRows->from
                                             : source;
    const std::string query = "(SELECT " + out.list + " FROM " + from +
                              (out.groupBy.empty() ? "" : " GROUP BY " + out.groupBy) + ")";
    if (split[g]) {
      addedCommonTables_.push_back(out.name + " AS MATERIALIZED " + query);
      joins += " LEFT JOIN " + out.name;
    } else {
      joins += " LEFT JOIN " + query + " AS " + out.name;
    }
    if (offered && finer[g] >= 0)
      offered->from +=
          " LEFT JOIN " + (split[g] ? out.name : query + " AS " + out.name) + " ON " + out.onFiner;
    joins += " ON " + (out.on.empty() ? std::string(dialect_.alwaysTrue) : out.on);
  }
  return joins;
}

// The ANSI joins written after one FROM item, in their order: INNER / LEFT / RIGHT / FULL JOIN ... ON
// or USING, CROSS JOIN (as a plain JOIN, so SQLite may still choose the order of the loops).
std::string Generator::joinsOf(const TableRef& item, const std::vector<std::string>& joinedSql, size_t first,
                               const Scope& scope) {
  std::string sql;
  for (size_t j = 0; j < item.joins.size(); ++j) {
    const Join& join = item.joins[j];
    // A CROSS JOIN is a FROM list's join, which the dialect writes without a condition.
    static constexpr const char* kKeyword[] = {" JOIN ", " LEFT JOIN ", " RIGHT JOIN ", " FULL JOIN ", ""};
    const std::string keyword = join.kind == JoinKind::Cross ? std::string(dialect_.fromSeparator)
                                                             : kKeyword[static_cast<int>(join.kind)];
    sql += keyword + joinedSql[first + j];
    if (join.on) {
      sql += " ON " + expr(*join.on, scope).sql;
    } else if (join.natural) {
      std::string names;
      for (const std::string& c : naturalColumns_[&join]) names += (names.empty() ? "" : ", ") + ident(c);
      sql += names.empty() ? " ON " + std::string(dialect_.alwaysTrue) : " USING (" + names + ")";
    } else if (!join.usingColumns.empty()) {
      std::string names;
      for (const Identifier& c : join.usingColumns) names += (names.empty() ? "" : ", ") + ident(c.text);
      sql += " USING (" + names + ")";
    }
  }
  return sql;
}

// Oracle sorts NULLs last going up and first going down; SQLite does the opposite, so every
// term says where its NULLs go.
std::string Generator::orderBy(const std::vector<OrderItem>& items, const Scope& scope, bool compound,
                               const std::vector<OutputColumn>& outputs, bool distinct) {
  std::string sql = " ORDER BY ";
  Scope orderScope = scope;
  orderScope.orderBy = true;
  for (size_t i = 0; i < items.size(); ++i) {
    const OrderItem& item = items[i];
    std::string term;
    const Expr& e = *item.expr;
    if (e.kind == ExprKind::Number) {
      const long position = std::strtol(e.text.c_str(), nullptr, 10);
      if (position < 1 || position > static_cast<long>(outputs.size()) ||
          e.text.find('.') != std::string::npos)
        throw SqlError(1785, "ORDER BY item must be the number of a SELECT-list expression", e.position);
      term = e.text;
    } else if (compound) {
      auto it = e.kind == ExprKind::Name
                    ? std::find_if(outputs.begin(), outputs.end(),
                                   [&](const OutputColumn& c) { return c.name == e.name.back().text; })
                    : outputs.end();
      if (it == outputs.end())
        throw SqlError(1785, "ORDER BY item must be the number of a SELECT-list expression", e.position);
      term = ident(it->name);
    } else {
      Fragment key = expr(e, orderScope);
      term = key.exactNumber ? fn("ORA_ORDER_KEY") + "(" + key.sql + ")" : std::move(key.sql);
      // SELECT DISTINCT sorts only by what it selects; its text columns sort by their own collation.
      if (key.type == ValueType::Text && !distinct) term += dialect_.textOrder;
    }
    const bool nullsFirst =
        item.nulls == NullsOrder::Default ? item.descending : item.nulls == NullsOrder::First;
    sql += (i ? ", " : "") + term + (item.descending ? " DESC" : " ASC") +
           (nullsFirst ? " NULLS FIRST" : " NULLS LAST");
  }
  return sql;
}

// ---- other statements ------------------------------------------------------------------------

Translation Generator::block(const std::vector<ProcedureCallNode>& calls) {
  Translation tr;
  tr.kind = StatementKind::Call;
  Scope empty;
  for (const ProcedureCallNode& node : calls) {
    ProcedureCall call;
    call.name = joinName(node.name);
    for (const ExprPtr& arg : node.args) call.arguments.push_back(expr(*arg, empty).sql);
    tr.calls.push_back(std::move(call));
  }
  return tr;
}

}  // namespace korva::sql

namespace korva::sql {

void Generator::naturalJoin(const TableRef& item, const Join& join, Scope& scope, size_t itemStart) {
  // An inline view drops the columns its reader does not name (withoutUnreadColumns), so its
  // columns are not known here.
  bool view = item.subquery != nullptr;
  for (const Join& j : item.joins) view = view || j.table.subquery;
  for (size_t t = itemStart; t < scope.tables.size(); ++t) view = view || scope.tables[t].anyColumn;
  if (view) throw SqlError(3001, "unimplemented feature: NATURAL JOIN of an inline view", join.position);
  const ScopeTable& joined = scope.tables.back();
  std::vector<std::string>& common = naturalColumns_[&join];
  common.clear();
  for (const ScopeColumn& c : joined.columns)
    for (size_t t = itemStart; t + 1 < scope.tables.size(); ++t)
      if (std::any_of(scope.tables[t].columns.begin(), scope.tables[t].columns.end(),
                      [&](const ScopeColumn& other) { return other.name == c.name; })) {
        common.push_back(c.name);
        break;
      }
  for (const std::string& c : common)
    for (size_t t = itemStart; t < scope.tables.size(); ++t) {
      scope.tables[t].usingColumns.push_back(c);
      scope.tables[t].naturalColumns.push_back(c);
    }
}

}  // namespace korva::sql

namespace korva::sql {

// The NLS parameters the engine keeps per session; the driver applies them when the statement runs.
Translation Generator::alterSession(const AlterSessionNode& node) {
  Translation tr;
  tr.kind = StatementKind::AlterSession;
  for (size_t i = 0; i < node.settings.size(); ++i) {
    const auto& [name, value] = node.settings[i];
    const int at = node.positions[i];
    if (name.text == "NLS_NUMERIC_CHARACTERS") {
      // Two characters, decimal first, neither a digit, a sign nor < > and not the same one twice.
      const bool valid = value.size() == 2 && value[0] != value[1] &&
                         std::string_view("0123456789+-<>").find_first_of(value) == std::string_view::npos;
      if (!valid) throw SqlError(12705, "Cannot access NLS data files or invalid environment specified", at);
    } else if (name.text == "NLS_DATE_LANGUAGE") {
      std::string language;
      for (char c : value) language += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      // Month and day names are the server's default language's; no other language is installed.
      if (language != "AMERICAN" && language != "ENGLISH")
        throw SqlError(3001, "unimplemented feature: NLS_DATE_LANGUAGE " + value, at);
    } else if (name.text.starts_with("NLS_") && name.text != "NLS_DATE_FORMAT" &&
               name.text != "NLS_TIMESTAMP_FORMAT") {
      throw SqlError(3001, "unimplemented feature: ALTER SESSION SET " + name.text, at);
    } else if (name.text != "NLS_DATE_FORMAT" && name.text != "NLS_TIMESTAMP_FORMAT") {
      throw SqlError(2248, "invalid option for ALTER SESSION", at);
    }
    tr.sessionSettings.emplace_back(name.text, value);
  }
  return tr;
}

}  // namespace korva::sql
