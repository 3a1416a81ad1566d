// Values between the module and a PostgreSQL server: what a bound value travels as, and what a result
// column and its text become, each worked out by hand from the server's documented forms.
#include "platform/data/server_values.h"

#include <gtest/gtest.h>

#include "platform/data/engine_values.h"

namespace korva::data {
namespace {

using postgres::ServerColumnType;
using postgres::ServerValue;

TEST(ServerValues, BoundValuesAsTheServerReadsThem) {
  struct Case {
    const char* what;
    Variant value;
    std::optional<std::string> text;
    ServerValue::Type type;
  };
  const std::vector<Case> cases{
      {"whole number", Variant::fromInt32(42), "42", ServerValue::Type::Numeric},
      {"negative", Variant::fromInt64(-9007199254740991LL), "-9007199254740991", ServerValue::Type::Numeric},
      {"decimal", Variant::fromFloat64(5.95), "5.95", ServerValue::Type::Numeric},
      {"tenth", Variant::fromFloat64(0.1), "0.1", ServerValue::Type::Numeric},
      {"company code as a float", Variant::fromFloat64(2), "2", ServerValue::Type::Numeric},
      {"date", Variant::fromDateTime(DateTime::fromDate(2025, 3, 10)), "2025-03-10 00:00:00",
       ServerValue::Type::Timestamp},
      {"date and time", Variant::fromDateTime(DateTime::fromParts(1999, 12, 31, 23, 59, 58)),
       "1999-12-31 23:59:58", ServerValue::Type::Timestamp},
      {"milliseconds", Variant::fromDateTime(DateTime::fromParts(2025, 1, 2, 3, 4, 5, 250)),
       "2025-01-02 03:04:05.250", ServerValue::Type::Timestamp},
      {"text", Variant::fromString(QStringLiteral("Inspeção")), "Inspeção", ServerValue::Type::Text},
      {"blank is a text", Variant::fromString(QStringLiteral(" ")), " ", ServerValue::Type::Text},
      {"empty text is NULL", Variant::fromString(QString()), std::nullopt, ServerValue::Type::Untyped},
      {"NULL", Variant::null(), std::nullopt, ServerValue::Type::Untyped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ServerValue value = server::bindValue(c.value);
    EXPECT_EQ(value.text, c.text);
    EXPECT_EQ(value.type, c.type);
  }
}

TEST(ServerValues, ColumnsAsTheOracleDriverDescribesThem) {
  struct Case {
    const char* what;
    ServerColumnType type;
    sqlite::OracleType oracle;
    int precision, scale, size;
  };
  // numeric(p,s) keeps (p << 16 | s) + 4 in its modifier; varchar(n) and char(n) keep n + 4.
  const std::vector<Case> cases{
      {"numeric(10)", {1700, (10 << 16) + 4}, sqlite::OracleType::Number, 10, 0, 0},
      {"numeric(4,2)", {1700, (4 << 16 | 2) + 4}, sqlite::OracleType::Number, 4, 2, 0},
      {"numeric", {1700, -1}, sqlite::OracleType::Number, 0, -1, 0},
      {"count(*)", {20, -1}, sqlite::OracleType::Number, 0, -1, 0},
      {"varchar(60)", {1043, 64}, sqlite::OracleType::Varchar2, 0, -1, 60},
      {"char(1)", {1042, 5}, sqlite::OracleType::Char, 0, -1, 1},
      {"timestamp(0)", {1114, 0}, sqlite::OracleType::Date, 0, -1, 0},
      {"bytea", {17, -1}, sqlite::OracleType::Blob, 0, -1, 0},
      {"text", {25, -1}, sqlite::OracleType::Varchar2, 0, -1, 4000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const sqlite::ColumnInfo info = server::columnInfo(c.type, nullptr, "coluna");
    EXPECT_EQ(info.name, "COLUNA");
    EXPECT_EQ(info.type, c.oracle);
    EXPECT_EQ(info.precision, c.precision);
    EXPECT_EQ(info.scale, c.scale);
    EXPECT_EQ(info.size, c.size);
  }
}

TEST(ServerValues, CellsInTheKindOfTheirField) {
  struct Case {
    const char* what;
    std::optional<std::string> text;
    ServerColumnType type;
    FieldType field;
    Variant expected;
  };
  const std::vector<Case> cases{
      {"numeric(10) as a 32-bit field",
       "123456",
       {1700, (10 << 16) + 4},
       FieldType::Int32,
       Variant::fromInt32(123456)},
      {"numeric(4,2)", "5.95", {1700, (4 << 16 | 2) + 4}, FieldType::Float64, Variant::fromFloat64(5.95)},
      {"a whole number beyond 32 bits",
       "9007199254740991",
       {1700, -1},
       FieldType::FmtBcd,
       Variant::fromDecimal(9007199254740991.0)},
      {"date and time",
       "2025-03-10 14:05:09",
       {1114, 0},
       FieldType::TimeStamp,
       Variant::fromDateTime(DateTime::fromParts(2025, 3, 10, 14, 5, 9))},
      {"text as it is",
       "Inspeção  ",
       {1043, 64},
       FieldType::String,
       Variant::fromString(QStringLiteral("Inspeção  "))},
      {"bytea",
       "\\x00ff41",
       {17, -1},
       FieldType::Blob,
       Variant::fromBlob(QByteArray("\x00\xff"
                                    "A",
                                    3))},
      {"NULL", std::nullopt, {1700, -1}, FieldType::FmtBcd, Variant::null()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Variant value = engine::fieldValue(server::cellValue(c.text, c.type), c.field);
    EXPECT_EQ(value.type(), c.expected.type());
    if (c.field == FieldType::Blob)
      EXPECT_EQ(value.toBlob(), c.expected.toBlob());
    else
      EXPECT_EQ(value.toString(), c.expected.toString());
  }
}

}  // namespace
}  // namespace korva::data
