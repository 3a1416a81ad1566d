#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <memory>

#include "platform/sqlite/session.h"

namespace korva::plantdb {

// A number that names one session for its whole life (an address may be reused by a later one). One
// counter for every kind of memo: the number is kept in the session, where all of them read it.
inline std::int64_t sessionToken(sqlite::Session& session) {
  static std::int64_t lastToken = 0;
  auto& values = session.state().values;
  auto it = values.find("PLANTDB.SESSAO");
  if (it == values.end()) it = values.emplace("PLANTDB.SESSAO", sqlite::Value::integer(++lastToken)).first;
  return it->second.toInt64();
}

// What stored code remembers per database session between calls (reference rows, totals), thrown
// away as soon as the database may have changed: a commit by any connection or a change made by
// this one. Lets a function called once per row read its tables once per statement instead.
template <class Payload>
class SessionMemo {
 public:
  // The payload for this session, or nullptr when there is none or it may be stale.
  Payload* find(sqlite::Session& session) {
    auto it = entries_.find(sessionToken(session));
    if (it == entries_.end() || it->second.version != versionOf(session)) return nullptr;
    return it->second.payload.get();
  }

  Payload& store(sqlite::Session& session, Payload payload) {
    if (entries_.size() > 64) entries_.clear();  // sessions that closed long ago
    Entry& entry = entries_[sessionToken(session)];
    entry.version = versionOf(session);
    entry.payload = std::make_unique<Payload>(std::move(payload));
    return *entry.payload;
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
    std::unique_ptr<Payload> payload;
  };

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

  std::map<std::int64_t, Entry> entries_;
};

}  // namespace korva::plantdb
