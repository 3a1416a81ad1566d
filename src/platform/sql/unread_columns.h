#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/sql/ast.h"
#include "platform/sql/passes.h"

namespace korva::sql {

// The inline view `view` (named `alias`) without the plain computed columns that `outer` and its
// ORDER BY never read; nullptr when it keeps every column.
QueryPtr withoutUnreadColumns(const Query& view, const std::optional<Identifier>& alias, const Select& outer,
                              const std::vector<OrderItem>& outerOrder, std::string_view source);

// The pass: every inline view of the statement without its unread columns.
PassResult dropUnreadColumns(Statement& statement, PassContext& context);

}  // namespace korva::sql
