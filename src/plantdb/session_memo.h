#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <typeindex>

#include "platform/sqlite/session.h"

namespace korva::plantdb {

// What stored code remembers per database session between calls (reference rows, totals), thrown
// away as soon as the database may have changed: a commit by any connection or a change made by
// this one. Lets a function called once per row read its tables once per statement instead. The
// payload is held by the session, one per payload type (so each kind of memo needs a type of its
// own), and goes with it.
template <class Payload>
class SessionMemo {
 public:
  // The payload for this session, or nullptr when there is none or it may be stale.
  static Payload* find(sqlite::Session& session) {
    Entry* entry = entryOf(session);
    if (!entry || entry->version != versionOf(session)) return nullptr;
    return &entry->payload;
  }

  static Payload& store(sqlite::Session& session, Payload payload) {
    auto entry = std::make_shared<Entry>(Entry{versionOf(session), std::move(payload)});
    session.state().storedCodeCaches[std::type_index(typeid(Payload))] = entry;
    return entry->payload;
  }

 private:
  struct Version {
    bool fromPager = false;  // the two sources count differently and never compare equal
    std::int64_t dataVersion = 0;
    std::int64_t totalChanges = 0;
    bool operator==(const Version&) const = default;
  };
  struct Entry {
    Version version;
    Payload payload;
  };

  // One entry per payload type, held by the session itself.
  static Entry* entryOf(sqlite::Session& session) {
    auto& caches = session.state().storedCodeCaches;
    auto it = caches.find(std::type_index(typeid(Payload)));
    return it == caches.end() ? nullptr : static_cast<Entry*>(it->second.get());
  }

  // Inside a statement that reads the plant file, the pager's data version (no query) tells whether
  // anything was committed since; outside one (a statement on TEMP objects only, such as DUAL),
  // PRAGMA data_version reads the file and sees other connections' commits. total_changes adds this
  // connection's own changes.
  static Version versionOf(sqlite::Session& session) {
    sqlite3* db = session.handle();
    Version v;
    v.totalChanges = sqlite3_total_changes64(db);
    if (sqlite3_txn_state(db, "main") != SQLITE_TXN_NONE) {
      unsigned pagerVersion = 0;
      sqlite3_file_control(db, "main", SQLITE_FCNTL_DATA_VERSION, &pagerVersion);
      v.fromPager = true;
      v.dataVersion = pagerVersion;
      return v;
    }
    sqlite3_stmt* pragma = session.cachedStatement("PRAGMA main.data_version");
    if (sqlite3_step(pragma) == SQLITE_ROW) v.dataVersion = sqlite3_column_int64(pragma, 0);
    sqlite3_reset(pragma);
    return v;
  }
};

}  // namespace korva::plantdb
