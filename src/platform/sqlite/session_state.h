#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/sqlite/nls_settings.h"
#include "platform/sqlite/value.h"

namespace korva::sqlite {

// What one database session remembers between statements. Packaged functions registered by the
// plant database read and write it (the current company lives in `values`).
struct SessionState {
  std::string user;                  // the connected user, upper case
  std::set<std::string> enabledRoles;  // upper case
  NlsSettings nls;
  std::map<std::string, Value> values;  // package state, keyed by the package's own names
};

}  // namespace korva::sqlite
