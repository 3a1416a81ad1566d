// NUMBER with every digit the server keeps (38 for sure, up to 40): sums, products and quotients of
// decimals, the server's text of them, comparisons and groups of equal numbers, and the overflow past
// 1E126. Every expected text is worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/sqlite/decimal_number.h"
#include "platform/sqlite/oracle_error.h"
#include "platform/sqlite/plant_fixture.h"
#include "platform/sqlite/shared_plant_session.h"

namespace korva::sqlite::test {
namespace {

// Ten tenths, 1, 2, 2 for an average, and a table for written values.
const char* kDdl = R"(
CREATE TABLE KORVA_PEC__DECIMO (ID NUMBER(4), V NUMBER);
CREATE TABLE KORVA_PEC__CONTAGEM (ID NUMBER(4), N NUMBER);
CREATE TABLE KORVA_PEC__EXATO (ID NUMBER(4), V NUMBER);
CREATE TABLE KORVA_PEC__GRANDE (ID NUMBER(4), V NUMBER, W NUMBER);
INSERT INTO KORVA_PEC__DECIMO VALUES (1, 0.1), (2, 0.1), (3, 0.1), (4, 0.1), (5, 0.1), (6, 0.1), (7, 0.1),
  (8, 0.1), (9, 0.1), (10, 0.1);
INSERT INTO KORVA_PEC__CONTAGEM VALUES (1, 1), (2, 2), (3, 2);
)";

std::string repeated(char c, size_t n) {
  // Parentheses pick the constructor that takes a count and a character. Braces would pick the
  // list of characters and fail to compile, since n would be narrowed to char.
  return std::string(n, c);
}

// Twenty base-100 digits of 33 each give forty decimals. The server's text has no zero before the
// point, so the constant starts with the point itself.
const std::string kThird = "." + repeated('3', 40);
// The digit after the fortieth is another 6, so the fortieth rounds up to 7. Twice kThird
// therefore ends in 6 and is a different number from this one.
const std::string kTwoThirds = "." + repeated('6', 39) + "7";

using Rows = std::vector<std::vector<std::string>>;

// One statement and the text of each cell it gives, row by row. A null cell is written "NULL". The
// name becomes part of the test's name, so it must be unique in its suite and hold no spaces or
// punctuation.
struct NumberCase {
  const char* name;
  std::string sql;
  Rows rows;
};

// The session is reached from a static method, so it belongs to the class and not to one test. The
// parameterized cases only read DECIMO and CONTAGEM; each test that inserts rows has a table of
// its own, EXATO or GRANDE, so its rows cannot change another test's answer.
class ExactNumberSuite : public SharedPlantSession<ExactNumberSuite> {
 public:
  // The script creates tables under the joined name, such as KORVA_PEC__DECIMO, while the
  // statements under test write KORVA_PEC.DECIMO. A new table needs both spellings.
  static std::string tables() { return kDdl; }

 protected:
  static Rows run(const std::string& sql) { return rowsAsText(*session_, sql); }
};

// The parameter comes through WithParamInterface because the fixture already derives from the test
// base class; TestWithParam would bring in that base a second time.
class ExactNumbers : public ExactNumberSuite, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(ExactNumbers, GiveTheServersDigits) {
  const NumberCase& c = GetParam();
  // An exception while translating or running a statement becomes a failure that shows the SQL,
  // which the test framework's own report of it would not.
  try {
    // The translation after << is made only when the rows differ, so a passing case does not pay
    // for it.
    EXPECT_EQ(run(c.sql), c.rows) << session_->translate(c.sql);
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what() << "\n" << c.sql;
  }
}

// Digits lost in one step stay lost in the next, and the expected texts follow that. In the
// running sum the window holds two rows: .333...3 alone, then .333...3 + .666...7, which is
// exactly 1, then .666...7 + 1, cut to 38 decimals. The long product is 123456789123000 +
// 123456.789123 = 123456789246456.789123. In the BETWEEN case only 1/3 lies inside the bounds; IDs
// 2 and 3 come from the second branch, where the added 10 tells them apart as 12 and 13.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExactNumbers,
    ::testing::Values(
        NumberCase{"TenthsAdd", "SELECT TO_CHAR(0.1 + 0.2) FROM DUAL", {{".3"}}},
        NumberCase{"SumOfTenTenthsIsOne", "SELECT TO_CHAR(SUM(V)) FROM KORVA_PEC.DECIMO", {{"1"}}},
        NumberCase{"OneThirdHasFortyDigits", "SELECT TO_CHAR(1/3) FROM DUAL", {{kThird}}},
        NumberCase{"TwoThirdsRoundsItsLastDigit", "SELECT TO_CHAR(2/3) FROM DUAL", {{kTwoThirds}}},
        // .333...3 (40 digits) times 3 is .999...9: the quotient was already rounded.
        NumberCase{"ThirdTimesThree", "SELECT TO_CHAR(1/3*3) FROM DUAL", {{"." + repeated('9', 40)}}},
        // The leading base-100 digit of 10/3 holds one digit: 1 + 38 after the point.
        NumberCase{
            "TenThirdsHasThirtyNineDigits", "SELECT TO_CHAR(10/3) FROM DUAL", {{"3." + repeated('3', 38)}}},
        NumberCase{"BigIntegersCancel",
                   "SELECT TO_CHAR(1000000000000000000000000000000 + 1 - 1000000000000000000000000000000), "
                   "TO_CHAR(1E30 + 1) FROM DUAL",
                   {{"1", "1" + repeated('0', 29) + "1"}}},
        NumberCase{"ThirtyEightDigitsPlusOne",
                   "SELECT TO_CHAR(12345678901234567890123456789012345678 + 1) FROM DUAL",
                   {{"12345678901234567890123456789012345679"}}},
        // Quotients of integers that end: 7/2, -1/8, 3/-40, 1/1024 (10 digits), 10/4; and one that does not.
        NumberCase{
            "QuotientsOfIntegers",
            "SELECT 7/2, -1/8, 3/-40, 1/1024, 10/4, TO_CHAR(1/7) FROM DUAL",
            {{"3.5", "-.125", "-.075", ".0009765625", "2.5", ".1428571428571428571428571428571428571429"}}},
        NumberCase{
            "ModOfAFraction", "SELECT TO_CHAR(MOD(10.5, 3)), TO_CHAR(MOD(-7, 2)) FROM DUAL", {{"1.5", "-1"}}},
        // 5/3 to the server's digits: 1 and 38 after the point, the last rounded up.
        NumberCase{"AverageOfOneTwoTwo",
                   "SELECT TO_CHAR(AVG(N)) FROM KORVA_PEC.CONTAGEM",
                   {{"1." + repeated('6', 37) + "7"}}},
        NumberCase{"RoundsHalfAwayFromZero",
                   "SELECT ROUND(2.5), ROUND(-2.5), ROUND(1/3, 3) FROM DUAL",
                   {{"3", "-3", ".333"}}},
        NumberCase{"RoundToNullPlacesIsNull",
                   "SELECT ROUND(5, NULL), ROUND(1234, -2) FROM DUAL",
                   {{"NULL", "1200"}}},
        NumberCase{"TruncCeilFloorAbs",
                   "SELECT TRUNC(2/3, 2), CEIL(1/3), FLOOR(-1/3), TO_CHAR(ABS(-1/3)) FROM DUAL",
                   {{".66", "1", "-1", kThird}}},
        NumberCase{"MinusOfAQuotient", "SELECT TO_CHAR(-(1/3)) FROM DUAL", {{"-" + kThird}}},
        NumberCase{"ProductIsExact",
                   "SELECT TO_CHAR(1.1 * 3), TO_CHAR(123456789.123 * 1000000.001) FROM DUAL",
                   {{"3.3", "123456789246456.789123"}}},
        NumberCase{"ConcatenationKeepsTheDigits", "SELECT 'x' || 1/3 FROM DUAL", {{"x" + kThird}}},
        NumberCase{"ToNumberKeepsTheDigits",
                   "SELECT TO_CHAR(TO_NUMBER('0.1000000000000000000000000000000000000001')) FROM DUAL",
                   {{".1000000000000000000000000000000000000001"}}},
        NumberCase{"ComparisonsAreExact",
                   "SELECT CASE WHEN 0.1 + 0.2 = 0.3 THEN 'sim' ELSE 'nao' END, "
                   "CASE WHEN 1/3*3 = 1 THEN 'sim' ELSE 'nao' END, "
                   "CASE WHEN 1/3 < 0.3333333333333333333333333333333333333334 THEN 'sim' ELSE 'nao' END, "
                   "CASE WHEN 1/3 > 0.3333333333333333333333333333333333333332 THEN 'sim' ELSE 'nao' END "
                   "FROM DUAL",
                   {{"sim", "nao", "sim", "sim"}}},
        NumberCase{"EqualityOfExactDecimals",
                   "SELECT CASE WHEN 1/3 = 2/6 THEN 'sim' ELSE 'nao' END, "
                   "CASE WHEN 1/3 <> 0.3333333333333333 THEN 'sim' ELSE 'nao' END, "
                   "CASE WHEN 10/4 = 2.5 THEN 'sim' ELSE 'nao' END FROM DUAL",
                   {{"sim", "sim", "sim"}}},
        // 1/3 is an exact decimal, which SQLite alone would put above every number.
        NumberCase{"BetweenIsExact",
                   "SELECT ID FROM KORVA_PEC.CONTAGEM WHERE ID / 3 BETWEEN 0.3 AND 0.5 UNION ALL "
                   "SELECT ID + 10 FROM KORVA_PEC.CONTAGEM WHERE ID / 3 NOT BETWEEN 0.3 AND 0.5 ORDER BY 1",
                   {{"1"}, {"12"}, {"13"}}},
        // 0.3 and 0.1 + 0.2 are one number, and so are 1/3 and 2/6.
        NumberCase{
            "EqualNumbersGroupTogether",
            "SELECT TO_CHAR(X), COUNT(*) FROM (SELECT 0.3 X FROM DUAL UNION ALL SELECT 0.1 + 0.2 FROM DUAL "
            "UNION ALL SELECT 1/3 FROM DUAL UNION ALL SELECT 2/6 FROM DUAL) GROUP BY X ORDER BY 2, 1",
            {{".3", "2"}, {kThird, "2"}}},
        // 1/3 and 2/3 are exact decimals, 3/3 the integer 1: they sort as numbers.
        NumberCase{
            "OrderByExactValues", "SELECT ID FROM KORVA_PEC.CONTAGEM ORDER BY ID / 3", {{"1"}, {"2"}, {"3"}}},
        NumberCase{"OrderByExactValuesDescending",
                   "SELECT ID FROM KORVA_PEC.CONTAGEM ORDER BY ID / 3 DESC",
                   {{"3"}, {"2"}, {"1"}}},
        NumberCase{"OrderByNegativeValues",
                   "SELECT ID FROM KORVA_PEC.CONTAGEM ORDER BY -ID / 3",
                   {{"3"}, {"2"}, {"1"}}},
        // .333...3 + .666...7 + .666...7 (40 digits each) is 1.666...67 with 40 decimals, rounded to 38.
        NumberCase{"SumOfExactDecimals",
                   "SELECT TO_CHAR(SUM(N / 3)) FROM KORVA_PEC.CONTAGEM",
                   {{"1." + repeated('6', 37) + "7"}}},
        NumberCase{"RunningSumOfExactDecimals",
                   "SELECT TO_CHAR(SUM(ID / 3) OVER (ORDER BY ID ROWS BETWEEN 1 PRECEDING AND CURRENT ROW)) "
                   "FROM KORVA_PEC.CONTAGEM ORDER BY ID",
                   {{kThird}, {"1"}, {"1." + repeated('6', 37) + "7"}}},
        // 1/3 and 2/3 are exact decimals, 3/3 the integer 1.
        NumberCase{
            "MinAndMaxOfExactDecimals",
            "SELECT TO_CHAR(MIN(ID / 3)), TO_CHAR(MAX(ID / 3)), TO_CHAR(MIN(-ID / 3)) FROM KORVA_PEC.CONTAGEM",
            {{kThird, "1", "-1"}}},
        // 0.3333333333333333 (16 digits) is below 1/3, 0.3333333333333334 above it.
        NumberCase{
            "GreatestAndLeastOfExactDecimals",
            "SELECT TO_CHAR(GREATEST(0.3333333333333333, 1/3)), TO_CHAR(LEAST(0.3333333333333334, 1/3)), "
            "TO_CHAR(GREATEST(1/3, 0.3)) FROM DUAL",
            {{kThird, kThird, kThird}}},
        NumberCase{
            "DecodeMatchesExactDecimals",
            "SELECT DECODE(2/6, 1/3, 'sim', 'nao'), DECODE(1/3, 0.3333333333333333, 'sim', 'nao') FROM DUAL",
            {{"sim", "nao"}}},
        NumberCase{"DistinctEqualNumbers",
                   "SELECT COUNT(DISTINCT X) FROM (SELECT 1/3 X FROM DUAL UNION ALL SELECT 2/6 FROM DUAL)",
                   {{"1"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A table column holding an exact decimal, as INSERT writes one.
TEST_F(ExactNumberSuite, AStoredExactDecimalKeepsItsDigits) {
  // V is a NUMBER without precision or scale, so the column itself asks for no rounding and all
  // forty digits of the quotient should be read back.
  session_->execute("INSERT INTO KORVA_PEC.EXATO (ID, V) VALUES (1, 1/3)");
  // The stored value is the rounded third, so V * 3 is forty nines and not 1, and V + V ends in 6
  // where 2/3 ends in 7. The substr keeps the point and 39 sixes of kTwoThirds and drops its 7.
  // The parentheses around the expected rows keep the macro from splitting them at their commas.
  EXPECT_EQ(run("SELECT TO_CHAR(V), TO_CHAR(-V), TO_CHAR(V * 3), TO_CHAR(V + V) FROM KORVA_PEC.EXATO"),
            (Rows{{kThird, "-" + kThird, "." + repeated('9', 40), kTwoThirds.substr(0, 40) + "6"}}));
}

// Stored numbers of more digits than a double holds, compared by < and > as numbers: by their value,
// beside plain numbers and one another.
TEST_F(ExactNumberSuite, StoredExactDecimalsCompareByValue) {
  // In rows 1 and 4, V and W would be the same double: the first pair differs only in the
  // twentieth digit, the second by about 3E-17. A comparison that goes through binary would call
  // them equal. Row 2 adds a large negative value and row 3 plain numbers.
  for (const char* row :
       {"INSERT INTO KORVA_PEC.GRANDE VALUES (1, 12345678901234567890, 12345678901234567891)",
        "INSERT INTO KORVA_PEC.GRANDE VALUES (2, -12345678901234567890, 1)",
        "INSERT INTO KORVA_PEC.GRANDE VALUES (3, 2, 0.5)",
        "INSERT INTO KORVA_PEC.GRANDE VALUES (4, 1/3, 0.3333333333333333)"})
    session_->execute(row);
  // Both V < W and W > V are asked, so an exact decimal stands on either side of the operator. Row
  // 3, whose V is 2, tests the bounds: V <= 2 keeps it, V > 2 drops it, and NOT BETWEEN 0 AND 2
  // drops it because the upper bound belongs to the range.
  const std::vector<std::pair<const char*, Rows>> cases = {
      {"V > 2", {{"1"}}},
      {"V < 0", {{"2"}}},
      {"V <= 2", {{"2"}, {"3"}, {"4"}}},
      {"V < W", {{"1"}, {"2"}}},
      {"W > V", {{"1"}, {"2"}}},
      {"V > W", {{"3"}, {"4"}}},
      {"V BETWEEN -1 AND 1", {{"4"}}},
      {"V NOT BETWEEN 0 AND 2", {{"1"}, {"2"}}},
  };
  // Rows are compared in sequence, so the statement needs its ORDER BY. A failing condition is
  // named and the remaining ones still run.
  for (const auto& [condition, rows] : cases)
    EXPECT_EQ(run(std::string("SELECT ID FROM KORVA_PEC.GRANDE WHERE ") + condition + " ORDER BY ID"), rows)
        << condition;
}

// There are no expected rows here, since each statement must end in an error.
struct OverflowCase {
  const char* name;
  const char* sql;
};

class NumberOverflow : public ExactNumberSuite, public ::testing::WithParamInterface<OverflowCase> {};

TEST_P(NumberOverflow, RaisesNumericOverflow) {
  try {
    run(GetParam().sql);
    // Reached only when the statement gave its rows without an error. An exception of another type
    // is not caught below and fails the test through the framework.
    ADD_FAILURE() << "no error for " << GetParam().sql;
  } catch (const OracleError& e) {
    // The code is the number of ORA-01426, numeric overflow; any other server error fails the
    // case.
    EXPECT_EQ(e.code(), 1426) << e.what();
  }
}

// The three results are all exactly 1E126: 1E125 * 10, 9E125 + 1E125 and 1E125 / 0.1. They show
// that the limit itself is already an overflow, while each operand is still a valid number.
INSTANTIATE_TEST_SUITE_P(Cases, NumberOverflow,
                         ::testing::Values(OverflowCase{"Product", "SELECT 1E125 * 10 FROM DUAL"},
                                           OverflowCase{"Sum", "SELECT 9E125 + 1E125 FROM DUAL"},
                                           OverflowCase{"Quotient", "SELECT 1E125 / 0.1 FROM DUAL"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The decimal type on its own: rounding to the server's 20 base-100 digits.
struct RoundingCase {
  // The exact text may have a zero before the point or an exponent, but the rounded text is in the
  // server's form: -0.666 goes in, -.666 comes out.
  const char* name;
  std::string exact;
  std::string rounded;
};

// These cases call the decimal type directly and need no session or tables.
class ServerPrecision : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(ServerPrecision, KeepsTwentyBaseHundredDigits) {
  // The result of fromText is dereferenced at once, so the exact text of a case must be one it can
  // read as a number.
  EXPECT_EQ(Decimal::fromText(GetParam().exact)->rounded().toText(), GetParam().rounded);
}

// Pairs are counted from the decimal point, and a dropped half rounds away from zero. In the first
// case the twentieth pair goes from 11 to 12 and two zeros fill the dropped places, hence 39 ones
// and 200. In the second, the leading 1 takes a whole pair, 19 pairs of 22 follow, and the dropped
// 5 counts as 50, making the last pair 23. With all nines the carry runs through each pair and
// leaves 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServerPrecision,
    ::testing::Values(
        // 42 digits: twenty two-digit pairs kept, the last two digits (50) round up.
        RoundingCase{"FortyTwoDigits", repeated('1', 40) + "50", repeated('1', 39) + "200"},
        // A one-digit leading pair keeps 39 digits.
        RoundingCase{"OddLeadingPair", "1." + repeated('2', 38) + "5", "1." + repeated('2', 37) + "3"},
        RoundingCase{"CarryIntoANewDigit", "9." + repeated('9', 39), "10"},
        RoundingCase{"NegativeRoundsAway", "-0." + repeated('6', 41), "-." + repeated('6', 39) + "7"},
        RoundingCase{"WithinThePrecisionUnchanged", "-123.456", "-123.456"},
        RoundingCase{"BelowTheSmallestIsZero", "1e-131", "0"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korva::sqlite::test
