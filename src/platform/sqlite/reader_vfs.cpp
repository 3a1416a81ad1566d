#include "platform/sqlite/reader_vfs.h"

#include <sqlite3.h>

namespace korva::sqlite {

namespace {

constexpr const char* kName = "korva-reader";

sqlite3_vfs* base = nullptr;
sqlite3_vfs reader;

// The default layer keeps its own data in pAppData and reads it through the layer it is given, so
// every open goes to it with its own pointer.
int openWithoutCreatingLogs(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags,
                            int* outFlags) {
  constexpr int logs = SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_SUPER_JOURNAL;
  if (flags & logs) flags &= ~SQLITE_OPEN_CREATE;
  return base->xOpen(base, name, file, flags, outFlags);
}

bool registerReader() {
  base = sqlite3_vfs_find(nullptr);
  if (!base) return false;
  reader = *base;
  reader.zName = kName;
  reader.pNext = nullptr;
  reader.xOpen = openWithoutCreatingLogs;
  return sqlite3_vfs_register(&reader, 0) == SQLITE_OK;
}

}  // namespace

const char* readerVfsName() {
  static const bool registered = registerReader();
  return registered ? kName : nullptr;
}

}  // namespace korva::sqlite
