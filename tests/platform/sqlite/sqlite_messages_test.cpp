// SQLite's messages come back as the server's errors: its code and its text, none of SQLite's words.
#include <gtest/gtest.h>

#include <string>

#include "platform/sqlite/oracle_error.h"
#include "platform/sqlite/session_internals.h"

namespace korva::sqlite {
namespace {

// Each case hands one SQLite message straight to errorFromMessage, with no database or session,
// and compares the code and the text of the error that comes back. The table thus pins the mapping
// by itself: when SQLite words a message differently, or a new one needs mapping, the change shows
// here as one row.
struct MessageCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits or underscores.
  const char* name;
  const char* sqliteMessage;
  // The number alone, without prefix or leading zeros: ORA-01476 is 1476.
  int code;
  // The message without its "ORA-nnnnn: " prefix, compared exactly, down to the two spaces in
  // "window  functions".
  const char* text;
};

class SqliteMessages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(SqliteMessages, ReadAsTheServersErrors) {
  const OracleError e = errorFromMessage(GetParam().sqliteMessage);
  // Prints the whole message when the code differs, which shows what the SQLite message was taken
  // for.
  EXPECT_EQ(e.code(), GetParam().code) << e.what();
  EXPECT_EQ(e.text(), GetParam().text);
}

// Some cases fix more than a phrase. Value counts must be compared as numbers: "has 2 columns but
// 1 values" is 947 and the same words with 3 values are 913, while "2 values for 1 columns" gives
// its numbers in the other order. Names are quoted part by part, L.NOME as "L"."NOME", and a table
// keeps its double underscore. A message that already starts with ORA- keeps its own code and
// text. Code 3001 marks what SQLite cannot do, such as joining 65 tables.
INSTANTIATE_TEST_SUITE_P(
    Cases, SqliteMessages,
    ::testing::Values(
        MessageCase{"RaisedByStoredCode", "ORA-01476: divisor is equal to zero", 1476,
                    "divisor is equal to zero"},
        MessageCase{"UnknownTable", "no such table: KORVA_PEC__X", 942, "table or view does not exist"},
        MessageCase{"UnknownColumn", "no such column: L.NOME", 904, "\"L\".\"NOME\": invalid identifier"},
        MessageCase{"UsingColumnMissing", "cannot join using column ID - column not present in both tables",
                    904, "\"ID\": invalid identifier"},
        MessageCase{"AmbiguousColumn", "ambiguous column name: L.ID", 918, "column ambiguously defined"},
        MessageCase{"TooManyValuesForTheColumns", "2 values for 1 columns", 913, "too many values"},
        MessageCase{"TooFewValuesForTheColumns", "1 values for 2 columns", 947, "not enough values"},
        MessageCase{"TooFewValuesForTheTable",
                    "table KORVA_PEC__RACA has 2 columns but 1 values were supplied", 947,
                    "not enough values"},
        MessageCase{"TooManyValuesForTheTable",
                    "table KORVA_PEC__RACA has 2 columns but 3 values were supplied", 913, "too many values"},
        MessageCase{"SubqueryOfTwoColumns", "sub-select returns 2 columns - expected 1", 913,
                    "too many values"},
        MessageCase{"AggregateMisused", "misuse of aggregate: COUNT()", 934,
                    "group function is not allowed here"},
        MessageCase{"AggregateInGroupBy", "aggregate functions are not allowed in the GROUP BY clause", 934,
                    "group function is not allowed here"},
        MessageCase{"WindowFunctionMisused", "misuse of window function ROW_NUMBER()", 30483,
                    "window  functions are not allowed here"},
        // SQLite's whole message for this frame is read end to end by the golden error case
        // WindowEndingBeforeItStarts; here its opening words, which the mapping keys on.
        MessageCase{"FrameEndingBeforeItStarts", "unsupported frame", 30486,
                    "invalid window aggregation group in the window clause"},
        MessageCase{"RangeOverTwoKeys",
                    "RANGE with offset PRECEDING/FOLLOWING requires one ORDER BY expression", 30486,
                    "invalid window aggregation group in the window clause"},
        MessageCase{"HavingWithoutAGroup", "HAVING clause on a non-aggregate query", 3001,
                    "unimplemented feature: HAVING without GROUP BY or an aggregate"},
        MessageCase{"TooManyColumns", "too many columns in result set", 1792,
                    "maximum number of columns in a table or view is 1000"},
        MessageCase{"JoinOfTooManyTables", "at most 64 tables in a join", 3001,
                    "unimplemented feature: more than 64 tables in one join"},
        MessageCase{"FunctionOfTooManyArguments", "too many arguments on function ORA_GREATEST", 3001,
                    "unimplemented feature: more than 127 arguments of one function"},
        MessageCase{"EscapeOfTwoCharacters", "ESCAPE expression must be a single character", 1425,
                    "escape character must be character string of length 1"},
        MessageCase{"ParserStackOverflow", "parser stack overflow", 3001,
                    "unimplemented feature: expression nested too deeply"},
        MessageCase{"ExpressionTreeTooLarge", "Expression tree is too large (maximum depth 1000)", 3001,
                    "unimplemented feature: expression nested too deeply"},
        MessageCase{"UniqueKey", "UNIQUE constraint failed: KORVA_PEC__MOTIVO.SIGLA", 1,
                    "unique constraint violated"},
        MessageCase{"NotNull", "NOT NULL constraint failed: KORVA_PEC__MOTIVO.SIGLA", 1400,
                    "cannot insert NULL into (\"KORVA_PEC__MOTIVO\".\"SIGLA\")"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korva::sqlite
