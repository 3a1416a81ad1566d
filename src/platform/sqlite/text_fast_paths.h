#pragma once

struct sqlite3_context;
struct sqlite3_value;

namespace korva::sqlite {

// Fast paths of ORA_SUBSTR, ORA_TRIM / ORA_LTRIM / ORA_RTRIM and ORA_CONCAT (OracleFunction::direct):
// true when the call was answered, false to hand it to the general function.
bool substrDirect(sqlite3_context* context, int argc, sqlite3_value** argv);
bool trimDirect(sqlite3_context* context, int argc, sqlite3_value** argv);
bool ltrimDirect(sqlite3_context* context, int argc, sqlite3_value** argv);
bool rtrimDirect(sqlite3_context* context, int argc, sqlite3_value** argv);
bool concatDirect(sqlite3_context* context, int argc, sqlite3_value** argv);

}  // namespace korva::sqlite
