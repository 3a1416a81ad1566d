#pragma once

#include <string>

#include "plantdb/demo_generator.h"

namespace korva::plantdb {

// The demo plant on a PostgreSQL server: the plant schemas and the very rows a file made with the
// same options holds (the rows are made the same way, then copied), all in one transaction: on any
// failure the database is left as it was. `user` is the server login, which is also the user the
// demo companies are opened to.
DemoSummary createServerDemoDatabase(const std::string& serverName, const std::string& user,
                                     const std::string& password, const DemoOptions& options);

}  // namespace korva::plantdb
