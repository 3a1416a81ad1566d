#pragma once
// The keys (CHAVE) of the selection table KORVA.CLAUSULA_IN that the report windows write and
// their statements read. Keys 3 and 4 are shared by every report window of the module, which all
// run on one database connection.

#include <cstdint>

namespace korva::reports {

struct ClausulaInKeys {
  // Chambers already in the chamber memo (exclusions of the chamber picker); the R08 chamber filter.
  static constexpr std::int32_t kExcludedChambers = 1;
  // Chambers of the R10 run.
  static constexpr std::int32_t kR10Chambers = 2;
  // Destination codes (CARACTER): picker exclusions and the destination filter of every report.
  static constexpr std::int32_t kDestinations = 3;
  // Lot sequence numbers: picker exclusions and the lot filter of R08 and R10.
  static constexpr std::int32_t kLots = 4;
  // Destination code per row, with a quantity: the destinations legend (R03), the R08 and R10 legends.
  static constexpr std::int32_t kDestinationLegend = 5;
  // Disqualification code per occurrence, with a quantity: the reasons legend.
  static constexpr std::int32_t kReasonLegend = 6;
  // Status items of the R08 summary rows.
  static constexpr std::int32_t kConformingFor = 7;
  // Chamber openings printed by the R10 run.
  static constexpr std::int32_t kR10Openings = 8;
  // Destination identifiers of the lot being printed (R03 destinations legend).
  static constexpr std::int32_t kLotDestinationIds = 99;
};

}  // namespace korva::reports
