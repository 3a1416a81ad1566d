// Columns of an inline view that the query around it never reads are left out of the view, as the
// server's optimizer prunes them: an analytic function or an expression nobody reads is not computed
// (a window over a view's rows is a sort of all of them). Only columns that are plain computations go:
// one that calls a stored function, holds a sub-query or an aggregate stays, and so does every column
// of a view whose rows depend on all of them (DISTINCT, UNION, MINUS, INTERSECT) or that is sorted.
#include "platform/sql/unread_columns.h"

#include <algorithm>
#include <set>
#include <utility>

#include "platform/sql/function_map.h"
#include "platform/sql/generator.h"
#include "platform/sql/row_functions.h"
#include "platform/sql/statement_walk.h"

namespace korva::sql {

namespace {

struct ColumnReads {
  std::set<std::string> names;
  bool all = false;
};

void readsOf(const Query& q, const std::optional<Identifier>& view, bool outermost, ColumnReads& reads);

// Every name the expression mentions that may be a column of the view: qualified by the view's alias,
// or unqualified (it may resolve to the view). A * over the view reads everything.
void readsOf(const Expr& e, const std::optional<Identifier>& view, bool outermost, ColumnReads& reads) {
  if (e.kind == ExprKind::Name) {
    if (e.name.size() == 1)
      reads.names.insert(e.name[0].text);
    else if (view && e.name[e.name.size() - 2].text == view->text)
      reads.names.insert(e.name.back().text);
  } else if (e.kind == ExprKind::Star) {
    if (e.name.empty() ? outermost : (view && e.name.back().text == view->text)) reads.all = true;
  }
  for (const ExprPtr& a : e.args) readsOf(*a, view, outermost, reads);
  for (const WindowClause* w : {e.over.get(), e.within.get()}) {
    if (!w) continue;
    for (const ExprPtr& p : w->partitionBy) readsOf(*p, view, outermost, reads);
    for (const OrderItem& o : w->orderBy) readsOf(*o.expr, view, outermost, reads);
  }
  if (e.query) readsOf(*e.query, view, false, reads);
}

// Inline views and common tables see no column of the query around them: only the expressions of a
// query (and their sub-queries) can read the view.
void readsOf(const Select& s, const std::optional<Identifier>& view, bool outermost, ColumnReads& reads) {
  for (const SelectItem& item : s.items) readsOf(*item.expr, view, outermost, reads);
  for (const TableRef& t : s.from) {
    for (const Join& j : t.joins) {
      if (j.on) readsOf(*j.on, view, outermost, reads);
      for (const Identifier& c : j.usingColumns) reads.names.insert(c.text);
    }
  }
  for (const Expr* e : {s.where.get(), s.having.get()})
    if (e) readsOf(*e, view, outermost, reads);
  for (const ExprPtr& g : s.groupBy) readsOf(*g, view, outermost, reads);
}

void readsOf(const Query& q, const std::optional<Identifier>& view, bool outermost, ColumnReads& reads) {
  if (q.select) readsOf(*q.select, view, outermost, reads);
  if (q.left) readsOf(*q.left, view, false, reads);
  if (q.right) readsOf(*q.right, view, false, reads);
  for (const OrderItem& o : q.orderBy) readsOf(*o.expr, view, outermost, reads);
}

const Select& firstBranch(const Query& q) {
  return q.select ? *q.select : firstBranch(*q.left);
}

}  // namespace

bool unionAllBranches(const Query& q, std::vector<Select*>& branches) {
  if (!q.orderBy.empty() || q.fetch || q.offset) return false;
  if (q.select) {
    const Select& s = *q.select;
    if (s.distinct) return false;
    for (const SelectItem& item : s.items)
      if (item.expr->kind == ExprKind::Star) return false;
    branches.push_back(q.select.get());
    return true;
  }
  if (q.op != SetOperator::UnionAll || !q.with.empty()) return false;
  return unionAllBranches(*q.left, branches) && unionAllBranches(*q.right, branches);
}

bool plainComputation(const Expr& e) {
  if (e.kind == ExprKind::Subquery || e.kind == ExprKind::Exists || e.query || e.within) return false;
  if (e.kind == ExprKind::Call) {
    const BuiltinFunction* f = e.name.size() == 1 ? findBuiltin(e.name[0].text) : nullptr;
    if (!f || (f->form == FunctionForm::Aggregate && !e.over)) return false;
  }
  auto plain = [](const ExprPtr& x) { return plainComputation(*x); };
  if (!std::all_of(e.args.begin(), e.args.end(), plain)) return false;
  if (e.over) {
    if (!std::all_of(e.over->partitionBy.begin(), e.over->partitionBy.end(), plain)) return false;
    for (const OrderItem& o : e.over->orderBy)
      if (!plainComputation(*o.expr)) return false;
  }
  return true;
}

QueryPtr withoutUnreadColumns(const Query& view, const std::optional<Identifier>& alias, const Select& outer,
                              const std::vector<OrderItem>& outerOrder, std::string_view source) {
  ColumnReads reads;
  readsOf(outer, alias, true, reads);
  for (const OrderItem& o : outerOrder) readsOf(*o.expr, alias, true, reads);
  if (reads.all) return nullptr;

  QueryPtr pruned = clone(view);
  std::vector<Select*> branches;
  if (!unionAllBranches(*pruned, branches) || branches.empty()) return nullptr;
  const size_t width = branches[0]->items.size();
  for (const Select* s : branches)
    if (s->items.size() != width) return nullptr;  // the server's error comes from the view as written
  std::vector<bool> drop(width, false);
  for (size_t c = 0; c < width; ++c) {
    if (reads.names.count(selectItemName(branches[0]->items[c], source))) continue;
    drop[c] = std::all_of(branches.begin(), branches.end(),
                          [&](const Select* s) { return plainComputation(*s->items[c].expr); });
  }
  if (std::none_of(drop.begin(), drop.end(), [](bool d) { return d; })) return nullptr;
  if (std::all_of(drop.begin(), drop.end(), [](bool d) { return d; }))
    drop[0] = false;  // a view has a column
  for (Select* s : branches) {
    std::vector<SelectItem> kept;
    for (size_t c = 0; c < width; ++c)
      if (!drop[c]) kept.push_back(std::move(s->items[c]));
    s->items = std::move(kept);
  }
  return pruned;
}

PassResult dropUnreadColumns(Statement& statement, PassContext& context) {
  PassResult result{"unread columns", {}};
  forEachInlineView(statement, [&](InlineView view) {
    const Query& before = *view.ref.subquery;
    QueryPtr pruned =
        withoutUnreadColumns(before, view.ref.alias, view.reader, view.readerOrder, context.source);
    if (!pruned) return;
    std::set<std::string> kept;
    for (const SelectItem& item : firstBranch(*pruned).items)
      kept.insert(selectItemName(item, context.source));
    std::string dropped;
    for (const SelectItem& item : firstBranch(before).items) {
      std::string name = selectItemName(item, context.source);
      if (!kept.count(name)) dropped += (dropped.empty() ? "" : ", ") + name;
    }
    result.changes.push_back((view.ref.alias ? view.ref.alias->text : std::string("a view")) + ": dropped " +
                             dropped);
    context.retired.push_back(std::exchange(view.ref.subquery, std::move(pruned)));
  });
  return result;
}

}  // namespace korva::sql
