#pragma once

#include <string>

#include "platform/sql/catalog.h"

struct sqlite3;

namespace korva::plantdb {

// A plant file says what it is in its header: SQLite's application_id marks it as the plant
// database, user_version the version of its schema, both written when the file is created. A file
// of an earlier build carries neither (both 0).
inline constexpr int kPlantApplicationId = 0x4B525442;  // "KRTB"
inline constexpr int kPlantSchemaVersion = 1;

// Writes both into the header of a file being created.
void writeSchemaVersion(sqlite3* db);

// Refuses, with ORA-01122 naming the file, a file of another program (another application_id), a
// plant file of a newer schema version than this build reads, and a file without every table, view
// and column the plant schema creates (a table dropped, a column renamed). A file of an earlier build
// or an older version is read when it holds them all. Registered as the plant's database check.
void checkPlantSchema(sqlite3* db, const std::string& path);

// The same for a plant database on a server, from its catalog: ORA-01122 naming the server (`shown`)
// and what is missing. Registered as the plant's catalog check.
void checkPlantCatalog(const sql::Catalog& catalog, const std::string& shown);

}  // namespace korva::plantdb
