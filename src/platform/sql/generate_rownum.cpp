// ROWNUM as the generator prints it: a SELECT's RownumLimit (see rownum_limit.cpp) as the row count
// of a LIMIT, ROWNUM in the select list as a row number. SQLite's LIMIT comes after grouping,
// aggregates, analytic functions, DISTINCT and ORDER BY, so a limit before the rest of the query is
// taken inside an inline view over the one FROM item (select() does that).
#include <string>

#include "platform/sql/generator.h"

namespace korva::sql {

bool isRownum(const Expr& e) {
  return e.kind == ExprKind::Name && e.name.size() == 1 && !e.name[0].quoted && e.name[0].text == "ROWNUM";
}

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

std::string Generator::rownumCount(const RownumLimit& limit) {
  if (!limit.bind) return std::to_string(limit.rows);
  const std::string value = expr(*limit.bind, Scope{}).sql;
  const std::string atLeastZero = std::string(dialect_.greatestOf) + "(0, ";
  return limit.belowBind ? atLeastZero + fn("ORA_CEIL") + "(" + value + ") - 1)"
                         : atLeastZero + fn("ORA_TRUNC_NUMBER") + "(" + value + ", NULL))";
}

}  // namespace korva::sql
