#pragma once

#include <functional>
#include <vector>

#include "platform/sql/ast.h"
#include "platform/sql/passes.h"

namespace korva::sql {

// The FROM list of a SELECT with old-style outer joins: the tables that are joined normally (in
// their written order), then each table marked with (+) as a LEFT JOIN whose ON clause holds all
// of that table's (+) conditions. Conditions without (+) stay in WHERE, as on the server (a plain
// condition on the optional table then makes the join an inner one).
struct JoinPlan {
  struct OuterJoin {
    size_t table = 0;
    std::vector<const Expr*> conditions;
  };
  std::vector<size_t> innerTables;
  std::vector<OuterJoin> outerJoins;  // each one after every table its conditions refer to
  std::vector<const Expr*> where;     // the remaining conjuncts, in written order
};

// `tableOf` tells which FROM item (index) a column reference belongs to, or -1 for an outer
// query's column or no column at all.
using TableOfColumn = std::function<int(const Expr& name)>;

JoinPlan planOuterJoins(const Select& select, const TableOfColumn& tableOf);

// The operands of a chain of ANDs (the condition itself when it is no AND).
void splitConjunction(const Expr& condition, std::vector<const Expr*>& out);
// Whether a column of the expression carries (+), outside sub-queries.
bool mentionsOuterJoinMark(const Expr& e);

// The pass: every SELECT whose WHERE marks columns with (+) gets the FROM item of its JoinPlan, the
// first table with the other normally joined ones CROSS JOINed and each optional one LEFT JOINed, so
// the printer writes joins only. It raises the server's refusals of (+): ORA-01416, 01468, 01705,
// 01719, and ORA-25156 beside ANSI joins.
PassResult joinOuterTables(Statement& statement, PassContext& context);

}  // namespace korva::sql
