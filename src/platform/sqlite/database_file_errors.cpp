#include "platform/sqlite/database_file_errors.h"

#include <sqlite3.h>

#include <cerrno>

namespace korva::sqlite {

namespace {

struct FileErrorRow {
  int sqliteResult;  // primary result code
  int oracleCode;
  const char* text;  // %1 is the file
};

// Portuguese texts: what the user should look at, the file named.
constexpr FileErrorRow kFileErrors[] = {
    {SQLITE_CORRUPT, ora::kDataBlockCorrupted, "o arquivo do banco de dados %1 está danificado"},
    {SQLITE_NOTADB, ora::kFileVerificationFailed, "o arquivo %1 não é um banco de dados da planta"},
    {SQLITE_BUSY, ora::kResourceBusy,
     "o banco de dados %1 está bloqueado por outro programa; tente novamente quando ele terminar"},
    {SQLITE_IOERR, ora::kIoErrorReading, "erro de leitura ou gravação no arquivo do banco de dados %1"},
    {SQLITE_CANTOPEN, ora::kCannotIdentifyFile, "não foi possível abrir o arquivo do banco de dados %1"},
    {SQLITE_READONLY, ora::kCannotIdentifyFile,
     "não foi possível abrir o arquivo do banco de dados %1 para o relatório: a pasta do arquivo "
     "ou o próprio arquivo não permite gravação, e o banco de dados precisa criar ao lado dele "
     "os arquivos -wal e -shm"},
    {SQLITE_FULL, ora::kUnableToExtend, "sem espaço em disco para o banco de dados %1"},
};

std::string fill(const char* text, const std::string& path) {
  std::string out = text;
  const std::string quoted = "'" + path + "'";
  // Each text must contain %1: without it find returns npos and replace throws. Only the first %1
  // is filled, so a path that itself contains %1 stays intact.
  out.replace(out.find("%1"), 2, quoted);
  return out;
}

}  // namespace

std::optional<OracleError> databaseFileError(int sqliteResult, const std::string& path,
                                             const std::string& reason) {
  // Extended codes keep the primary code in the low byte: SQLITE_IOERR_READ is 266, and 266 & 0xff
  // is 10, SQLITE_IOERR.
  const int primary = sqliteResult & 0xff;
  for (const FileErrorRow& row : kFileErrors) {
    if (row.sqliteResult != primary) continue;
    std::string text = fill(row.text, path);
    if (!reason.empty()) text += " (" + reason + ")";
    return OracleError(row.oracleCode, text + ".");
  }
  return std::nullopt;
}

std::optional<OracleError> databaseFileError(sqlite3* db, const std::string& path) {
  if (!db) return std::nullopt;
  int result = sqlite3_extended_errcode(db);
  // SQLite opens a file it may not write read-only without a word; what then fails to open are the
  // log and its index that it has to create beside the file. The user must fix the permissions (or
  // the read-only mount), not look for a missing file.
  if ((result & 0xff) == SQLITE_CANTOPEN && sqlite3_db_readonly(db, "main") == 1) result = SQLITE_READONLY;
  // A full disk met while the log's index or the log grows, or while either is flushed, comes back
  // as an I/O error; the system's own reason says what the user must do.
  if ((result & 0xff) == SQLITE_IOERR && sqlite3_system_errno(db) == ENOSPC) result = SQLITE_FULL;
  return databaseFileError(result, path, sqlite3_errmsg(db));
}

std::optional<OracleError> databaseFileError(sqlite3* db) {
  if (!db) return std::nullopt;
  const char* file = sqlite3_db_filename(db, "main");
  return databaseFileError(db, file ? file : "");
}

OracleError readerWithoutLog(const std::string& path) {
  return OracleError(ora::kCannotIdentifyFile,
                     fill("não foi possível abrir o arquivo do banco de dados %1 para o relatório: o arquivo "
                          "não permite gravação a este usuário, e os arquivos -wal e -shm que o dono do "
                          "arquivo deixa ao lado dele não estão lá; abra o banco de dados uma vez com o "
                          "usuário dono do arquivo",
                          path) +
                         ".");
}

std::string shortenedPath(const std::string& path) {
  constexpr size_t kHead = 60;
  constexpr size_t kTail = 40;
  if (path.size() <= kHead + kTail + 3) return path;
  // Cut on character boundaries: a UTF-8 continuation byte never starts or ends a piece.
  size_t head = kHead;
  while (head > 0 && (static_cast<unsigned char>(path[head]) & 0xc0) == 0x80) --head;
  size_t tail = path.size() - kTail;
  while (tail < path.size() && (static_cast<unsigned char>(path[tail]) & 0xc0) == 0x80) ++tail;
  return path.substr(0, head) + "..." + path.substr(tail);
}

OracleError pathTooLong(const std::string& path) {
  return OracleError(12154,
                     "TNS:could not resolve the connect identifier specified (o caminho do arquivo "
                     "do banco de dados é longo demais para o sistema, " +
                         std::to_string(path.size()) + " bytes: '" + shortenedPath(path) + "')");
}

OracleError notAPlantDatabase(const std::string& path) {
  return OracleError(ora::kFileVerificationFailed,
                     fill("o arquivo %1 não é um banco de dados da planta", path) + ".");
}

}  // namespace korva::sqlite
