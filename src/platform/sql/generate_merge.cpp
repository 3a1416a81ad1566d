// MERGE as a run of SQLite statements in one transaction step. SQLite's upsert decides per inserted
// row and needs a unique index on the keys, where the server pairs every target row with the source
// rows its condition matches, refuses a row paired twice (ORA-30926) and reads both tables as they
// stood before the statement. So the source rows are kept first and the pairs (target row, source
// row) worked out once; the update, the deletion and the insertion then read those pairs, not the
// target as it changes.
#include <algorithm>

#include "platform/sql/generator.h"
#include "platform/sql/sql_error.h"

namespace korva::sql {

namespace {

constexpr const char* kSourceRows = "ora$merge_source";
constexpr const char* kPairs = "ora$merge_pairs";
constexpr const char* kPair = "ora$pair";

// SQLite's own spelling of what the steps need: a row's identity, a scratch table of the connection.
std::string sqliteName(std::string_view name) {
  return quotedName(sqliteDialect(), name);
}
std::string rowIdentity(const std::string& alias) {
  return sqliteName(alias) + ".rowid";
}
std::string scratchTable(const char* name) {
  return std::string("temp.") + sqliteName(name);
}
std::string createScratchTable(const char* name, const std::string& rows) {
  return "CREATE TEMP TABLE " + sqliteName(name) + " AS " + rows;
}
std::string dropScratchTable(const char* name) {
  return "DROP TABLE IF EXISTS " + scratchTable(name);
}

// The pairs with the source row of each, as the update and the deletion read them.
std::string pairsWithSource(const std::string& sourceAlias) {
  return scratchTable(kPairs) + " AS " + sqliteName(kPair) + " JOIN " + scratchTable(kSourceRows) + " AS " +
         sqliteName(sourceAlias) + " ON " + rowIdentity(sourceAlias) + " = " + sqliteName(kPair) +
         ".source_row";
}

std::string updatedPair(const std::string& targetAlias) {
  return sqliteName(kPair) + ".updates AND " + sqliteName(kPair) +
         ".target_row = " + rowIdentity(targetAlias);
}

}  // namespace

Translation Generator::merge(const Merge& m) {
  // The steps are SQLite's own (row identities, the connection's scratch tables).
  if (&dialect_ != &sqliteDialect())
    throw SqlError(3001, "unimplemented feature: MERGE on this database", m.target.position);
  Translation tr;
  tr.kind = StatementKind::Merge;
  ScopeTable target = resolveTableName(m.target);
  const std::string targetTable = sourceName(target);
  target.sqlAlias = m.target.alias ? m.target.alias->text : target.name;
  ScopeTable source = resolveTable(m.source, nullptr);
  const std::string sourceRows =
      "SELECT * FROM " + (m.source.subquery ? source.sqlAlias : sourceName(source));
  source.sqlAlias = m.source.alias ? m.source.alias->text : m.source.subquery ? "ora$source" : source.name;
  Scope both;
  both.tables = {target, source};
  Scope sourceOnly;
  sourceOnly.tables = {source};

  const std::string& t = both.tables[0].sqlAlias;
  const std::string& s = both.tables[1].sqlAlias;
  std::string updates = "0";
  if (m.matched)
    updates =
        m.matched->where ? "CASE WHEN " + expr(*m.matched->where, both).sql + " THEN 1 ELSE 0 END" : "1";
  tr.steps.push_back({dropScratchTable(kPairs), false});
  tr.steps.push_back({dropScratchTable(kSourceRows), false});
  tr.steps.push_back({createScratchTable(kSourceRows, sourceRows), false});
  tr.steps.push_back(
      {createScratchTable(kPairs, "SELECT " + rowIdentity(t) + " AS target_row, " + rowIdentity(s) +
                                      " AS source_row, " + updates + " AS updates FROM " + targetTable +
                                      " AS " + ident(t) + " JOIN " + scratchTable(kSourceRows) + " AS " +
                                      ident(s) + " ON " + expr(*m.on, both).sql),
       false});
  if (m.matched) mergeMatched(*m.matched, both, targetTable, tr);
  if (m.notMatched) mergeNotMatched(m, *m.notMatched, sourceOnly, targetTable, tr);
  tr.steps.push_back({dropScratchTable(kPairs), false});
  tr.steps.push_back({dropScratchTable(kSourceRows), false});
  for (const Translation::Step& step : tr.steps) tr.sql += (tr.sql.empty() ? "" : ";\n") + step.sql;
  return tr;
}

// A target row paired with two source rows that would both update it: the server cannot tell which
// update is the row's, and refuses the statement. The deleted rows are rows updated first, so they
// are counted once, as updated rows.
void Generator::mergeMatched(const MergeMatched& matched, const Scope& both, const std::string& targetTable,
                             Translation& tr) {
  const std::string& t = both.tables[0].sqlAlias;
  const std::string& s = both.tables[1].sqlAlias;
  tr.steps.push_back({"SELECT ORA_RAISE(30926) FROM " + scratchTable(kPairs) +
                          " WHERE updates GROUP BY target_row HAVING COUNT(*) > 1",
                      false});
  std::string set;
  for (const Assignment& a : matched.assignments) {
    const ScopeTable& table = both.tables[0];
    const auto column = std::find_if(table.columns.begin(), table.columns.end(),
                                     [&](const ScopeColumn& c) { return c.name == a.column.text; });
    const Fragment value = expr(*a.value, both);
    static const ScopeColumn kUnknown;
    const ScopeColumn& written = column == table.columns.end() ? kUnknown : *column;
    set += (set.empty() ? "" : ", ") + ident(a.column.text) + " = " +
           writtenValue(value, written, table, tr.writtenBinds);
  }
  tr.steps.push_back({"UPDATE " + targetTable + " AS " + ident(t) + " SET " + set + " FROM " +
                          pairsWithSource(s) + " WHERE " + updatedPair(t),
                      true});
  if (!matched.deleteWhere) return;
  tr.steps.push_back({"DELETE FROM " + targetTable + " AS " + ident(t) + " WHERE EXISTS (SELECT 1 FROM " +
                          pairsWithSource(s) + " WHERE " + updatedPair(t) + " AND " +
                          expr(*matched.deleteWhere, both).sql + ")",
                      false});
}

// The source rows no target row matched; a row the update made to match afterwards is not one of
// them, nor a row the deletion removed.
void Generator::mergeNotMatched(const Merge& m, const MergeNotMatched& notMatched, const Scope& sourceOnly,
                                const std::string& targetTable, Translation& tr) {
  Insert columns;
  columns.table = m.target;
  columns.columns = notMatched.columns;
  std::string names;
  const ScopeTable target = resolveTableName(m.target);
  const std::vector<const ScopeColumn*> targets = insertTargets(columns, target, names);
  if (notMatched.values.size() != targets.size() && !target.anyColumn) {
    const bool fewer = notMatched.values.size() < targets.size();
    throw SqlError(fewer ? 947 : 913, fewer ? "not enough values" : "too many values", m.target.position);
  }
  const std::string& s = sourceOnly.tables[0].sqlAlias;
  std::string values;
  for (size_t i = 0; i < notMatched.values.size(); ++i) {
    const Fragment f = expr(*notMatched.values[i], sourceOnly);
    values += (i ? ", " : "") + writtenValue(f, *targets[i], target, tr.writtenBinds);
  }
  std::string where = rowIdentity(s) + " NOT IN (SELECT source_row FROM " + scratchTable(kPairs) + ")";
  if (notMatched.where) where += " AND " + expr(*notMatched.where, sourceOnly).sql;
  tr.steps.push_back({"INSERT INTO " + targetTable + (names.empty() ? "" : " (" + names + ")") + " SELECT " +
                          values + " FROM " + scratchTable(kSourceRows) + " AS " + ident(s) + " WHERE " +
                          where,
                      true});
}

}  // namespace korva::sql
