// Groups over the rows of a UNION ALL view
//   SELECT T.A, T.B, COUNT(*) FROM (SELECT ... UNION ALL SELECT ...) T GROUP BY T.A, T.B
// are counted in each branch first, where the rows come from (GROUP BY the branch's own expressions),
// and the few partial groups are then added up: COUNT is the SUM of the branches' counts, MIN and
// MAX the MIN and MAX of theirs. The groups and their values are the same; SQLite no longer copies
// every row of the view out of the UNION ALL before sorting it for the grouping.
#include "platform/sql/partial_groups.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/sql/function_map.h"
#include "platform/sql/generator.h"
#include "platform/sql/row_functions.h"
#include "platform/sql/statement_walk.h"
#include "platform/sql/unread_columns.h"

namespace korva::sql {

namespace {

bool mentionsAggregate(const Expr& e) {
  if (isAggregateCall(e) && !e.over) return true;
  return std::any_of(e.args.begin(), e.args.end(), [](const ExprPtr& a) { return mentionsAggregate(*a); });
}

// A branch whose rows are its FROM's rows as they pass its WHERE: no grouping, aggregate, analytic
// function, DISTINCT, ROWNUM or *.
bool rowsAsTheyCome(const Select& s) {
  if (s.distinct || !s.groupBy.empty() || s.having || s.rownum) return false;
  return std::all_of(s.items.begin(), s.items.end(), [](const SelectItem& item) {
    return item.expr->kind != ExprKind::Star && !mentionsAggregate(*item.expr) &&
           !containsAnalytic(*item.expr) && !mentionsRownum(*item.expr);
  });
}

struct PartialValue {
  std::string function;  // COUNT, MIN or MAX
  int column = -1;       // the view's column it reads; -1 for COUNT(*)
};

}  // namespace

std::unique_ptr<Select> withPartialGroupsInBranches(const Select& s, const std::vector<OrderItem>& order,
                                                    const Catalog& catalog, std::string_view source) {
  if (s.distinct || s.from.size() != 1 || !s.from[0].joins.empty() || !s.from[0].subquery || s.where ||
      s.groupBy.empty() || s.having)
    return nullptr;
  const TableRef& ref = s.from[0];
  if (ref.subquery->op != SetOperator::UnionAll) return nullptr;
  // An ORDER BY of an aggregate would sort by the recomputed value; such queries stay as they are.
  if (std::any_of(order.begin(), order.end(), [](const OrderItem& o) { return mentionsAggregate(*o.expr); }))
    return nullptr;

  QueryPtr view = withoutUnreadColumns(*ref.subquery, ref.alias, s, order, source);
  if (!view) view = clone(*ref.subquery);
  std::vector<Select*> branches;
  if (!unionAllBranches(*view, branches) || branches.empty()) return nullptr;
  const size_t width = branches[0]->items.size();
  for (const Select* b : branches)
    if (b->items.size() != width || !rowsAsTheyCome(*b)) return nullptr;

  std::map<std::string, int> columns;
  for (size_t c = 0; c < width; ++c)
    if (!columns.emplace(selectItemName(branches[0]->items[c], source), static_cast<int>(c)).second)
      return nullptr;
  auto columnOf = [&](const Expr& e) -> int {
    if (e.kind != ExprKind::Name || e.name.size() > 2) return -1;
    if (e.name.size() == 2 && !(ref.alias && e.name[0] == *ref.alias)) return -1;
    auto it = columns.find(e.name.back().text);
    return it == columns.end() ? -1 : it->second;
  };

  // The keys: view columns. Every view column is a key or what an aggregate reads.
  std::vector<bool> isKey(width, false), isRead(width, false);
  for (const ExprPtr& key : s.groupBy) {
    const int c = columnOf(*key);
    if (c < 0) return nullptr;
    isKey[static_cast<size_t>(c)] = isRead[static_cast<size_t>(c)] = true;
  }
  std::vector<PartialValue> partials;
  std::vector<int> partialOfItem(s.items.size(), -1);
  for (size_t i = 0; i < s.items.size(); ++i) {
    const Expr& e = *s.items[i].expr;
    if (e.kind == ExprKind::Name) {
      const int c = columnOf(e);
      if (c < 0 || !isKey[static_cast<size_t>(c)]) return nullptr;
      continue;
    }
    if (e.kind != ExprKind::Call || e.name.size() != 1 || e.over || e.within || e.distinct) return nullptr;
    const std::string& f = e.name[0].text;
    PartialValue p{f, -1};
    if (f == "COUNT" && e.starArgument) {
      // COUNT(*)
    } else if ((f == "COUNT" || f == "MIN" || f == "MAX") && e.args.size() == 1 && !e.starArgument) {
      p.column = columnOf(*e.args[0]);
      if (p.column < 0) return nullptr;
      isRead[static_cast<size_t>(p.column)] = true;
    } else {
      return nullptr;
    }
    partialOfItem[i] = static_cast<int>(partials.size());
    partials.push_back(p);
  }
  if (partials.empty() || std::find(isRead.begin(), isRead.end(), false) != isRead.end()) return nullptr;

  // Each branch groups by its own expressions for the keys; a key that is one value for the whole
  // statement splits nothing and is left out, but some key must remain (a branch grouped by nothing
  // gives a row even when it has none).
  for (Select* b : branches) {
    std::vector<ExprPtr> plainKeys, computedKeys;
    for (size_t c = 0; c < width; ++c) {
      const Expr& value = *b->items[c].expr;
      if (!isKey[c] || runsOncePerStatement(value, catalog)) continue;
      // Column keys first: two rows mostly differ in one before a long computed text is compared.
      (value.kind == ExprKind::Name ? plainKeys : computedKeys).push_back(clone(value));
    }
    if (plainKeys.empty() && computedKeys.empty()) return nullptr;
    for (ExprPtr& k : plainKeys) b->groupBy.push_back(std::move(k));
    for (ExprPtr& k : computedKeys) b->groupBy.push_back(std::move(k));
    for (size_t p = 0; p < partials.size(); ++p) {
      auto call = std::make_unique<Expr>();
      call->kind = ExprKind::Call;
      call->name = {Identifier{partials[p].function}};
      if (partials[p].column < 0) {
        call->starArgument = true;
      } else {
        call->args.push_back(clone(*b->items[static_cast<size_t>(partials[p].column)].expr));
      }
      b->items.push_back(
          SelectItem{std::move(call), Identifier{"ora$partial" + std::to_string(p + 1), true}});
    }
  }

  auto rewritten = std::make_unique<Select>();
  rewritten->from.push_back(TableRef{{}, std::move(view), ref.alias, ref.position, {}});
  for (const ExprPtr& key : s.groupBy) rewritten->groupBy.push_back(clone(*key));
  for (size_t i = 0; i < s.items.size(); ++i) {
    const SelectItem& item = s.items[i];
    if (partialOfItem[i] < 0) {
      rewritten->items.push_back(SelectItem{clone(*item.expr), item.alias});
      continue;
    }
    const PartialValue& p = partials[static_cast<size_t>(partialOfItem[i])];
    auto column = std::make_unique<Expr>();
    column->kind = ExprKind::Name;
    if (ref.alias) column->name.push_back(*ref.alias);
    column->name.push_back(Identifier{"ora$partial" + std::to_string(partialOfItem[i] + 1), true});
    column->position = item.expr->position;
    column->end = item.expr->end;
    auto total = std::make_unique<Expr>();
    total->kind = ExprKind::Call;
    total->name = {Identifier{p.function == "COUNT" ? "SUM" : p.function}};
    total->args.push_back(std::move(column));
    total->position = item.expr->position;
    total->end = item.expr->end;
    // Named as written: an unaliased aggregate is named by its own text.
    rewritten->items.push_back(SelectItem{
        std::move(total), item.alias ? item.alias : Identifier{selectItemName(item, source), true}});
  }
  // A column that only fed a partial value is no longer read, and a grouped branch may not list it.
  if (QueryPtr pruned =
          withoutUnreadColumns(*rewritten->from[0].subquery, ref.alias, *rewritten, order, source))
    rewritten->from[0].subquery = std::move(pruned);
  return rewritten;
}

PassResult groupInBranches(Statement& statement, PassContext& context) {
  PassResult result{"partial groups", {}};
  forEachSelect(statement, [&](Query& q) {
    std::unique_ptr<Select> grouped =
        withPartialGroupsInBranches(*q.select, q.orderBy, context.catalog, context.source);
    if (!grouped) return;
    const TableRef& view = grouped->from[0];
    result.changes.push_back((view.alias ? view.alias->text : std::string("a view")) +
                             ": grouped in each branch of its UNION ALL");
    context.retiredSelects.push_back(std::exchange(q.select, std::move(grouped)));
  });
  return result;
}

}  // namespace korva::sql
