// Statements past the server's limits fail through a real session with the server's error, before
// SQLite sees them (SQLite would take 2000 columns and a literal of a billion bytes); statements at
// the limits run.
#include <gtest/gtest.h>

#include <string>

#include "platform/sqlite/oracle_error.h"
#include "platform/sqlite/plant_fixture.h"
#include "platform/sqlite/shared_plant_session.h"

namespace korva::sqlite::test {
namespace {

const char* kDdl =
    "CREATE TABLE KORVA_PEC__RACA (ID_RACA NUMBER(10), DESCRICAO VARCHAR2(40));"
    "INSERT INTO KORVA_PEC__RACA VALUES (7, 'Nelore');";

// "1, 2, ..., n" as select-list values.
std::string values(int count) {
  std::string out;
  for (int i = 1; i <= count; ++i) out += (i > 1 ? ", " : "") + std::to_string(i);
  return out;
}

// "DUAL A1, DUAL A2, ..." for a FROM list of `count` tables.
std::string tables(int count) {
  std::string out;
  for (int i = 1; i <= count; ++i) out += (i > 1 ? ", DUAL A" : "DUAL A") + std::to_string(i);
  return out;
}

struct LimitCase {
  const char* name;
  std::string sql;
  int code;     // 0: runs
  int columns;  // of the result, when it runs
};

class ServerLimits : public SharedPlantSession<ServerLimits>,
                     public ::testing::WithParamInterface<LimitCase> {
 public:
  static std::string tables() { return kDdl; }
};

TEST_P(ServerLimits, RunOrFailWithTheServersError) {
  const LimitCase& c = GetParam();
  try {
    auto statement = session_->prepare(c.sql);
    ASSERT_TRUE(statement.next());
    EXPECT_EQ(c.code, 0) << "ran";
    EXPECT_EQ(static_cast<int>(statement.columns().size()), c.columns);
  } catch (const OracleError& e) {
    EXPECT_EQ(e.code(), c.code) << e.what();
  }
}

const std::string kName129 = std::string(129, 'N');

INSTANTIATE_TEST_SUITE_P(
    Cases, ServerLimits,
    ::testing::Values(
        LimitCase{"AThousandValues", "SELECT " + values(1000) + " FROM DUAL", 0, 1000},
        LimitCase{"AThousandAndOneValues", "SELECT " + values(1001) + " FROM DUAL", 1792, 0},
        // The table's two columns count: 2 + 998 is the limit.
        LimitCase{"StarAndValuesToAThousand", "SELECT R.*, " + values(998) + " FROM KORVA_PEC.RACA R", 0,
                  1000},
        LimitCase{"StarAndValuesPastAThousand", "SELECT R.*, " + values(999) + " FROM KORVA_PEC.RACA R", 1792,
                  0},
        LimitCase{"ValuesAndStarPastAThousand", "SELECT " + values(999) + ", R.* FROM KORVA_PEC.RACA R", 1792,
                  0},
        LimitCase{"LiteralOf4000Bytes", "SELECT '" + std::string(4000, 'x') + "' FROM DUAL", 0, 1},
        LimitCase{"LiteralOf4001Bytes", "SELECT '" + std::string(4001, 'x') + "' FROM DUAL", 1704, 0},
        LimitCase{"AliasOf129Bytes", "SELECT 1 " + kName129 + " FROM DUAL", 972, 0},
        LimitCase{"QuotedAliasOf129Bytes", "SELECT 1 \"" + kName129 + "\" FROM DUAL", 972, 0},
        LimitCase{"CommentNotClosed", "SELECT 1 FROM DUAL /* fim", 1742, 0},
        // SQLite's own limits, which the server does not have: refused by name.
        LimitCase{"JoinOf64Tables", "SELECT 1 FROM " + tables(64), 0, 1},
        LimitCase{"JoinOf65Tables", "SELECT 1 FROM " + tables(65), 3001, 0},
        LimitCase{"GreatestOf127Values", "SELECT GREATEST(" + values(127) + ") FROM DUAL", 0, 1},
        LimitCase{"GreatestOf128Values", "SELECT GREATEST(" + values(128) + ") FROM DUAL", 3001, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korva::sqlite::test
