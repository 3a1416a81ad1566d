/*
 * Builds the settings that make one shared filter behave as the destination, lot or chamber filter
 * of a given window. Two private functions hold the common destination and chamber values, and the
 * public ones return them as they are or override single fields.
 */
#include "reports/common/filter_settings.h"

#include "reports/common/clausula_in_keys.h"
#include "reports/common/filter_writing.h"

namespace korva::reports {

namespace {

FilterSettings destinos() {
  FilterSettings c;
  c.key = c.writeKey = ClausulaInKeys::kDestinations;
  c.kind = FilterValueKind::Text;
  c.memoCaption = QStringLiteral("Habilitação");
  c.initialLabel = kTodas;
  c.blankLabel = kTodas;
  c.allCaption = kTodas;
  return c;
}

FilterSettings camaras() {
  FilterSettings c;
  c.key = c.writeKey = ClausulaInKeys::kExcludedChambers;
  c.kind = FilterValueKind::Integer;
  c.memoCaption = QStringLiteral("Câmara");
  c.initialLabel = kTodas;
  c.blankLabel = kTodas;
  c.allCaption = kTodas;
  return c;
}

}  // namespace

FilterSettings DestinationFilterR03() {
  FilterSettings c = destinos();
  // This goes together with writeOnPick: the key gains a row at each pick and is not rebuilt from
  // the memo when the picker opens.
  c.refreshExclusions = false;
  c.writeOnPick = true;
  c.labelOnPick = false;
  c.initialLabel = QStringLiteral("<Todos>");
  c.blankLabel = kTodasR03;
  c.allCaption = kTodasR03;
  return c;
}

FilterSettings DestinationFilter() {
  return destinos();
}

FilterSettings LotFilter() {
  FilterSettings c;
  c.key = c.writeKey = ClausulaInKeys::kLots;
  c.kind = FilterValueKind::Integer;
  c.needsSlaughterDate = true;
  c.memoCaption = QStringLiteral("Lote");
  c.initialLabel = kTodas;
  c.blankLabel = QStringLiteral("<Todos>");
  c.allCaption = kTodas;
  return c;
}

FilterSettings ChamberFilterR08() {
  return camaras();
}

FilterSettings ChamberFilterR10() {
  FilterSettings c = camaras();
  // The picker keeps its exclusions under key 1 while the run fills key 2, so starting a run
  // leaves the exclusions alone.
  c.writeKey = ClausulaInKeys::kR10Chambers;
  c.f3OpensPicker = false;
  return c;
}

}  // namespace korva::reports
