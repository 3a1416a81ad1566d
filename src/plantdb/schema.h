#pragma once

#include <string>
#include <vector>

struct sqlite3;

namespace korva::plantdb {

// Creates every table, index and view of the plant schemas (KORVA, KORVA_PEC, KORVA_MAT, KORVA_PCP,
// KORVA_FIS, KORVA_VEN) in an empty database. Throws std::runtime_error on failure.
void createPlantSchema(sqlite3* db);

// SQLite names of the plant's tables and views, in creation order (parents before children).
std::vector<std::string> plantTableNames();

}  // namespace korva::plantdb
