/*
 * Gathers the packages' own register functions and the two plant checks behind one call on a
 * registry. The global form runs it under a once flag, so threads arriving during the first call
 * wait until registration is complete.
 */
#include "plantdb/plant_extensions.h"

#include <mutex>

#include "plantdb/schema_version.h"
#include "platform/sqlite/extension_registry.h"

namespace korva::plantdb {

void registerPlantExtensions(sqlite::ExtensionRegistry& registry) {
  registerSessionPackage(registry);
  registerLotPackages(registry);
  registerDestinationPackage(registry);
  registerAnomalyPackage(registry);
  registry.addDatabaseCheck(checkPlantSchema);
  registry.addCatalogCheck(checkPlantCatalog);
}

void registerPlantExtensionsGlobally() {
  static std::once_flag once;
  std::call_once(once, [] { registerPlantExtensions(sqlite::ExtensionRegistry::global()); });
}

}  // namespace korva::plantdb
