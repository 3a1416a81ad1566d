/*
 * Both functions read the generated kModuleVersion, so the bare version and the --version line
 * cannot disagree.
 */
#include "version/module_version.h"

#include "korva_version.h"

namespace korva {

const char* moduleVersion() {
  return kModuleVersion;
}

std::string versionLine(std::string_view program) {
  std::string line(program);
  line += " (";
  line += kModuleName;
  line += ") ";
  line += kModuleVersion;
  return line;
}

}  // namespace korva
