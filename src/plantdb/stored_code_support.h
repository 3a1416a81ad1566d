#pragma once

#include <sqlite3.h>

#include <optional>
#include <span>
#include <string>

#include "platform/sqlite/session.h"
#include "platform/sqlite/value.h"

namespace korva::plantdb {

// Small helpers shared by the packages written in C++: binding Values to the session's cached
// statements and reading columns back.

void bindValue(sqlite3_stmt* statement, int index, const sqlite::Value& value);

// One use of a statement from the session's cache: bind, step, read; reset when it goes out of
// scope, so that no read transaction stays open behind the caller's back.
class CachedQuery {
 public:
  CachedQuery(sqlite::Session& session, const std::string& sql)
      : session_(session), statement_(session.cachedStatement(sql)) {}
  ~CachedQuery() { sqlite3_reset(statement_); }
  CachedQuery(const CachedQuery&) = delete;
  CachedQuery& operator=(const CachedQuery&) = delete;

  sqlite3_stmt* get() const { return statement_; }
  CachedQuery& bind(int index, const sqlite::Value& value) {
    bindValue(statement_, index, value);
    return *this;
  }
  // Steps to the next row; throws the database's error as an Oracle error.
  bool next();

 private:
  sqlite::Session& session_;
  sqlite3_stmt* statement_;
};

std::optional<std::string> columnText(sqlite3_stmt* statement, int column);
std::optional<double> columnNumber(sqlite3_stmt* statement, int column);

// The value as a text result: NULL for none or empty text (the database has no empty strings).
sqlite::Value textResult(const std::optional<std::string>& text);

// Day number of a DATE argument (a date, a number of days or a text in the session's format).
std::optional<double> dateArgument(sqlite::Session& session, const sqlite::Value& value);

// The band argument of the packaged functions (side A, side B or both), in upper case; any other
// text raises ORA-20003 as the packages do.
std::string bandArgument(const sqlite::Value& value);

}  // namespace korva::plantdb
