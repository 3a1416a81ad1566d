// ROWNUM, the server's row counter: ROWNUM <= n (and its kin) in WHERE becomes a LIMIT, ROWNUM in
// the select list a row number. The server counts rows as they pass the WHERE, before it groups,
// aggregates, computes analytic functions, removes duplicates or sorts; SQLite's LIMIT comes after
// all of that, so beside any of them the limit is taken inside an inline view over the one FROM item
// (select() does that), and over a join it is refused.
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

bool containsAnalytic(const Expr& e) {
  if (e.kind == ExprKind::Call && e.over) return true;
  for (const ExprPtr& a : e.args)
    if (containsAnalytic(*a)) return true;
  return false;
}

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
      if (op == "<=")
        rows = static_cast<long long>(std::floor(n));
      else if (op == "<")
        rows = static_cast<long long>(std::ceil(n)) - 1;
      else if (op == "=")
        rows = n == 1 ? 1 : 0;
      else if (op == ">")
        rows = n < 1 ? -1 : 0;  // -1: no limit at all
      else if (op == ">=")
        rows = n <= 1 ? -1 : 0;
      if (rows < -1) rows = 0;
      limit.count = std::to_string(rows);
    } else if (bound.kind == ExprKind::Bind && (op == "<=" || op == "<")) {
      const std::string value = expr(bound, Scope{}).sql;
      const std::string atLeastZero = std::string(dialect_.greatestOf) + "(0, ";
      limit.count = op == "<=" ? atLeastZero + fn("ORA_TRUNC_NUMBER") + "(" + value + ", NULL))"
                               : atLeastZero + fn("ORA_CEIL") + "(" + value + ") - 1)";
    } else {
      throw SqlError(3001, "unimplemented feature: ROWNUM compared with this value", c->position);
    }
    limit.conditions.push_back(c);
  }
  if (limit.conditions.empty()) return limit;
  bool computedAfter = s.having != nullptr;
  for (const SelectItem& item : s.items)
    computedAfter = computedAfter || containsAggregate(*item.expr) || containsAnalytic(*item.expr);
  for (const OrderItem& item : order) computedAfter = computedAfter || containsAnalytic(*item.expr);
  limit.beforeTheRest = computedAfter || !order.empty() || !s.groupBy.empty() || s.distinct;
  if (limit.beforeTheRest && (s.from.size() != 1 || !s.from[0].joins.empty()))
    throw SqlError(
        3001,
        "unimplemented feature: ROWNUM with ORDER BY, GROUP BY, DISTINCT, an aggregate or an analytic "
        "function over a join (limit the joined rows in an inline view)",
        limit.conditions.front()->position);
  return limit;
}

}  // namespace korva::sql
