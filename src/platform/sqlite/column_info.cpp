/*
 * Turns the type text of a column declaration into a ColumnInfo by splitting it at the first
 * parenthesis into a base name and up to two numbers; a base name it does not list stays Unknown,
 * and `name` is left empty.
 */
#include "platform/sqlite/column_info.h"

#include <cctype>
#include <cstdlib>

namespace korva::sqlite {

ColumnInfo parseDeclaredType(const std::string& declared) {
  // Dropping blanks and case lets "long raw" match LONGRAW and "NUMBER(10, 2)" parse like
  // "NUMBER(10,2)".
  std::string upper;
  for (char c : declared)
    if (c != ' ') upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  ColumnInfo info;
  const size_t paren = upper.find('(');
  const std::string base = upper.substr(0, paren);
  int first = 0, second = 0;
  bool scaled = false;  // a scale is given; it may be negative (NUMBER(5,-2) rounds to hundreds)
  if (paren != std::string::npos) {
    const char* p = upper.c_str() + paren + 1;
    char* end = nullptr;
    // The number ends at the first non-digit: "10,2)" gives 10 and stops at the comma, "60CHAR)"
    // gives 60.
    first = static_cast<int>(std::strtol(p, &end, 10));
    if (*end == ',') {
      scaled = true;
      second = static_cast<int>(std::strtol(end + 1, nullptr, 10));
    }
  }
  if (base == "NUMBER" || base == "INTEGER" || base == "NUMERIC" || base == "DECIMAL" || base == "FLOAT") {
    info.type = OracleType::Number;
    if (base == "INTEGER") {
      info.precision = 38;
      info.scale = 0;
    } else if (paren != std::string::npos) {
      // NUMBER(5) gets scale 0, while a bare NUMBER keeps the defaults 0 and -1.
      info.precision = first;
      info.scale = scaled ? second : 0;
    }
  } else if (base == "VARCHAR2" || base == "VARCHAR" || base == "NVARCHAR2" || base == "TEXT") {
    info.type = OracleType::Varchar2;
    info.size = first;
  } else if (base == "CHAR" || base == "NCHAR") {
    info.type = OracleType::Char;
    // CHAR without a length means one character.
    info.size = paren == std::string::npos ? 1 : first;
  } else if (base == "DATE" || base == "TIMESTAMP") {
    info.type = OracleType::Date;
  } else if (base == "BLOB" || base == "RAW" || base == "LONGRAW") {
    info.type = OracleType::Blob;
  } else if (base == "CLOB" || base == "NCLOB" || base == "LONG") {
    info.type = OracleType::Clob;
  }
  return info;
}

}  // namespace korva::sqlite
