// The parser: statement forms it accepts, and errors worded and placed as the server does.
#include "platform/sql/parser.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/sql/sql_error.h"

namespace korva::sql {
namespace {

// One refused statement with the error it must raise. The position is a zero-based offset into
// sql: in "SELECT a b c" the b is taken as an alias of a, so the error sits on c at 11. Where the
// text ends too early the position is its length, 26 for "SELECT a FROM t WHERE a = ".
struct ParseError {
  const char* name;
  const char* sql;
  int code;
  int position;
};

class ParsingErrors : public ::testing::TestWithParam<ParseError> {};

// FAIL returns from the test when the statement parses, so the comparisons run only on a caught
// SqlError. An exception of another type is not caught here and fails the case through the test
// framework.
TEST_P(ParsingErrors, StopsWhereTheServerStops) {
  try {
    parseStatement(GetParam().sql);
    FAIL() << "accepted: " << GetParam().sql;
  } catch (const SqlError& e) {
    EXPECT_EQ(e.code(), GetParam().code) << e.what();
    EXPECT_EQ(e.position(), GetParam().position) << e.what();
  }
}

// The position is not always where reading stopped. A count mismatch in an INSERT points at the
// table name (12), a repeated column at its second mention (21, where "A" in quotes equals the
// unquoted a), and a three-part table name at its start (14). The lambda turns each row's name
// into the test's suffix, so names must be unique and made of characters valid in an identifier.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParsingErrors,
    ::testing::Values(
        ParseError{"NotAStatement", "GRANT x TO y", 900, 0},
        ParseError{"MissingFrom", "SELECT a b c", 923, 11},
        ParseError{"TrailingWords", "SELECT a FROM t WHERE a = 1 b", 933, 28},
        ParseError{"MissingExpression", "SELECT a FROM t WHERE a = ", 936, 26},
        ParseError{"MissingRightParenthesis", "SELECT (a FROM t", 907, 10},
        ParseError{"MissingThen", "SELECT CASE WHEN a 1 END FROM t", 905, 19},
        ParseError{"NaturalJoinWithACondition", "SELECT a FROM t NATURAL JOIN u ON t.a = u.a", 933, 31},
        ParseError{"PivotIsRefusedByName", "SELECT * FROM t PIVOT (SUM(a) FOR b IN (1))", 3001, 16},
        ParseError{"MergeWithoutABranch", "MERGE INTO t USING u ON (t.a = u.a)", 905, 35},
        ParseError{"MergeConditionWithoutParentheses",
                   "MERGE INTO t USING u ON t.a = u.a WHEN MATCHED THEN UPDATE SET b = 1", 906, 24},
        ParseError{"MergeBranchTwice",
                   "MERGE INTO t USING u ON (t.a = u.a) WHEN MATCHED THEN UPDATE SET b = 1 WHEN MATCHED THEN "
                   "UPDATE SET b = 2",
                   905, 89},
        ParseError{"MergeUsingMissing", "MERGE INTO t u ON (t.a = u.a) WHEN MATCHED THEN UPDATE SET b = 1",
                   905, 15},
        ParseError{"JoinWithoutCondition", "SELECT a FROM t JOIN u WHERE 1 = 1", 905, 23},
        ParseError{"ConnectWithoutBy", "SELECT a FROM t CONNECT PRIOR a = b", 924, 24},
        ParseError{"StartWithWithoutConnectBy", "SELECT a FROM t START WITH a = 1 ORDER BY a", 905, 33},
        ParseError{"WindowFrameWithoutOrder", "SELECT SUM(a) OVER (ROWS 2 PRECEDING) FROM t", 30485, 20},
        ParseError{"BlockWithoutEnd", "BEGIN x.y(:a);", 6550, 14},
        ParseError{"BlockWithoutSemicolon", "BEGIN x.y(:a) END;", 6550, 14},
        ParseError{"InsertCountsDiffer", "INSERT INTO t (a, b) VALUES (1)", 947, 12},
        ParseError{"InsertNamingAColumnTwice", "INSERT INTO t (a, b, \"A\") VALUES (1, 2, 3)", 957, 21},
        ParseError{"UpdateSettingAColumnTwice", "UPDATE t x SET a = 1, x.a = 2", 957, 22},
        ParseError{"CommonTableNamingAColumnTwice",
                   "WITH v (a, b, a) AS (SELECT 1, 2, 3 FROM u) SELECT * FROM v", 32049, 14},
        ParseError{"ThreePartTable", "SELECT 1 FROM a.b.c", 903, 14},
        // Reserved words are no aliases on the server either.
        ParseError{"LevelAsColumnAlias", "SELECT 1 level FROM DUAL", 923, 9},
        ParseError{"WithAsColumnAlias", "SELECT a with FROM t", 923, 9},
        ParseError{"PriorAsColumnAlias", "SELECT a AS prior FROM t", 923, 12},
        ParseError{"RownumAsTableAlias", "SELECT 1 FROM t rownum", 933, 16},
        ParseError{"TableAsTableAlias", "SELECT 1 FROM t table WHERE 1 = 1", 933, 16},
        // A condition is no operand of another condition.
        ParseError{"ChainedComparison", "SELECT 1 FROM t WHERE a = b = c", 933, 28},
        ParseError{"IsNullTwice", "SELECT 1 FROM t WHERE a IS NULL IS NULL", 933, 32}),
    [](const auto& info) { return std::string(info.param.name); });

// Column lists the server's tables and views could not hold: more than 1000 names or values.
struct ColumnListCase {
  const char* name;
  // An owned string, since these statements are assembled at run time and not written as literals.
  std::string sql;
  int code;  // 0: accepted
  // Compared only when the parser throws; accepted rows leave it at 0.
  int position;
};

// "C1, C2, ..., Cn" (or with another prefix), and where its last item starts in a statement that
// puts it at `offset`.
std::string numberedList(const std::string& prefix, int count) {
  std::string out;
  // The separator goes before each item but the first, so the list never ends in a comma. An empty
  // prefix gives plain numbers, "1, 2, 3", which serve as a VALUES list.
  for (int i = 1; i <= count; ++i) out += (i > 1 ? ", " : "") + prefix + std::to_string(i);
  return out;
}
int lastItemAt(const std::string& list, size_t offset) {
  // Needs a list of at least two items, because the last item is found by the separator before it.
  // For "C1, C2" at offset 15, rfind gives 2 and the result is 19.
  return static_cast<int>(offset + list.rfind(", ") + 2);
}

class ColumnLists : public ::testing::TestWithParam<ColumnListCase> {};

TEST_P(ColumnLists, HoldAThousandColumns) {
  const ColumnListCase& c = GetParam();
  try {
    parseStatement(c.sql);
    // Reached only when the statement was accepted, so a row that expects an error fails here with
    // its non-zero code.
    EXPECT_EQ(c.code, 0) << "accepted";
  } catch (const SqlError& e) {
    EXPECT_EQ(e.code(), c.code) << e.what();
    EXPECT_EQ(e.position(), c.position) << e.what();
  }
}

// Kept apart from the list that follows so that its size, 15, is also the offset at which the list
// starts.
const std::string kInsertInto = "INSERT INTO T (";
const std::string kWith = "WITH V (";

// The pair of 1000 and 1001 pins both sides of the limit. The error belongs on the first item too
// many: the thousand names before C1001 take 5893 characters with their separators, so the INSERT
// case expects 5893 + 15 = 5908.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnLists,
    ::testing::Values(
        ColumnListCase{"InsertOfAThousandColumns",
                       kInsertInto + numberedList("C", 1000) + ") VALUES (" + numberedList("", 1000) + ")", 0,
                       0},
        ColumnListCase{"InsertNamingTooManyColumns",
                       kInsertInto + numberedList("C", 1001) + ") SELECT * FROM U", 1792,
                       lastItemAt(numberedList("C", 1001), kInsertInto.size())},
        ColumnListCase{"InsertOfTooManyValues", "INSERT INTO T VALUES (" + numberedList("", 1001) + ")", 1792,
                       lastItemAt(numberedList("", 1001), std::string("INSERT INTO T VALUES (").size())},
        ColumnListCase{"CommonTableNamingTooManyColumns",
                       kWith + numberedList("C", 1001) + ") AS (SELECT * FROM U) SELECT * FROM V", 1792,
                       lastItemAt(numberedList("C", 1001), kWith.size())}),
    [](const auto& info) { return std::string(info.param.name); });

// The parentheses are balanced and the statement is otherwise well formed, so depth is the only
// ground for refusing it. Unbounded recursion would end the whole test process and not just fail
// this case.
TEST(Parser, DeepNestingFailsInsteadOfOverflowing) {
  std::string sql = "SELECT ";
  for (int i = 0; i < 5000; ++i) sql += "(";
  sql += "1";
  for (int i = 0; i < 5000; ++i) sql += ")";
  sql += " FROM DUAL";
  EXPECT_THROW(parseStatement(sql), SqlError);
}

TEST(Parser, SetOperatorsChainLeftToRight) {
  const Statement st =
      parseStatement("SELECT 1 FROM DUAL UNION ALL SELECT 2 FROM DUAL MINUS SELECT 3 FROM DUAL ORDER BY 1");
  ASSERT_TRUE(st.query);
  // The operator written last is the root of the tree, which reads as (1 UNION ALL 2) MINUS 3. The
  // ORDER BY hangs on that root and sorts the combined result.
  EXPECT_EQ(st.query->op, SetOperator::Minus);
  EXPECT_EQ(st.query->left->op, SetOperator::UnionAll);
  EXPECT_EQ(st.query->orderBy.size(), 1u);
}

TEST(Parser, OuterJoinMarkBelongsToTheColumn) {
  const Statement st = parseStatement("SELECT 1 FROM a, b WHERE a.x = b.y(+)");
  const Expr& where = *st.query->select->where;
  // The two operands of the comparison are args[0] and args[1], in written order. The mark is a
  // flag on the column's own node, not on the comparison.
  EXPECT_FALSE(where.args[0]->outerJoin);
  EXPECT_TRUE(where.args[1]->outerJoin);
}

TEST(Parser, SetRoleKeepsThePasswordAsWritten) {
  const Statement st = parseStatement("SET ROLE korva_user IDENTIFIED BY Segredo99");
  ASSERT_TRUE(st.setRole);
  // The role is an identifier and is folded to upper case, while the password must keep its case
  // or it would no longer match.
  EXPECT_EQ(st.setRole->role.text, "KORVA_USER");
  EXPECT_EQ(st.setRole->password, "Segredo99");
}

TEST(Parser, BlockHoldsEachCall) {
  const Statement st =
      parseStatement("BEGIN KORVA.SET_NLS_PARAMETERS; KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;");
  // Stops the test before block[1] is read if a call was lost. The first call has no parentheses,
  // which the parser must accept.
  ASSERT_EQ(st.block.size(), 2u);
  EXPECT_EQ(joinName(st.block[1].name), "KORVA.PKG_KORVA.SET_EMPRESA");
  EXPECT_EQ(st.block[1].args.size(), 1u);
}

TEST(Parser, CloneIsEqualAndIndependent) {
  const Statement st =
      parseStatement("SELECT DECODE(a, 1, 'x', NULL) FROM t WHERE b IN (SELECT c FROM u) ORDER BY 1");
  QueryPtr copy = clone(*st.query);
  const Expr& original = *st.query->select->items[0].expr;
  const Expr& copied = *copy->select->items[0].expr;
  EXPECT_TRUE(equal(original, copied));
  // Changes the literal 1 of DECODE in the copy. Had clone shared its nodes, the original would
  // change with it and the two would still compare equal.
  copy->select->items[0].expr->args[1]->text = "2";
  EXPECT_FALSE(equal(original, *copy->select->items[0].expr));
}

}  // namespace
}  // namespace korva::sql
