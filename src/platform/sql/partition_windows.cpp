#include "platform/sql/partition_windows.h"

#include <algorithm>
#include <string_view>

#include "platform/sql/function_map.h"
#include "platform/sql/generator.h"

namespace korva::sql {

namespace {

const BuiltinFunction* builtinOf(const Expr& call) {
  return call.name.size() == 1 ? findBuiltin(call.name[0].text) : nullptr;
}

// Calls with OVER in the expression, outside sub-queries; false when it holds an aggregate without
// OVER (then the query is a grouping one and its windows see groups, not rows).
bool collectWindowCalls(const Expr& e, std::vector<const Expr*>& calls) {
  if (e.kind == ExprKind::Call) {
    if (e.over) {
      calls.push_back(&e);
      return true;
    }
    if (isAggregateCall(e)) return false;
  }
  for (const ExprPtr& a : e.args)
    if (!collectWindowCalls(*a, calls)) return false;
  return true;
}

// Whether the value depends on nothing but the row of the FROM item (and binds): evaluated once in
// the grouping and once in the join, it must give the same value both times.
bool readsOnlyTheRow(const Expr& e, const IsOwnColumn& ownColumn) {
  switch (e.kind) {
    case ExprKind::Number:
    case ExprKind::String:
    case ExprKind::Null:
    case ExprKind::Bind:
      return true;
    case ExprKind::Name:
      return ownColumn(e);
    case ExprKind::Star:
    case ExprKind::Exists:
    case ExprKind::Subquery:
      return false;
    case ExprKind::Call: {
      const BuiltinFunction* f = builtinOf(e);
      if (!f || e.over || e.within || f->form == FunctionForm::Aggregate || f->form == FunctionForm::Window)
        return false;
      break;
    }
    case ExprKind::In:
    case ExprKind::Quantified:
      if (e.query) return false;
      break;
    default:
      break;
  }
  return std::all_of(e.args.begin(), e.args.end(),
                     [&](const ExprPtr& a) { return readsOnlyTheRow(*a, ownColumn); });
}

bool sameKeys(const std::vector<ExprPtr>& a, const std::vector<const Expr*>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!equal(*a[i], *b[i])) return false;
  return true;
}

// COUNT / SUM / AVG / MIN / MAX over the whole partition: no frame, and an ORDER BY (if any) of
// partition keys only, so every row of a partition is a peer of every other.
bool coversWholePartition(const Expr& call, const IsOwnColumn& ownColumn) {
  static constexpr std::string_view kAggregates[] = {"COUNT", "SUM", "AVG", "MIN", "MAX"};
  if (call.name.size() != 1 || call.distinct || call.within) return false;
  if (std::find(std::begin(kAggregates), std::end(kAggregates), call.name[0].text) == std::end(kAggregates))
    return false;
  const WindowClause& w = *call.over;
  if (!w.frame.empty()) return false;
  for (const OrderItem& item : w.orderBy) {
    const bool isKey = std::any_of(w.partitionBy.begin(), w.partitionBy.end(),
                                   [&](const ExprPtr& key) { return equal(*key, *item.expr); });
    if (!isKey) return false;
  }
  auto rowOnly = [&](const ExprPtr& x) { return readsOnlyTheRow(*x, ownColumn); };
  return std::all_of(call.args.begin(), call.args.end(), rowOnly) &&
         std::all_of(w.partitionBy.begin(), w.partitionBy.end(), rowOnly);
}

}  // namespace

bool isAggregateCall(const Expr& call) {
  if (call.kind != ExprKind::Call) return false;
  const BuiltinFunction* f = builtinOf(call);
  return call.within || (f && f->form == FunctionForm::Aggregate);
}

PartitionWindowPlan planPartitionWindows(const Select& s, const IsOwnColumn& ownColumn) {
  PartitionWindowPlan plan;
  if (s.from.size() != 1 || !s.from[0].joins.empty() || s.where || !s.groupBy.empty() || s.having)
    return plan;
  std::vector<const Expr*> calls;
  for (const SelectItem& item : s.items) {
    if (mentionsRownum(*item.expr) || !collectWindowCalls(*item.expr, calls)) return plan;
  }
  plan.complete = true;
  for (const Expr* call : calls) {
    if (!coversWholePartition(*call, ownColumn)) {
      plan.complete = false;
      continue;
    }
    const auto& keys = call->over->partitionBy;
    auto group = std::find_if(plan.groups.begin(), plan.groups.end(),
                              [&](const PartitionWindowPlan::Group& g) { return sameKeys(keys, g.keys); });
    if (group == plan.groups.end()) {
      plan.groups.emplace_back();
      group = plan.groups.end() - 1;
      for (const ExprPtr& key : keys) group->keys.push_back(key.get());
    }
    group->calls.push_back(call);
  }
  return plan;
}

}  // namespace korva::sql
