/*
 * Rewrites old-style (+) outer joins as LEFT JOINs in two steps: a plan is made from the untouched
 * SELECT, then its FROM and WHERE are taken apart and rebuilt from that plan. The plan holds FROM
 * indexes and raw pointers to the WHERE's conjuncts, which stay valid during the rebuild because
 * moving an owning pointer leaves its node in place. Columns are matched to FROM items through the
 * bound statement of the pass context. The refusals of (+) are thrown while a SELECT is checked
 * and planned, before that SELECT is changed.
 */
#include "platform/sql/outer_join.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/sql/sql_error.h"
#include "platform/sql/statement_walk.h"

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
  // The flag is handed down to every operand: in `(a.x = b.x(+) AND a.y = 1) OR a.z = 2` the AND
  // and the = pass on what the OR set, so the mark is still found.
  const bool orHere = (e.kind == ExprKind::Binary && e.text == "OR") || e.kind == ExprKind::In;
  for (const ExprPtr& a : e.args) collectNames(*a, underOr || orHere, names, badOuter);
  if (e.over) {
    for (const ExprPtr& p : e.over->partitionBy) collectNames(*p, underOr, names, badOuter);
    for (const OrderItem& o : e.over->orderBy) collectNames(*o.expr, underOr, names, badOuter);
  }
}

// The operands of a chain of ANDs, taken out of it; the emptied AND nodes go to `shells`.
void takeConjuncts(ExprPtr e, std::vector<ExprPtr>& out, std::vector<ExprPtr>& shells) {
  if (e->kind == ExprKind::Binary && e->text == "AND") {
    for (ExprPtr& operand : e->args) takeConjuncts(std::move(operand), out, shells);
    shells.push_back(std::move(e));
    return;
  }
  out.push_back(std::move(e));
}

// No parts give null, which as a WHERE means there is none; a single part is returned as it is.
// More become one flat AND node, the shape the parser builds too.
ExprPtr conjunctionOf(std::vector<ExprPtr> parts) {
  if (parts.empty()) return nullptr;
  if (parts.size() == 1) return std::move(parts.front());
  auto e = std::make_unique<Expr>();
  e->kind = ExprKind::Binary;
  e->text = "AND";
  e->position = parts.front()->position;
  e->args = std::move(parts);
  return e;
}

// An ON clause knows which table is the optional one: its conditions lose their marks.
void clearMarks(Expr& e) {
  e.outerJoin = false;
  for (const ExprPtr& a : e.args) clearMarks(*a);
}

std::string tableLabel(const TableRef& ref) {
  if (ref.alias) return ref.alias->text;
  return ref.name.empty() ? std::string("(view)") : ref.name.back().text;
}

// Called before joinOuterTables looks for marks in WHERE, so a mark in an ON condition is refused
// even when WHERE has none.
void refuseBesideAnsiJoins(const Select& s) {
  bool ansi = false;
  for (const TableRef& ref : s.from)
    for (const Join& join : ref.joins) {
      ansi = true;
      if (join.on && mentionsOuterJoinMark(*join.on))
        throw SqlError(25156, "old style outer join (+) cannot be used with ANSI joins", join.on->position);
    }
  if (ansi && s.where && mentionsOuterJoinMark(*s.where))
    throw SqlError(25156, "old style outer join (+) cannot be used with ANSI joins", s.where->position);
}

// The select's FROM and WHERE rebuilt from its plan; returns the optional tables' labels.
std::vector<std::string> applyPlan(Select& s, const JoinPlan& plan, PassContext& context) {
  std::vector<ExprPtr> conjuncts;
  takeConjuncts(std::move(s.where), conjuncts, context.retiredExprs);
  // Hands over the conjunct the plan points to. A taken entry is left null, so asking twice for
  // the same one throws instead of putting a condition in two places.
  auto take = [&](const Expr* wanted) -> ExprPtr {
    for (ExprPtr& c : conjuncts)
      if (c.get() == wanted) return std::move(c);
    throw std::logic_error("outer join condition not among the WHERE's");
  };
  std::vector<TableRef> items = std::move(s.from);
  s.from.clear();
  // front() exists because planOuterJoins refuses a FROM list in which every table is optional.
  TableRef first = std::move(items[plan.innerTables.front()]);
  auto joinOf = [](JoinKind kind, TableRef table) {
    Join join;
    join.kind = kind;
    join.position = table.position;
    join.table = std::move(table);
    return join;
  };
  for (size_t i = 1; i < plan.innerTables.size(); ++i)
    first.joins.push_back(joinOf(JoinKind::Cross, std::move(items[plan.innerTables[i]])));
  std::vector<std::string> labels;
  for (const JoinPlan::OuterJoin& outer : plan.outerJoins) {
    // The label must be made before the next line moves the table's name and alias away.
    labels.push_back(tableLabel(items[outer.table]));
    Join join = joinOf(JoinKind::Left, std::move(items[outer.table]));
    std::vector<ExprPtr> on;
    for (const Expr* c : outer.conditions) on.push_back(take(c));
    for (ExprPtr& c : on) clearMarks(*c);
    join.on = conjunctionOf(std::move(on));
    first.joins.push_back(std::move(join));
  }
  s.from.push_back(std::move(first));
  std::vector<ExprPtr> rest;
  for (const Expr* c : plan.where) rest.push_back(take(c));
  s.where = conjunctionOf(std::move(rest));
  return labels;
}

}  // namespace

// Must split exactly as takeConjuncts does: applyPlan looks up the pointers collected here among
// the conjuncts taken there.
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
    // A conjunct without any mark stays in WHERE, even when it names an optional table.
    if (outerTable < 0) {
      plan.where.push_back(conjunct);
      continue;
    }
    if (badOuter)
      throw SqlError(1719, "outer join operator (+) not allowed in operand of OR or IN", badOuter->position);
    const auto t = static_cast<size_t>(outerTable);
    optional[t] = true;
    onConditions[t].push_back(conjunct);
    // The other tables named in the conjunct must be joined before this one. Columns of an outer
    // query (-1) are available anyway and do not count; `b.x(+) = 5` adds no dependency at all.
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
  // Each round restarts at the first pending table. For `FROM a, b, c WHERE c.id = b.id(+) AND
  // a.id = c.id(+)`, b waits for c, so c is placed first and b in the second round. If no pending
  // table is ready, the remaining ones wait for each other in a cycle.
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

PassResult joinOuterTables(Statement& statement, PassContext& context) {
  PassResult result{"outer joins", {}};
  const BoundStatement& bound = context.bound;
  forEachSelect(
      statement,
      [&](Query& q) {
        Select& s = *q.select;
        refuseBesideAnsiJoins(s);
        if (!s.where || !mentionsOuterJoinMark(*s.where)) return;
        const auto found = bound.selectScopes.find(&s);
        if (found == bound.selectScopes.end()) return;
        const int scope = found->second;
        const JoinPlan plan = planOuterJoins(s, [&](const Expr& name) {
          const ColumnBinding* c = bound.columnOf(name);
          // A column bound in another scope belongs to an outer query and gives -1. For the others
          // the scope's table number is translated to its FROM index, which is what the plan
          // counts in.
          if (!c || c->scope != scope || c->table < 0) return -1;
          return bound.scopes[static_cast<size_t>(scope)].tables[static_cast<size_t>(c->table)].item;
        });
        for (const std::string& label : applyPlan(s, plan, context))
          result.changes.push_back(label + ": LEFT JOIN");
      },
      SelectsVisited::All);
  return result;
}

}  // namespace korva::sql
