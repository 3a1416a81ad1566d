/*
 * Walks a parsed statement depth first, through its DML clauses, queries and expressions, and
 * hands a callback either the inline views or the SELECTs it meets. Both entry points fill a Visit
 * with one callback, and the overloads of walk call one another down the tree. The callback gets a
 * reference to the live node before the walk goes into that node, so what it puts there is what
 * gets walked.
 */
#include "platform/sql/statement_walk.h"

namespace korva::sql {

namespace {

struct Visit {
  // An empty callback is skipped by the walk; each entry point sets just one of the two.
  std::function<void(InlineView)> view;
  std::function<void(Query&)> select;
  bool connectBy = false;  // SELECTs with CONNECT BY go to `select` too
};

void walk(Query& q, const Visit& visit);

void walk(Expr& e, const Visit& visit) {
  // Arguments are dereferenced unchecked, so a callback that moves conditions out of a tree must
  // leave no null pointer among them.
  for (ExprPtr& a : e.args) walk(*a, visit);
  for (WindowClause* w : {e.over.get(), e.within.get()}) {
    if (!w) continue;
    for (ExprPtr& p : w->partitionBy) walk(*p, visit);
    for (OrderItem& o : w->orderBy) walk(*o.expr, visit);
  }
  if (e.query) walk(*e.query, visit);
}

void walkView(TableRef& ref, const Select& reader, const std::vector<OrderItem>& order, const Visit& visit) {
  if (!ref.subquery) return;
  // A view read by a CONNECT BY select is not reported, yet its query is walked, so a view nested
  // deeper, under a plain SELECT, still is.
  if (visit.view && !reader.hierarchy) visit.view(InlineView{ref, reader, order});
  walk(*ref.subquery, visit);
}

void walk(Select& s, const std::vector<OrderItem>& order, const Visit& visit) {
  for (TableRef& ref : s.from) {
    walkView(ref, s, order, visit);
    for (Join& join : ref.joins) {
      walkView(join.table, s, order, visit);
      if (join.on) walk(*join.on, visit);
    }
  }
  for (SelectItem& item : s.items) walk(*item.expr, visit);
  for (Expr* e : {s.where.get(), s.having.get()})
    if (e) walk(*e, visit);
  for (ExprPtr& g : s.groupBy) walk(*g, visit);
  if (s.hierarchy) {
    if (s.hierarchy->startWith) walk(*s.hierarchy->startWith, visit);
    if (s.hierarchy->connectBy) walk(*s.hierarchy->connectBy, visit);
  }
}

void walk(Query& q, const Visit& visit) {
  for (CommonTable& c : q.with)
    if (c.query) walk(*c.query, visit);
  // A set operation has no `select` of its own and is reported through its branches: a UNION of
  // two plain SELECTs gives two calls, left side first.
  if (visit.select && q.select && (visit.connectBy || !q.select->hierarchy)) visit.select(q);
  if (q.select) walk(*q.select, q.orderBy, visit);
  if (q.left) walk(*q.left, visit);
  if (q.right) walk(*q.right, visit);
  for (OrderItem& o : q.orderBy) walk(*o.expr, visit);
}

// MERGE's source is read by the MERGE, not by a SELECT: its query's own SELECTs are walked, the
// source itself is no view of a reader.
void walk(Merge& m, const Visit& visit) {
  if (m.source.subquery) walk(*m.source.subquery, visit);
  if (m.on) walk(*m.on, visit);
  if (m.matched) {
    for (Assignment& a : m.matched->assignments) walk(*a.value, visit);
    for (Expr* e : {m.matched->where.get(), m.matched->deleteWhere.get()})
      if (e) walk(*e, visit);
  }
  if (m.notMatched) {
    for (ExprPtr& v : m.notMatched->values) walk(*v, visit);
    if (m.notMatched->where) walk(*m.notMatched->where, visit);
  }
}

void walk(Statement& statement, const Visit& visit) {
  if (statement.query) walk(*statement.query, visit);
  if (statement.insert) {
    for (ExprPtr& v : statement.insert->values) walk(*v, visit);
    if (statement.insert->query) walk(*statement.insert->query, visit);
  }
  if (statement.remove && statement.remove->where) walk(*statement.remove->where, visit);
  if (statement.update) {
    for (Assignment& a : statement.update->assignments) walk(*a.value, visit);
    if (statement.update->where) walk(*statement.update->where, visit);
  }
  if (statement.merge) walk(*statement.merge, visit);
}

}  // namespace

void forEachInlineView(Statement& statement, const std::function<void(InlineView)>& visit) {
  walk(statement, Visit{visit, {}, false});
}

void forEachSelect(Statement& statement, const std::function<void(Query&)>& visit, SelectsVisited which) {
  walk(statement, Visit{{}, visit, which == SelectsVisited::All});
}

}  // namespace korva::sql
