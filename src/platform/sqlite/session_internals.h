#pragma once

#include <sqlite3.h>

#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/sql/catalog.h"
#include "platform/sql/translation.h"
#include "platform/sqlite/column_info.h"
#include "platform/sqlite/session.h"
#include "platform/sqlite/value.h"

namespace korva::sqlite {

// A translated statement, shared by every Statement prepared from the same text on one session.
struct PreparedStatement {
  std::string oracleSql;
  sql::Translation translation;
};

// Answers the translator's questions from this session's database and extension registry.
class SessionCatalog : public sql::Catalog {
 public:
  explicit SessionCatalog(Session& session) : session_(session) {}
  std::optional<sql::TableInfo> findTable(std::string_view schema, std::string_view name) const override;
  std::optional<sql::FunctionInfo> findFunction(std::string_view qualifiedName) const override;
  void forget() { tables_.clear(); }

 private:
  std::optional<sql::TableInfo> lookUp(const std::string& sqliteName, const std::string& schema) const;
  Session& session_;
  mutable std::map<std::string, std::optional<sql::TableInfo>> tables_;
};

struct Session::Internals {
  explicit Internals(Session& session) : catalog(session) {}
  SessionCatalog catalog;
  std::map<std::string, std::shared_ptr<const PreparedStatement>, std::less<>> translations;
  std::map<std::string, sqlite3_stmt*> statementCache;
  // Prepared SQLite statements of finished Statements with their SQLite text, the latest first, for
  // the next Statement of the same text (a report runs its statements again and again). A few, one
  // per text, none in use.
  std::list<std::pair<std::string, sqlite3_stmt*>> idleStatements;
  static constexpr size_t kMaxIdleStatements = 32;
  std::set<std::string> protectedSchemas;
  std::set<std::string> grantedSchemas;  // through the enabled roles
  double clockOffsetSeconds = 0;
};

// Builds the exception for SQLite's last error on `db`, worded as the server words it.
OracleError errorFromSqlite(sqlite3* db);
OracleError errorFromMessage(const std::string& message);

// Registers the Oracle built-in functions (and the session's stored functions) on a connection.
void registerOracleFunctions(Session& session);
void registerStoredFunctions(Session& session);
// LISTAGG's aggregate (listagg.cpp).
void registerListagg(Session& session);
// Two sort keys of an ORDER BY in an aggregate (listagg.cpp): NULLs first or last, numbers before
// text, numbers by value, text by bytes.
int compareKeys(const Value& a, const Value& b, bool nullsFirst);
// MIN / MAX / SUM / COUNT / AVG ... KEEP (DENSE_RANK FIRST / LAST ORDER BY ...) (kept_rows.cpp).
void registerKeptRows(Session& session);
// FIRST_VALUE / LAST_VALUE / NTH_VALUE / LAG / LEAD with IGNORE NULLS or FROM LAST (value_in_frame.cpp).
void registerValueInFrame(Session& session);

ColumnInfo toColumnInfo(sql::ValueType type);

}  // namespace korva::sqlite
