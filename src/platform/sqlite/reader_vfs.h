#pragma once

namespace korva::sqlite {

// The file layer for a user who may read the plant file but not write it. Through it SQLite opens the
// write-ahead log beside the file only when it is already there and never creates one: a log made by
// such a user would belong to him, and the file's owner, the plant's writer, could no longer write.
// Its shared-memory index is opened read-only by the URI option readonly_shm, so it is never made
// either. The name is registered on first use.
const char* readerVfsName();

}  // namespace korva::sqlite
