#pragma once

#include <string>

namespace korva::sqlite {

// The Oracle type of a result column, as the Oracle client reports it.
enum class OracleType { Number, Varchar2, Char, Date, Blob, Clob, Unknown };

struct ColumnInfo {
  // As written: a quoted alias exactly ("Descrição"), an unquoted name in upper case.
  std::string name;
  OracleType type = OracleType::Unknown;
  // NUMBER(p,s): a plain column reports its declared precision and scale; an expression reports
  // NUMBER with no precision (0) and no scale (-1 means "not given", i.e. floating NUMBER).
  int precision = 0;
  int scale = -1;
  // VARCHAR2(n) / CHAR(n): the declared size, 0 when unknown.
  int size = 0;
  friend bool operator==(const ColumnInfo&, const ColumnInfo&) = default;
};

// Parses an Oracle type spelling as declared on a column ("NUMBER(10,2)", "VARCHAR2(60)", "DATE").
ColumnInfo parseDeclaredType(const std::string& declared);

}  // namespace korva::sqlite
