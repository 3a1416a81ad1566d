#pragma once

#include <string>
#include <vector>

#include "platform/sqlite/session.h"
#include "platform/sqlite/value.h"

namespace korva::plantdb {

// The anomalies recorded for one slaughter record (KORVA_PEC.HISTORICO_ANOMALIA), as the packages
// read them. The report statements ask for a record's destinations and for its anomalies in the same
// row: the rows of the record read last are kept for the session while the database is unchanged, so
// the second function finds them without a query of its own.
struct RecordedAnomaly {
  std::string band;
  std::string motive;
  std::string point;
  std::string result;
};

// The record's anomalies: those kept if they are this record's, else read now (and kept).
const std::vector<RecordedAnomaly>& recordAnomalies(sqlite::Session& session, const sqlite::Value& record);

// Keeps the anomalies of a record that the caller read with a query of its own (all of them).
void keepRecordAnomalies(sqlite::Session& session, const sqlite::Value& record,
                         std::vector<RecordedAnomaly> rows);

}  // namespace korva::plantdb
