#pragma once
// What report R08 must show for a line of the demo plant on its slaughter day, computed straight
// from the plant's tables with plain SQLite (not through the report's statements or the Oracle
// engine).

#include <QString>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "reports/common/demo_plant.h"

// Test failures name texts as text.
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

namespace korva::reports::test {

// One carcass side: lot sequence, slaughter sequence, side ("A", "B" or "AB").
using Side = std::tuple<int, int, QString>;

struct ExpectedChamber {
  int id = 0;
  int codigo = 0;
  QString camara;           // "number - description", as the chamber header prints it
  std::vector<Side> sides;  // the carcass list, in lot, sequence, side order
  std::set<int> lots;       // lots with a classification result (the lot list)
  int disqualified = 0;     // sides with a disqualifying anomaly (the summary)
};

struct ExpectedR08 {
  bool perSide = false;                     // the company classifies sides A and B apart
  std::map<int, ExpectedChamber> chambers;  // by chamber id: those with a main record
  std::set<int> anomalyCodes;               // chamber anomaly codes of the listed sides, as printed
  std::set<QString> qualifications;         // market destination codes (type 'P') of the listed sides
  int sides() const;
  int disqualified() const;
};

// Line `line` on the demo day; `codes` restricts the chambers by code when not empty.
ExpectedR08 ExpectedForLine(PlantFile& plant, int line, const std::vector<int>& codes = {});

}  // namespace korva::reports::test
