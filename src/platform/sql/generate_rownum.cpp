// ROWNUM, the server's row counter: ROWNUM <= n (and its kin) in WHERE becomes a LIMIT, ROWNUM in
// the select list a row number. The server counts rows before it groups or sorts them; SQLite's LIMIT
// comes after, so ROWNUM beside GROUP BY, DISTINCT, an aggregate or ORDER BY in the same query is
// refused (the usual form orders in an inline view and counts outside).
#include <cmath>
#include <string>

#include "platform/sql/function_map.h"
#include "platform/sql/generator.h"
#include "platform/sql/outer_join.h"
#include "platform/sql/sql_error.h"

namespace korva::sql {

namespace {

bool isRownum(const Expr& e) {
  return e.kind == ExprKind::Name && e.name.size() == 1 && !e.name[0].quoted && e.name[0].text == "ROWNUM";
}

bool containsAggregate(const Expr& e) {
  if (e.kind == ExprKind::Call && !e.over && e.name.size() == 1) {
    const BuiltinFunction* f = findBuiltin(e.name[0].text);
    if (f && f->form == FunctionForm::Aggregate) return true;
  }
  for (const ExprPtr& a : e.args)
    if (containsAggregate(*a)) return true;
  return false;
}

// The operator seen from ROWNUM's side: 5 >= ROWNUM is ROWNUM <= 5.
std::string mirrored(const std::string& op) {
  if (op == "<") return ">";
  if (op == ">") return "<";
  if (op == "<=") return ">=";
  if (op == ">=") return "<=";
  return op;
}

}  // namespace

bool mentionsRownum(const Expr& e) {
  if (isRownum(e)) return true;
  for (const ExprPtr& a : e.args)
    if (mentionsRownum(*a)) return true;
  return false;
}

RowLimit Generator::rownumLimit(const Select& s, const std::vector<OrderItem>& order) {
  RowLimit limit;
  if (!s.where) return limit;
  std::vector<const Expr*> conditions;
  splitConjunction(*s.where, conditions);
  for (const Expr* c : conditions) {
    if (c->kind != ExprKind::Binary || c->args.size() != 2 || c->text == "AND" || c->text == "OR") continue;
    const bool left = isRownum(*c->args[0]), right = isRownum(*c->args[1]);
    if (left == right) continue;
    const Expr& bound = *c->args[left ? 1 : 0];
    const std::string op = left ? c->text : mirrored(c->text);
    if (!limit.conditions.empty())
      throw SqlError(3001, "unimplemented feature: more than one ROWNUM condition", c->position);
    if (op == "<>") throw SqlError(3001, "unimplemented feature: ROWNUM <> n", c->position);
    if (bound.kind == ExprKind::Number) {
      const double n = std::strtod(bound.text.c_str(), nullptr);
      long long rows = 0;
      if (op == "<=") rows = static_cast<long long>(std::floor(n));
      else if (op == "<") rows = static_cast<long long>(std::ceil(n)) - 1;
      else if (op == "=") rows = n == 1 ? 1 : 0;
      else if (op == ">") rows = n < 1 ? -1 : 0;   // -1: no limit at all
      else if (op == ">=") rows = n <= 1 ? -1 : 0;
      if (rows < -1) rows = 0;
      limit.count = std::to_string(rows);
    } else if (bound.kind == ExprKind::Bind && (op == "<=" || op == "<")) {
      const std::string value = expr(bound, Scope{}).sql;
      limit.count = op == "<=" ? "MAX(0, ORA_TRUNC_NUMBER(" + value + ", NULL))"
                               : "MAX(0, ORA_CEIL(" + value + ") - 1)";
    } else {
      throw SqlError(3001, "unimplemented feature: ROWNUM compared with this value", c->position);
    }
    limit.conditions.push_back(c);
  }
  if (limit.conditions.empty()) return limit;
  bool aggregate = s.having != nullptr;
  for (const SelectItem& item : s.items) aggregate = aggregate || containsAggregate(*item.expr);
  if (!order.empty() || !s.groupBy.empty() || s.distinct || aggregate)
    throw SqlError(3001,
                   "unimplemented feature: ROWNUM with ORDER BY, GROUP BY, DISTINCT or an aggregate in the same query "
                   "(order in an inline view and count outside it)",
                   limit.conditions.front()->position);
  return limit;
}

}  // namespace korva::sql
