#pragma once
// What report R10 must show for a plant database, computed straight from the plant's tables with
// plain SQLite (not through the report's statements or the Oracle engine).
//
// A half carcass is one reading row of a chamber opening of the line and date, in an active
// cooling chamber; side A takes its destination from the record's pH destination, side B from
// its own pH destination first, both falling back to the lot's. The list, the totals and the grand
// totals show the half carcasses that have a typification: side A its record's, side B its own or,
// when it has none, side A's. The head count and the reasons count every half carcass.

#include <map>
#include <string>
#include <vector>

#include "reports/common/demo_plant.h"

namespace korva::reports::test {

struct R10Filters {
  int situacao = 2;                       // 0 conforming ('EX'), 1 not conforming, 2 all
  std::vector<std::string> destinations;  // codes; empty: all
  std::vector<int> lots;                  // sequences; empty: all
  std::vector<int> chambers;              // chamber codes; empty: all
};

struct R10Opening {
  int id = 0;
  int chamber = 0;  // ID_CAMARA
  int listed = 0;   // half carcasses in its list
};

// The pH legend under one chamber's totals: its destinations (those of the report with a
// traceability classification) read at the chamber's openings, one line per destination and
// maturation code, an equal line (text and range) shown once. A chamber whose lines are of both
// states says the state on each line and titles the column "pH Aceito"; otherwise the title names
// its one state.
struct R10ChamberLegend {
  std::string title;
  std::vector<std::pair<std::string, std::string>> lines;  // (text, accepted pH range), sorted
  int destinationRows = 0;                                 // legend rows before equal lines are shown once
};

struct R10Expected {
  std::vector<R10Opening> openings;       // every opening with a half carcass, ordered by id
  std::map<int, int> listedPerChamber;    // ID_CAMARA -> half carcasses listed, all openings
  std::map<int, double> headsPerChamber;  // ID_CAMARA -> half carcasses / 2, all openings
  int listed = 0;                         // the grand total
  std::map<int, int> reasons;             // disqualification code -> occurrences at the pH point
  int listedWithAnomalies = 0;            // listed half carcasses with a code at the pH point
  // The general legend without filters: "SIGLA - DESCRICAO com/sem Maturação" -> accepted pH range,
  // for the destinations read at the report's openings.
  std::map<std::string, std::string> generalLegend;
  std::map<int, R10ChamberLegend> chamberLegends;  // ID_CAMARA -> its legend
};

R10Expected ExpectedR10(PlantFile& planta, int linha, const R10Filters& filters = {}, long dia = DemoDay());

}  // namespace korva::reports::test
