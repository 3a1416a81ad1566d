#pragma once
// What report R03 must show for the demo plant, computed straight from the plant's tables with plain
// SQLite (not through the report's statements or the Oracle engine).

#include <map>
#include <string>
#include <vector>

#include "reports/common/demo_plant.h"

namespace korva::reports::test {

struct ExpectedLot {
  int sequencia = 0;
  int conformes = 0;
  int naoConformes = 0;
  std::map<std::string, int> destinos;  // SIGLA -> animals
  std::map<int, int> motivos;           // disqualification code -> occurrences
};

struct ExpectedR03 {
  std::vector<ExpectedLot> lotes;  // by sequence
  int conformes = 0;
  int naoConformes = 0;
};

// Animals of one line on the demo date; `banda` is the anomaly band the company asks for ("A" or
// "AB"); `destinos` limits the destination codes when not empty.
ExpectedR03 ComputeExpectedR03(PlantFile& planta, int linha, const std::string& banda,
                               const std::vector<std::string>& destinos = {});

}  // namespace korva::reports::test
