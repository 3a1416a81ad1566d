// Names and types checked against a real database file's tables: a statement the server refuses
// fails at prepare with the server's code and message, before SQLite runs anything; its neighbours
// that the server runs give the rows worked out from the table.
#include <gtest/gtest.h>

#include <string>

#include "platform/sqlite/oracle_error.h"
#include "platform/sqlite/plant_fixture.h"
#include "platform/sqlite/shared_plant_session.h"

namespace korva::sqlite::test {
namespace {

// Both tables carry OBSERVACAO and ID_LOTE_ABATE, while PESO exists only in
// KORVA_PEC__REGISTRO_ABATE; the ambiguous and unknown column cases depend on that. The single lot
// has two records, so a sum over the join differs from either weight alone.
const char* kDdl =
    "CREATE TABLE KORVA_PEC__LOTE_ABATE (ID_LOTE_ABATE NUMBER(10), NUMERO_LOTE VARCHAR2(20), DATA DATE,"
    " OBSERVACAO VARCHAR2(40));"
    "CREATE TABLE KORVA_PEC__REGISTRO_ABATE (ID_REGISTRO_ABATE NUMBER(10), ID_LOTE_ABATE NUMBER(10),"
    " PESO NUMBER(8,2), OBSERVACAO VARCHAR2(40));"
    "INSERT INTO KORVA_PEC__LOTE_ABATE VALUES (1, 'L-01', 45726, NULL);"  // 2025-03-10 as a day count
    "INSERT INTO KORVA_PEC__REGISTRO_ABATE VALUES (10, 1, 250.5, NULL);"
    "INSERT INTO KORVA_PEC__REGISTRO_ABATE VALUES (11, 1, 261, NULL);";

// The code and the message are held apart because the test compares each in full: text must be the
// whole message, without the code.
struct ErrorCase {
  const char* name;
  const char* sql;
  int code;
  const char* text;
};

// The TEST_F at the end shares this fixture and its tables but has no parameter, so it must not
// call GetParam().
class NameAndTypeErrors : public SharedPlantSession<NameAndTypeErrors>,
                          public ::testing::WithParamInterface<ErrorCase> {
 public:
  static std::string tables() { return kDdl; }
};

TEST_P(NameAndTypeErrors, AreTheServersAtPrepare) {
  const ErrorCase& c = GetParam();
  // Only prepare() is called, so a refusal that came as late as the first row would fail the case.
  // An exception other than OracleError is not caught here and fails the test through gtest.
  try {
    session_->prepare(c.sql);
    ADD_FAILURE() << "prepared: " << c.sql;
  } catch (const OracleError& e) {
    EXPECT_EQ(e.code(), c.code) << e.what();
    EXPECT_EQ(e.text(), c.text) << e.what();
  }
}

// DateEqualToANumber compares DATA with 45726, the very number stored in the row. By value the two
// are equal, so the refusal has to come from the column's declared DATE type. The case names
// become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameAndTypeErrors,
    ::testing::Values(ErrorCase{"UnknownTable", "SELECT * FROM KORVA_PEC.LOTE_PERDIDO", 942,
                                "table or view does not exist"},
                      ErrorCase{"UnknownColumn", "SELECT L.PESO FROM KORVA_PEC.LOTE_ABATE L", 904,
                                "\"L\".\"PESO\": invalid identifier"},
                      ErrorCase{"ColumnOfBothTables",
                                "SELECT OBSERVACAO FROM KORVA_PEC.LOTE_ABATE L, KORVA_PEC.REGISTRO_ABATE R"
                                " WHERE R.ID_LOTE_ABATE = L.ID_LOTE_ABATE",
                                918, "column ambiguously defined"},
                      ErrorCase{"ColumnBesideAGroupFunction",
                                "SELECT NUMERO_LOTE, COUNT(*) FROM KORVA_PEC.LOTE_ABATE", 937,
                                "not a single-group group function"},
                      ErrorCase{"DateEqualToANumber", "SELECT 1 FROM KORVA_PEC.LOTE_ABATE WHERE DATA = 45726",
                                932, "inconsistent datatypes: expected DATE got NUMBER"},
                      ErrorCase{"DatePlusDate", "SELECT DATA + SYSDATE FROM KORVA_PEC.LOTE_ABATE", 975,
                                "date + date not allowed"},
                      ErrorCase{"HourOfADate", "SELECT EXTRACT(HOUR FROM DATA) FROM KORVA_PEC.LOTE_ABATE",
                                30076, "invalid extract field for extract source"}),
    [](const auto& info) { return std::string(info.param.name); });

// The same tables, read the way the server allows: the statements next to the refused ones run.
TEST_F(NameAndTypeErrors, NeighboursThatTheServerRunsGiveTheirRows) {
  // Both records join lot 1, giving one group whose MAX and MIN dates are the same day, hence a
  // difference of 0.
  auto joined = session_->prepare(
      "SELECT L.NUMERO_LOTE, SUM(R.PESO), MAX(L.DATA) - MIN(L.DATA) FROM KORVA_PEC.LOTE_ABATE L"
      " JOIN KORVA_PEC.REGISTRO_ABATE R USING (ID_LOTE_ABATE) GROUP BY L.NUMERO_LOTE");
  // ASSERT ends the test here if there is no row, before any value is read.
  ASSERT_TRUE(joined.next());
  EXPECT_EQ(joined.value(0).toText(), "L-01");
  EXPECT_DOUBLE_EQ(joined.value(1).toDouble(), 511.5);  // 250.5 + 261
  EXPECT_DOUBLE_EQ(joined.value(2).toDouble(), 0.0);
  EXPECT_FALSE(joined.next());

  // Read from left to right, this is 45727 - 45726 = 1: a date plus a number stays a date, and
  // date minus date gives days.
  auto year = session_->prepare("SELECT EXTRACT(YEAR FROM DATA), DATA + 1 - DATA FROM KORVA_PEC.LOTE_ABATE");
  ASSERT_TRUE(year.next());
  EXPECT_DOUBLE_EQ(year.value(0).toDouble(), 2025.0);
  EXPECT_DOUBLE_EQ(year.value(1).toDouble(), 1.0);
}

}  // namespace
}  // namespace korva::sqlite::test
