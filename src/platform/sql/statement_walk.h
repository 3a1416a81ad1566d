#pragma once

#include <functional>
#include <vector>

#include "platform/sql/ast.h"

namespace korva::sql {

// An inline view of a FROM list (or of a table joined to one) with the SELECT that reads it and the
// ORDER BY that sorts that SELECT's rows.
struct InlineView {
  TableRef& ref;
  const Select& reader;
  const std::vector<OrderItem>& readerOrder;
};

// Calls `visit` for every inline view of the statement, outer views before the views inside them, so
// a view replaced by `visit` is walked as it now stands. SELECTs with CONNECT BY are not entered: their
// FROM item is the rows of a tree, read by START WITH and CONNECT BY too.
void forEachInlineView(Statement& statement, const std::function<void(InlineView)>& visit);

enum class SelectsVisited { WithoutConnectBy, All };

// Calls `visit` for every query of the statement that is one SELECT (those with CONNECT BY only when
// asked), outer queries before the queries inside them, so a SELECT replaced by `visit` is walked as it
// now stands.
void forEachSelect(Statement& statement, const std::function<void(Query&)>& visit,
                   SelectsVisited which = SelectsVisited::WithoutConnectBy);

}  // namespace korva::sql
