// SQLite runs a correlated EXISTS once for every row of the outer query, so a query filtered by
// one reads the whole of its outer tables (R10's grand totals read the items of every day kept for
// the few openings listed). Written as `o.x IN (SELECT a.c ...)` the list is read once and the
// outer rows are looked up through their index. As a condition of a WHERE the two let the same
// rows through: both hold exactly when a row of the list equals the outer value, and where they
// differ (NULL against FALSE) a WHERE drops the row either way. Numbers on both sides only (as the binder
// typed them), where the comparison converts nothing and SQLite compares an IN list as it compares `=`.
#include "platform/sql/exists_as_in_list.h"

#include <utility>

#include "platform/sql/generator.h"
#include "platform/sql/oracle_printer.h"
#include "platform/sql/outer_join.h"
#include "platform/sql/statement_walk.h"

namespace korva::sql {

namespace {

bool constantItem(const SelectItem& item) {
  const ExprKind kind = item.expr->kind;
  return kind == ExprKind::Number || kind == ExprKind::String || kind == ExprKind::Null ||
         kind == ExprKind::Star;
}

bool qualifiedBy(const Expr& e, const std::string& qualifier) {
  return e.kind == ExprKind::Name && e.name.size() == 2 && !e.outerJoin && e.name[0].text == qualifier;
}

bool outerColumn(const Expr& e, const std::string& innerQualifier) {
  return e.kind == ExprKind::Name && e.name.size() == 2 && !e.outerJoin && e.name[0].text != innerQualifier;
}

ExprPtr conjunctionOf(const std::vector<const Expr*>& conditions) {
  if (conditions.empty()) return nullptr;
  if (conditions.size() == 1) return clone(*conditions[0]);
  auto out = std::make_unique<Expr>();
  out->kind = ExprKind::Binary;
  out->text = "AND";
  out->position = conditions[0]->position;
  for (const Expr* c : conditions) out->args.push_back(clone(*c));
  return out;
}

// The list query of `EXISTS (SELECT 1 FROM t a WHERE a.c = o.x AND rest)`: `SELECT a.c FROM t a WHERE
// rest`, with `o.x` in `outer` and `a.c` in `listed`; nullptr when the query is not of that shape.
QueryPtr listQueryOf(const Query& q, const Expr*& outer, const Expr*& listed) {
  if (!q.select || q.left || !q.with.empty() || !q.orderBy.empty() || q.offset || q.fetch) return nullptr;
  const Select& s = *q.select;
  if (s.from.size() != 1 || !s.from[0].joins.empty() || s.from[0].subquery || s.from[0].name.empty() ||
      !s.groupBy.empty() || s.having || !s.where || s.rownum || s.items.empty())
    return nullptr;
  for (const SelectItem& item : s.items)
    if (!constantItem(item)) return nullptr;  // COUNT(*) would give a row for any outer row
  const std::string inner = s.from[0].alias ? s.from[0].alias->text : s.from[0].name.back().text;
  std::vector<const Expr*> conditions;
  splitConjunction(*s.where, conditions);
  for (const Expr* c : conditions)
    if (mentionsOuterJoinMark(*c)) return nullptr;
  for (size_t i = 0; i < conditions.size(); ++i) {
    const Expr& c = *conditions[i];
    if (c.kind != ExprKind::Binary || c.text != "=" || c.args.size() != 2) continue;
    const int innerSide = qualifiedBy(*c.args[0], inner) ? 0 : qualifiedBy(*c.args[1], inner) ? 1 : -1;
    if (innerSide < 0 || !outerColumn(*c.args[1 - innerSide], inner)) continue;
    outer = c.args[1 - innerSide].get();
    listed = c.args[innerSide].get();
    QueryPtr list = clone(q);
    list->select->items.clear();
    list->select->items.push_back({clone(*c.args[innerSide]), std::nullopt});
    std::vector<const Expr*> rest = conditions;
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
    list->select->where = conjunctionOf(rest);
    return list;
  }
  return nullptr;
}

// The conjuncts of a WHERE, as the places that hold them.
void conjunctSlots(ExprPtr& condition, std::vector<ExprPtr*>& out) {
  if (condition->kind == ExprKind::Binary && condition->text == "AND") {
    for (ExprPtr& operand : condition->args) conjunctSlots(operand, out);
    return;
  }
  out.push_back(&condition);
}

bool numeric(const Expr& e, const BoundStatement& bound) {
  return bound.typeOf(e).family == TypeFamily::Number;
}

}  // namespace

ExprPtr existsAsInList(const Expr& e, const BoundStatement& bound) {
  if (e.kind != ExprKind::Exists || !e.query) return nullptr;
  const Expr* outer = nullptr;
  const Expr* listed = nullptr;  // as written, with its type
  QueryPtr list = listQueryOf(*e.query, outer, listed);
  if (!list || !numeric(*outer, bound) || !numeric(*listed, bound)) return nullptr;
  auto in = std::make_unique<Expr>();
  in->kind = ExprKind::In;
  in->args.push_back(clone(*outer));
  in->query = std::move(list);
  in->position = e.position;
  in->end = e.end;
  return in;
}

PassResult existsAsInLists(Statement& statement, PassContext& context) {
  PassResult result{"exists as in list", {}};
  forEachSelect(
      statement,
      [&](Query& q) {
        if (!q.select->where) return;
        std::vector<ExprPtr*> conjuncts;
        conjunctSlots(q.select->where, conjuncts);
        for (ExprPtr* slot : conjuncts) {
          ExprPtr in = existsAsInList(**slot, context.bound);
          if (!in) continue;
          result.changes.push_back(toOracle(*in));
          context.retiredExprs.push_back(std::exchange(*slot, std::move(in)));
        }
      },
      SelectsVisited::All);
  return result;
}

}  // namespace korva::sql
