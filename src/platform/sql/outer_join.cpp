#include "platform/sql/outer_join.h"

#include <algorithm>
#include <set>

#include "platform/sql/sql_error.h"

namespace korva::sql {

namespace {

// Column references of one conjunct, without entering sub-queries (they have their own joins).
// `underOr` tells whether a (+) sits below an OR or an IN list, which the server refuses.
void collectNames(const Expr& e, bool underOr, std::vector<const Expr*>& names, const Expr*& badOuter) {
  if (e.kind == ExprKind::Name) {
    names.push_back(&e);
    if (e.outerJoin && underOr && !badOuter) badOuter = &e;
    return;
  }
  const bool orHere = (e.kind == ExprKind::Binary && e.text == "OR") || e.kind == ExprKind::In;
  for (const ExprPtr& a : e.args) collectNames(*a, underOr || orHere, names, badOuter);
  if (e.over) {
    for (const ExprPtr& p : e.over->partitionBy) collectNames(*p, underOr, names, badOuter);
    for (const OrderItem& o : e.over->orderBy) collectNames(*o.expr, underOr, names, badOuter);
  }
}

}  // namespace

void splitConjunction(const Expr& e, std::vector<const Expr*>& out) {
  if (e.kind == ExprKind::Binary && e.text == "AND") {
    for (const ExprPtr& operand : e.args) splitConjunction(*operand, out);
    return;
  }
  out.push_back(&e);
}

bool mentionsOuterJoinMark(const Expr& e) {
  if (e.outerJoin) return true;
  for (const ExprPtr& a : e.args)
    if (mentionsOuterJoinMark(*a)) return true;
  return false;
}

JoinPlan planOuterJoins(const Select& select, const TableOfColumn& tableOf) {
  JoinPlan plan;
  std::vector<const Expr*> conjuncts;
  if (select.where) splitConjunction(*select.where, conjuncts);

  std::vector<std::vector<const Expr*>> onConditions(select.from.size());
  std::vector<std::set<size_t>> dependsOn(select.from.size());
  std::vector<bool> optional(select.from.size(), false);

  for (const Expr* conjunct : conjuncts) {
    std::vector<const Expr*> names;
    const Expr* badOuter = nullptr;
    collectNames(*conjunct, false, names, badOuter);
    int outerTable = -1;
    for (const Expr* name : names) {
      if (!name->outerJoin) continue;
      const int table = tableOf(*name);
      if (table < 0)
        throw SqlError(1705, "an outer join cannot be specified on a correlation column", name->position);
      if (outerTable >= 0 && outerTable != table)
        throw SqlError(1468, "a predicate may reference only one outer-joined table", name->position);
      outerTable = table;
    }
    if (outerTable < 0) {
      plan.where.push_back(conjunct);
      continue;
    }
    if (badOuter)
      throw SqlError(1719, "outer join operator (+) not allowed in operand of OR or IN", badOuter->position);
    const auto t = static_cast<size_t>(outerTable);
    optional[t] = true;
    onConditions[t].push_back(conjunct);
    for (const Expr* name : names) {
      const int other = tableOf(*name);
      if (other >= 0 && other != outerTable) dependsOn[t].insert(static_cast<size_t>(other));
    }
  }

  for (size_t i = 0; i < select.from.size(); ++i)
    if (!optional[i]) plan.innerTables.push_back(i);
  if (plan.innerTables.empty() && !select.from.empty())
    throw SqlError(1416, "two tables cannot be outer-joined to each other", select.from[0].position);

  // Place each optional table once every table it refers to is placed, in written order.
  std::set<size_t> placed(plan.innerTables.begin(), plan.innerTables.end());
  std::vector<size_t> pending;
  for (size_t i = 0; i < select.from.size(); ++i)
    if (optional[i]) pending.push_back(i);
  while (!pending.empty()) {
    auto ready = std::find_if(pending.begin(), pending.end(), [&](size_t t) {
      return std::all_of(dependsOn[t].begin(), dependsOn[t].end(),
                         [&](size_t d) { return placed.count(d) > 0; });
    });
    if (ready == pending.end())
      throw SqlError(1416, "two tables cannot be outer-joined to each other",
                     select.from[pending.front()].position);
    plan.outerJoins.push_back({*ready, onConditions[*ready]});
    placed.insert(*ready);
    pending.erase(ready);
  }
  return plan;
}

}  // namespace korva::sql
