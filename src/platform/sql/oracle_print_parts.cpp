/*
 * Joins names, expressions and ORDER BY items into text, calling toOracle for the expressions,
 * which in turn use these helpers for nested lists. An empty list gives an empty string, so
 * callers decide whether a clause keyword is printed at all.
 */
#include "platform/sql/oracle_print_parts.h"

#include "platform/sql/oracle_printer.h"

namespace korva::sql {

namespace oracle_print {

std::string identifier(const Identifier& id) {
  return id.quoted ? '"' + id.text + '"' : id.text;
}

std::string qualifiedName(const std::vector<Identifier>& name) {
  std::string out;
  for (const Identifier& part : name) out += (out.empty() ? "" : ".") + identifier(part);
  return out;
}

std::string identifierList(const std::vector<Identifier>& ids) {
  std::string out;
  for (const Identifier& id : ids) out += (out.empty() ? "" : ", ") + identifier(id);
  return out;
}

std::string expressionList(const std::vector<ExprPtr>& exprs) {
  std::string out;
  for (const ExprPtr& e : exprs) out += (out.empty() ? "" : ", ") + toOracle(*e);
  return out;
}

std::string orderItems(const std::vector<OrderItem>& items) {
  std::string out;
  for (const OrderItem& item : items) {
    out += (out.empty() ? "" : ", ") + toOracle(*item.expr);
    if (item.descending) out += " DESC";
    // A NULLS placement is printed only for First or Last; otherwise the server's default for the
    // sort direction applies.
    if (item.nulls == NullsOrder::First) out += " NULLS FIRST";
    if (item.nulls == NullsOrder::Last) out += " NULLS LAST";
  }
  return out;
}

}  // namespace oracle_print

}  // namespace korva::sql
