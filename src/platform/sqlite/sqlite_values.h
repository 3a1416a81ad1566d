#pragma once

#include <sqlite3.h>

#include "platform/sqlite/column_info.h"
#include "platform/sqlite/value.h"

namespace korva::sqlite {

// Moving values across the SQLite C API. An empty text binds and returns as NULL (Oracle has no
// empty string); a date travels as its day count.
void bindValue(sqlite3_stmt* stmt, int index, const Value& value);
Value fromSqliteColumn(sqlite3_stmt* stmt, int column, OracleType type = OracleType::Unknown);
Value fromSqliteValue(sqlite3_value* value);
void setResult(sqlite3_context* context, const Value& value);

}  // namespace korva::sqlite
