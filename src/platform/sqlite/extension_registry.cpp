/*
 * Keeps function, procedure and session table definitions in maps keyed by their folded names, so
 * adding and looking up meet on the same key. Adding a name again replaces its earlier definition,
 * while checks pile up in the order they were added.
 */
#include "platform/sqlite/extension_registry.h"

#include "platform/sql/identifier_case.h"

namespace korva::sqlite {

using sql::upperIdentifier;

namespace {

template <typename Map>
const typename Map::mapped_type* find(const Map& map, std::string_view name) {
  const auto it = map.find(upperIdentifier(name));
  // The pointer leads into the map itself and stays valid as other names are added, since std::map
  // does not move its entries.
  return it == map.end() ? nullptr : &it->second;
}
}  // namespace

ExtensionRegistry& ExtensionRegistry::global() {
  static ExtensionRegistry registry;
  return registry;
}

void ExtensionRegistry::addFunction(FunctionDefinition definition) {
  definition.name = upperIdentifier(definition.name);
  // std::move is only a cast here: operator[] copies the name as key before the assignment empties
  // the definition.
  functions_[definition.name] = std::move(definition);
}

void ExtensionRegistry::addProcedure(ProcedureDefinition definition) {
  definition.name = upperIdentifier(definition.name);
  procedures_[definition.name] = std::move(definition);
}

void ExtensionRegistry::addDatabaseCheck(DatabaseCheck check) {
  databaseChecks_.push_back(std::move(check));
}

void ExtensionRegistry::addCatalogCheck(CatalogCheck check) {
  catalogChecks_.push_back(std::move(check));
}

void ExtensionRegistry::addSessionTable(SessionTableDefinition definition) {
  definition.name = upperIdentifier(definition.name);
  sessionTables_[definition.name] = std::move(definition);
}

const FunctionDefinition* ExtensionRegistry::function(std::string_view name) const {
  return find(functions_, name);
}
const ProcedureDefinition* ExtensionRegistry::procedure(std::string_view name) const {
  return find(procedures_, name);
}
const SessionTableDefinition* ExtensionRegistry::sessionTable(std::string_view name) const {
  return find(sessionTables_, name);
}

std::string sqliteObjectName(std::string_view oracleQualifiedName) {
  std::string out;
  for (char c : upperIdentifier(oracleQualifiedName)) {
    // Each dot becomes two underscores, so A.B.C gives A__B__C.
    if (c == '.')
      out += "__";
    else
      out += c;
  }
  return out;
}

}  // namespace korva::sqlite
