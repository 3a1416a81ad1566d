// A view that only adds computed columns to the rows of a DISTINCT view below it
//   SELECT Z.*, DECODE(TRIM(Z.ANOMALIAS), NULL, 'Conforme', 'Não Conforme') SITUACAO
//     FROM (SELECT DISTINCT ... ANOMALIAS ... FROM ...) Z
// is the DISTINCT view with those columns computed in its own list, from the expressions the columns
// stand for. A computed column that depends on nothing but the row's other columns cannot tell two
// equal rows apart, so the rows are the same; SQLite then stores them as it removes the duplicates,
// instead of removing them in one pass and copying every value of every row into the next.
#include "platform/sql/distinct_projection.h"

#include <functional>
#include <map>
#include <utility>

#include "platform/sql/generator.h"
#include "platform/sql/row_functions.h"
#include "platform/sql/statement_walk.h"

namespace korva::sql {

namespace {

bool plainQuery(const Query& q) {
  return q.select && q.with.empty() && q.op == SetOperator::None && q.orderBy.empty() && !q.fetch &&
         !q.offset;
}

bool isStar(const SelectItem& item) {
  return item.expr->kind == ExprKind::Star;
}

// Replaces each column name by a copy of the expression it stands for.
void substituteColumns(Expr& e, const std::function<const Expr*(const Expr&)>& columnOf) {
  if (e.kind == ExprKind::Name) {
    if (const Expr* column = columnOf(e)) e = std::move(*clone(*column));
    return;
  }
  for (ExprPtr& a : e.args) substituteColumns(*a, columnOf);
}

}  // namespace

QueryPtr withDistinctProjectionFolded(const Query& view, const Catalog& catalog, std::string_view source) {
  if (!plainQuery(view)) return nullptr;
  const Select& outer = *view.select;
  if (outer.distinct || outer.from.size() != 1 || !outer.from[0].joins.empty() || !outer.from[0].subquery ||
      outer.where || !outer.groupBy.empty() || outer.having)
    return nullptr;
  const TableRef& ref = outer.from[0];
  if (!plainQuery(*ref.subquery)) return nullptr;
  const Select& inner = *ref.subquery->select;
  if (!inner.distinct || !inner.groupBy.empty() || inner.having || inner.rownum) return nullptr;

  // The inner view's columns by name, each an expression of its own row.
  std::map<std::string, const Expr*> columns;
  for (const SelectItem& item : inner.items) {
    if (isStar(item) || mentionsRownum(*item.expr)) return nullptr;
    if (!columns.emplace(selectItemName(item, source), item.expr.get()).second) return nullptr;
  }
  auto columnOf = [&](const Expr& name) -> const Expr* {
    if (name.name.size() == 2 && !(ref.alias && name.name[0] == *ref.alias)) return nullptr;
    if (name.name.size() > 2) return nullptr;
    auto it = columns.find(name.name.back().text);
    return it == columns.end() ? nullptr : it->second;
  };
  auto inItsRow = [](const Expr& leaf) { return leaf.kind == ExprKind::Name; };
  auto readsTheRow = [&](const Expr& leaf) {
    const Expr* column = leaf.kind == ExprKind::Name ? columnOf(leaf) : nullptr;
    return column && sameValueOnTheSameRow(*column, catalog, inItsRow);
  };

  // Every column of the inner view once (through its *), and computed columns of those.
  int stars = 0;
  for (const SelectItem& item : outer.items) {
    if (isStar(item)) {
      const auto& qualifier = item.expr->name;
      if (!qualifier.empty() && !(qualifier.size() == 1 && ref.alias && qualifier[0] == *ref.alias))
        return nullptr;
      ++stars;
    } else if (!sameValueOnTheSameRow(*item.expr, catalog, readsTheRow)) {
      return nullptr;
    }
  }
  if (stars != 1) return nullptr;

  QueryPtr folded = clone(*ref.subquery);
  std::vector<SelectItem> innerItems = std::move(folded->select->items);
  std::vector<SelectItem> items;
  for (const SelectItem& item : outer.items) {
    if (isStar(item)) {
      for (SelectItem& own : innerItems) items.push_back(std::move(own));
      continue;
    }
    ExprPtr value = clone(*item.expr);
    substituteColumns(*value, columnOf);
    // Named as in the view it came from: an unaliased expression is named by its own text.
    items.push_back(SelectItem{std::move(value),
                               item.alias ? item.alias : Identifier{selectItemName(item, source), true}});
  }
  folded->select->items = std::move(items);
  return folded;
}

PassResult foldDistinctProjections(Statement& statement, PassContext& context) {
  PassResult result{"distinct projection", {}};
  forEachInlineView(statement, [&](InlineView view) {
    QueryPtr folded = withDistinctProjectionFolded(*view.ref.subquery, context.catalog, context.source);
    if (!folded) return;
    result.changes.push_back((view.ref.alias ? view.ref.alias->text : std::string("a view")) +
                             ": folded into its DISTINCT view");
    context.retired.push_back(std::exchange(view.ref.subquery, std::move(folded)));
  });
  return result;
}

}  // namespace korva::sql
