// The golden cases on the embedded file, and the engine's limits on long statements and small stacks.
#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/sqlite/golden_backend.h"
#include "platform/sqlite/oracle_error.h"
#include "platform/sqlite/plant_fixture.h"
#include "platform/sqlite/shared_plant_session.h"
#include "platform/sqlite/text_format.h"
#include "support/small_stack.h"

namespace korva::sqlite::test {

INSTANTIATE_TEST_SUITE_P(Rules, Golden,
                         ::testing::Combine(::testing::Values(Backend::File),
                                            ::testing::ValuesIn(goldenCases())),
                         CaseName());
INSTANTIATE_TEST_SUITE_P(Rules, GoldenErrors,
                         ::testing::Combine(::testing::Values(Backend::File),
                                            ::testing::ValuesIn(goldenErrorCases())),
                         CaseName());

namespace {

// Joins count copies of term with separator between them and none at the ends: three copies of 1 =
// 2 with OR give 1 = 2 OR 1 = 2 OR 1 = 2. The first copy is written before the loop, so a count of
// zero or less still gives one term.
std::string repeated(const std::string& term, const std::string& separator, int count) {
  std::string out = term;
  for (int i = 1; i < count; ++i) out += separator + term;
  return out;
}

// A chain of `pieces` operands alternating + - and || (with NULL, '', text and numbers), and its value by
// the server's rule: left to right, || ignoring NULL operands, a sum with a NULL operand NULL, text
// read as a number. A sum brings a value that concatenation made long back to one digit.
struct MixedChain {
  std::string sql;
  std::string value;
};

MixedChain mixedChain(int pieces) {
  static const char* const kOperators[] = {"+", "||", "||", "-", "+", "||", "-"};
  struct Operand {
    const char* sql;
    std::optional<std::string> text;
  };
  static const Operand kConcatenated[] = {{"NULL", {}}, {"''", {}}, {"'4'", "4"}, {"7", "7"}, {"0", "0"}};
  MixedChain chain{"1", ""};
  std::optional<std::string> value = "1";  // as text; nullopt is NULL
  for (int i = 1; i < pieces; ++i) {
    const std::string op = kOperators[i % 7];
    if (op == "||") {
      const Operand& operand = kConcatenated[i % 5];
      chain.sql += " || " + std::string(operand.sql);
      if (operand.text) value = value.value_or("") + *operand.text;
      continue;
    }
    const int sign = op == "+" ? 1 : -1;
    if (!value || i % 11 == 0) {
      chain.sql += " " + op + " NULL";
      value.reset();
      continue;
    }
    const long long current = std::stoll(*value);
    long long term = 2;
    if (current > 1000 || current < -1000) term = sign * ((i % 10) - current);
    const std::string literal = std::to_string(term);
    chain.sql += " " + op + " " + (i % 2 ? "'" + literal + "'" : term < 0 ? "(" + literal + ")" : literal);
    value = std::to_string(current + sign * term);
  }
  chain.value = value.value_or("NULL");
  return chain;
}

// Chains as long as a statement may be still run: SQLite refuses expression trees deeper than 1000,
// nested parentheses past about 90 and functions of more than 127 arguments.
TEST_F(GoldenSuite, LongChainsRunWithinSqlitesLimits) {
  struct Case {
    const char* name;
    std::string sql;
    std::string value;
  };
  const Case cases[] = {
      {"ninety ORs", "SELECT COUNT(*) FROM DUAL WHERE " + repeated("1 = 2", " OR ", 89) + " OR 1 = 1", "1"},
      {"20000 ORs", "SELECT COUNT(*) FROM DUAL WHERE " + repeated("1 = 2", " OR ", 19999) + " OR 1 = 1", "1"},
      {"20000 ANDs", "SELECT COUNT(*) FROM DUAL WHERE " + repeated("1 = 1", " AND ", 19999) + " AND 1 = 2",
       "0"},
      {"128 pieces", "SELECT LENGTH(" + repeated("'ab'", " || ", 128) + ") FROM DUAL", "256"},
      {"20000 pieces", "SELECT LENGTH(" + repeated("'a'", " || NULL || ", 10000) + ") FROM DUAL", "10000"},
      {"20000 terms",
       "SELECT " + repeated("2", " + ", 10000) + " - " + repeated("1", " - ", 10000) + " FROM DUAL", "10000"},
      {"signs kept across groups", "SELECT 100 - " + repeated("1 + 1", " - ", 500) + " FROM DUAL", "100"},
      {"40 divisions", "SELECT 1099511627776 / " + repeated("2", " / ", 39) + " FROM DUAL", "2"},
      {"2000 divisions", "SELECT 12 / 4 / " + repeated("1", " / ", 1998) + " FROM DUAL", "3"},
      {"2000 pieces alternating + - and ||", "SELECT " + mixedChain(2000).sql + " FROM DUAL",
       mixedChain(2000).value},
  };
  for (const Case& c : cases) {
    try {
      auto statement = session_->prepare(c.sql);
      ASSERT_TRUE(statement.next()) << c.name;
      EXPECT_EQ(render(statement.value(0)), c.value) << c.name;
    } catch (const std::exception& e) {
      ADD_FAILURE() << c.name << ": " << e.what();
    }
  }
}

using korva::test::onSmallStack;

// WITH W0 AS (SELECT * FROM DUAL), W1 AS (SELECT * FROM <W0, in `views` inline views>), ...
std::string withChain(int entries, int views = 0) {
  std::string sql = "WITH W0 AS (SELECT * FROM DUAL)";
  for (int i = 1; i < entries; ++i) {
    std::string from = "W" + std::to_string(i - 1);
    for (int v = 0; v < views; ++v) from = "(SELECT * FROM " + from + ")";
    sql += ", W" + std::to_string(i) + " AS (SELECT * FROM " + from + ")";
  }
  return sql + " SELECT * FROM W" + std::to_string(entries - 1);
}

std::string nestedViews(int levels) {
  std::string from = "DUAL";
  for (int i = 0; i < levels; ++i) from = "(SELECT * FROM " + from + ")";
  return "SELECT * FROM " + from;
}

// Queries reading one another are prepared and run, or refused with ORA-03001 before SQLite sees
// them, on a small stack: never a crash of the host.
TEST_F(GoldenSuite, QueriesReadingOneAnotherRunOrAreRefusedOnASmallStack) {
  struct Case {
    const char* name;
    std::string sql;
    bool runs;  // else ORA-03001
  };
  const Case cases[] = {
      {"249 WITH entries, the longest chain", withChain(249), true},
      {"250 WITH entries", withChain(250), false},
      {"3500 WITH entries", withChain(3500), false},
      {"an inline view in each of 124 entries", withChain(124, 1), true},
      {"an inline view in each of 126 entries", withChain(126, 1), false},
      {"15 nested inline views", nestedViews(15), true},
      {"140 nested inline views", nestedViews(140), false},
      {"20000 nested inline views", nestedViews(20000), false},
  };
  for (const Case& c : cases) {
    std::string outcome;
    onSmallStack([&] {
      try {
        auto statement = session_->prepare(c.sql);
        outcome = statement.next() ? render(statement.value(0)) : "no row";
      } catch (const OracleError& e) {
        outcome = std::to_string(e.code());
      }
    });
    EXPECT_EQ(outcome, c.runs ? "X" : "3001") << c.name;
  }
}

// A chain alternating + - and || runs as one call of packed operands, whatever its length, on a small
// stack.
TEST_F(GoldenSuite, MixedChainsRunOnASmallStack) {
  for (const int pieces : {25, 2000, 20000}) {
    const MixedChain chain = mixedChain(pieces);
    std::string outcome;
    onSmallStack([&] {
      try {
        auto statement = session_->prepare("SELECT " + chain.sql + " FROM DUAL");
        outcome = statement.next() ? render(statement.value(0)) : "no row";
      } catch (const std::exception& e) {
        outcome = e.what();
      }
    });
    EXPECT_EQ(outcome, chain.value) << pieces << " pieces";
  }
}

// Checks the column that SYSDATE reports and the time it gives on a plant whose clock is shifted.
// It builds its own plant, so the shift does not reach the sessions of other tests.
TEST(GoldenSession, SysdateRunsOnTheServerClock) {
  PlantFixture plant;
  // The shift is given in seconds, here -10800 for three hours back. It is stored on the plant's
  // database before the session is opened, so it is in place whenever the session first looks for
  // it.
  security::setServerClockOffset(plant.db(), -3 * 3600);
  auto session = plant.open();
  auto statement = session->prepare("SELECT SYSDATE \"Data\" FROM DUAL");
  // Stops here if there is no row, because value(0) below needs one.
  ASSERT_TRUE(statement.next());
  // A quoted alias keeps its mixed case, as Oracle does; DATA in capitals would be wrong here.
  EXPECT_EQ(statement.columns()[0].name, "Data");
  // SQLite has no date type of its own and SYSDATE is no table column with a declared type, so the
  // type has to be worked out from the expression.
  EXPECT_EQ(statement.columns()[0].type, OracleType::Date);
  const double server = statement.value(0).asDays();
  // serverNow() is the session's own view of the shifted clock, counted in days, so three hours
  // are 3/24 = 0.125. Adding them back gives the unshifted time.
  const double local = session->serverNow().days + 3.0 / 24.0;
  // The difference has to be 0.125 day within 2/86400, which is two seconds. That leaves room for
  // the time that passes between running the statement and asking serverNow(), and for a time cut
  // to whole seconds. An exact comparison would fail from time to time.
  EXPECT_NEAR(local - server, 3.0 / 24.0, 2.0 / 86400.0);
}

// A date format without a year or month takes them from SYSDATE (the day is the 1st): the server's
// clock is set to 20 August 2031 so that neither is the computer's.
TEST(GoldenSession, DateFormatWithoutYearOrMonthTakesThemFromTheServersClock) {
  PlantFixture plant;
  const double now = plant.open()->serverNow().days;
  security::setServerClockOffset(plant.db(), (daysFromCivil(2031, 8, 20) + 0.5 - now) * 86400.0);
  auto session = plant.open();
  struct Case {
    const char* sql;
    const char* date;
  };
  for (const Case& c : {Case{"TO_DATE('2025', 'YYYY')", "01/08/2025 00:00:00"},
                        Case{"TO_DATE('25', 'YYYY')", "01/08/0025 00:00:00"},
                        Case{"TO_DATE('15/03', 'DD/MM')", "15/03/2031 00:00:00"},
                        Case{"TO_DATE('10:30', 'HH24:MI')", "01/08/2031 10:30:00"},
                        Case{"TO_DATE('MAR', 'MON')", "01/03/2031 00:00:00"},
                        Case{"TO_DATE('99', 'RR')", "01/08/1999 00:00:00"}}) {
    auto statement = session->prepare(std::string("SELECT ") + c.sql + " FROM DUAL");
    ASSERT_TRUE(statement.next()) << c.sql;
    EXPECT_EQ(formatDate(statement.value(0).asDays(), "DD/MM/YYYY HH24:MI:SS"), c.date) << c.sql;
  }
}

TEST(GoldenSession, ExpressionColumnsReportNumberWithoutPrecision) {
  PlantFixture plant(goldenTables());
  auto session = plant.openWithRole();
  auto statement = session->prepare(
      "SELECT R.PESO, R.PESO * 2 DOBRO, COUNT(*) OVER () N, R.SEXO, SYSDATE D FROM KORVA_PEC.REGISTRO_ABATE R");
  const auto& c = statement.columns();
  EXPECT_EQ(c[0], (ColumnInfo{"PESO", OracleType::Number, 12, 3, 0}));
  EXPECT_EQ(c[1], (ColumnInfo{"DOBRO", OracleType::Number, 0, -1, 0}));
  EXPECT_EQ(c[2], (ColumnInfo{"N", OracleType::Number, 0, -1, 0}));
  EXPECT_EQ(c[3], (ColumnInfo{"SEXO", OracleType::Char, 0, -1, 1}));
  EXPECT_EQ(c[4].type, OracleType::Date);
}

}  // namespace
}  // namespace korva::sqlite::test
