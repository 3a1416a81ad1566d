#pragma once
// Pieces of Oracle text that expressions, queries and statements all print: names, lists and
// ORDER BY items. Internal to the Oracle printer.

#include <string>
#include <vector>

#include "platform/sql/ast.h"

namespace korva::sql::oracle_print {

// A quoted name keeps its exact text between double quotes ("Descrição"); an unquoted one is
// already upper case.
std::string identifier(const Identifier& id);
// Parts joined with dots: KORVA_PEC.LOTE_ABATE, "T"."Descrição".
std::string qualifiedName(const std::vector<Identifier>& name);
std::string identifierList(const std::vector<Identifier>& ids);
std::string expressionList(const std::vector<ExprPtr>& exprs);
// The expression where the parser reads a sum (OFFSET, FETCH): a condition in parentheses.
std::string sumOperand(const Expr& e);
// expr [DESC] [NULLS FIRST | NULLS LAST], joined with ", ".
std::string orderItems(const std::vector<OrderItem>& items);

}  // namespace korva::sql::oracle_print
