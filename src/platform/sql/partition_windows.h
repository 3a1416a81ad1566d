#pragma once

#include <functional>
#include <vector>

#include "platform/sql/ast.h"

namespace korva::sql {

// Analytic aggregates over whole partitions (COUNT, SUM, AVG, MIN, MAX OVER (PARTITION BY ...)
// without a frame, ordered by nothing but partition keys) in a SELECT over one row source. SQLite
// computes each window by sorting the full rows of the query; the generator instead computes each
// partition's values once, grouped over the same rows, and joins them back by the partition keys
// (NULL keys matched with IS, as the partition puts NULLs together).
struct PartitionWindowPlan {
  struct Group {
    std::vector<const Expr*> keys;   // the PARTITION BY of every call of the group (none: OVER ())
    std::vector<const Expr*> calls;  // the analytic calls computed by it
  };
  std::vector<Group> groups;  // in the order the calls are written
  bool complete = false;      // every analytic call of the SELECT is in a group
};

// `ownColumn` tells whether a column reference names a column of the SELECT's one FROM item.
using IsOwnColumn = std::function<bool(const Expr& name)>;

// Empty when the SELECT has no such call or is no plain SELECT over one FROM item (joins, WHERE,
// GROUP BY, HAVING, aggregates without OVER and ROWNUM keep SQLite's own window functions). A call
// whose arguments or keys read anything but that item's columns, literals, binds and built-in
// functions (sub-queries, stored functions, SYSDATE) is left to SQLite as well.
PartitionWindowPlan planPartitionWindows(const Select& select, const IsOwnColumn& ownColumn);

}  // namespace korva::sql
