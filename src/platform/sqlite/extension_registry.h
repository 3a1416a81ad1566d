#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sql/catalog.h"
#include "platform/sqlite/column_info.h"
#include "platform/sqlite/value.h"

struct sqlite3;

namespace korva::sqlite {

class Session;

// A stored function: receives the session (state, raw handle, per-connection statement cache) and
// its arguments; returns its value.
using ScalarFunction = std::function<Value(Session& session, std::span<const Value> args)>;
// A stored procedure: receives its arguments (IN values; OUT/IN OUT slots may be written back).
using StoredProcedure = std::function<void(Session& session, std::span<Value> args)>;

struct FunctionDefinition {
  std::string name;  // Oracle qualified name, upper case: "KORVA.PKG_KORVA.GET_EMPRESA"
  int minArgs = 0;
  int maxArgs = 0;
  OracleType resultType = OracleType::Number;
  ScalarFunction call;
  // Same arguments, same answer while a statement runs (it reads the database, changes nothing): a
  // call whose arguments are all constants or binds is then made once per statement, before the
  // first row, instead of once per row.
  bool deterministic = false;
};

struct ProcedureDefinition {
  std::string name;
  int minArgs = 0;
  int maxArgs = 0;
  StoredProcedure call;
};

// A table that each session gets as its own private TEMP table (Oracle's global temporary tables,
// or tables the server filters per session such as KORVA.CLAUSULA_IN).
struct SessionTableDefinition {
  std::string name;     // Oracle qualified name, upper case: "KORVA.CLAUSULA_IN"
  std::string columns;  // column list with Oracle type spellings: "CHAVE NUMBER, DATA DATE"
  // Column lists of the table's indexes, each with the condition of a partial index after WHERE
  // when it has one: "CHAVE, NUMERO", "NUMERO, CHAVE WHERE NUMERO IS NOT NULL".
  std::vector<std::string> indexes = {};
};

// What a database relies on in its file beyond the engine's own dictionary (its version, its tables
// and their columns), looked at when a session opens, before the logon: a check throws OracleError
// naming what is wrong, and the session is not opened.
using DatabaseCheck = std::function<void(sqlite3* db, const std::string& path)>;
// The same for a database reached through its catalog alone (a server): `shown` names the database
// in the message.
using CatalogCheck = std::function<void(const sql::Catalog& catalog, const std::string& shown)>;

// The database's stored code as the engine sees it: filled once by the plant database before the
// first session opens, then read by every session. Names are matched without regard to case.
class ExtensionRegistry {
 public:
  static ExtensionRegistry& global();

  void addFunction(FunctionDefinition definition);
  void addProcedure(ProcedureDefinition definition);
  void addSessionTable(SessionTableDefinition definition);
  void addDatabaseCheck(DatabaseCheck check);
  void addCatalogCheck(CatalogCheck check);

  const FunctionDefinition* function(std::string_view qualifiedName) const;
  const ProcedureDefinition* procedure(std::string_view qualifiedName) const;
  const SessionTableDefinition* sessionTable(std::string_view qualifiedName) const;
  const std::map<std::string, FunctionDefinition>& functions() const { return functions_; }
  const std::map<std::string, SessionTableDefinition>& sessionTables() const { return sessionTables_; }
  const std::vector<DatabaseCheck>& databaseChecks() const { return databaseChecks_; }
  const std::vector<CatalogCheck>& catalogChecks() const { return catalogChecks_; }

 private:
  std::map<std::string, FunctionDefinition> functions_;
  std::map<std::string, ProcedureDefinition> procedures_;
  std::map<std::string, SessionTableDefinition> sessionTables_;
  std::vector<DatabaseCheck> databaseChecks_;
  std::vector<CatalogCheck> catalogChecks_;
};

// "KORVA_PEC.LOTE_ABATE" -> "KORVA_PEC__LOTE_ABATE": the SQLite name of an Oracle object.
std::string sqliteObjectName(std::string_view oracleQualifiedName);

}  // namespace korva::sqlite
