// ROWNUM, the server's row counter: it counts rows as they pass the WHERE, before the query groups,
// aggregates, computes analytic functions, removes duplicates or sorts, so ROWNUM <= n keeps the
// first n rows read. The condition leaves the WHERE for the SELECT's RownumLimit, which says how many
// rows and whether the rest of the query comes after the limit.
#include "platform/sql/rownum_limit.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sql/function_map.h"
#include "platform/sql/generator.h"
#include "platform/sql/outer_join.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/statement_walk.h"

namespace korva::sql {

namespace {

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

// The rows ROWNUM `op` n lets through: ROWNUM = 2 or ROWNUM > 1 none (the first row is never
// counted), -1 for no limit at all (ROWNUM > 0).
long long rowsAllowed(const std::string& op, double n) {
  long long rows = 0;
  if (op == "<=")
    rows = static_cast<long long>(std::floor(n));
  else if (op == "<")
    rows = static_cast<long long>(std::ceil(n)) - 1;
  else if (op == "=")
    rows = n == 1 ? 1 : 0;
  else if (op == ">")
    rows = n < 1 ? -1 : 0;
  else if (op == ">=")
    rows = n <= 1 ? -1 : 0;
  return rows < -1 ? 0 : rows;
}

// The ROWNUM comparison `c` as a limit; nullptr when `c` compares no bare ROWNUM. `unlimited` tells a
// condition every row meets.
std::unique_ptr<RownumLimit> limitOf(Expr& c, bool& unlimited) {
  unlimited = false;
  if (c.kind != ExprKind::Binary || c.args.size() != 2 || c.text == "AND" || c.text == "OR") return nullptr;
  const bool left = isRownum(*c.args[0]), right = isRownum(*c.args[1]);
  if (left == right) return nullptr;
  ExprPtr& bound = c.args[left ? 1 : 0];
  const std::string op = left ? c.text : mirrored(c.text);
  if (op == "<>") throw SqlError(3001, "unimplemented feature: ROWNUM <> n", c.position);
  auto limit = std::make_unique<RownumLimit>();
  limit->position = c.position;
  if (bound->kind == ExprKind::Number) {
    limit->rows = rowsAllowed(op, std::strtod(bound->text.c_str(), nullptr));
    unlimited = limit->rows < 0;
  } else if (bound->kind == ExprKind::Bind && (op == "<=" || op == "<")) {
    limit->belowBind = op == "<";
    limit->bind = std::move(bound);
  } else {
    throw SqlError(3001, "unimplemented feature: ROWNUM compared with this value", c.position);
  }
  return limit;
}

// Whether the server does anything to the rows after ROWNUM counted them.
bool computedAfter(const Select& s, const std::vector<OrderItem>& order) {
  bool after = s.having != nullptr || !order.empty() || !s.groupBy.empty() || s.distinct;
  for (const SelectItem& item : s.items)
    after = after || containsAggregate(*item.expr) || containsAnalytic(*item.expr);
  for (const OrderItem& item : order) after = after || containsAnalytic(*item.expr);
  return after;
}

ExprPtr conjunctionOf(std::vector<ExprPtr> parts, int position) {
  if (parts.empty()) return nullptr;
  if (parts.size() == 1) return std::move(parts.front());
  auto e = std::make_unique<Expr>();
  e->kind = ExprKind::Binary;
  e->text = "AND";
  e->position = position;
  e->args = std::move(parts);
  return e;
}

// The limit taken out of the select's WHERE; its description, or empty when there is none.
std::string limitSelect(Select& s, const std::vector<OrderItem>& order, PassContext& context) {
  if (!s.where || !mentionsRownum(*s.where)) return {};
  std::vector<ExprPtr> kept;
  std::vector<Expr*> conditions;
  const int position = s.where->position;
  if (s.where->kind == ExprKind::Binary && s.where->text == "AND") {
    for (ExprPtr& c : s.where->args) kept.push_back(std::move(c));
    context.retiredExprs.push_back(std::move(s.where));
  } else {
    kept.push_back(std::move(s.where));
  }
  std::unique_ptr<RownumLimit> limit;
  bool unlimitedSeen = false;
  for (auto c = kept.begin(); c != kept.end();) {
    bool unlimited = false;
    std::unique_ptr<RownumLimit> found = limitOf(**c, unlimited);
    if (!found) {
      if (mentionsRownum(**c))
        throw SqlError(3001, "unimplemented feature: ROWNUM in this condition (use ROWNUM <= n)",
                       (*c)->position);
      ++c;
      continue;
    }
    if (limit || unlimitedSeen)
      throw SqlError(3001, "unimplemented feature: more than one ROWNUM condition", (*c)->position);
    if (unlimited)
      unlimitedSeen = true;
    else
      limit = std::move(found);
    context.retiredExprs.push_back(std::move(*c));
    c = kept.erase(c);
  }
  s.where = conjunctionOf(std::move(kept), position);
  if (!limit) return "every row";
  limit->beforeTheRest = computedAfter(s, order);
  if (limit->beforeTheRest && (s.from.size() != 1 || !s.from[0].joins.empty()))
    throw SqlError(
        3001,
        "unimplemented feature: ROWNUM with ORDER BY, GROUP BY, DISTINCT, an aggregate or an analytic "
        "function over a join (limit the joined rows in an inline view)",
        limit->position);
  std::string text = limit->bind ? "rows by a bind" : std::to_string(limit->rows) + " rows";
  if (limit->beforeTheRest) text += ", before the rest of the query";
  s.rownum = std::move(limit);
  return text;
}

}  // namespace

PassResult limitRownum(Statement& statement, PassContext& context) {
  PassResult result{"rownum limit", {}};
  forEachSelect(
      statement,
      [&](Query& q) {
        const std::string change = limitSelect(*q.select, q.orderBy, context);
        if (!change.empty()) result.changes.push_back("ROWNUM: " + change);
      },
      SelectsVisited::All);
  return result;
}

}  // namespace korva::sql
