// The module's name and version kept as plain text in the library file, so that `strings` tells
// which build a plant runs without loading it. Nothing refers to it; `used` keeps it.
#include "korva_version.h"

namespace {

[[gnu::used]] const char* const kLibraryVersion = korva::kModuleNameAndVersion;

}  // namespace
