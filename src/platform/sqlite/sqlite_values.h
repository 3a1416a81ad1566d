#pragma once

#include <sqlite3.h>

#include <cstring>
#include <string_view>

#include "platform/sqlite/column_info.h"
#include "platform/sqlite/value.h"

namespace korva::sqlite {

// Moving values across the SQLite C API. An empty text binds and returns as NULL (Oracle has no
// empty string); a date travels as its day count.
void bindValue(sqlite3_stmt* stmt, int index, const Value& value);
Value fromSqliteColumn(sqlite3_stmt* stmt, int column, OracleType type = OracleType::Unknown);
Value fromSqliteValue(sqlite3_value* value);
void setResult(sqlite3_context* context, const Value& value);

// A function's text result. With a length SQLite keeps the copy unterminated, and every later
// sqlite3_value_text on it (the function that takes this result as its argument) reallocates it to
// add the terminator; handed over up to its terminator it is kept terminated. `text` must be
// followed by a zero byte when `terminated`; a text with a zero byte inside keeps its length.
void setTextResult(sqlite3_context* context, std::string_view text, bool terminated);

}  // namespace korva::sqlite
