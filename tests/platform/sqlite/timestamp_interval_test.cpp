// TIMESTAMP and INTERVAL values through a real session: literals, TO_TIMESTAMP, their text, their
// arithmetic and EXTRACT, and TO_DATE's exact matching. Each case's text is worked out by hand from
// the server's rules (a TIMESTAMP prints nine fraction digits, TIMESTAMP - TIMESTAMP is an INTERVAL
// DAY(9) TO SECOND(9), a literal's leading precision is 2).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sqlite/oracle_error.h"
#include "platform/sqlite/plant_fixture.h"
#include "platform/sqlite/shared_plant_session.h"

namespace korva::sqlite::test {
namespace {

// Sends SELECT statements with TIMESTAMP, DATE and INTERVAL values through a session and compares
// either the first row's text or the Oracle error code. This fixture supplies the one table the
// column cases read and a helper that turns a query into its first row. Two parameterized suites
// build on it, one for answers and one for errors. Both reset the session's language settings
// before each query, because the default text of a timestamp or a date depends on them.
class TimestampSession : public SharedPlantSession<TimestampSession> {
 public:
  static std::string tables() {
    // The fraction .4375 of a day is 10.5 hours, so MOMENTO is 2025-03-15 10:30:00 and DIA is
    // midnight of the same day. The cases that extract hour 10, minute 30 and day 15 rest on these
    // two numbers. The DDL joins schema and table with two underscores, while the queries write
    // KORVA_PEC.PESAGEM_HORA.
    return "CREATE TABLE KORVA_PEC__PESAGEM_HORA (ID NUMBER(10), MOMENTO TIMESTAMP(6), DIA DATE);"
           "INSERT INTO KORVA_PEC__PESAGEM_HORA VALUES (1, 45731.4375, 45731);";
  }

 protected:
  // Only the first row is returned, so a case cannot notice further rows, and a sorting case
  // proves just which row comes first. A query without rows gives an empty vector, which differs
  // from an expected row of any length above zero and so fails as a plain mismatch.
  static std::vector<std::string> row(const std::string& sql) {
    const auto rows = rowsAsText(*session_, sql);
    return rows.empty() ? std::vector<std::string>{} : rows.front();
  }
};

struct TimeCase {
  // Becomes the last part of the test's name through the lambda at the end of the instantiation.
  // GoogleTest accepts only letters, digits and underscores there, and the names have to be unique
  // within the suite.
  const char* name;
  const char* sql;
  // The expected text of each column in select order. Numbers are compared as text too, so EXTRACT
  // must give 5.25 and not 5.250000000.
  std::vector<std::string> row;
};

// The parameter comes in through WithParamInterface because the session fixture already brings the
// test base class; TestWithParam would add a second one.
class TimestampsAndIntervals : public TimestampSession, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(TimestampsAndIntervals, AnswerAsTheServerAnswers) {
  // The session is reached through a static member, so settings could be left over from an earlier
  // test. The cases without a format model, such as x15-MAR-25, hold only with the defaults.
  session_->state().nls = NlsSettings{};
  try {
    // The translated statement is built only when the comparison fails, since GoogleTest evaluates
    // the streamed message just in that case. It shows whether the translation or the execution
    // went wrong.
    EXPECT_EQ(row(GetParam().sql), GetParam().row) << GetParam().sql << "\n"
                                                   << session_->translate(GetParam().sql);
  } catch (const std::exception& e) {
    // An error from the session is reported together with the query that caused it, which the
    // exception's own text need not contain.
    ADD_FAILURE() << e.what() << "\n" << GetParam().sql;
  }
}

// The width of an interval's text tells where it came from. A literal keeps two leading digits, so
// 90 minutes becomes +00 01:30:00 and 18 months +01-06. A computed interval has nine leading
// digits and, for days, nine fraction digits: one day plus 90 minutes is +000000001
// 01:30:00.000000000. The sign stands in front even when the days are zero, as in -000000000
// 00:00:01.250000000. Month arithmetic keeps the day of the month: 2024-01-15 plus 1-6 is 18
// months later, 2025-07-15.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimestampsAndIntervals,
    ::testing::Values(
        TimeCase{"LiteralKeepsItsFraction",
                 "SELECT TO_CHAR(TIMESTAMP '2024-01-02 03:04:05.123', 'YYYY-MM-DD HH24:MI:SS.FF3'), "
                 "TO_CHAR(TIMESTAMP '2024-01-02 03:04:05.123', 'FF'), "
                 "TO_CHAR(TIMESTAMP '2024-01-02 03:04:05.123', 'SS.FF1') FROM DUAL",
                 {"2024-01-02 03:04:05.123", "123000000", "05.1"}},
        // Without FX a separator stands for any other: ',' reads where the model has '.'.
        TimeCase{"ToTimestampReadsTheFraction",
                 "SELECT TO_CHAR(TO_TIMESTAMP('15/03/2025 10:30:09,5', 'DD/MM/YYYY HH24:MI:SS.FF'), "
                 "'HH24:MI:SS.FF2'), TO_CHAR(TO_TIMESTAMP('15/03/2025 23:59:59.999999', "
                 "'DD/MM/YYYY HH24:MI:SS.FF6'), 'DD HH24:MI:SS.FF6') FROM DUAL",
                 {"10:30:09.50", "15 23:59:59.999999"}},
        // The session's timestamp format, the server's default: DD-MON-RR HH.MI.SSXFF AM.
        TimeCase{"DefaultTextOfATimestamp",
                 "SELECT 'x' || TIMESTAMP '2025-03-15 14:30:09.25', TO_CHAR(TIMESTAMP '2025-03-15 00:05:00') "
                 "FROM DUAL",
                 {"x15-MAR-25 02.30.09.250000000 PM", "15-MAR-25 12.05.00.000000000 AM"}},
        TimeCase{"TimestampMinusTimestampIsAnInterval",
                 "SELECT TO_CHAR(TIMESTAMP '2024-01-03 05:07:09.5' - TIMESTAMP '2024-01-02 03:04:05'), "
                 "'=' || (TIMESTAMP '2024-01-02 00:00:00' - TIMESTAMP '2024-01-02 00:00:01.25') FROM DUAL",
                 {"+000000001 02:03:04.500000000", "=-000000000 00:00:01.250000000"}},
        TimeCase{"IntervalLiterals",
                 "SELECT TO_CHAR(INTERVAL '2' DAY), TO_CHAR(INTERVAL '1-6' YEAR TO MONTH), "
                 "TO_CHAR(INTERVAL '3 04:05:06.5' DAY TO SECOND), TO_CHAR(INTERVAL '90' MINUTE), "
                 "TO_CHAR(INTERVAL '18' MONTH), TO_CHAR(INTERVAL '-1 12' DAY TO HOUR) FROM DUAL",
                 {"+02 00:00:00", "+01-06", "+03 04:05:06.500000", "+00 01:30:00", "+01-06", "-01 12:00:00"}},
        TimeCase{
            "DatesMovedByIntervals",
            "SELECT TO_CHAR(DATE '2024-01-31' + INTERVAL '1' DAY, 'YYYY-MM-DD'), "
            "TO_CHAR(DATE '2024-01-15' + INTERVAL '1-6' YEAR TO MONTH, 'YYYY-MM-DD'), "
            "TO_CHAR(TIMESTAMP '2024-03-15 10:00:00.5' - INTERVAL '1' MONTH, 'YYYY-MM-DD HH24:MI:SS.FF1'), "
            "TO_CHAR(DATE '2025-03-15' + INTERVAL '3 04:05:06' DAY TO SECOND, 'YYYY-MM-DD HH24:MI:SS'), "
            "TO_CHAR(INTERVAL '2' MONTH + DATE '2024-12-10', 'YYYY-MM-DD') FROM DUAL",
            {"2024-02-01", "2025-07-15", "2024-02-15 10:00:00.5", "2025-03-18 04:05:06", "2025-02-10"}},
        // A number of days added to a TIMESTAMP gives a DATE (its text the date format's), an interval a
        // TIMESTAMP.
        TimeCase{"TimestampPlusDaysIsADate",
                 "SELECT 'x' || (TIMESTAMP '2025-03-15 10:00:00' + 1), "
                 "'x' || (TIMESTAMP '2025-03-15 10:00:00' + INTERVAL '1' DAY) FROM DUAL",
                 {"x16-MAR-25", "x16-MAR-25 10.00.00.000000000 AM"}},
        // A column declared TIMESTAMP is one, also through an inline view: its hours are its own.
        TimeCase{"TimestampColumnThroughAView",
                 "SELECT EXTRACT(HOUR FROM P.MOMENTO), EXTRACT(MINUTE FROM V.M), EXTRACT(DAY FROM P.DIA) "
                 "FROM KORVA_PEC.PESAGEM_HORA P, (SELECT MOMENTO M FROM KORVA_PEC.PESAGEM_HORA) V",
                 {"10", "30", "15"}},
        // A TIMESTAMP through NVL is still one; a DATE's hours from an expression the engine does not
        // follow are read from its day count.
        TimeCase{"TimestampThroughAFunction",
                 "SELECT EXTRACT(HOUR FROM NVL(P.MOMENTO, SYSTIMESTAMP)), "
                 "EXTRACT(MINUTE FROM CASE WHEN P.ID = 1 THEN P.MOMENTO END) FROM KORVA_PEC.PESAGEM_HORA P",
                 {"10", "30"}},
        // An interval selected as it is reads as the server prints it, and sorts as an interval.
        TimeCase{"IntervalColumns",
                 "SELECT INTERVAL '2' DAY, INTERVAL '1-6' YEAR TO MONTH, "
                 "TIMESTAMP '2024-01-03 00:00:00' - TIMESTAMP '2024-01-02 12:00:00' FROM DUAL",
                 {"+02 00:00:00", "+01-06", "+000000000 12:00:00.000000000"}},
        TimeCase{
            "IntervalColumnsSortAsIntervals",
            "SELECT D FROM (SELECT INTERVAL '2' DAY D FROM DUAL UNION ALL SELECT INTERVAL '-3' DAY FROM DUAL "
            "UNION ALL SELECT INTERVAL '1' DAY FROM DUAL) ORDER BY D",
            {"-03 00:00:00"}},
        // A sum of intervals concatenated is the text of an interval.
        TimeCase{"IntervalSumConcatenated",
                 "SELECT INTERVAL '1' DAY + INTERVAL '2' HOUR || '|', '|' || (INTERVAL '1-1' YEAR TO MONTH - "
                 "INTERVAL '2' MONTH) FROM DUAL",
                 {"+000000001 02:00:00.000000000|", "|+000000000-11"}},
        TimeCase{
            "IntervalArithmetic",
            "SELECT TO_CHAR(INTERVAL '1' DAY + INTERVAL '90' MINUTE), TO_CHAR(INTERVAL '1' HOUR * 2.5), "
            "TO_CHAR(INTERVAL '1-6' YEAR TO MONTH + INTERVAL '7' MONTH), TO_CHAR(INTERVAL '1' YEAR * 3), "
            "TO_CHAR(INTERVAL '3' DAY / 2) FROM DUAL",
            {"+000000001 01:30:00.000000000", "+000000000 02:30:00.000000000", "+000000002-01",
             "+000000003-00", "+000000001 12:00:00.000000000"}},
        TimeCase{
            "ExtractFromTimestampsAndIntervals",
            "SELECT EXTRACT(SECOND FROM TIMESTAMP '2024-01-02 03:04:05.25'), "
            "EXTRACT(HOUR FROM TIMESTAMP '2024-01-02 03:04:05.25'), "
            "EXTRACT(DAY FROM INTERVAL '3 04:05:06.5' DAY TO SECOND), "
            "EXTRACT(SECOND FROM INTERVAL '3 04:05:06.5' DAY TO SECOND), "
            "EXTRACT(MONTH FROM INTERVAL '1-6' YEAR TO MONTH), EXTRACT(YEAR FROM TIMESTAMP '2024-01-02 03:04:05'), "
            "EXTRACT(DAY FROM DATE '2024-01-02') FROM DUAL",
            {"5.25", "3", "3", "6.5", "6", "2024", "2"}},
        // A DATE against a TIMESTAMP compares as a TIMESTAMP: midnight is before half a second past it.
        TimeCase{
            "DateComparedWithATimestamp",
            "SELECT (SELECT COUNT(*) FROM DUAL WHERE DATE '2024-01-02' < TIMESTAMP '2024-01-02 00:00:00.5'), "
            "(SELECT COUNT(*) FROM DUAL WHERE DATE '2024-01-02' = TIMESTAMP '2024-01-02 00:00:00') FROM DUAL",
            {"1", "1"}},
        // Without FX the server is lenient about separators and leading zeros; FX with FM lifts the
        // width rule again.
        TimeCase{"ExactMatchingOfTheFormat",
                 "SELECT TO_CHAR(TO_DATE('1/3/2025', 'DD/MM/YYYY'), 'YYYY-MM-DD'), "
                 "TO_CHAR(TO_DATE('15-03-2025', 'DD/MM/YYYY'), 'YYYY-MM-DD'), "
                 "TO_CHAR(TO_DATE('01/03/2025', 'FXDD/MM/YYYY'), 'YYYY-MM-DD'), "
                 "TO_CHAR(TO_DATE('1/3/2025', 'FXFMDD/MM/YYYY'), 'YYYY-MM-DD') FROM DUAL",
                 {"2025-03-01", "2025-03-15", "2025-03-01", "2025-03-01"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct TimeErrorCase {
  const char* name;
  const char* sql;
  // The number of the ORA error without its leading zeros, so ORA-01839 is 1839. With a leading
  // zero C++ would read the literal as octal.
  int code;
};

class TimestampErrors : public TimestampSession, public ::testing::WithParamInterface<TimeErrorCase> {};

// Running the query is the whole check: the row it might return is dropped, and the test passes
// only if an OracleError with the right code comes out. It does not matter whether the error
// arises while the statement is translated or while it runs.
TEST_P(TimestampErrors, FailAsTheServerFails) {
  session_->state().nls = NlsSettings{};
  try {
    row(GetParam().sql);
    // Reached when the query succeeds. Without this line a statement wrongly accepted would pass
    // the test.
    FAIL() << "no error: " << GetParam().sql;
  } catch (const OracleError& e) {
    // Only OracleError is caught here. An exception of another type goes on to GoogleTest, which
    // counts it as a failure, so an engine error that was not turned into an Oracle code cannot
    // pass.
    EXPECT_EQ(e.code(), GetParam().code) << e.what();
  }
}

// The 30076 cases ask for a field the type does not have: a DATE has no hour here even though its
// day count carries one, and a day interval has no year. Moving by months does not shorten the
// day, so 31 January plus one month would be 31 February and gives 1839 instead of the month's
// last day. Literal fields are bounded: 100 days exceed two leading digits, and months stop at 11.
// With FX, a wrong separator, input that ends too early and a missing leading zero each have their
// own code.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimestampErrors,
    ::testing::Values(
        TimeErrorCase{"HourOfADate", "SELECT EXTRACT(HOUR FROM DATE '2024-01-02') FROM DUAL", 30076},
        TimeErrorCase{"HourOfADateColumnThroughAView",
                      "SELECT EXTRACT(HOUR FROM V.D) FROM (SELECT DIA D FROM KORVA_PEC.PESAGEM_HORA) V",
                      30076},
        TimeErrorCase{
            "MinuteOfAComputedDate",
            "SELECT EXTRACT(MINUTE FROM TRUNC(SYSDATE)), EXTRACT(MINUTE FROM CAST(SYSTIMESTAMP AS DATE)) "
            "FROM DUAL",
            30076},
        TimeErrorCase{"SecondOfSysdate", "SELECT EXTRACT(SECOND FROM SYSDATE) FROM DUAL", 30076},
        TimeErrorCase{"YearOfADayInterval", "SELECT EXTRACT(YEAR FROM INTERVAL '2' DAY) FROM DUAL", 30076},
        TimeErrorCase{"DayOfAMonthInterval", "SELECT EXTRACT(DAY FROM INTERVAL '2' MONTH) FROM DUAL", 30076},
        TimeErrorCase{"MonthAfterTheThirtyFirst", "SELECT DATE '2024-01-31' + INTERVAL '1' MONTH FROM DUAL",
                      1839},
        TimeErrorCase{"YearAfterALeapDay", "SELECT DATE '2024-02-29' + INTERVAL '1' YEAR FROM DUAL", 1839},
        TimeErrorCase{"LeadingPrecisionTooSmall", "SELECT INTERVAL '100' DAY FROM DUAL", 1873},
        TimeErrorCase{"TwelveMonths", "SELECT INTERVAL '1-12' YEAR TO MONTH FROM DUAL", 1843},
        TimeErrorCase{"IntervalThatIsNoNumber", "SELECT INTERVAL 'x' DAY FROM DUAL", 1867},
        TimeErrorCase{"MinutesPastFiftyNine", "SELECT INTERVAL '1:60' HOUR TO MINUTE FROM DUAL", 1851},
        TimeErrorCase{
            "TenFractionDigits",
            "SELECT TO_TIMESTAMP('2024-01-02 03:04:05.1234567891', 'YYYY-MM-DD HH24:MI:SS.FF') FROM DUAL",
            1880},
        TimeErrorCase{"FractionOfADate",
                      "SELECT TO_DATE('2024-01-02 03:04:05.1', 'YYYY-MM-DD HH24:MI:SS.FF') FROM DUAL", 1821},
        TimeErrorCase{"ExactSeparator", "SELECT TO_DATE('15-03-2025', 'FXDD/MM/YYYY') FROM DUAL", 1861},
        TimeErrorCase{"ExactMissingElement", "SELECT TO_DATE('15/03/2025', 'FXDD/MM/YYYY HH24') FROM DUAL",
                      1840},
        TimeErrorCase{"ExactWidth", "SELECT TO_DATE('1/3/2025', 'FXDD/MM/YYYY') FROM DUAL", 1862}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korva::sqlite::test
