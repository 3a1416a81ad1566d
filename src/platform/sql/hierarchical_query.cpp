// START WITH ... CONNECT BY: the FROM item's rows read as a tree, as a recursive common table.
#include <string>
#include <vector>

#include "platform/sql/generator.h"
#include "platform/sql/sql_error.h"

namespace korva::sql {

namespace {

constexpr const char* kLevelColumn = "ORA$LEVEL";
// Each row's place in the tree: the sibling rank of the row and of each of its ancestors, fixed-width,
// so that the tree's rows in this column's order are the server's depth-first order.
constexpr const char* kPlaceColumn = "ORA$PLACE";
// The values under PRIOR of the row and its ancestors, each as hex text between slashes: the server
// finds a loop when a row's values repeat an ancestor's.
constexpr const char* kAncestorsColumn = "ORA$ANCESTORS";
constexpr const char* kRankColumn = "ORA$RANK";

bool isUnquotedWord(const Expr& e, const char* word) {
  return e.kind == ExprKind::Name && e.name.size() == 1 && !e.name[0].quoted && e.name[0].text == word;
}

bool isPathCall(const Expr& e) {
  return e.kind == ExprKind::Call && e.name.size() == 1 && !e.name[0].quoted &&
         e.name[0].text == "SYS_CONNECT_BY_PATH";
}

ExprPtr hiddenColumn(const Identifier& qualifier, const std::string& column, const Expr& at) {
  auto e = std::make_unique<Expr>();
  e->kind = ExprKind::Name;
  e->position = at.position;
  e->end = at.end;
  e->name = {qualifier, Identifier{column, true}};
  return e;
}

// LEVEL and SYS_CONNECT_BY_PATH of the query's own rows become columns of the tree; a sub-query's
// are its own.
class TreeColumns {
 public:
  explicit TreeColumns(Identifier qualifier) : qualifier_(std::move(qualifier)) {}

  void replaceIn(ExprPtr& e) {
    if (!e) return;
    if (isUnquotedWord(*e, "LEVEL")) {
      e = hiddenColumn(qualifier_, kLevelColumn, *e);
      return;
    }
    if (isPathCall(*e)) {
      if (e->args.size() != 2) throw SqlError(909, "invalid number of arguments", e->position);
      paths.push_back(clone(*e));
      e = hiddenColumn(qualifier_, pathColumn(paths.size() - 1), *e);
      return;
    }
    for (ExprPtr& a : e->args) replaceIn(a);
    for (WindowClause* w : {e->over.get(), e->within.get()}) {
      if (!w) continue;
      for (ExprPtr& p : w->partitionBy) replaceIn(p);
      for (OrderItem& o : w->orderBy) replaceIn(o.expr);
    }
  }

  static std::string pathColumn(size_t i) { return "ORA$PATH" + std::to_string(i + 1); }

  std::vector<ExprPtr> paths;

 private:
  Identifier qualifier_;
};

bool mentionsLevel(const Expr& e) {
  if (isUnquotedWord(e, "LEVEL") || isUnquotedWord(e, "ROWNUM")) return true;
  for (const ExprPtr& a : e.args)
    if (mentionsLevel(*a)) return true;
  return false;
}

void collectPriorOperands(const Expr& e, std::vector<const Expr*>& out) {
  if (e.kind == ExprKind::Unary && e.text == "PRIOR") {
    out.push_back(e.args[0].get());
    return;
  }
  for (const ExprPtr& a : e.args) collectPriorOperands(*a, out);
}

std::string column(const Dialect& dialect, const char* table, const std::string& name) {
  return quotedName(dialect, table) + "." + quotedName(dialect, name);
}

}  // namespace

std::string Generator::hierarchicalSelect(const Select& s, const Scope* parent,
                                          std::vector<OutputColumn>& outputs,
                                          const std::vector<OrderItem>& order, ViewReading* view) {
  const Hierarchy& h = *s.hierarchy;
  // The tree is walked with SQLite's own text functions (PRINTF paths).
  if (!dialect_.hierarchicalQueries)
    throw SqlError(3001, "unimplemented feature: CONNECT BY on " + std::string(dialect_.name), h.position);
  if (s.from.size() != 1 || !s.from[0].joins.empty())
    throw SqlError(3001, "unimplemented feature: CONNECT BY over joined tables", h.position);
  const TableRef& from = s.from[0];
  const ScopeTable source = resolveTable(from, parent);
  if (source.anyColumn)
    throw SqlError(3001, "unimplemented feature: CONNECT BY over a table of unknown columns", from.position);
  const std::string sourceSql = from.subquery ? source.sqlAlias : sourceName(source);
  const std::string n = std::to_string(++generatedNames_);
  const std::string rowsName = "ora$rows" + n, treeName = "ora$tree" + n;
  auto scopeOf = [&](const char* alias) {
    Scope scope;
    scope.parent = parent;
    scope.tables.push_back(source);
    scope.tables.back().sqlAlias = alias;
    return scope;
  };
  const Scope rowsScope = scopeOf("ora$s"), child = scopeOf("ora$c"), prior = scopeOf("ora$p");

  // The source's rows numbered in the siblings' order (ORDER SIBLINGS BY, else as read).
  const std::string rank =
      h.siblingsOrder.empty() ? "" : orderBy(h.siblingsOrder, rowsScope, false, {}).substr(1);
  addedCommonTables_.push_back(ident(rowsName) + " AS MATERIALIZED (SELECT ROW_NUMBER() OVER (" + rank +
                               ") AS " + ident(kRankColumn) + ", \"ora$s\".* FROM " + sourceSql +
                               " AS \"ora$s\")");

  // The outer query reads the tree under the FROM item's name.
  Identifier qualifier{treeName, true};
  std::optional<Identifier> alias = from.alias;
  if (!alias && !from.subquery) alias = Identifier{source.name};
  if (alias) qualifier = *alias;
  TreeColumns tree(qualifier);
  auto outer = std::make_unique<Select>();
  outer->distinct = s.distinct;
  for (const SelectItem& item : s.items) {
    const Expr& e = *item.expr;
    const bool ownStar = e.kind == ExprKind::Star && (e.name.empty() || (alias && e.name.back() == *alias) ||
                                                      (alias && e.name.back().text == alias->text));
    if (!ownStar) {
      outer->items.push_back(SelectItem{clone(e), item.alias});
      tree.replaceIn(outer->items.back().expr);
      continue;
    }
    for (const ScopeColumn& c : source.columns) {
      auto name = hiddenColumn(qualifier, c.name, e);
      outer->items.push_back(SelectItem{std::move(name), std::nullopt});
    }
  }
  outer->from.push_back(TableRef{{Identifier{treeName, true}}, nullptr, alias, from.position, {}});
  if (s.where) tree.replaceIn(outer->where = clone(*s.where));
  // ROWNUM counts the rows of the tree that pass the WHERE.
  if (s.rownum) outer->rownum = clone(*s.rownum);
  for (const ExprPtr& g : s.groupBy) tree.replaceIn(outer->groupBy.emplace_back(clone(*g)));
  if (s.having) tree.replaceIn(outer->having = clone(*s.having));
  std::vector<OrderItem> outerOrder;
  for (const OrderItem& o : order) {
    outerOrder.push_back(OrderItem{clone(*o.expr), o.descending, o.nulls});
    tree.replaceIn(outerOrder.back().expr);
  }

  // The row's values under PRIOR, as one text; none: the server checks no loop.
  std::vector<const Expr*> priorOperands;
  collectPriorOperands(*h.connectBy, priorOperands);
  auto identity = [&](const Scope& scope) {
    std::string sql;
    for (const Expr* p : priorOperands)
      sql += (sql.empty() ? "" : " || ',' || ") + ("QUOTE(" + expr(*p, scope).sql + ")");
    return "'/' || HEX(" + sql + ") || '/'";
  };

  std::string columns, childColumns;
  std::vector<OutputColumn> treeOutputs;
  for (const ScopeColumn& c : source.columns) {
    columns += ident(c.name) + ", ";
    childColumns += column(dialect_, "ora$c", c.name) + ", ";
    treeOutputs.push_back({c.name, c.type, c.bindName});
  }
  columns += ident(kLevelColumn) + ", " + ident(kPlaceColumn) + ", " + ident(kAncestorsColumn);
  treeOutputs.push_back({kLevelColumn, ValueType::Number, {}});
  treeOutputs.push_back({kPlaceColumn, ValueType::Text, {}});
  treeOutputs.push_back({kAncestorsColumn, ValueType::Text, {}});
  const std::string place = "PRINTF('%012d', " + column(dialect_, "ora$c", kRankColumn) + ")";
  const std::string ancestors = priorOperands.empty() ? "NULL" : identity(child);
  std::string anchor = "SELECT " + childColumns + "1, " + place + ", " + ancestors;
  // Without PRIOR nothing tells a row from its parent, so the first child row is a loop, unless
  // LEVEL (or ROWNUM) bounds the tree; the error is raised only for a row the step gives.
  const bool endless = priorOperands.empty() && !mentionsLevel(*h.connectBy);
  const std::string childLevel = endless && !h.noCycle
                                     ? "CASE WHEN " + column(dialect_, "ora$p", kLevelColumn) +
                                           " IS NOT NULL THEN " + fn("ORA_RAISE") + "(1436) END"
                                     : column(dialect_, "ora$p", kLevelColumn) + " + 1";
  std::string step = "SELECT " + childColumns + childLevel + ", " + column(dialect_, "ora$p", kPlaceColumn) +
                     " || " + place + ", " +
                     (priorOperands.empty()
                          ? "NULL"
                          : column(dialect_, "ora$p", kAncestorsColumn) + " || SUBSTR(" + ancestors + ", 2)");
  for (size_t i = 0; i < tree.paths.size(); ++i) {
    const Expr& call = *tree.paths[i];
    const std::string piece = fn("ORA_CONCAT") + "(" + textOf(expr(*call.args[1], child)) + ", " +
                              textOf(expr(*call.args[0], child)) + ")";
    columns += ", " + ident(TreeColumns::pathColumn(i));
    anchor += ", " + piece;
    step += ", " + fn("ORA_CONCAT") + "(" + column(dialect_, "ora$p", TreeColumns::pathColumn(i)) + ", " +
            piece + ")";
    treeOutputs.push_back({TreeColumns::pathColumn(i), ValueType::Text, {}});
  }
  anchor += " FROM " + ident(rowsName) + " AS \"ora$c\"";
  if (h.startWith) {
    levelSql_ = "1";
    anchor += " WHERE " + expr(*h.startWith, child).sql;
  }
  levelSql_ = "(" + column(dialect_, "ora$p", kLevelColumn) + " + 1)";
  priorScope_ = &prior;
  const std::string connect = expr(*h.connectBy, child).sql;
  priorScope_ = nullptr;
  levelSql_.clear();
  step +=
      " FROM " + ident(treeName) + " AS \"ora$p\" JOIN " + ident(rowsName) + " AS \"ora$c\" ON " + connect;
  if (endless && h.noCycle) step += " WHERE 0";
  if (!priorOperands.empty()) {
    const std::string repeated =
        "INSTR(" + column(dialect_, "ora$p", kAncestorsColumn) + ", " + ancestors + ") > 0";
    step += h.noCycle ? " WHERE NOT (" + repeated + ")"
                      : " WHERE (CASE WHEN " + repeated + " THEN " + fn("ORA_RAISE") + "(1436) ELSE 1 END)";
  }
  // Taking the next row by its place makes the recursion walk the tree depth first.
  step += " ORDER BY " + std::to_string(source.columns.size() + 2);
  addedCommonTables_.push_back(ident(treeName) + "(" + columns + ") AS (" + anchor + " UNION ALL " + step +
                               ")");
  commonTables_.back().push_back({treeName, std::move(treeOutputs), false, false, 0});
  return select(*outer, parent, outputs, outerOrder, view);
}

}  // namespace korva::sql
