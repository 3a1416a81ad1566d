#include "platform/sql/identifier_case.h"
#include "platform/sqlite/database_file_errors.h"
#include "platform/sqlite/extension_registry.h"
#include "platform/sqlite/oracle_error.h"
#include "platform/sqlite/session_internals.h"

namespace korva::sqlite {

using sql::upperIdentifier;

namespace {

// CHAR, VARCHAR2 and CLOB all become Text here; lookUp records separately which columns are CHAR.
sql::ValueType valueTypeOf(const std::string& declared) {
  switch (parseDeclaredType(declared).type) {
    case OracleType::Number:
      return sql::ValueType::Number;
    case OracleType::Varchar2:
    case OracleType::Char:
    case OracleType::Clob:
      return sql::ValueType::Text;
    case OracleType::Date:
      return sql::ValueType::Date;
    case OracleType::Blob:
      return sql::ValueType::Blob;
    default:
      return sql::ValueType::Unknown;
  }
}

// TIMESTAMP, TIMESTAMP(6): a DATE to the engine, with its fraction of a second.
bool isTimestampType(const std::string& declared) {
  std::string base;
  // Without a parenthesis find gives npos and substr takes the whole text. "Timestamp (6)" is cut
  // to "Timestamp ", then loses its space and becomes "TIMESTAMP". The cast matters because
  // toupper is undefined for negative char values.
  for (char c : declared.substr(0, declared.find('(')))
    if (c != ' ') base += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return base == "TIMESTAMP";
}

// FLOAT(p) counts binary digits and never rounds to a decimal scale: it holds a number as it is.
sql::ColumnLimits limitsOf(const std::string& declared) {
  const ColumnInfo info = parseDeclaredType(declared);
  std::string base;
  for (char c : declared.substr(0, declared.find('(')))
    if (c != ' ') base += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The empty braces give default limits, so the p of FLOAT(p) is not passed on as a decimal
  // precision.
  if (info.type == OracleType::Number && base == "FLOAT") return {};
  return {info.precision, info.scale, info.size};
}

// The engine's dictionary and SQLite's own tables are no plant objects.
bool isEngineTable(const std::string& name) {
  // rfind with position 0 tests for a prefix without searching further. The comparison matches
  // upper case only, so names must arrive that way.
  return name.rfind("KORVA_ENGINE_", 0) == 0 || name.rfind("SQLITE_", 0) == 0;
}

// A name written as its SQLite form (KORVA_PEC__LOTE_ABATE) still belongs to its schema, so the
// schema's protection applies to it too.
std::string schemaOfSqliteName(const std::string& name) {
  // The first double underscore splits the name: in KORVA_PEC__LOTE_ABATE it is at position 9,
  // giving KORVA_PEC. A name without one has no schema.
  const size_t split = name.find("__");
  return split == std::string::npos ? std::string() : name.substr(0, split);
}

// The columns of each unique index of the table that holds every row (no partial index, no
// expression), where the index and the column both compare text byte by byte: two rows never share
// those values as = compares them.
std::vector<std::vector<std::string>> uniqueKeysOf(sqlite3* db, const std::string& table) {
  // Index names are collected first and that statement finalized, then each index is examined. If
  // the list cannot be prepared the table simply shows no keys.
  std::vector<std::vector<std::string>> keys;
  sqlite3_stmt* list = nullptr;
  if (sqlite3_prepare_v2(db, ("PRAGMA index_list(\"" + table + "\")").c_str(), -1, &list, nullptr) !=
      SQLITE_OK)
    return keys;
  std::vector<std::string> indexes;
  while (sqlite3_step(list) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(list, 1));
    // Column 2 is the unique flag and column 4 the partial flag. A partial index says nothing
    // about rows outside its WHERE, so two of those could share the values.
    if (name && sqlite3_column_int(list, 2) == 1 && sqlite3_column_int(list, 4) == 0)
      indexes.emplace_back(name);
  }
  sqlite3_finalize(list);
  for (const std::string& index : indexes) {
    sqlite3_stmt* info = nullptr;
    if (sqlite3_prepare_v2(db, ("PRAGMA index_xinfo(\"" + index + "\")").c_str(), -1, &info, nullptr) !=
        SQLITE_OK)
      continue;
    std::vector<std::string> columns;
    bool plain = true;
    while (sqlite3_step(info) == SQLITE_ROW) {
      if (sqlite3_column_int(info, 5) == 0) continue;  // the row id after the key
      // The name is NULL when the index part is an expression, which rules the index out below.
      const auto* column = reinterpret_cast<const char*>(sqlite3_column_text(info, 2));
      const auto* indexCollation = reinterpret_cast<const char*>(sqlite3_column_text(info, 4));
      const char* columnCollation = nullptr;
      // Only main is searched. A table found only in temp yields no collation, so its indexes are
      // not reported as keys.
      if (column)
        sqlite3_table_column_metadata(db, "main", table.c_str(), column, nullptr, &columnCollation, nullptr,
                                      nullptr, nullptr);
      const auto binary = [](const char* c) { return c && std::string_view(c) == "BINARY"; };
      // One unsuitable column discards the whole index. With a unique index on (A, B) where B
      // ignores case, reporting A alone would be false, since A may repeat with different B
      // values.
      if (!column || !binary(indexCollation) || !binary(columnCollation))
        plain = false;
      else
        columns.push_back(upperIdentifier(column));
    }
    sqlite3_finalize(info);
    if (plain && !columns.empty()) keys.push_back(std::move(columns));
  }
  return keys;
}

}  // namespace

// Gives nullopt for an engine table, a statement that cannot be prepared, or a name with no
// columns. Otherwise the caller's schema is stored as given, and Session::prepare later relies on
// it for protection.
std::optional<sql::TableInfo> SessionCatalog::lookUp(const std::string& sqliteName,
                                                     const std::string& schema) const {
  if (isEngineTable(sqliteName)) return std::nullopt;
  sqlite3* db = session_.handle();
  // With no database named, SQLite searches temp before main, so session tables and the DUAL view
  // are found too.
  const std::string sql = "PRAGMA table_xinfo(\"" + sqliteName + "\")";
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return std::nullopt;
  sql::TableInfo info;
  info.sqliteName = sqliteName;
  info.schema = schema;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
    // The lists grow together, one entry per column, so the same index describes the same column
    // in each. A new per-column list must be filled in this loop as well.
    info.columns.push_back(upperIdentifier(name ? name : ""));
    info.columnTypes.push_back(valueTypeOf(type ? type : ""));
    info.blankPadded.push_back(parseDeclaredType(type ? type : "").type == OracleType::Char);
    info.timestampColumns.push_back(isTimestampType(type ? type : ""));
    info.columnLimits.push_back(limitsOf(type ? type : ""));
    info.notNull.push_back(sqlite3_column_int(stmt, 3) != 0);
  }
  sqlite3_finalize(stmt);
  if (info.columns.empty()) return std::nullopt;
  info.uniqueKeys = uniqueKeysOf(db, sqliteName);
  return info;
}

std::optional<sql::TableInfo> SessionCatalog::findTable(std::string_view schema,
                                                        std::string_view name) const {
  // An empty schema leaves a leading dot, so plain DUAL is kept as ".DUAL" and cannot be confused
  // with a DUAL in some schema.
  const std::string key = upperIdentifier(schema) + "." + upperIdentifier(name);
  // A stored nullopt is returned too, so a name that was not found stays unknown, even if the
  // table is created later, for as long as its entry remains.
  if (auto it = tables_.find(key); it != tables_.end()) return it->second;
  std::optional<sql::TableInfo> found;
  if (!schema.empty()) {
    found = lookUp(sqliteObjectName(key), upperIdentifier(schema));
  } else {
    const std::string plain = upperIdentifier(name);
    if (plain == "DUAL") {
      // The session's view DUAL(DUMMY) declares no type; the server's DUMMY is VARCHAR2(1) 'X'.
      found = lookUp("DUAL", "");
      if (found) found->columnTypes.assign(found->columns.size(), sql::ValueType::Text);
    }
    // An unqualified name: a session table of that name, then the object as written.
    for (const auto& [qualified, table] : session_.extensions().sessionTables()) {
      // Stops at the first match, and also skips the search when DUAL was already found above. If
      // two schemas have a session table of the same name, the one the registry lists first wins.
      if (found) break;
      // The last dot separates schema and table: "A.B" compares "B" with the name and passes "A"
      // on as the schema.
      const size_t dot = qualified.rfind('.');
      if (qualified.substr(dot + 1) == plain)
        found = lookUp(sqliteObjectName(qualified), qualified.substr(0, dot));
    }
    if (!found) found = lookUp(plain, schemaOfSqliteName(plain));
  }
  tables_[key] = found;
  return found;
}

std::optional<sql::FunctionInfo> SessionCatalog::findFunction(std::string_view qualifiedName) const {
  const FunctionDefinition* definition = session_.extensions().function(qualifiedName);
  if (!definition) return std::nullopt;
  sql::FunctionInfo info;
  info.sqliteName = sqliteObjectName(definition->name);
  info.minArgs = definition->minArgs;
  info.maxArgs = definition->maxArgs;
  info.deterministic = definition->deterministic;
  switch (definition->resultType) {
    case OracleType::Number:
      info.resultType = sql::ValueType::Number;
      break;
    case OracleType::Date:
      info.resultType = sql::ValueType::Date;
      break;
    case OracleType::Blob:
      info.resultType = sql::ValueType::Blob;
      break;
    case OracleType::Unknown:
      info.resultType = sql::ValueType::Unknown;
      break;
    // Remaining types count as Text, while valueTypeOf falls back to Unknown. Here Unknown has its
    // own case.
    default:
      info.resultType = sql::ValueType::Text;
      break;
  }
  return info;
}

// Reverses valueTypeOf with some loss: a CHAR or CLOB that became Text comes back as VARCHAR2 with
// size 4000, and number precision is not restored.
ColumnInfo toColumnInfo(sql::ValueType type) {
  ColumnInfo info;
  switch (type) {
    case sql::ValueType::Number:
      info.type = OracleType::Number;
      break;
    case sql::ValueType::Text:
      info.type = OracleType::Varchar2;
      info.size = 4000;
      break;
    case sql::ValueType::Date:
      info.type = OracleType::Date;
      break;
    case sql::ValueType::Blob:
      info.type = OracleType::Blob;
      break;
    case sql::ValueType::Unknown:
      info.type = OracleType::Unknown;
      break;
  }
  return info;
}

// Call it directly after the failing SQLite call, because the connection holds the error of its
// latest call. Faults of the file are tried first; other failures are judged by their message
// text.
OracleError errorFromSqlite(sqlite3* db) {
  const char* file = sqlite3_db_filename(db, "main");
  if (auto fileError = databaseFileError(db, file ? file : "")) return *fileError;
  return errorFromMessage(sqlite3_errmsg(db));
}

}  // namespace korva::sqlite
