#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/sqlite/session.h"
#include "platform/sqlite/value.h"

namespace korva::plantdb {

// What the packages read about one slaughter record: its row in KORVA_PEC.REGISTRO_ABATE with its
// DIA document, and the anomalies recorded for it (KORVA_PEC.HISTORICO_ANOMALIA).
//
// The report statements call the packages on every record of a day, and the records of a day have
// neighbouring ids: once a second record of a block of 256 ids is asked for, the block is read with
// one range query and kept for the session while the database is unchanged. A record asked for alone
// (the first of its block, or an id that is no whole number) is read by itself.
struct RecordedAnomaly {
  std::string band;
  std::string motive;
  std::string point;
  std::string result;
};

struct RecordDocument {
  bool registered = false;  // the record exists
  bool hasDia = false;
  std::optional<std::string> diaMotive;
};

// The record's anomalies, in the order of the anomaly index (none for an unknown record).
const std::vector<RecordedAnomaly>& recordAnomalies(sqlite::Session& session, const sqlite::Value& record);

// The record's DIA facts (`registered` false for an unknown record).
const RecordDocument& recordDocument(sqlite::Session& session, const sqlite::Value& record);

}  // namespace korva::plantdb
