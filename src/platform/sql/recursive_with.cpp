// A WITH entry whose query reads itself: its first rows, then the rows each pass adds from the rows
// of the pass before, as SQLite's recursive common table computes them.
#include <string>
#include <vector>

#include "platform/sql/generator.h"
#include "platform/sql/sql_error.h"

namespace korva::sql {

namespace {

bool readsTable(const TableRef& ref, const std::string& name) {
  if (ref.subquery) return readsCommonTable(*ref.subquery, name);
  if (ref.name.size() == 1 && ref.name[0].text == name) return true;
  for (const Join& j : ref.joins)
    if (readsTable(j.table, name)) return true;
  return false;
}

}  // namespace

// The FROM lists only: the server takes the recursive reference nowhere else.
bool readsCommonTable(const Query& q, const std::string& name) {
  if (!q.select) return readsCommonTable(*q.left, name) || readsCommonTable(*q.right, name);
  for (const CommonTable& t : q.with)
    if (t.name.text == name) return false;  // hidden by an inner entry of the same name
  for (const TableRef& ref : q.select->from)
    if (readsTable(ref, name)) return true;
  return false;
}

std::string Generator::recursiveCommonTable(const CommonTable& table, CommonTableScope& common) {
  const Query& q = *table.query;
  if (table.columns.empty())
    throw SqlError(32039, "recursive WITH clause must have column alias list", q.position);
  if (q.op != SetOperator::UnionAll || readsCommonTable(*q.left, table.name.text))
    throw SqlError(32040, "recursive WITH clause must use a UNION ALL operation", q.position);
  // The anchor's columns, under the entry's names, are what the recursive part reads.
  std::vector<OutputColumn> columns;
  auto branch = [&](const Query& part, std::vector<OutputColumn>& out) {
    const std::string sql = query(part, nullptr, out);
    const bool plain = part.orderBy.empty() && !part.fetch && !part.offset && !sql.starts_with("WITH ");
    return plain ? sql : "SELECT * FROM (" + sql + ")";
  };
  const std::string anchor = branch(*q.left, columns);
  if (table.columns.size() != columns.size())
    throw SqlError(32038,
                   "number of WITH clause column names does not match number of elements in select list",
                   q.position);
  for (size_t c = 0; c < columns.size(); ++c) columns[c].name = table.columns[c].text;
  common.columns = columns;
  common.defining = false;
  std::vector<OutputColumn> stepColumns;
  const std::string step = query(*q.right, nullptr, stepColumns);
  if (stepColumns.size() != columns.size())
    throw SqlError(1789, "query block has incorrect number of result columns", q.right->position);
  std::string names;
  for (const OutputColumn& c : columns) names += (names.empty() ? "" : ", ") + ident(c.name);
  return ident(table.name.text) + "(" + names + ") AS (" + anchor + " UNION ALL " + step + ")";
}

}  // namespace korva::sql
