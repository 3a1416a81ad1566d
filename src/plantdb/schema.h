#pragma once

#include <string>
#include <vector>

struct sqlite3;

namespace korva::plantdb {

// Creates every table, index and view of the plant schemas (KORVA, KORVA_PEC, KORVA_MAT, KORVA_PCP,
// KORVA_FIS, KORVA_VEN) in an empty database. Throws std::runtime_error on failure.
void createPlantSchema(sqlite3* db);

// The script createPlantSchema runs: SQLite statements whose names are the server's
// SCHEMA.NAME written SCHEMA__NAME and whose declared types keep their Oracle spelling.
const char* plantSchemaScript();

// SQLite names of the plant's tables and views, in creation order (parents before children).
std::vector<std::string> plantTableNames();

}  // namespace korva::plantdb
