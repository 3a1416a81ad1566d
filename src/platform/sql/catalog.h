#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korva::sql {

// The type family of an expression, as far as the translator can tell.
enum class ValueType { Unknown, Number, Text, Date, Blob };

// What a DATE or NUMBER value stands for beyond its family: a TIMESTAMP travels as a DATE's day count
// with its fraction of a second, an INTERVAL DAY TO SECOND as a number of days, an INTERVAL YEAR TO
// MONTH as a number of months.
enum class TimeKind { None, Timestamp, DaySecond, YearMonth };

// What a column holds as declared, for the values written into it: NUMBER(p,s) (precision 0 and
// scale -1: NUMBER of any digits), the size of VARCHAR2(n) and CHAR(n) in bytes (0: no limit).
struct ColumnLimits {
  int precision = 0;
  int scale = -1;
  int size = 0;
};

struct TableInfo {
  std::string sqliteName;            // KORVA_PEC__LOTE_ABATE, or a session table's name
  std::string schema;                // upper case; empty for DUAL and session-less names
  std::vector<std::string> columns;  // upper case, in table order
  std::vector<ValueType> columnTypes;
  // The catalog does not know the columns (a check of statements without their database): every
  // column name resolves, with no type.
  bool anyColumn = false;
  std::vector<bool> blankPadded;  // CHAR columns (compared blank-padded); may be shorter than columns
  std::vector<std::vector<std::string>> uniqueKeys;  // columns of each unique index (no row shares a key)
  std::vector<ColumnLimits> columnLimits;            // may be shorter than columns (no limits known)
  std::vector<bool> notNull;                         // declared NOT NULL; may be shorter than columns
  std::vector<bool> timestampColumns;                // declared TIMESTAMP; may be shorter than columns
};

// DUAL as the server has it: one row, one text column DUMMY (catalogs of tests and tools).
inline TableInfo dualTable() {
  TableInfo dual;
  dual.sqliteName = "DUAL";
  dual.columns = {"DUMMY"};
  dual.columnTypes = {ValueType::Text};
  return dual;
}

struct FunctionInfo {
  std::string sqliteName;  // the SQLite function that serves it
  ValueType resultType = ValueType::Unknown;
  int minArgs = 0;
  int maxArgs = 0;
  bool deterministic = false;  // same arguments, same answer while a statement runs
};

// What the translator asks about the database: which tables exist and which stored functions
// the database registers. Names arrive in upper case.
class Catalog {
 public:
  virtual ~Catalog() = default;
  // `schema` is empty for an unqualified name.
  virtual std::optional<TableInfo> findTable(std::string_view schema, std::string_view name) const = 0;
  // `qualifiedName` as written with its dots: "KORVA.PKG_KORVA.GET_EMPRESA", "NVL".
  virtual std::optional<FunctionInfo> findFunction(std::string_view qualifiedName) const = 0;
  // Told of each column resolved on a table with `anyColumn` (tools that build a schema from
  // the statements themselves).
  virtual void columnUsed(std::string_view /*sqliteTable*/, std::string_view /*column*/) const {}
};

}  // namespace korva::sql
