// Group and analytic functions where the server allows them, and grouped queries listing only their
// keys and group functions: refused by the translator with the server's code, at the place the
// server names (SQLite would run most of these and show one row's value for a whole group).
#include <gtest/gtest.h>

#include <string>

#include "platform/sql/lenient_catalog.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/translation.h"

namespace korva::sql::test {
namespace {

// Runs short SELECT statements through translate and checks which ones it refuses, above all for
// where they use group functions, analytic functions and columns that are no grouping key. A row
// of the table gives a statement, the expected error code and a marker text from which the
// expected error position is worked out. The one parameterized test translates the row's statement
// against a LenientCatalog, which answers for any schema-qualified table and accepts any column,
// so a refusal does not come from a missing table. Code 0 turns a row round: there a thrown
// SqlError is the failure.
struct GroupCase {
  const char* name;
  // Owned by the row, because most statements are joined at run time from literals and kLots; a
  // pointer into such a temporary would dangle.
  std::string sql;
  int code;            // 0: translates
  const char* marker;  // the error is at the last occurrence of this text in the statement
};

class GroupFunctions : public ::testing::TestWithParam<GroupCase> {};

TEST_P(GroupFunctions, StandWhereTheServerAllowsThem) {
  const GroupCase& c = GetParam();
  LenientCatalog catalog;
  try {
    // The translated text is dropped: these rows only ask whether the call returns or throws.
    translate(c.sql, catalog);
    // Reached only when translate returned, so a row that expects an error fails here and shows
    // the statement that slipped through.
    EXPECT_EQ(c.code, 0) << "translated: " << c.sql;
  } catch (const SqlError& e) {
    // A row with code 0 that is refused also lands here and fails, since its expected code is 0.
    EXPECT_EQ(e.code(), c.code) << e.what();
    // Positions count from 0. In ColumnInsideAFunctionOfAnotherKey the marker "L.NOME)," skips the
    // later L.NOME of the GROUP BY and gives 13, the column inside UPPER(. A plain "L.NOME" would
    // have given the one in the GROUP BY, because rfind takes the last occurrence.
    EXPECT_EQ(e.position(), static_cast<int>(c.sql.rfind(c.marker))) << e.what();
  }
}

// A std::string, so that a literal + kLots + another literal compiles. It starts with a blank and
// brings the alias L that the columns use.
const std::string kLots = " FROM KORVA_PEC.LOTE_ABATE L";

// The same mistake changes its code with the query around it: a stray column is 937 without a
// GROUP BY and 979 with one, and MAX(COUNT(*)) is 978 without and 3001 with. A new row needs a
// unique name of letters and digits, as googletest builds the test's name from it.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupFunctions,
    ::testing::Values(
        GroupCase{"ColumnBesideAGroupFunction", "SELECT L.NOME, COUNT(*)" + kLots, 937, "L.NOME"},
        GroupCase{"ColumnThatIsNoKey", "SELECT L.NOME, COUNT(*)" + kLots + " GROUP BY L.SEQUENCIA", 979,
                  "L.NOME"},
        // GROUP BY 1 groups by the constant 1, not by the first column.
        GroupCase{"GroupByANumber", "SELECT L.NOME, COUNT(*)" + kLots + " GROUP BY 1", 979, "L.NOME"},
        GroupCase{"ColumnInsideAFunctionOfAnotherKey",
                  "SELECT UPPER(L.NOME), COUNT(*)" + kLots + " GROUP BY L.NOME || 'x'", 979, "L.NOME),"},
        GroupCase{"HavingOnAColumnThatIsNoKey",
                  "SELECT L.NOME" + kLots + " GROUP BY L.NOME HAVING L.SEQUENCIA > 1", 979, "L.SEQUENCIA"},
        GroupCase{"OrderByAColumnThatIsNoKey",
                  "SELECT L.NOME" + kLots + " GROUP BY L.NOME ORDER BY L.SEQUENCIA", 979, "L.SEQUENCIA"},
        GroupCase{"OrderByAGroupFunctionOfAnUngroupedQuery", "SELECT L.NOME" + kLots + " ORDER BY COUNT(*)",
                  937, "L.NOME"},
        GroupCase{"HavingWithoutGroupBy", "SELECT L.NOME" + kLots + " HAVING COUNT(*) > 1", 937, "L.NOME"},
        GroupCase{"ListaggBesideAColumn",
                  "SELECT LISTAGG(L.NOME, ',') WITHIN GROUP (ORDER BY L.NOME), L.SEQUENCIA" + kLots, 937,
                  "L.SEQUENCIA"},
        GroupCase{"AnalyticOverAColumnThatIsNoKey",
                  "SELECT L.NOME, SUM(L.SEQUENCIA) OVER ()" + kLots + " GROUP BY L.NOME", 979, "L.SEQUENCIA"},
        GroupCase{"AnalyticPartitionedByAColumnThatIsNoKey",
                  "SELECT L.NOME, COUNT(*) OVER (PARTITION BY L.DATA)" + kLots + " GROUP BY L.NOME", 979,
                  "L.DATA"},
        GroupCase{"GroupFunctionInWhere", "SELECT 1" + kLots + " WHERE COUNT(*) > 1", 934, "COUNT"},
        GroupCase{"GroupFunctionInGroupBy", "SELECT COUNT(*)" + kLots + " GROUP BY COUNT(*)", 934, "COUNT"},
        GroupCase{"NestedGroupFunctionsWithoutGroupBy", "SELECT MAX(COUNT(*))" + kLots, 978, "COUNT"},
        GroupCase{"NestedGroupFunctionsWithGroupBy", "SELECT MAX(COUNT(*))" + kLots + " GROUP BY L.NOME",
                  3001, "COUNT"},
        GroupCase{"AnalyticInWhere", "SELECT 1" + kLots + " WHERE ROW_NUMBER() OVER (ORDER BY L.NOME) = 1",
                  30483, "ROW_NUMBER"},
        GroupCase{"AnalyticInGroupBy", "SELECT 1" + kLots + " GROUP BY ROW_NUMBER() OVER (ORDER BY L.NOME)",
                  30483, "ROW_NUMBER"},
        GroupCase{"AnalyticInHaving",
                  "SELECT L.NOME" + kLots + " GROUP BY L.NOME HAVING RANK() OVER (ORDER BY L.NOME) = 1",
                  30483, "RANK"},
        GroupCase{"AnalyticInsideAGroupFunction", "SELECT SUM(COUNT(*) OVER ())" + kLots, 30483, "COUNT"},
        GroupCase{"DistinctOrderedByAColumnNotListed",
                  "SELECT DISTINCT L.NOME" + kLots + " ORDER BY L.SEQUENCIA", 1791, "L.SEQUENCIA"},
        GroupCase{"DistinctOrderedByAColumnNotListedInAnExpression",
                  "SELECT DISTINCT L.NOME N" + kLots + " ORDER BY N, L.NOME || L.DATA", 1791, "L.DATA"},
        GroupCase{"DistinctOrderedByItsColumns",
                  "SELECT DISTINCT L.NOME N, L.SEQUENCIA" + kLots + " ORDER BY N, 2, SEQUENCIA, L.NOME DESC",
                  0, ""},
        GroupCase{"InOfTwoColumns", "SELECT 1 FROM DUAL WHERE 1 IN (SELECT 1, 2 FROM DUAL)", 913, "SELECT"},
        // What the server runs translates.
        GroupCase{"KeyQualifiedOrNot", "SELECT NOME, COUNT(*)" + kLots + " GROUP BY L.NOME", 0, ""},
        GroupCase{"ExpressionOfKeys",
                  "SELECT UPPER(L.NOME) || 'x', COUNT(*)" + kLots + " GROUP BY UPPER(L.NOME)", 0, ""},
        GroupCase{"OrderByAliasesOfTheList",
                  "SELECT L.NOME N, COUNT(*) C" + kLots + " GROUP BY L.NOME ORDER BY N, C DESC, 1", 0, ""},
        GroupCase{"AnalyticOfAGroupFunction",
                  "SELECT L.NOME, SUM(COUNT(*)) OVER ()" + kLots + " GROUP BY L.NOME", 0, ""},
        GroupCase{"ConstantsBindsAndTheClockBesideAGroupFunction",
                  "SELECT 1, :b, SYSDATE, USER, COUNT(*), MAX(L.NOME)" + kLots, 0, ""},
        GroupCase{
            "CorrelatedColumnOfTheQueryAround",
            "SELECT (SELECT COUNT(*) FROM KORVA_PEC.REGISTRO_ABATE R WHERE R.ID_LOTE_ABATE = L.ID_LOTE_ABATE)" +
                kLots,
            0, ""},
        GroupCase{"HavingOnAGroupFunction",
                  "SELECT L.NOME" + kLots + " GROUP BY L.NOME HAVING COUNT(*) > 1 ORDER BY COUNT(*)", 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korva::sql::test
