#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plantdb/demo_catalog.h"

namespace korva::plantdb::demo {

// The rules by which a side of a carcass keeps or loses a market destination, as the demo generator
// applies them when it records the destinations of each station. The destination package in the
// database applies the same rules to the stored rows (see docs/plant-database.md).

enum class Side { A, B, AB };

struct AnomalyEvent {
  const char* point;
  int order;         // order of the control point (0 when it has none)
  std::string band;  // 'A', 'B' or 'AB'
  const char* motive;
  double when;
};

struct AnimalFacts {
  bool perSide = false;
  int lotDestination = 0;
  bool hasDia = false;
  const char* diaMotive = nullptr;
  std::vector<AnomalyEvent> anomalies;
  int ph[2] = {0, 0};  // hundredths
  bool hasReading[2] = {false, false};
  bool maturacao[2] = {false, false};
  int chamberId[2] = {0, 0};
};

inline constexpr int kAllControlPoints = 1000;

const Destination& destinationById(int id);
bool disqualifies(int destinationId, const char* motive);

// True when the side may still go to the destination, counting anomalies at control points up to
// maxOrder and, with withPh, the side's pH readings against the destination's limits.
bool conformsTo(const Destination& destination, const AnimalFacts& facts, Side side, int maxOrder,
                bool withPh);

// The first active market destination after `from` in priority order that the side conforms to;
// "Conserva" when there is none.
int bestDestinationBelow(const Destination& from, const AnimalFacts& facts, Side side, int maxOrder,
                         bool withPh);

}  // namespace korva::plantdb::demo
