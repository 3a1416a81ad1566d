#pragma once

#include <cstdint>

#include "plantdb/calendar.h"

struct sqlite3;

namespace korva::plantdb {

struct DemoOptions {
  int animals = 600;       // animals slaughtered on the main date (the day before gets a quarter)
  std::uint64_t seed = 1;  // the same seed and date give the same plant, row for row
  CivilDate date{};        // main slaughter date
  // Days of history before the day before, each with `historyAnimals` animals. They are written after
  // the main day, so the main day's rows are the same with or without them.
  int historyDays = 0;
  int historyAnimals = 600;
};

struct DemoSummary {
  int animals = 0;  // both days
  int lots = 0;
  int halfCarcasses = 0;
  int chamberOpenings = 0;
  int phReadings = 0;
  int anomalies = 0;
};

// Fills an empty plant schema (createPlantSchema) with a realistic, deterministic plant: three companies,
// their production lines, cattle owners and farms, purchase orders, lots, slaughter records with DIA
// documents, typification of both sides, anomalies at the control points, chambers with storage
// addresses, chamber openings with pH readings. Runs in one transaction; throws on failure.
DemoSummary writeDemoData(sqlite3* db, const DemoOptions& options);

}  // namespace korva::plantdb
