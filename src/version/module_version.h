#pragma once
// The module's version, one for the library, its tools and its documents: the project's CMake
// version (korva_version.h is generated from it).

#include <string>
#include <string_view>

namespace korva {

// "0.1.0"
const char* moduleVersion();

// The line a tool prints for --version: "korva-plantdb (korva_rastreabilidade) 0.1.0".
std::string versionLine(std::string_view program);

}  // namespace korva
