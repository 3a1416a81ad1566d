#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/sql/ast.h"
#include "platform/sql/catalog.h"

namespace korva::sql {

// A built-in row function or a deterministic stored function, called without OVER or WITHIN GROUP:
// the same arguments give the same value while a statement runs.
bool isRowFunction(const Expr& call, const Catalog& catalog);

// Whether the expression gives the same value each time it is evaluated on the same row: literals,
// binds, row functions of those and of the names and analytic calls `leaf` accepts; no sub-query or
// aggregate (those see other rows).
bool sameValueOnTheSameRow(const Expr& e, const Catalog& catalog,
                           const std::function<bool(const Expr&)>& leaf);

// Literals, binds and deterministic functions of them: SQLite evaluates such a value once per
// statement, however often the statement's text mentions it.
bool runsOncePerStatement(const Expr& e, const Catalog& catalog);

// The name the server gives a select-list column: its alias, a column's own name, or the
// expression's text in `source` without blanks.
std::string selectItemName(const SelectItem& item, std::string_view source);

}  // namespace korva::sql
