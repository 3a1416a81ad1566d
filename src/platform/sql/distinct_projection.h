#pragma once

#include <string_view>

#include "platform/sql/ast.h"
#include "platform/sql/catalog.h"
#include "platform/sql/passes.h"

namespace korva::sql {

// A view adding computed columns to a DISTINCT view below it, as that one DISTINCT view; nullptr
// when the view is not of that shape.
QueryPtr withDistinctProjectionFolded(const Query& view, const Catalog& catalog, std::string_view source);

// The pass: every inline view of the statement of that shape, folded.
PassResult foldDistinctProjections(Statement& statement, PassContext& context);

}  // namespace korva::sql
