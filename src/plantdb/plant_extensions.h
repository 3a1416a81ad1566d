#pragma once

namespace korva::sqlite {
class ExtensionRegistry;
}

namespace korva::plantdb {

// Registers the plant database's stored code in an engine registry: the per-session selection
// table KORVA.CLAUSULA_IN, KORVA.SET_NLS_PARAMETERS, KORVA.PKG_KORVA, KORVA.PERMISSAO_EMPRESA,
// KORVA.DIFERENCA_DATA_HORA, KORVA.HORAS and the KORVA_PEC packages of lots, purchase orders,
// destinations and anomalies. Call before any session opens.
void registerPlantExtensions(sqlite::ExtensionRegistry& registry);

// The same on ExtensionRegistry::global(), once per process (later calls do nothing).
void registerPlantExtensionsGlobally();

// Parts of the above, one per package (each file registers its own).
void registerSessionPackage(sqlite::ExtensionRegistry& registry);
void registerLotPackages(sqlite::ExtensionRegistry& registry);
void registerDestinationPackage(sqlite::ExtensionRegistry& registry);
void registerAnomalyPackage(sqlite::ExtensionRegistry& registry);

}  // namespace korva::plantdb
