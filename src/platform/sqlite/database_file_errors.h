#pragma once

#include <optional>
#include <string>

#include "platform/sqlite/oracle_error.h"

struct sqlite3;

namespace korva::sqlite {

// Errors about the database file itself rather than a statement: a file that is damaged, is not a
// database, is held locked by another program, cannot be read or written. Each is worded as the
// server words its own file errors (its code, so a host can tell them apart) followed by a
// Portuguese text that names the file and SQLite's own reason, so a user looks at the file and
// never at a password that is fine.
//
//   SQLite result    server code   meaning
//   SQLITE_CORRUPT   ORA-01578     the file is damaged (cut short, overwritten)
//   SQLITE_NOTADB    ORA-01122     the file is not a database
//   SQLITE_BUSY      ORA-00054     another program holds the file locked past the busy timeout
//   SQLITE_IOERR     ORA-01115     the system could not read or write the file
//   SQLITE_CANTOPEN  ORA-01157     the file cannot be opened
//   SQLITE_READONLY  ORA-01157     the file or its folder may not be written: the write-ahead log
//                                  and its index cannot be made beside the file (also a CANTOPEN
//                                  on a connection SQLite could only open read-only)
//   SQLITE_FULL      ORA-01652     no space left for the database or its temporary tables
namespace ora {
inline constexpr int kResourceBusy = 54;              // resource busy and acquire ... timeout expired
inline constexpr int kDataBlockCorrupted = 1578;      // ORACLE data block corrupted
inline constexpr int kFileVerificationFailed = 1122;  // database file failed verification check
inline constexpr int kIoErrorReading = 1115;          // IO error reading block from file
inline constexpr int kCannotIdentifyFile = 1157;      // cannot identify/lock data file
inline constexpr int kUnableToExtend = 1652;          // unable to extend temp segment
}  // namespace ora

// The file error for SQLite's last error on `db`, when that error is about the file.
std::optional<OracleError> databaseFileError(sqlite3* db, const std::string& path);

// The same, naming the connection's own main file (for code that runs inside a statement, such as
// the stored code, and has only the connection at hand).
std::optional<OracleError> databaseFileError(sqlite3* db);

// The same for a result code already taken (for example from sqlite3_open_v2).
std::optional<OracleError> databaseFileError(int sqliteResult, const std::string& path,
                                             const std::string& reason);

// A file in write-ahead-log mode that this user may read but not write, with no log beside it made by
// the owner: ORA-01157, saying what the plant must set up.
OracleError readerWithoutLog(const std::string& path);

// A path cut to its start and end for a message ("/start...end"), whole when short.
std::string shortenedPath(const std::string& path);

// A path the system refuses as too long (the whole or one of its names): ORA-12154, naming the path
// shortened to its start and end.
OracleError pathTooLong(const std::string& path);

// A readable SQLite file that holds no plant database (no users, no schemas): ORA-01122.
OracleError notAPlantDatabase(const std::string& path);

}  // namespace korva::sqlite
