#pragma once

#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

#include "platform/sql/translation.h"
#include "platform/sqlite/nls_settings.h"
#include "platform/sqlite/value.h"

namespace korva::sqlite {

// Before an INSERT or UPDATE runs: what the server does with the type of a bound value written as
// it stands into a column (a date into NUMBER or a number into DATE: ORA-00932; a date into a text
// column: its text in the session's date format, on the written value's own parameter).
void bindWrittenValues(sqlite3_stmt* stmt, const std::vector<sql::WrittenBind>& written,
                       const std::map<std::string, Value>& binds, const NlsSettings& nls);

}  // namespace korva::sqlite
