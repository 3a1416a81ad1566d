#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sql/catalog.h"

namespace korva::postgres {

class ServerConnection;

// A stored procedure on the server, run by CALL: its name there and how many arguments it takes.
struct ProcedureInfo {
  std::string serverName;  // korva.pkg_korva__set_empresa
  int minArgs = 0;
  int maxArgs = 0;
};

// The translator's view of a plant database on a PostgreSQL server, read from the server's own
// catalog in one pass: the tables and views of every schema the plant keeps there (all but the
// server's own and korva_ora, which holds Oracle's functions), with their columns, limits, NOT NULL
// and unique keys; DUAL; the connection's selection table KORVA.CLAUSULA_IN (pg_temp.clausula_in,
// once the connection made it); and the packaged functions, whose server names join package and
// member with "__". Names are answered in upper case; a table's name is SCHEMA__TABLE, which the
// server dialect prints as "schema"."table".
class ServerCatalog : public sql::Catalog {
 public:
  explicit ServerCatalog(ServerConnection& connection);

  std::optional<sql::TableInfo> findTable(std::string_view schema, std::string_view name) const override;
  std::optional<sql::FunctionInfo> findFunction(std::string_view qualifiedName) const override;
  // "KORVA.PKG_KORVA.SET_EMPRESA", "KORVA.SET_NLS_PARAMETERS".
  std::optional<ProcedureInfo> findProcedure(std::string_view qualifiedName) const;

  // Every table and view, keyed "SCHEMA.NAME" (the session's selection table under KORVA).
  const std::map<std::string, sql::TableInfo>& tables() const { return tables_; }

 private:
  void readColumns(ServerConnection& connection);
  void readUniqueKeys(ServerConnection& connection);
  void readRoutines(ServerConnection& connection);

  std::map<std::string, sql::TableInfo> tables_;
  std::map<std::string, sql::FunctionInfo> functions_;
  std::map<std::string, ProcedureInfo> procedures_;
};

}  // namespace korva::postgres
