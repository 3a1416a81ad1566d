/*
 * Reads the server's system catalog once, when the object is built, into three maps keyed by
 * upper-case dotted names; lookups afterwards never go back to the server. Columns are read before
 * unique keys because keys are attached to tables already in the map. Objects created after
 * construction stay unknown until a new catalog is built, and that includes temporary tables. The
 * find methods hand out copies, or nullopt for a name not in the maps.
 */
#include "platform/postgres/server_catalog.h"

#include <algorithm>

#include "platform/postgres/server_connection.h"
#include "platform/sql/identifier_case.h"

namespace korva::postgres {

using sql::upperIdentifier;

namespace {

// The plant's schemas: all but the server's own, the default schema and korva_ora (Oracle's
// functions, which the printed SQL names itself); and the connection's temporary tables.
constexpr const char* kPlantObjects =
    "((n.nspname NOT IN ('pg_catalog', 'information_schema', 'public', 'korva_ora') AND "
    "n.nspname NOT LIKE 'pg\\_%') OR n.oid = pg_my_temp_schema())";

// The connection's temporary tables are the plant's session tables, which belong to KORVA.
std::string schemaOf(const std::string& serverSchema, bool temporary) {
  // The server gives each session's temporary schema a numbered name, so the fixed KORVA keeps
  // these keys the same from one connection to the next.
  return temporary ? "KORVA" : upperIdentifier(serverSchema);
}

sql::ValueType familyOf(const std::string& typeName) {
  static const std::vector<std::pair<std::string_view, sql::ValueType>> families{
      {"numeric", sql::ValueType::Number},   {"int2", sql::ValueType::Number},
      {"int4", sql::ValueType::Number},      {"int8", sql::ValueType::Number},
      {"float4", sql::ValueType::Number},    {"float8", sql::ValueType::Number},
      {"varchar", sql::ValueType::Text},     {"bpchar", sql::ValueType::Text},
      {"text", sql::ValueType::Text},        {"timestamp", sql::ValueType::Date},
      {"timestamptz", sql::ValueType::Date}, {"date", sql::ValueType::Date},
      {"bytea", sql::ValueType::Blob},
  };
  for (const auto& [name, family] : families)
    if (name == typeName) return family;
  // Types outside the list, such as bool or json, come out as Unknown.
  return sql::ValueType::Unknown;
}

// numeric(p,s) keeps (p << 16 | s) + 4 in its modifier, varchar(n) and char(n) keep n + 4.
sql::ColumnLimits limitsOf(const std::string& typeName, int modifier) {
  // numeric(10,2) arrives as (10 << 16 | 2) + 4 = 655366; taking off 4 leaves 10 in the upper half
  // and 2 in the lower. A plain numeric has modifier -1 and gets the default limits.
  if (typeName == "numeric")
    return modifier < 0 ? sql::ColumnLimits{}
                        : sql::ColumnLimits{((modifier - 4) >> 16) & 0xffff, (modifier - 4) & 0xffff, 0};
  // varchar(30) arrives as 34 and gives a length of 30. Without a declared length the modifier is
  // -1 and the default limits apply.
  if ((typeName == "varchar" || typeName == "bpchar") && modifier >= 4) return {0, -1, modifier - 4};
  return {};
}

// timestamp(0) is the plant's DATE; a timestamp with fractions of a second is a TIMESTAMP column.
bool isTimestamp(const std::string& typeName, int modifier) {
  // A timestamp declared without a precision has modifier -1 and keeps microseconds, so it counts
  // as a TIMESTAMP too.
  return (typeName == "timestamp" || typeName == "timestamptz") && modifier != 0;
}

// A NULL field reads as an empty string. The result refers into the row itself, so it must not
// outlive the rows it came from.
const std::string& text(const std::optional<std::string>& value) {
  static const std::string empty;
  return value ? *value : empty;
}

// "korva_pec", "pkg_lote_abate__nome_pecuarista_lote" -> KORVA_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE
std::string oracleRoutineName(const std::string& schema, const std::string& name) {
  std::string member = upperIdentifier(name);
  // Only the first "__" separates package from member; later ones stay in the member's name. A
  // routine without "__" belongs to no package and becomes SCHEMA.NAME.
  if (const size_t split = member.find("__"); split != std::string::npos) member.replace(split, 2, ".");
  return upperIdentifier(schema) + "." + member;
}

}  // namespace

ServerCatalog::ServerCatalog(ServerConnection& connection) {
  readColumns(connection);
  readUniqueKeys(connection);
  readRoutines(connection);
}

void ServerCatalog::readColumns(ServerConnection& connection) {
  // attnum > 0 leaves out system columns, and dropped columns stay in pg_attribute and must be
  // skipped. The order by attnum gives the columns in the order they were declared.
  const ServerRows rows = connection.execute(
      std::string("SELECT n.nspname, c.relname, a.attname, t.typname, a.atttypmod, a.attnotnull, "
                  "n.oid = pg_my_temp_schema() "
                  "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                  "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
                  "JOIN pg_type t ON t.oid = a.atttypid "
                  "WHERE c.relkind IN ('r', 'p', 'v', 'm', 'f') AND ") +
      kPlantObjects + " ORDER BY n.nspname, c.relname, a.attnum");
  for (const auto& row : rows.rows) {
    const bool temporary = text(row[6]) == "t";
    const std::string schema = schemaOf(text(row[0]), temporary);
    const std::string name = upperIdentifier(text(row[1]));
    sql::TableInfo& table = tables_[schema + "." + name];
    // An entry without columns was created by the line above, so this is the table's first row and
    // its names are still to be set.
    if (table.columns.empty()) {
      table.schema = schema;
      // findTable recognises session tables by the PG_TEMP__ prefix, so the two must change
      // together.
      table.sqliteName = (temporary ? std::string("PG_TEMP") : schema) + "__" + name;
    }
    const std::string& type = text(row[3]);
    const int modifier = std::stoi(text(row[4]));
    // These lists run in parallel: index i describes the same column in each, so every row must
    // add exactly one element to all of them.
    table.columns.push_back(upperIdentifier(text(row[2])));
    table.columnTypes.push_back(familyOf(type));
    table.blankPadded.push_back(type == "bpchar");
    table.columnLimits.push_back(limitsOf(type, modifier));
    table.notNull.push_back(text(row[5]) == "t");
    table.timestampColumns.push_back(isTimestamp(type, modifier));
  }
}

// Every unique index over plain columns that holds every row: no two rows share its key.
void ServerCatalog::readUniqueKeys(ServerConnection& connection) {
  // A partial index (indpred) says nothing about rows outside its condition, and an expression
  // index has no plain column to name. Positions past indnkeyatts are INCLUDE columns, which are
  // stored in the index but take no part in uniqueness.
  const ServerRows rows = connection.execute(
      std::string("SELECT n.nspname, c.relname, i.indexrelid, a.attname, n.oid = pg_my_temp_schema() "
                  "FROM pg_index i JOIN pg_class c ON c.oid = i.indrelid "
                  "JOIN pg_namespace n ON n.oid = c.relnamespace "
                  "CROSS JOIN LATERAL unnest(i.indkey::int2[]) WITH ORDINALITY AS k(attnum, position) "
                  "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum = k.attnum "
                  "WHERE i.indisunique AND i.indpred IS NULL AND i.indexprs IS NULL "
                  "AND k.position <= i.indnkeyatts AND ") +
      kPlantObjects + " ORDER BY n.nspname, c.relname, i.indexrelid, k.position");
  std::string lastIndex;
  for (const auto& row : rows.rows) {
    const std::string key = schemaOf(text(row[0]), text(row[4]) == "t") + "." + upperIdentifier(text(row[1]));
    auto table = tables_.find(key);
    if (table == tables_.end()) continue;
    auto& keys = table->second.uniqueKeys;
    // Rows of one index arrive together in key order, so a changed index id opens a new key. An
    // index on (a, b) gives two rows with the same id and ends as the single key {A, B}.
    if (text(row[2]) != lastIndex || keys.empty()) keys.emplace_back();
    lastIndex = text(row[2]);
    keys.back().push_back(upperIdentifier(text(row[3])));
  }
}

void ServerCatalog::readRoutines(ServerConnection& connection) {
  const ServerRows rows = connection.execute(
      std::string("SELECT n.nspname, p.proname, p.prokind, p.pronargs, p.pronargdefaults, t.typname, "
                  "p.provolatile FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                  "JOIN pg_type t ON t.oid = p.prorettype WHERE p.prokind IN ('f', 'p') AND ") +
      kPlantObjects);
  for (const auto& row : rows.rows) {
    const std::string schema = text(row[0]), name = text(row[1]);
    const std::string oracleName = oracleRoutineName(schema, name);
    const int maxArgs = std::stoi(text(row[3]));
    // Defaults belong to the last parameters, so they can be left off a call: 3 arguments with 1
    // default accept 2 or 3.
    const int minArgs = maxArgs - std::stoi(text(row[4]));
    if (text(row[2]) == "p") {
      auto [at, added] =
          procedures_.try_emplace(oracleName, ProcedureInfo{schema + "." + name, minArgs, maxArgs});
      // An overload finds the entry already there and widens its range: 2 to 3 joined with 5 gives
      // 2 to 5.
      at->second.minArgs = std::min(at->second.minArgs, minArgs);
      at->second.maxArgs = std::max(at->second.maxArgs, maxArgs);
      continue;
    }
    sql::FunctionInfo info;
    info.sqliteName = schema + "." + name;
    info.resultType = familyOf(text(row[5]));
    info.minArgs = minArgs;
    info.maxArgs = maxArgs;
    // "i" is IMMUTABLE; STABLE and VOLATILE functions both count as not deterministic.
    info.deterministic = text(row[6]) == "i";
    auto [at, added] = functions_.try_emplace(oracleName, info);
    if (added) continue;
    // Overloads of one member: any of their argument counts.
    at->second.minArgs = std::min(at->second.minArgs, minArgs);
    at->second.maxArgs = std::max(at->second.maxArgs, maxArgs);
  }
}

// A qualified name is looked up as it stands. An unqualified one is tried as DUAL, then as a
// session table, then split at its first "__", so KORVA__LOTE finds KORVA.LOTE.
std::optional<sql::TableInfo> ServerCatalog::findTable(std::string_view schema, std::string_view name) const {
  std::string key;
  if (!schema.empty()) {
    key = upperIdentifier(schema) + "." + upperIdentifier(name);
  } else {
    const std::string plain = upperIdentifier(name);
    if (plain == "DUAL") return sql::dualTable();
    // An unqualified name: a session table of that name, then a table written SCHEMA__NAME.
    key = "KORVA." + plain;
    // rfind from position 0 is a prefix test. A permanent table in KORVA does not answer to its
    // bare name: without "__" in it the search ends with nullopt.
    if (!tables_.count(key) || tables_.at(key).sqliteName.rfind("PG_TEMP__", 0) != 0) {
      const size_t split = plain.find("__");
      if (split == std::string::npos) return std::nullopt;
      key = plain.substr(0, split) + "." + plain.substr(split + 2);
    }
  }
  const auto found = tables_.find(key);
  if (found == tables_.end()) return std::nullopt;
  return found->second;
}

std::optional<sql::FunctionInfo> ServerCatalog::findFunction(std::string_view qualifiedName) const {
  const auto found = functions_.find(upperIdentifier(qualifiedName));
  if (found == functions_.end()) return std::nullopt;
  return found->second;
}

std::optional<ProcedureInfo> ServerCatalog::findProcedure(std::string_view qualifiedName) const {
  const auto found = procedures_.find(upperIdentifier(qualifiedName));
  if (found == procedures_.end()) return std::nullopt;
  return found->second;
}

}  // namespace korva::postgres
