#pragma once

#include "platform/sql/ast.h"
#include "platform/sql/binder.h"
#include "platform/sql/passes.h"

namespace korva::sql {

// `EXISTS (SELECT 1 FROM t a WHERE a.c = o.x AND rest)` as `o.x IN (SELECT a.c FROM t a WHERE rest)`,
// for numbers on both sides; nullptr when the condition is not of that shape.
ExprPtr existsAsInList(const Expr& exists, const BoundStatement& bound);

// The pass: every EXISTS of that shape that is a condition of a WHERE (one of its ANDs).
PassResult existsAsInLists(Statement& statement, PassContext& context);

}  // namespace korva::sql
