// Where the server allows group and analytic functions, and what a grouped query may list. SQLite is
// laxer: it takes a column that is no GROUP BY key (and shows the value of any row of the group) and
// reads GROUP BY 1 as the first column, so these are checked before SQLite sees the query, each with
// the server's error at the place it names.
#include <algorithm>
#include <string_view>

#include "platform/sql/binder_walk.h"
#include "platform/sql/function_map.h"
#include "platform/sql/sql_error.h"

namespace korva::sql {

namespace {

bool isGroupFunction(const Expr& e) {
  return isAggregateCall(e) && !e.over;
}

// The first call in `e` (outside sub-queries) that `is` holds for, or nullptr.
template <typename Predicate>
const Expr* firstCall(const Expr& e, Predicate is) {
  if (e.kind == ExprKind::Call && is(e)) return &e;
  for (const ExprPtr& a : e.args)
    if (const Expr* found = firstCall(*a, is)) return found;
  return nullptr;
}

const Expr* firstGroupFunction(const Expr& e) {
  return firstCall(e, isGroupFunction);
}
const Expr* firstAnalytic(const Expr& e) {
  return firstCall(e, [](const Expr& c) { return c.over != nullptr; });
}

// The pseudo-columns and functions written without parentheses: the same value in every row.
bool isPseudoColumn(const Expr& name) {
  static constexpr std::string_view kNames[] = {"SYSDATE",           "SYSTIMESTAMP", "CURRENT_DATE",
                                                "CURRENT_TIMESTAMP", "USER",         "ROWNUM"};
  return name.name.size() == 1 && !name.name[0].quoted &&
         std::find(std::begin(kNames), std::end(kNames), name.name[0].text) != std::end(kNames);
}

[[noreturn]] void refuseGroupFunctionHere(const Expr& call) {
  throw SqlError(934, "group function is not allowed here", call.position);
}
[[noreturn]] void refuseAnalyticHere(const Expr& call) {
  throw SqlError(30483, "window  functions are not allowed here", call.position);
}

// A group function takes the values of single rows: no other group function (without GROUP BY the
// server refuses the nesting; with it, SQLite cannot run it), no analytic function. Whether `e` holds
// a group function.
bool refuseFunctionsInGroupFunctions(const Expr& e, bool hasGroupBy) {
  if (!isGroupFunction(e)) {
    bool found = false;
    for (const ExprPtr& a : e.args) found = refuseFunctionsInGroupFunctions(*a, hasGroupBy) || found;
    return found;
  }
  for (const ExprPtr& a : e.args) {
    if (const Expr* inner = firstGroupFunction(*a)) {
      if (!hasGroupBy) throw SqlError(978, "nested group function without GROUP BY", inner->position);
      throw SqlError(3001, "unimplemented feature: a group function of group functions", inner->position);
    }
    if (const Expr* inner = firstAnalytic(*a)) refuseAnalyticHere(*inner);
  }
  return true;
}

// What a grouped query gives for each group: its list, HAVING and ORDER BY. An ORDER BY naming a
// column of the list by its alias or repeating its expression is that column.
std::vector<const Expr*> whatAGroupGives(const Select& s, const std::vector<OrderItem>& order) {
  std::vector<const Expr*> listed;
  for (const SelectItem& item : s.items)
    if (item.expr->kind != ExprKind::Star) listed.push_back(item.expr.get());
  if (s.having) listed.push_back(s.having.get());
  for (const OrderItem& item : order) {
    const Expr& e = *item.expr;
    const bool ofTheList = std::any_of(s.items.begin(), s.items.end(), [&](const SelectItem& selected) {
      const bool alias =
          e.kind == ExprKind::Name && e.name.size() == 1 && selected.alias && *selected.alias == e.name[0];
      return alias || equal(e, *selected.expr);
    });
    if (!ofTheList) listed.push_back(&e);
  }
  return listed;
}

}  // namespace

// The clauses a row is filtered, joined or grouped by take neither kind of function.
void refuseFunctionsOfGroups(const Expr* e) {
  if (!e) return;
  if (const Expr* call = firstGroupFunction(*e)) refuseGroupFunctionHere(*call);
  if (const Expr* call = firstAnalytic(*e)) refuseAnalyticHere(*call);
}

void refuseGroupFunctions(const Expr* e) {
  if (!e) return;
  if (const Expr* call = firstGroupFunction(*e)) refuseGroupFunctionHere(*call);
}

// A column of one of this query's own FROM items (not of an enclosing query, not a select-list alias).
bool Binder::ownColumn(const Expr& e, int scope) const {
  if (e.kind != ExprKind::Name) return false;
  const ColumnBinding* c = out_.columnOf(e);
  return c && c->scope == scope && c->table >= 0;
}

// Two expressions of the same value: structurally equal, with a column the same column however it
// is qualified (GROUP BY NOME and L.NOME).
bool Binder::sameGroupValue(const Expr& a, const Expr& b, int scope) const {
  if (ownColumn(a, scope) && ownColumn(b, scope))
    return out_.columnOf(a)->table == out_.columnOf(b)->table && a.name.back() == b.name.back();
  if (a.kind != b.kind || a.query || b.query || a.over || b.over || a.within || b.within) return equal(a, b);
  if (a.text != b.text || a.name != b.name || a.ops != b.ops || a.negated != b.negated ||
      a.distinct != b.distinct || a.starArgument != b.starArgument || a.hasOperand != b.hasOperand ||
      a.hasElse != b.hasElse || a.args.size() != b.args.size())
    return false;
  for (size_t i = 0; i < a.args.size(); ++i)
    if (!sameGroupValue(*a.args[i], *b.args[i], scope)) return false;
  return true;
}

// The first column of this query's tables that `e` reads outside a GROUP BY key and outside a group
// function, or nullptr. Sub-queries are left to themselves.
const Expr* Binder::ungroupedColumn(const Expr& e, const std::vector<const Expr*>& keys, int scope) const {
  for (const Expr* key : keys)
    if (sameGroupValue(e, *key, scope)) return nullptr;
  if (isGroupFunction(e) || e.query) return nullptr;
  if (e.kind == ExprKind::Name) return isPseudoColumn(e) || !ownColumn(e, scope) ? nullptr : &e;
  for (const ExprPtr& a : e.args)
    if (const Expr* column = ungroupedColumn(*a, keys, scope)) return column;
  if (e.over) {
    for (const ExprPtr& key : e.over->partitionBy)
      if (const Expr* column = ungroupedColumn(*key, keys, scope)) return column;
    for (const OrderItem& item : e.over->orderBy)
      if (const Expr* column = ungroupedColumn(*item.expr, keys, scope)) return column;
  }
  return nullptr;
}

void Binder::checkGroupFunctions(const Select& s, int scope, const std::vector<OrderItem>& order) const {
  if (s.where) refuseFunctionsOfGroups(s.where.get());
  for (const TableRef& item : s.from)
    for (const Join& join : item.joins) refuseFunctionsOfGroups(join.on.get());
  for (const ExprPtr& key : s.groupBy) refuseFunctionsOfGroups(key.get());
  if (s.having)
    if (const Expr* call = firstAnalytic(*s.having)) refuseAnalyticHere(*call);

  const std::vector<const Expr*> listed = whatAGroupGives(s, order);
  bool grouped = !s.groupBy.empty() || s.having;
  for (const Expr* e : listed) grouped = refuseFunctionsInGroupFunctions(*e, !s.groupBy.empty()) || grouped;
  if (!grouped) return;
  std::vector<const Expr*> keys;
  for (const ExprPtr& key : s.groupBy) keys.push_back(key.get());
  for (const Expr* e : listed) {
    if (const Expr* column = ungroupedColumn(*e, keys, scope)) {
      if (s.groupBy.empty()) throw SqlError(937, "not a single-group group function", column->position);
      throw SqlError(979, "not a GROUP BY expression", column->position);
    }
  }
}

// SELECT DISTINCT sorts its distinct rows: ORDER BY reads only what the list gives (its columns, by
// alias, position or expression, and expressions of them).
void Binder::checkDistinctOrder(const Select& s, int scope, const std::vector<OrderItem>& order) const {
  if (!s.distinct || order.empty()) return;
  std::vector<const Expr*> keys;
  for (const SelectItem& item : s.items) {
    if (item.expr->kind == ExprKind::Star) return;  // the columns it stands for are left to SQLite
    keys.push_back(item.expr.get());
  }
  for (const Expr* e : whatAGroupGives(s, order)) {
    if (std::find(keys.begin(), keys.end(), e) != keys.end() || e == s.having.get()) continue;
    if (const Expr* column = ungroupedColumn(*e, keys, scope))
      throw SqlError(1791, "not a SELECTed expression", column->position);
  }
}

}  // namespace korva::sql
