// Analytic aggregates over the partitions of a view below. R03's report statement computes, over a
// view whose analytic counts were grouped by (lot, situation) and by situation, the MAX of those
// counts by lot and over everything: per lot, the MAX over the lot's (lot, situation) partitions is
// the MAX over its rows, and there are a few dozen partitions against thousands of rows.
#include <algorithm>
#include <optional>
#include <set>

#include "platform/sql/generator.h"
#include "platform/sql/partition_windows.h"
#include "platform/sql/sql_error.h"

namespace korva::sql {

namespace {

// Names the expression reads outside sub-queries (it has none: the plan allows only row functions).
bool namesOnlyAmong(const Expr& e, const std::map<std::string, std::string>& columns,
                    const std::function<bool(const Expr&)>& ownColumn) {
  if (e.kind == ExprKind::Name) return ownColumn(e) && columns.count(e.name.back().text) > 0;
  return std::all_of(e.args.begin(), e.args.end(),
                     [&](const ExprPtr& a) { return namesOnlyAmong(*a, columns, ownColumn); });
}

bool isMinOrMax(const Expr& call) {
  return call.name.size() == 1 && (call.name[0].text == "MIN" || call.name[0].text == "MAX") &&
         !call.distinct;
}

}  // namespace

// The grouping `g` over the rows may group the view's partitions instead: it and every grouping
// computed from it take MIN or MAX only (a COUNT or SUM over partitions would count partitions), and
// its keys and arguments read only view columns with one value per partition.
bool Generator::followsFromGroupsBelow(const PartitionWindowPlan& plan, const std::vector<int>& finer,
                                       size_t g, const Scope& scope) const {
  const GroupedRows& below = *scope.tables[0].groupedRows;
  auto own = [&](const Expr& name) { return tableIndexOf(name, scope) == 0; };
  for (size_t h = 0; h < plan.groups.size(); ++h) {
    if (h != g && finer[h] != static_cast<int>(g)) continue;
    for (const Expr* call : plan.groups[h].calls) {
      if (!isMinOrMax(*call)) return false;
      for (const ExprPtr& a : call->args)
        if (!namesOnlyAmong(*a, below.columns, own)) return false;
    }
  }
  const auto& keys = plan.groups[g].keys;
  return std::all_of(keys.begin(), keys.end(),
                     [&](const Expr* k) { return namesOnlyAmong(*k, below.columns, own); });
}

// The expression with the columns of the first table of `scope` read through `columns` (their value
// on a grouping row); nullopt when it names one that `columns` does not hold.
std::optional<Fragment> Generator::onGroupingRow(const Expr& e, const Scope& scope,
                                                 const std::map<std::string, std::string>& columns) {
  groupColumns_ = &columns;
  groupColumnsScope_ = &scope;
  groupColumnMissed_ = false;
  struct Reset {
    Generator& g;
    ~Reset() { g.groupColumns_ = nullptr; }
  } reset{*this};
  Fragment f = expr(e, scope);
  if (groupColumnMissed_) return std::nullopt;
  return f;
}

// The expression computed on a grouping row of the view below (followsFromGroupsBelow checked it).
Fragment Generator::onGroupsBelow(const Expr& e, const Scope& scope) {
  std::optional<Fragment> f = onGroupingRow(e, scope, scope.tables[0].groupedRows->columns);
  if (!f) throw SqlError(3001, "unimplemented feature: analytic function over this view", e.position);
  return *std::move(f);
}

// Literals, binds, the grouping's key columns, the analytic calls computed by the groupings and
// row functions of those: one value per partition.
bool Generator::holdsOneValuePerPartition(const Expr& e, const Scope& scope, const GroupedRows& below) const {
  return sameValueOnTheSameRow(e, [&](const Expr& leaf) {
    if (leaf.kind != ExprKind::Name) return windowColumns_.count(&leaf) > 0;
    return leaf.name.size() <= 2 && tableIndexOf(leaf, scope) == 0 &&
           below.keys.count(leaf.name.back().text) > 0;
  });
}

// The select's columns that hold one value per partition, computed on the grouping's rows: its key
// columns as they are, and expressions of them and of the analytic calls.
std::shared_ptr<const GroupedRows> Generator::groupedRowsOf(const Select& s, const Scope& scope,
                                                            std::shared_ptr<GroupedRows> below) {
  const ScopeTable& rows = scope.tables[0];
  std::set<std::string> named;  // a name given twice is no column the query around can read
  auto offer = [&](const std::string& name, std::optional<std::string> sql) {
    if (!named.insert(name).second)
      below->columns.erase(name);
    else if (sql)
      below->columns.emplace(name, std::move(*sql));
  };
  for (const SelectItem& item : s.items) {
    if (item.expr->kind == ExprKind::Star) {
      for (const ScopeColumn& c : rows.columns) {
        const auto key = below->keys.find(c.name);
        offer(c.name, key == below->keys.end() ? std::nullopt : std::optional<std::string>(key->second));
      }
      continue;
    }
    std::optional<Fragment> value;
    if (holdsOneValuePerPartition(*item.expr, scope, *below))
      value = onGroupingRow(*item.expr, scope, below->keys);
    offer(columnName(item), value ? std::optional<std::string>(std::move(value->sql)) : std::nullopt);
  }
  return below;
}

}  // namespace korva::sql
