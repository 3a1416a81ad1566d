#pragma once

#include "library/dbsync_params.h"

namespace korva::data {
class Connection;
}

namespace korva::library {

// The order a host keeps when it calls the module: DBSyncXE first, then SetEmpresa and the report
// exports as often as it likes, LibExit once and last. A call out of that order is a programming
// error of the host; it gets an exception (std::logic_error) that says what to do, and the module
// changes nothing. The module stays on the database of its first successful DBSyncXE until it is
// unloaded, so a report never reads from a database other than the one its host thinks it reads.

// After LibExit the module answers no call until it is loaded again.
void RequireNotFinished();
void MarkFinished();

// SetEmpresa and the report exports need the connection parameters of a DBSyncXE.
void RequireConnectionGiven(const korva::data::Connection& connection);

// A second DBSyncXE while connected may repeat the database and user, not change them.
void RequireSameDatabase(const korva::data::Connection& connection, const DBSyncParams& next);

}  // namespace korva::library
