/*
 * Judges expressions by what their value depends on, and names select items. Two recursive walks
 * share one test of calls: one accepts values fixed by the row, leaving columns and OVER calls to
 * the caller's leaf, the other accepts only what is built from literals and binds.
 */
#include "platform/sql/row_functions.h"

#include <algorithm>

#include "platform/sql/binder.h"
#include "platform/sql/function_map.h"

namespace korva::sql {

bool isRowFunction(const Expr& call, const Catalog& catalog) {
  if (call.over || call.within) return false;
  // A one-part name is tried as a built-in first, so a built-in hides a stored function of that
  // name; a dotted name goes straight to the catalog.
  if (call.name.size() == 1)
    if (const BuiltinFunction* f = findBuiltin(call.name[0].text))
      return f->form != FunctionForm::Aggregate && f->form != FunctionForm::Window;
  const auto stored = catalog.findFunction(joinName(call.name));
  return stored && stored->deterministic;
}

bool sameValueOnTheSameRow(const Expr& e, const Catalog& catalog,
                           const std::function<bool(const Expr&)>& leaf) {
  // Comes before the checks below so that leaf judges an OVER call whole, its arguments not walked
  // here.
  if (e.kind == ExprKind::Name || (e.kind == ExprKind::Call && e.over)) return leaf(e);
  if (e.query || e.within || e.starArgument) return false;
  switch (e.kind) {
    case ExprKind::Star:
    case ExprKind::Exists:
    case ExprKind::Subquery:
      return false;
    case ExprKind::Call:
      if (!isRowFunction(e, catalog)) return false;
      break;
    default:
      break;
  }
  return std::all_of(e.args.begin(), e.args.end(),
                     [&](const ExprPtr& a) { return sameValueOnTheSameRow(*a, catalog, leaf); });
}

bool runsOncePerStatement(const Expr& e, const Catalog& catalog) {
  switch (e.kind) {
    case ExprKind::Number:
    case ExprKind::String:
    case ExprKind::Null:
    case ExprKind::Bind:
      return true;
    case ExprKind::Name:
    case ExprKind::Star:
    case ExprKind::Exists:
    case ExprKind::Subquery:
      return false;
    case ExprKind::Call:
      if (e.distinct || !isRowFunction(e, catalog)) return false;
      break;
    default:
      if (e.query) return false;
      break;
  }
  return std::all_of(e.args.begin(), e.args.end(),
                     [&](const ExprPtr& a) { return runsOncePerStatement(*a, catalog); });
}

std::string selectItemName(const SelectItem& item, std::string_view source) {
  if (item.alias) return item.alias->text;
  if (item.expr->kind == ExprKind::Name) return item.expr->name.back().text;
  // The offsets must index this same source text; end is exclusive, so 7 and 12 give five
  // characters.
  return expressionName(source.substr(static_cast<size_t>(item.expr->position),
                                      static_cast<size_t>(item.expr->end - item.expr->position)));
}

}  // namespace korva::sql
