#pragma once

#include <span>
#include <vector>

#include "plantdb/demo_catalog.h"

namespace korva::plantdb::demo {

// The last lots of line 1 on the main day: small lots from neighbouring farms, slaughtered after the
// line's regular lots and hung apart in the two annex chambers. They are written out animal by animal
// so that every demo plant large enough to hold them has, on one line and one day, the carcasses
// whose handling the reports must get right (docs/plant-database.md lists which report needs which).

enum class Peculiarity {
  None,
  TroughSideA,         // the only trough record is a hematoma on side A
  TroughWholeCarcass,  // the only trough record is a bruise recorded for the whole carcass ('AB')
  TwoChamberCodes,     // side A: a bruise and a fracture recorded in the chamber
  ManyChamberCodes,    // side A: fourteen chamber records, a code list longer than 40 characters
  TwoPhCodes,          // side B: a high pH and a hematoma seen at the pH station
  ManyPhCodes,         // side A: a high pH and thirteen findings at the pH station (list over 40 characters)
  NotTypified,         // neither side typified yet
  SideBNotTypified,    // side A typified, side B not yet
};

inline constexpr int kFirstAnnex = 0, kSecondAnnex = 1;

struct SmallLot {
  int destination;
  int annex;          // which annex chamber holds the lot's carcasses
  bool unclassified;  // the final classification has not run for the lot yet
  std::vector<Peculiarity> animals;
};

// Every small lot has a trough finding, as every regular lot of a demo day has.
inline std::span<const SmallLot> smallLots() {
  using P = Peculiarity;
  static const SmallLot list[] = {
      {kDestUE, kFirstAnnex, false, {P::TroughWholeCarcass, P::None, P::TwoChamberCodes}},
      {kDestCHL, kFirstAnnex, false, {P::TroughSideA, P::ManyChamberCodes}},
      {kDestRUS, kFirstAnnex, false, {P::TwoPhCodes, P::TroughSideA, P::None}},
      {kDestCHN, kFirstAnnex, false, {P::ManyPhCodes, P::TroughSideA}},
      {kDestARA, kFirstAnnex, false, {P::None, P::TroughSideA, P::None}},
      {kDestMI, kFirstAnnex, false, {P::NotTypified, P::TroughSideA}},
      {kDestUE, kFirstAnnex, false, {P::SideBNotTypified, P::TroughWholeCarcass, P::None}},
      {kDestCHN, kFirstAnnex, true, {P::TroughSideA, P::None}},
      {kDestARA, kFirstAnnex, false, {P::None, P::None, P::TroughSideA}},
      {kDestCHL, kFirstAnnex, false, {P::TroughSideA, P::None}},
      // Few enough sides that both openings of the second annex fit on one page of the pH registry.
      {kDestUE, kSecondAnnex, false, {P::None, P::TroughSideA, P::None, P::None}},
  };
  return list;
}

inline int smallLotAnimals() {
  int total = 0;
  for (const SmallLot& lot : smallLots()) total += static_cast<int>(lot.animals.size());
  return total;
}

}  // namespace korva::plantdb::demo
