#include "platform/sql/passes.h"

#include "platform/sql/distinct_projection.h"
#include "platform/sql/exists_as_in_list.h"
#include "platform/sql/outer_join.h"
#include "platform/sql/partial_groups.h"
#include "platform/sql/rownum_limit.h"
#include "platform/sql/unread_columns.h"

namespace korva::sql {

const std::vector<Pass>& passes() {
  // The outer joins go first: they move conditions (which keep their types) and see every SELECT
  // the binder saw, the FROM items of each known by the binder's scopes. ROWNUM only takes
  // conditions out of a WHERE, so the later passes see a limit instead. EXISTS then goes while
  // every node still has the type the binder gave it (a replaced part is a copy without one). The
  // others walk the views from the outermost in: a view that loses a column no longer reads what
  // that column read from the views inside it.
  static const std::vector<Pass> list{
      {"outer joins",
       "the tables of a comma join marked with (+) become LEFT JOINs holding their (+) conditions",
       PassKind::Semantics, &joinOuterTables},
      {"rownum limit",
       "ROWNUM <= n and its kin in a WHERE become the SELECT's limit, counted before it groups or sorts",
       PassKind::Semantics, &limitRownum},
      {"exists as in list",
       "a correlated EXISTS of a WHERE equating two numbers becomes an IN list read once",
       PassKind::SqliteSpeed, &existsAsInLists},
      {"unread columns",
       "an inline view's plain columns (no stored function, sub-query or aggregate) its reader never names are dropped",
       PassKind::SqliteSpeed, &dropUnreadColumns},
      {"distinct projection",
       "a view adding computed columns to a DISTINCT view below it becomes that DISTINCT view with them",
       PassKind::SqliteSpeed, &foldDistinctProjections},
      {"partial groups",
       "COUNT, MIN and MAX grouped over a UNION ALL view are grouped in each branch, then added up",
       PassKind::SqliteSpeed, &groupInBranches},
  };
  return list;
}

void runPasses(Statement& statement, PassContext& context) {
  for (const Pass& pass : passes()) context.results.push_back(pass.run(statement, context));
}

}  // namespace korva::sql
