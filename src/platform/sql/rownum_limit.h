#pragma once

#include "platform/sql/ast.h"
#include "platform/sql/passes.h"

namespace korva::sql {

// The pass: ROWNUM <= n and its kin (ROWNUM < n, ROWNUM = 1, n >= ROWNUM, ROWNUM > 0 ...) among the
// conditions of a WHERE become the SELECT's RownumLimit. It raises ORA-03001 where the engine
// cannot count as the server does: two ROWNUM conditions, ROWNUM <> n, ROWNUM against anything but
// a number or (for <= and <) a bind, ROWNUM inside another condition, and a limit taken before the
// rest of the query over a join.
PassResult limitRownum(Statement& statement, PassContext& context);

}  // namespace korva::sql
