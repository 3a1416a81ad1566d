#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>

#include "platform/sqlite/nls_settings.h"
#include "platform/sqlite/value.h"

namespace korva::sqlite {

// What one database session remembers between statements. Packaged functions registered by the
// plant database read and write it (the current company lives in `values`).
struct SessionState {
  std::string user;                    // the connected user, upper case
  std::set<std::string> enabledRoles;  // upper case
  NlsSettings nls;
  std::map<std::string, Value> values;  // package state, keyed by the package's own names
  // What stored code keeps between calls (reference rows, totals), one entry per kind of payload;
  // it lives and dies with the session, so a later session never sees an earlier one's rows.
  std::map<std::type_index, std::shared_ptr<void>> storedCodeCaches;
};

}  // namespace korva::sqlite
