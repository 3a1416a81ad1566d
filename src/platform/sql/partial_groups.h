#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/sql/ast.h"
#include "platform/sql/catalog.h"
#include "platform/sql/passes.h"

namespace korva::sql {

// A grouping over a UNION ALL view, grouped in each branch first and then added up; nullptr when the
// query is not of that shape.
std::unique_ptr<Select> withPartialGroupsInBranches(const Select& s, const std::vector<OrderItem>& order,
                                                    const Catalog& catalog, std::string_view source);

// The pass: every SELECT of the statement of that shape, grouped in its branches.
PassResult groupInBranches(Statement& statement, PassContext& context);

}  // namespace korva::sql
