#pragma once

#include <string>
#include <vector>

struct sqlite3;

namespace korva::postgres {
class ServerConnection;
}

namespace korva::plantdb {

// Copies the rows of every plant table of an embedded file into the same tables on a server (made
// by the schema script), as the server keeps them: DATE day counts as timestamps to the second,
// numbers in their shortest exact decimal text, BLOBs as bytea, and empty text as NULL as the
// server never stores ''. Parents before children. Returns the rows copied; throws OracleError or
// std::runtime_error, leaving the caller's transaction to roll back.
long copyPlantRows(sqlite3* file, postgres::ServerConnection& server);

// The same for the embedded tables named, in the order given.
long copyTableRows(sqlite3* file, const std::vector<std::string>& tables, postgres::ServerConnection& server);

}  // namespace korva::plantdb
