#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace korva::plantdb {

// The korva-plantdb command (arguments without the program name): create a demo plant database,
// run statements through the engine as the module does, or show a statement's SQLite translation.
// Results go to `out`, errors to `err`; returns the process exit code (0 ok, 1 failure, 2 usage).
int runPlantDbTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace korva::plantdb
