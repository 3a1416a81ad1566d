// The plant file says what it is and what it holds: a file of another program, of a newer schema,
// or without a table or column the reports read is refused when the session opens, naming the file
// and what is wrong, instead of failing later in a report with a bare ORA-00942 or ORA-00904.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "plantdb/plant_fixture.h"
#include "platform/sqlite/oracle_error.h"

namespace korva::plantdb::test {
namespace {

int headerNumber(const std::string& path, const char* pragma) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, pragma, -1, &s, nullptr);
  const int value = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
  sqlite3_finalize(s);
  sqlite3_close(db);
  return value;
}

TEST(SchemaVersion, ANewPlantFileCarriesItsApplicationAndSchemaVersion) {
  const std::string path = newEmptyDatabase();
  EXPECT_EQ(headerNumber(path, "PRAGMA application_id"), 1263686722);  // 0x4B525442, "KRTB"
  EXPECT_EQ(headerNumber(path, "PRAGMA user_version"), 1);
}

struct SchemaCase {
  const char* why;
  const char* change;  // raw SQL run on a new plant file
  const char* named;   // in the refusal; nullptr: the file opens
};

std::ostream& operator<<(std::ostream& out, const SchemaCase& c) {
  return out << c.why;
}

class PlantFileAtConnect : public ::testing::TestWithParam<SchemaCase> {};

TEST_P(PlantFileAtConnect, OpensOrIsRefusedByName) {
  const SchemaCase& c = GetParam();
  const std::string path = newEmptyDatabase();
  executeRaw(path, c.change);
  try {
    auto session = openAsModule(path, std::nullopt);
    EXPECT_EQ(c.named, nullptr) << "opened";
  } catch (const sqlite::OracleError& e) {
    ASSERT_NE(c.named, nullptr) << e.what();
    EXPECT_EQ(e.code(), 1122) << e.what();
    EXPECT_NE(std::string(e.what()).find("'" + path + "'"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    SchemaVersion, PlantFileAtConnect,
    ::testing::Values(
        SchemaCase{"AsCreated", "SELECT 1", nullptr},
        SchemaCase{"OfAnEarlierBuildWithoutVersion", "PRAGMA application_id = 0; PRAGMA user_version = 0",
                   nullptr},
        SchemaCase{"OfAnOlderVersionThatHoldsEverything", "PRAGMA user_version = 0", nullptr},
        SchemaCase{"WithAnExtraColumnOfThePlant",
                   "ALTER TABLE KORVA_PEC__GTA ADD COLUMN OBSERVACAO VARCHAR2(60)", nullptr},
        SchemaCase{"WithADroppedTable", "DROP TABLE KORVA_PEC__GTA", "tabela KORVA_PEC.GTA ausente"},
        SchemaCase{"WithARenamedColumn",
                   "ALTER TABLE KORVA_PEC__LOTE_ABATE RENAME COLUMN SEQUENCIA TO NUMERO_DO_DIA",
                   "coluna KORVA_PEC.LOTE_ABATE.SEQUENCIA ausente"},
        SchemaCase{"OfAnEarlierBuildWithADroppedTable",
                   "PRAGMA application_id = 0; PRAGMA user_version = 0; DROP TABLE KORVA_PEC__GTA",
                   "tabela KORVA_PEC.GTA ausente"},
        SchemaCase{"OfAnotherProgram", "PRAGMA application_id = 1234", "outro programa (application_id 1234"},
        SchemaCase{"OfANewerSchema", "PRAGMA user_version = 2",
                   "versão de esquema 2, mais nova que a versão 1"}),
    [](const ::testing::TestParamInfo<SchemaCase>& info) { return std::string(info.param.why); });

}  // namespace
}  // namespace korva::plantdb::test
