// Constructs an analyst types at the plant's database, run on a small fixture; the rows expected are
// worked out by hand from the fixture's data, in the order the server returns them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sqlite/oracle_error.h"
#include "platform/sqlite/plant_fixture.h"
#include "platform/sqlite/shared_plant_session.h"
#include "platform/sqlite/text_format.h"

namespace korva::sqlite::test {
namespace {

// A plant's areas as a tree (rows inserted, and so read, in this order), and a chain of links that
// closes a loop 1 -> 2 -> 3 -> 1 beside a plain branch 4 -> 5; areas sharing the name ID with them, and
// shifts sharing no column name with any.
const char* kDdl = R"(
CREATE TABLE KORVA_PEC__SETOR (ID NUMBER(4), ID_PAI NUMBER(4), NOME VARCHAR2(20), ORDEM NUMBER(2));
INSERT INTO KORVA_PEC__SETOR VALUES (1, NULL, 'Planta', 1), (2, 1, 'Abate', 2), (3, 1, 'Desossa', 1),
  (4, 2, 'Sangria', 1), (5, 3, 'Cortes', 1), (6, NULL, 'Expedição', 2), (7, 2, 'Evisceração', 2);
CREATE TABLE KORVA_PEC__ELO (ID NUMBER(4), ID_PAI NUMBER(4));
INSERT INTO KORVA_PEC__ELO VALUES (1, 3), (2, 1), (3, 2), (4, NULL), (5, 4);
CREATE TABLE KORVA_PEC__AREA (ID NUMBER(4), RESPONSAVEL VARCHAR2(20));
INSERT INTO KORVA_PEC__AREA VALUES (1, 'Ana'), (3, 'Rui'), (9, 'Eva');
CREATE TABLE KORVA_PEC__TURNO (TURNO VARCHAR2(5));
INSERT INTO KORVA_PEC__TURNO VALUES ('A'), ('B');
)";

using Rows = std::vector<std::vector<std::string>>;

// Turns one result value into the text that the expected rows are written in. NULL comes out as
// the word NULL, so a text value spelled the same way would look identical in a comparison; a case
// that needs to tell them apart has to test for it in SQL, as the NVL cases do.
std::string render(const Value& v) {
  // The kind is tested before any conversion, so a null is never asked for a number or a text. The
  // link (4, NULL) of KORVA_PEC.ELO, for example, is expected as "4", "NULL".
  if (v.kind() == Value::Kind::Null) return "NULL";
  // Only a Float goes through formatNumber; the other kinds use their own text. Expected numbers
  // must therefore be written as formatNumber gives them, which is why a doubled 1.5 is expected
  // as "3".
  if (v.kind() == Value::Kind::Float) return formatNumber(v.toDouble());
  return v.toText();
}

// One query that must succeed. The cases are copied into the parameter generator but hold plain
// pointers, so name and sql must point at text that lives as long as the program, as string
// literals do.
struct RowsCase {
  // Becomes the last part of the test's name through the lambda given to each instantiation.
  // GoogleTest accepts only letters, digits and underscores there, and the name must be unique
  // within its instantiation.
  const char* name;
  const char* sql;
  // Rows in the order expected, each with its columns in select order. An empty outer list expects
  // no row at all, as in GreaterThanAllRowsOneOfThemNull; a single row holding a null is written
  // {{"NULL"}} instead.
  Rows rows;
};

// One statement that must fail. The same rules hold for name and sql as in RowsCase.
struct ErrorCase {
  const char* name;
  const char* sql;
  // The number of the ORA error without prefix or leading zeros: 904 stands for ORA-00904. It is
  // compared with OracleError::code(), so the message text can change without touching the cases.
  int code;
};

// Hands itself to its base as the template argument, which lets the base reach the static tables()
// without a virtual call. session_ is used from the static run(), so it belongs to the suite and
// not to one test object: a setting changed on it would be seen by later tests. Tests that change
// settings open a session of their own from plant_.
class AnalystSuite : public SharedPlantSession<AnalystSuite> {
 public:
  // The rows cases and most error cases read these few tables, and their expected rows were worked
  // out from them by hand. Changing a row, or just the order of the inserts, can change the
  // results of many cases: the sibling order of a tree without ORDER SIBLINGS BY follows the
  // insert order.
  static std::string tables() { return kDdl; }

 protected:
  // Runs one statement on the shared session and collects its rows as text, in the order they
  // arrive and without sorting, so that a wrong order shows up as a difference. Errors are not
  // handled here: whatever prepare, next or value throws goes to the caller, and AnalystErrors
  // depends on that.
  static Rows run(const std::string& sql) {
    auto statement = session_->prepare(sql);
    Rows rows;
    // The statement is read to its end, so an error that appears only at a later row is still
    // raised. The values belong to the row that next() has just reached and are turned into text
    // before the next step.
    while (statement.next()) {
      std::vector<std::string> row;
      // The number of columns comes from the statement and not from the case, so a column too many
      // or too few makes the rows differ instead of going unnoticed.
      for (int i = 0; i < static_cast<int>(statement.columns().size()); ++i)
        row.push_back(render(statement.value(i)));
      rows.push_back(std::move(row));
    }
    return rows;
  }
};

// Joins the shared session with a RowsCase as parameter. Every instantiation for this class runs
// through the one test body below, so a new construct needs only a new case.
class AnalystRows : public AnalystSuite, public ::testing::WithParamInterface<RowsCase> {};

// Passes when the rows are equal in number, order, column count and text. Where SQL leaves the
// order open, a case should sort its rows itself, or else state on purpose the order in which the
// rows are read.
TEST_P(AnalystRows, ReturnsTheServersRowsInItsOrder) {
  const RowsCase& c = GetParam();
  try {
    // The translated statement is streamed into the message, which GoogleTest builds only when the
    // comparison fails. A passing case therefore translates its statement no second time, and a
    // failing one shows what was actually run.
    EXPECT_EQ(run(c.sql), c.rows) << session_->translate(c.sql);
  } catch (const std::exception& e) {
    // Catching the exception here lets the failure show the statement beside the message. It also
    // covers an exception thrown by the translate call of the failure message above.
    ADD_FAILURE() << e.what() << "\n" << c.sql;
  }
}

// A tree is walked depth first: roots 1 and 6 have no parent, 2 and 3 hang under 1, 4 and 7 under
// 2, 5 under 3, giving 1, 2, 4, 7, 3, 5, 6. Ordering siblings by ORDEM moves 3 (ORDEM 1) with its
// child 5 before 2 (ORDEM 2) but keeps children below their parent, while a plain ORDER BY breaks
// the tree up. CountPerLevel counts {1, 6}, {2, 3} and {4, 5, 7}. With NOCYCLE the links from 1
// give 1, 2, 3 and stop, because the child of 3 is 1 again.
INSTANTIATE_TEST_SUITE_P(
    Hierarchies, AnalystRows,
    ::testing::Values(
        RowsCase{
            "DepthFirstWithSiblingsAsRead",
            "SELECT ID, LEVEL FROM KORVA_PEC.SETOR START WITH ID_PAI IS NULL CONNECT BY PRIOR ID = ID_PAI",
            {{"1", "1"}, {"2", "2"}, {"4", "3"}, {"7", "3"}, {"3", "2"}, {"5", "3"}, {"6", "1"}}},
        RowsCase{"ConnectByBeforeStartWith",
                 "SELECT ID FROM KORVA_PEC.SETOR CONNECT BY PRIOR ID = ID_PAI START WITH ID = 2",
                 {{"2"}, {"4"}, {"7"}}},
        RowsCase{"SiblingsInTheirOwnOrder",
                 "SELECT ID, LEVEL FROM KORVA_PEC.SETOR S START WITH S.ID_PAI IS NULL "
                 "CONNECT BY PRIOR S.ID = S.ID_PAI ORDER SIBLINGS BY S.ORDEM",
                 {{"1", "1"}, {"3", "2"}, {"5", "3"}, {"2", "2"}, {"4", "3"}, {"7", "3"}, {"6", "1"}}},
        RowsCase{"PathFromTheRoot",
                 "SELECT SYS_CONNECT_BY_PATH(NOME, '/') FROM KORVA_PEC.SETOR START WITH ID_PAI IS NULL "
                 "CONNECT BY PRIOR ID = ID_PAI ORDER SIBLINGS BY NOME",
                 {{"/Expedição"},
                  {"/Planta"},
                  {"/Planta/Abate"},
                  {"/Planta/Abate/Evisceração"},
                  {"/Planta/Abate/Sangria"},
                  {"/Planta/Desossa"},
                  {"/Planta/Desossa/Cortes"}}},
        RowsCase{"UpTheTreeFromALeaf",
                 "SELECT NOME, LEVEL, SYS_CONNECT_BY_PATH(ID, ' > ') AS CAMINHO FROM KORVA_PEC.SETOR "
                 "START WITH ID = 5 CONNECT BY ID = PRIOR ID_PAI",
                 {{"Cortes", "1", " > 5"}, {"Desossa", "2", " > 5 > 3"}, {"Planta", "3", " > 5 > 3 > 1"}}},
        RowsCase{"WhereFiltersTheTreesRows",
                 "SELECT NOME FROM KORVA_PEC.SETOR WHERE LEVEL = 2 START WITH ID_PAI IS NULL "
                 "CONNECT BY PRIOR ID = ID_PAI",
                 {{"Abate"}, {"Desossa"}}},
        RowsCase{
            "LevelInTheConnectCondition",
            "SELECT ID FROM KORVA_PEC.SETOR START WITH ID = 1 CONNECT BY PRIOR ID = ID_PAI AND LEVEL <= 2",
            {{"1"}, {"2"}, {"3"}}},
        RowsCase{"RowGeneratorOverDual",
                 "SELECT LEVEL FROM DUAL CONNECT BY LEVEL <= 4",
                 {{"1"}, {"2"}, {"3"}, {"4"}}},
        RowsCase{"OrderByReordersTheTree",
                 "SELECT NOME, LEVEL FROM KORVA_PEC.SETOR START WITH ID = 2 CONNECT BY PRIOR ID = ID_PAI "
                 "ORDER BY NOME DESC",
                 {{"Sangria", "2"}, {"Evisceração", "2"}, {"Abate", "1"}}},
        RowsCase{"StarGivesTheTablesColumnsOnly",
                 "SELECT * FROM KORVA_PEC.SETOR START WITH ID = 3 CONNECT BY PRIOR ID = ID_PAI",
                 {{"3", "1", "Desossa", "1"}, {"5", "3", "Cortes", "1"}}},
        RowsCase{"CountPerLevel",
                 "SELECT LEVEL, COUNT(*) FROM KORVA_PEC.SETOR START WITH ID_PAI IS NULL "
                 "CONNECT BY PRIOR ID = ID_PAI GROUP BY LEVEL ORDER BY LEVEL",
                 {{"1", "2"}, {"2", "2"}, {"3", "3"}}},
        RowsCase{"InlineViewAsTheSource",
                 "SELECT V.ID, LEVEL FROM (SELECT ID, ID_PAI FROM KORVA_PEC.SETOR WHERE ID <> 7) V "
                 "START WITH V.ID = 2 CONNECT BY PRIOR V.ID = V.ID_PAI",
                 {{"2", "1"}, {"4", "2"}}},
        RowsCase{
            "TreeInAnInlineView",
            "SELECT COUNT(*) FROM (SELECT ID FROM KORVA_PEC.SETOR START WITH ID = 1 CONNECT BY PRIOR ID = ID_PAI)",
            {{"6"}}},
        RowsCase{
            "TreeInAScalarSubquery",
            "SELECT (SELECT COUNT(*) FROM KORVA_PEC.SETOR START WITH ID = 2 CONNECT BY PRIOR ID = ID_PAI) "
            "FROM DUAL",
            {{"3"}}},
        RowsCase{"TwoTreesJoinedByUnionAll",
                 "SELECT ID FROM KORVA_PEC.SETOR START WITH ID = 3 CONNECT BY PRIOR ID = ID_PAI UNION ALL "
                 "SELECT ID FROM KORVA_PEC.ELO START WITH ID = 4 CONNECT BY PRIOR ID = ID_PAI",
                 {{"3"}, {"5"}, {"4"}, {"5"}}},
        RowsCase{
            "TreeUnderAWithEntry",
            "WITH S AS (SELECT ID, ID_PAI FROM KORVA_PEC.SETOR) SELECT ID, LEVEL FROM S START WITH ID = 2 "
            "CONNECT BY PRIOR ID = ID_PAI",
            {{"2", "1"}, {"4", "2"}, {"7", "2"}}},
        RowsCase{"NoCycleStopsBeforeTheRepeatedRow",
                 "SELECT ID, LEVEL FROM KORVA_PEC.ELO START WITH ID = 1 CONNECT BY NOCYCLE PRIOR ID = ID_PAI",
                 {{"1", "1"}, {"2", "2"}, {"3", "3"}}},
        RowsCase{"BranchWithoutLoopRuns",
                 "SELECT ID FROM KORVA_PEC.ELO START WITH ID = 4 CONNECT BY PRIOR ID = ID_PAI",
                 {{"4"}, {"5"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The second branch sees the rows of the step before, so its WHERE tests the old row: in
// CountsUpToALimit X = 4 still passes X < 5 and yields 5, which then yields nothing. In
// PathThroughACommaJoin the filter ID = 5 stands outside the recursion, so the walk still passes
// through 1 and 3 to build the path. BesideAPlainEntry starts at 3 and finds 5, hence 2. In the
// last case MOD(1, 2) + 1 = 2 and MOD(2, 2) + 1 = 1 alternate until Y reaches 4.
INSTANTIATE_TEST_SUITE_P(
    RecursiveWith, AnalystRows,
    ::testing::Values(
        RowsCase{
            "CountsUpToALimit",
            "WITH N (X) AS (SELECT 1 FROM DUAL UNION ALL SELECT X + 1 FROM N WHERE X < 5) SELECT X FROM N",
            {{"1"}, {"2"}, {"3"}, {"4"}, {"5"}}},
        RowsCase{
            "TreeLevelByLevel",
            "WITH T (ID, NOME, NIVEL) AS (SELECT ID, NOME, 1 FROM KORVA_PEC.SETOR WHERE ID_PAI IS NULL "
            "UNION ALL SELECT S.ID, S.NOME, T.NIVEL + 1 FROM KORVA_PEC.SETOR S JOIN T ON S.ID_PAI = T.ID) "
            "SELECT NOME, NIVEL FROM T ORDER BY NIVEL, NOME",
            {{"Expedição", "1"},
             {"Planta", "1"},
             {"Abate", "2"},
             {"Desossa", "2"},
             {"Cortes", "3"},
             {"Evisceração", "3"},
             {"Sangria", "3"}}},
        RowsCase{"PathThroughACommaJoin",
                 "WITH T (ID, CAMINHO) AS (SELECT ID, NOME FROM KORVA_PEC.SETOR WHERE ID = 1 UNION ALL "
                 "SELECT S.ID, T.CAMINHO || '/' || S.NOME FROM KORVA_PEC.SETOR S, T WHERE S.ID_PAI = T.ID) "
                 "SELECT CAMINHO FROM T WHERE ID = 5",
                 {{"Planta/Desossa/Cortes"}}},
        RowsCase{
            "BesideAPlainEntry",
            "WITH RAIZ AS (SELECT ID FROM KORVA_PEC.SETOR WHERE ID = 3), D (ID) AS (SELECT ID FROM RAIZ "
            "UNION ALL SELECT S.ID FROM KORVA_PEC.SETOR S JOIN D ON S.ID_PAI = D.ID) SELECT COUNT(*) FROM D",
            {{"2"}}},
        // The links 1 -> 2 -> 3 -> 1: the second 1 has an ancestor with its ID, so it is marked and
        // nothing is read after it; the branch 4 -> 5 closes no loop.
        RowsCase{
            "CycleMarkedAndNotFollowed",
            "WITH C (ID, PAI) AS (SELECT ID, ID_PAI FROM KORVA_PEC.ELO WHERE ID IN (1, 4) UNION ALL SELECT "
            "E.ID, E.ID_PAI FROM KORVA_PEC.ELO E JOIN C ON E.ID_PAI = C.ID) CYCLE ID SET CICLO TO 'Y' "
            "DEFAULT 'N' SELECT ID, PAI, CICLO FROM C ORDER BY CICLO, ID",
            {{"1", "3", "N"},
             {"2", "1", "N"},
             {"3", "2", "N"},
             {"4", "NULL", "N"},
             {"5", "4", "N"},
             {"1", "3", "Y"}}},
        // The same loop entered at 2, through a comma join whose condition stays.
        RowsCase{"CycleThroughACommaJoin",
                 "WITH C (ID) AS (SELECT ID FROM KORVA_PEC.ELO WHERE ID = 2 UNION ALL SELECT E.ID FROM "
                 "KORVA_PEC.ELO E, C WHERE E.ID_PAI = C.ID) CYCLE ID SET CICLO TO 'Y' DEFAULT 'N' SELECT * "
                 "FROM C ORDER BY CICLO, ID",
                 {{"1", "N"}, {"2", "N"}, {"3", "N"}, {"2", "Y"}}},
        // X repeats (1, 2, 1 ...) but Y never does: no row is its ancestor again, nothing stops it.
        RowsCase{
            "RepeatedColumnIsNoCycleWithoutTheClause",
            "WITH N (X, Y) AS (SELECT 1, 0 FROM DUAL UNION ALL SELECT MOD(X, 2) + 1, Y + 1 FROM N WHERE Y "
            "< 4) SELECT X, Y FROM N",
            {{"1", "0"}, {"2", "1"}, {"1", "2"}, {"2", "3"}, {"1", "4"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Most of these cases turn on NULL making a comparison unknown, which drops the row. Against NOT
// IN ((1, 2), (NULL, 1)), area 3 with (1, 1) is unknown because only the NULL could differ, but
// area 7 with (2, 2) is kept because 2 differs from 1 in ORDEM. ALL over no rows is true and ANY
// over no rows is false, so both counts give 7. In AllOverCorrelatedRows the roots 1 and 6 compare
// their NULL parent, find no rows and pass; 3 fails because its sibling 2 has ORDEM 2.
INSTANTIATE_TEST_SUITE_P(
    ManyValues, AnalystRows,
    ::testing::Values(
        RowsCase{"RowInAList",
                 "SELECT ID FROM KORVA_PEC.SETOR WHERE (ID_PAI, ORDEM) IN ((1, 2), (2, 1)) ORDER BY ID",
                 {{"2"}, {"4"}}},
        RowsCase{
            "RowNotInAListHoldingNull",
            "SELECT ID FROM KORVA_PEC.SETOR WHERE (ID_PAI, ORDEM) NOT IN ((1, 2), (NULL, 1)) ORDER BY ID",
            {{"7"}}},
        RowsCase{
            "RowInASubquery",
            "SELECT ID FROM KORVA_PEC.SETOR WHERE (ID, ID_PAI) IN (SELECT ID, ID_PAI FROM KORVA_PEC.ELO) "
            "ORDER BY ID",
            {{"2"}}},
        RowsCase{
            "RowNotInASubqueryHoldingNull",
            "SELECT ID FROM KORVA_PEC.SETOR WHERE (ID, ID_PAI) NOT IN (SELECT ID, ID_PAI FROM KORVA_PEC.ELO) "
            "ORDER BY ID",
            {{"3"}, {"5"}, {"6"}, {"7"}}},
        RowsCase{"GreaterThanAllOfAList",
                 "SELECT ID FROM KORVA_PEC.SETOR WHERE ID > ALL (3, 5) ORDER BY ID",
                 {{"6"}, {"7"}}},
        RowsCase{"EqualToAnyOfAList",
                 "SELECT ID FROM KORVA_PEC.SETOR WHERE ID = ANY (2, 4) ORDER BY ID",
                 {{"2"}, {"4"}}},
        RowsCase{"LessThanSomeOfAList",
                 "SELECT ID FROM KORVA_PEC.SETOR WHERE ID < SOME (2, 3) ORDER BY ID",
                 {{"1"}, {"2"}}},
        RowsCase{
            "EqualToAnyRow",
            "SELECT ID FROM KORVA_PEC.SETOR WHERE ID = ANY (SELECT ID_PAI FROM KORVA_PEC.SETOR) ORDER BY ID",
            {{"1"}, {"2"}, {"3"}}},
        RowsCase{"GreaterThanAllRowsOneOfThemNull",
                 "SELECT ID FROM KORVA_PEC.SETOR WHERE ID > ALL (SELECT ID_PAI FROM KORVA_PEC.SETOR)",
                 {}},
        RowsCase{"GreaterThanAllRowsWithoutNull",
                 "SELECT ID FROM KORVA_PEC.SETOR WHERE ID > ALL (SELECT ID_PAI FROM KORVA_PEC.SETOR "
                 "WHERE ID_PAI IS NOT NULL) ORDER BY ID",
                 {{"4"}, {"5"}, {"6"}, {"7"}}},
        RowsCase{
            "AllOfNoRowsIsTrue",
            "SELECT COUNT(*) FROM KORVA_PEC.SETOR WHERE ID > ALL (SELECT ID FROM KORVA_PEC.ELO WHERE ID > 100)",
            {{"7"}}},
        RowsCase{"AnyOfNoRowsIsFalse",
                 "SELECT COUNT(*) FROM KORVA_PEC.SETOR WHERE NOT (ID = ANY (SELECT ID FROM KORVA_PEC.ELO "
                 "WHERE ID > 100))",
                 {{"7"}}},
        RowsCase{
            "AnyWithoutMatchBesideNullIsUnknown",
            "SELECT COUNT(*) FROM KORVA_PEC.SETOR WHERE NOT (ID = ANY (SELECT ID_PAI FROM KORVA_PEC.ELO))",
            {{"0"}}},
        RowsCase{
            "AllOverCorrelatedRows",
            "SELECT S.ID FROM KORVA_PEC.SETOR S WHERE S.ORDEM >= ALL (SELECT T.ORDEM FROM KORVA_PEC.SETOR T "
            "WHERE T.ID_PAI = S.ID_PAI) ORDER BY 1",
            {{"1"}, {"2"}, {"5"}, {"6"}, {"7"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A share is rounded up to whole rows: 50 percent of 7 is 3.5 and gives 4, 10 percent is 0.7 and
// gives 1, and 0 percent gives none. WITH TIES then adds the rows whose sort key equals that of
// the last one: 20 percent is 1.4, so 2 rows, but 1, 3, 4 and 5 all have ORDEM 1 and the count is
// 4. With ID as a second key no two rows tie and exactly 2 remain. The outer ORDER BY settles the
// order among tied rows, which the inner sort leaves open.
INSTANTIATE_TEST_SUITE_P(
    FirstRows, AnalystRows,
    ::testing::Values(
        RowsCase{
            "TiesOfTheLastRow",
            "SELECT ID FROM (SELECT ID, ORDEM FROM KORVA_PEC.SETOR ORDER BY ORDEM FETCH FIRST 2 ROWS WITH TIES) "
            "ORDER BY ID",
            {{"1"}, {"3"}, {"4"}, {"5"}}},
        RowsCase{"NoTiesKeepsTheCount",
                 "SELECT ID, ORDEM FROM KORVA_PEC.SETOR ORDER BY ORDEM DESC, ID FETCH FIRST 2 ROWS WITH TIES",
                 {{"2", "2"}, {"6", "2"}}},
        RowsCase{
            "TiesByPosition",
            "SELECT NOME FROM (SELECT NOME, ORDEM FROM KORVA_PEC.SETOR ORDER BY 2 DESC FETCH FIRST 1 ROW "
            "WITH TIES) ORDER BY NOME",
            {{"Abate"}, {"Evisceração"}, {"Expedição"}}},
        RowsCase{"HalfOfSevenRowsIsFour",
                 "SELECT ID FROM KORVA_PEC.SETOR ORDER BY ID FETCH FIRST 50 PERCENT ROWS ONLY",
                 {{"1"}, {"2"}, {"3"}, {"4"}}},
        RowsCase{"ShareRoundedUpToOneRow",
                 "SELECT ID FROM KORVA_PEC.SETOR ORDER BY ID DESC FETCH FIRST 10 PERCENT ROWS ONLY",
                 {{"7"}}},
        RowsCase{"NoShareNoRows",
                 "SELECT COUNT(*) FROM (SELECT ID FROM KORVA_PEC.SETOR FETCH FIRST 0 PERCENT ROWS ONLY)",
                 {{"0"}}},
        RowsCase{"ShareWithTies",
                 "SELECT COUNT(*) FROM (SELECT ID, ORDEM FROM KORVA_PEC.SETOR ORDER BY ORDEM "
                 "FETCH FIRST 20 PERCENT ROWS WITH TIES)",
                 {{"4"}}}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    NaturalJoins, AnalystRows,
    ::testing::Values(
        RowsCase{"OnTheOneCommonColumn",
                 "SELECT ID, NOME, RESPONSAVEL FROM KORVA_PEC.SETOR NATURAL JOIN KORVA_PEC.AREA ORDER BY ID",
                 {{"1", "Planta", "Ana"}, {"3", "Desossa", "Rui"}}},
        RowsCase{
            "LeftKeepsRowsWithoutMatch",
            "SELECT ID, RESPONSAVEL FROM KORVA_PEC.SETOR NATURAL LEFT OUTER JOIN KORVA_PEC.AREA ORDER BY ID",
            {{"1", "Ana"},
             {"2", "NULL"},
             {"3", "Rui"},
             {"4", "NULL"},
             {"5", "NULL"},
             {"6", "NULL"},
             {"7", "NULL"}}},
        RowsCase{"StarListsTheCommonColumnOnceAndFirst",
                 "SELECT * FROM KORVA_PEC.AREA NATURAL JOIN KORVA_PEC.SETOR WHERE ID = 1",
                 {{"1", "Ana", "NULL", "Planta", "1"}}},
        RowsCase{"StarListsAUsingColumnOnceAndFirst",
                 "SELECT * FROM KORVA_PEC.AREA JOIN KORVA_PEC.SETOR USING (ID) WHERE ID = 1",
                 {{"1", "Ana", "NULL", "Planta", "1"}}},
        RowsCase{"OnEveryCommonColumn",
                 "SELECT ID, NOME FROM KORVA_PEC.SETOR NATURAL JOIN KORVA_PEC.ELO",
                 {{"2", "Abate"}}},
        RowsCase{"NoCommonColumnJoinsEveryRow",
                 "SELECT COUNT(*) FROM KORVA_PEC.AREA NATURAL JOIN KORVA_PEC.TURNO",
                 {{"6"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The server numbers rows as it reads them, before it sorts: the first three rows read are sorted,
// not the three that sort first.
INSTANTIATE_TEST_SUITE_P(
    RowCounter, AnalystRows,
    ::testing::Values(
        RowsCase{"RownumBeforeOrderBy",
                 "SELECT ID, NOME FROM KORVA_PEC.SETOR WHERE ROWNUM <= 3 ORDER BY NOME",
                 {{"2", "Abate"}, {"3", "Desossa"}, {"1", "Planta"}}},
        RowsCase{"RownumOfAViewBeforeTheOuterOrder",
                 "SELECT ID FROM (SELECT ID, NOME FROM KORVA_PEC.SETOR WHERE ROWNUM < 4) ORDER BY NOME",
                 {{"2"}, {"3"}, {"1"}}},
        RowsCase{"RownumBeforeOrderByDescending",
                 "SELECT ID FROM KORVA_PEC.SETOR WHERE ROWNUM <= 2 ORDER BY ID DESC",
                 {{"2"}, {"1"}}},
        // A tree's rows are counted as the walk gives them, depth first.
        RowsCase{"RownumCountsATreesRowsAsWalked",
                 "SELECT ID FROM KORVA_PEC.SETOR WHERE ROWNUM <= 3 START WITH ID_PAI IS NULL "
                 "CONNECT BY PRIOR ID = ID_PAI",
                 {{"1"}, {"2"}, {"4"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Fractions are scaled and rounded to whole numbers, so that no case depends on the printed digits
// of a division. ORDEM 1 has 4 of the 7 rows, so CUME_DIST is 4/7, times 7 is 4. ORDEM 2 starts at
// rank 5, so PERCENT_RANK is (5 - 1) / (7 - 1), times 6 is 4. The IDs sum to 13 for ORDEM 1 and 15
// for ORDEM 2: ID 2 gives 2/15 * 195 = 26. Without a ROWS clause the frame ends at the current
// row, so the first row of a partition has no second value yet.
INSTANTIATE_TEST_SUITE_P(
    AnalyticFunctions, AnalystRows,
    ::testing::Values(
        RowsCase{"ListaggDistinctKeepsEachValueOnce",
                 "SELECT LISTAGG(DISTINCT ORDEM, ',') WITHIN GROUP (ORDER BY ORDEM) FROM KORVA_PEC.SETOR",
                 {{"1,2"}}},
        RowsCase{
            "ListaggDistinctInItsOrderWithoutNulls",
            "SELECT LISTAGG(DISTINCT ID_PAI, '-') WITHIN GROUP (ORDER BY ID_PAI DESC) FROM KORVA_PEC.SETOR",
            {{"3-2-1"}}},
        RowsCase{"CumulativeDistributionCountsPeers",
                 "SELECT ID, ROUND(CUME_DIST() OVER (ORDER BY ORDEM) * 7) FROM KORVA_PEC.SETOR ORDER BY ID",
                 {{"1", "4"}, {"2", "7"}, {"3", "4"}, {"4", "4"}, {"5", "4"}, {"6", "7"}, {"7", "7"}}},
        RowsCase{
            "PercentRankFromTheRank",
            "SELECT ID, ROUND(PERCENT_RANK() OVER (ORDER BY ORDEM) * 6) FROM KORVA_PEC.SETOR ORDER BY ID",
            {{"1", "0"}, {"2", "4"}, {"3", "0"}, {"4", "0"}, {"5", "0"}, {"6", "4"}, {"7", "4"}}},
        RowsCase{"NthValueOfTheWholePartition",
                 "SELECT ID, NTH_VALUE(NOME, 2) OVER (PARTITION BY ORDEM ORDER BY ID ROWS BETWEEN UNBOUNDED "
                 "PRECEDING AND UNBOUNDED FOLLOWING) FROM KORVA_PEC.SETOR ORDER BY ID",
                 {{"1", "Desossa"},
                  {"2", "Expedição"},
                  {"3", "Desossa"},
                  {"4", "Desossa"},
                  {"5", "Desossa"},
                  {"6", "Expedição"},
                  {"7", "Expedição"}}},
        RowsCase{
            "NthValueFromFirstUpToTheRow",
            "SELECT ID, NTH_VALUE(NOME, 2) FROM FIRST RESPECT NULLS OVER (PARTITION BY ORDEM ORDER BY ID) "
            "FROM KORVA_PEC.SETOR ORDER BY ID",
            {{"1", "NULL"},
             {"2", "NULL"},
             {"3", "Desossa"},
             {"4", "Desossa"},
             {"5", "Desossa"},
             {"6", "Expedição"},
             {"7", "Expedição"}}},
        RowsCase{
            "RatioToTheSumOfThePartition",
            "SELECT ID, ROUND(RATIO_TO_REPORT(ID) OVER (PARTITION BY ORDEM) * 13 * 15) FROM KORVA_PEC.SETOR "
            "ORDER BY ID",
            {{"1", "15"}, {"2", "26"}, {"3", "45"}, {"4", "60"}, {"5", "75"}, {"6", "78"}, {"7", "91"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of AnalystRows for statements that must fail. Being a class of its own, it can
// reuse the instantiation names used there, since GoogleTest puts the class name into the full
// test name.
class AnalystErrors : public AnalystSuite, public ::testing::WithParamInterface<ErrorCase> {};

// Only an OracleError counts as the expected failure. An exception of another type leaves the body
// uncaught, and GoogleTest reports the test as failed.
TEST_P(AnalystErrors, FailAsTheServerFails) {
  try {
    // The rows are thrown away, but they are all read, so an error raised while stepping counts as
    // well as one raised while preparing.
    run(GetParam().sql);
    // Reached only when the statement ran to its end without an error.
    FAIL() << "no error";
  } catch (const OracleError& e) {
    EXPECT_EQ(e.code(), GetParam().code) << e.what();
  }
}

// LoopInTheData is the statement of NoCycleStopsBeforeTheRepeatedRow without NOCYCLE: the walk 1,
// 2, 3 meets 1 again and must report 1436 instead of stopping quietly. LEVEL and ORDER SIBLINGS BY
// make sense only in a tree, and each has its own code when CONNECT BY is absent. A tree over two
// joined tables is refused as an unsupported construct with 3001, not with a syntax error.
INSTANTIATE_TEST_SUITE_P(
    Hierarchies, AnalystErrors,
    ::testing::Values(ErrorCase{"LoopInTheData",
                                "SELECT ID FROM KORVA_PEC.ELO START WITH ID = 1 CONNECT BY PRIOR ID = ID_PAI",
                                1436},
                      ErrorCase{"LevelWithoutConnectBy", "SELECT LEVEL FROM DUAL", 1788},
                      ErrorCase{"SiblingsOrderWithoutConnectBy",
                                "SELECT ID FROM KORVA_PEC.SETOR ORDER SIBLINGS BY ID", 30929},
                      ErrorCase{"ConnectByOverJoinedTables",
                                "SELECT S.ID FROM KORVA_PEC.SETOR S, KORVA_PEC.ELO E WHERE S.ID = E.ID "
                                "START WITH S.ID = 1 CONNECT BY PRIOR S.ID = S.ID_PAI",
                                3001}),
    [](const auto& info) { return std::string(info.param.name); });

// The first three cases vary the counting query by one thing each: no column list (32039), UNION
// in place of UNION ALL (32040), and two names for one selected column (32038). The CYCLE clause
// may name only columns of the list, so Y beside a list of X alone is an unknown name, 904. The
// SEARCH clause is refused with 3001 even though the rest of the statement would run.
INSTANTIATE_TEST_SUITE_P(
    RecursiveWith, AnalystErrors,
    ::testing::Values(
        ErrorCase{
            "WithoutColumnList",
            "WITH N AS (SELECT 1 X FROM DUAL UNION ALL SELECT X + 1 FROM N WHERE X < 3) SELECT * FROM N",
            32039},
        ErrorCase{"UnionInsteadOfUnionAll",
                  "WITH N (X) AS (SELECT 1 FROM DUAL UNION SELECT X + 1 FROM N WHERE X < 3) SELECT * FROM N",
                  32040},
        ErrorCase{
            "ColumnListOfAnotherLength",
            "WITH N (X, Y) AS (SELECT 1 FROM DUAL UNION ALL SELECT X + 1 FROM N WHERE X < 3) SELECT * FROM N",
            32038},
        // Without a CYCLE clause, the link back to 1 gives the row (1, 3) again: it would repeat for ever.
        ErrorCase{"CycleWithoutTheClause",
                  "WITH C (ID, PAI) AS (SELECT ID, ID_PAI FROM KORVA_PEC.ELO WHERE ID = 1 UNION ALL SELECT "
                  "E.ID, E.ID_PAI FROM KORVA_PEC.ELO E JOIN C ON E.ID_PAI = C.ID) SELECT COUNT(*) FROM C",
                  32044},
        ErrorCase{"CycleOfAnUnknownColumn",
                  "WITH N (X) AS (SELECT 1 FROM DUAL UNION ALL SELECT X + 1 FROM N WHERE X < 3) "
                  "CYCLE Y SET C TO 'Y' DEFAULT 'N' SELECT * FROM N",
                  904},
        ErrorCase{"SearchClause",
                  "WITH N (X) AS (SELECT 1 FROM DUAL UNION ALL SELECT X + 1 FROM N WHERE X < 3) "
                  "SEARCH DEPTH FIRST BY X SET ORDEM SELECT * FROM N",
                  3001}),
    [](const auto& info) { return std::string(info.param.name); });

// The two codes tell the direction of the mismatch: a pair against a sub-query of one column has
// too few values on the right, 947, while a pair against a row of three, or one ID against two
// columns, has too many, 913.
INSTANTIATE_TEST_SUITE_P(
    ManyValues, AnalystErrors,
    ::testing::Values(
        ErrorCase{"RowAgainstFewerColumns",
                  "SELECT ID FROM KORVA_PEC.SETOR WHERE (ID, ID_PAI) IN (SELECT ID FROM KORVA_PEC.ELO)", 947},
        ErrorCase{"RowAgainstALongerRow", "SELECT ID FROM KORVA_PEC.SETOR WHERE (ID, ID_PAI) IN ((1, 2, 3))",
                  913},
        ErrorCase{"AnyOverTwoColumns",
                  "SELECT ID FROM KORVA_PEC.SETOR WHERE ID = ANY (SELECT ID, ID_PAI FROM KORVA_PEC.ELO)",
                  913}),
    [](const auto& info) { return std::string(info.param.name); });

// WITH TIES runs when the fetch starts at the first row, as the FirstRows cases above show;
// combined with an OFFSET it is refused with 3001 instead of returning rows that might be wrong.
INSTANTIATE_TEST_SUITE_P(
    FirstRows, AnalystErrors,
    ::testing::Values(ErrorCase{
        "TiesAfterAnOffset",
        "SELECT ID FROM KORVA_PEC.SETOR ORDER BY ID OFFSET 1 ROWS FETCH FIRST 1 ROW WITH TIES", 3001}),
    [](const auto& info) { return std::string(info.param.name); });

// The common column of a natural join belongs to neither table, so S.ID is refused with 25155,
// while the bare ID of OnTheOneCommonColumn is accepted.
INSTANTIATE_TEST_SUITE_P(NaturalJoins, AnalystErrors,
                         ::testing::Values(ErrorCase{
                             "QualifiedCommonColumn",
                             "SELECT S.ID FROM KORVA_PEC.SETOR S NATURAL JOIN KORVA_PEC.AREA A", 25155}),
                         [](const auto& info) { return std::string(info.param.name); });

// RATIO_TO_REPORT takes a partition but no order, since its sum always covers the whole partition.
// CUME_DIST written without OVER is no plain function and gives 30484. NTH_VALUE counts from 1, so
// position 0 is out of range; the case uses FROM LAST, so the check has to hold for that direction
// too.
INSTANTIATE_TEST_SUITE_P(
    AnalyticFunctions, AnalystErrors,
    ::testing::Values(ErrorCase{"RatioToReportOrdered",
                                "SELECT RATIO_TO_REPORT(ID) OVER (ORDER BY ID) FROM KORVA_PEC.SETOR", 30487},
                      ErrorCase{"CumeDistWithoutWindow", "SELECT CUME_DIST() FROM KORVA_PEC.SETOR", 30484},
                      ErrorCase{"NthValueOfNoRow",
                                "SELECT NTH_VALUE(NOME, 0) FROM LAST OVER (ORDER BY ID) FROM KORVA_PEC.SETOR",
                                1428}),
    [](const auto& info) { return std::string(info.param.name); });

// ALTER SESSION changes the NLS settings of its own session only, for the statements after it.
TEST_F(AnalystSuite, AlterSessionSetsTheSessionsNlsParameters) {
  // A separate session takes the ALTER SESSION statements, so the defaults of session_, on which
  // the other tests rely, stay as they are. The last check of this test proves that.
  auto own = plant_->openWithRole();
  // Reads the first column of the first row; the queries given to it select one value from DUAL.
  // It captures own by reference, so each call sees the settings in force at that moment.
  auto value = [&](const char* sql) {
    auto statement = own->prepare(sql);
    EXPECT_TRUE(statement.next()) << sql;
    return render(statement.value(0));
  };
  // Sets two parameters with one statement. The first of the two numeric characters is the decimal
  // character and the second the group separator, so ',.' makes the comma decimal.
  own->prepare("ALTER SESSION SET NLS_NUMERIC_CHARACTERS = ',.' NLS_DATE_FORMAT = 'DD/MM/YYYY'").execute();
  // With the comma as decimal character '1,5' is read as 1.5, and twice that is 3, a result whose
  // text has no decimal character of its own to confuse the check.
  EXPECT_EQ(value("SELECT TO_NUMBER('1,5') * 2 FROM DUAL"), "3");
  // The inner call names its own format, so only the outer TO_CHAR uses the session's: the 5th of
  // March is printed as 05/03/2024.
  EXPECT_EQ(value("SELECT TO_CHAR(TO_DATE('2024-03-05', 'YYYY-MM-DD')) FROM DUAL"), "05/03/2024");
  // A second change replaces the date format set above, and shows that a value may also be written
  // without quotes, as AMERICAN is.
  own->prepare("ALTER SESSION SET NLS_DATE_FORMAT = 'YYYY-MM-DD' NLS_DATE_LANGUAGE = AMERICAN").execute();
  // The same date the other way round: read with an explicit format that is no longer the
  // session's, and printed with the new one.
  EXPECT_EQ(value("SELECT TO_CHAR(TO_DATE('05/03/2024', 'DD/MM/YYYY')) FROM DUAL"), "2024-03-05");
  // The suite's shared session keeps the server's defaults.
  EXPECT_EQ(run("SELECT TO_NUMBER('1.5') * 2 FROM DUAL"), (Rows{{"3"}}));
}

// Without PRIOR nothing tells a row from its parent: unless LEVEL bounds the tree, its first child row
// is a loop (the step would otherwise run for ever).
INSTANTIATE_TEST_SUITE_P(
    HierarchiesWithoutPrior, AnalystRows,
    ::testing::Values(RowsCase{"NoChildRowNoLoop",
                               "SELECT TURNO, LEVEL FROM KORVA_PEC.TURNO CONNECT BY 1 = 0 ORDER BY TURNO",
                               {{"A", "1"}, {"B", "1"}}},
                      RowsCase{
                          "NoCycleKeepsTheRoots",
                          "SELECT TURNO, LEVEL FROM KORVA_PEC.TURNO CONNECT BY NOCYCLE 1 = 1 ORDER BY TURNO",
                          {{"A", "1"}, {"B", "1"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// In AlwaysTrue the single row of DUAL would be its own child at every level. In OnTheChildRowOnly
// the condition looks at the child alone: B is a child of A, and then B would be a child of B
// without end. RowGeneratorOverDual has no PRIOR either, but LEVEL <= 4 bounds it and it runs.
INSTANTIATE_TEST_SUITE_P(
    HierarchiesWithoutPrior, AnalystErrors,
    ::testing::Values(
        ErrorCase{"AlwaysTrue", "SELECT 1 FROM DUAL CONNECT BY 1 = 1", 1436},
        ErrorCase{"OnTheChildRowOnly",
                  "SELECT TURNO FROM KORVA_PEC.TURNO START WITH TURNO = 'A' CONNECT BY TURNO = 'B'", 1436}),
    [](const auto& info) { return std::string(info.param.name); });

// A scalar sub-query of DUAL alone gives one row at most, so it is read without a check for a second
// row; sixteen of them nested run where SQLite's parser stack held eight with the check around each.
TEST_F(AnalystSuite, ScalarSubqueriesOfDualNestSixteenDeep) {
  // The single quotes are part of the SQL, so the innermost value is a text literal and not a
  // column name.
  std::string value = "'fundo'";
  // Each pass wraps the value in one more sub-query: the first gives (SELECT 'fundo' FROM DUAL),
  // and after the sixteenth there are sixteen pairs of parentheses around the literal.
  for (int level = 0; level < 16; ++level) value = "(SELECT " + value + " FROM DUAL)";
  // The outer SELECT adds one more level that is not a sub-query. The text must come through all
  // of them unchanged.
  EXPECT_EQ(run("SELECT " + value + " FROM DUAL"), (Rows{{"fundo"}}));
}

// CONNECT BY makes DUAL give two rows here, so the shortcut for sub-queries of DUAL must not
// apply: the check for a second row has to stay and report 1427. If the shortcut looked at the
// table alone, the first row would be returned without an error.
INSTANTIATE_TEST_SUITE_P(NestedSubqueries, AnalystErrors,
                         ::testing::Values(ErrorCase{
                             "DualAsATreeGivesRows",
                             "SELECT (SELECT LEVEL FROM DUAL CONNECT BY LEVEL <= 2) FROM DUAL", 1427}),
                         [](const auto& info) { return std::string(info.param.name); });

// KEEP takes the aggregate over the rows that rank first (or last) by its ORDER BY, ties included.
INSTANTIATE_TEST_SUITE_P(
    KeptRows, AnalystRows,
    ::testing::Values(
        RowsCase{"FirstAndLastPerGroup",
                 "SELECT ORDEM, MIN(ID) KEEP (DENSE_RANK LAST ORDER BY NOME), "
                 "MAX(ID) KEEP (DENSE_RANK FIRST ORDER BY ID_PAI NULLS FIRST) FROM KORVA_PEC.SETOR "
                 "GROUP BY ORDEM ORDER BY ORDEM",
                 {{"1", "4", "1"}, {"2", "6", "6"}}},
        RowsCase{
            "TiedRowsAllKept",
            "SELECT SUM(ID) KEEP (DENSE_RANK FIRST ORDER BY ORDEM), "
            "COUNT(ID_PAI) KEEP (DENSE_RANK FIRST ORDER BY ORDEM), AVG(ID) KEEP (DENSE_RANK LAST ORDER BY "
            "ORDEM), COUNT(*) KEEP (DENSE_RANK LAST ORDER BY ORDEM) FROM KORVA_PEC.SETOR",
            {{"13", "3", "5", "3"}}},
        RowsCase{"DescendingPutsNullsFirst",
                 "SELECT ORDEM, AVG(ID) KEEP (DENSE_RANK LAST ORDER BY ID_PAI DESC) FROM KORVA_PEC.SETOR "
                 "GROUP BY ORDEM ORDER BY ORDEM",
                 {{"1", "3"}, {"2", "2"}}},
        RowsCase{"SecondKeyBreaksTheTie",
                 "SELECT MAX(NOME) KEEP (DENSE_RANK FIRST ORDER BY ORDEM DESC, ID_PAI) FROM KORVA_PEC.SETOR",
                 {{"Abate"}}},
        RowsCase{"OverAPartition",
                 "SELECT ID, MIN(NOME) KEEP (DENSE_RANK FIRST ORDER BY ID_PAI DESC NULLS LAST) "
                 "OVER (PARTITION BY ORDEM) FROM KORVA_PEC.SETOR ORDER BY ID",
                 {{"1", "Cortes"},
                  {"2", "Evisceração"},
                  {"3", "Cortes"},
                  {"4", "Cortes"},
                  {"5", "Cortes"},
                  {"6", "Evisceração"},
                  {"7", "Evisceração"}}},
        RowsCase{"NoRows",
                 "SELECT COUNT(*) KEEP (DENSE_RANK FIRST ORDER BY ID), NVL(SUM(ID) KEEP (DENSE_RANK FIRST "
                 "ORDER BY ID), -1) FROM KORVA_PEC.SETOR WHERE ID > 100",
                 {{"0", "-1"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// OVER may partition a kept aggregate, as in OverAPartition, but may not order it: 30487. KEEP
// demands the words DENSE_RANK and then FIRST or LAST, and a wrong or absent one gives 905.
// LISTAGG fails earlier, because WITHIN GROUP is expected where KEEP stands, hence 2000. KEEP on a
// function other than MIN, MAX, SUM, AVG and COUNT is refused with 3001.
INSTANTIATE_TEST_SUITE_P(
    KeptRows, AnalystErrors,
    ::testing::Values(
        ErrorCase{
            "OrderedWindow",
            "SELECT MIN(ID) KEEP (DENSE_RANK FIRST ORDER BY ID) OVER (ORDER BY ID) FROM KORVA_PEC.SETOR",
            30487},
        ErrorCase{"RankInsteadOfDenseRank",
                  "SELECT MIN(ID) KEEP (RANK FIRST ORDER BY ID) FROM KORVA_PEC.SETOR", 905},
        ErrorCase{"NeitherFirstNorLast", "SELECT MIN(ID) KEEP (DENSE_RANK ORDER BY ID) FROM KORVA_PEC.SETOR",
                  905},
        ErrorCase{"ListaggKept",
                  "SELECT LISTAGG(NOME) KEEP (DENSE_RANK FIRST ORDER BY ID) FROM KORVA_PEC.SETOR", 2000},
        ErrorCase{"NotAnAggregateOfTheFive",
                  "SELECT WM_CONCAT(NOME) KEEP (DENSE_RANK FIRST ORDER BY ID) FROM KORVA_PEC.SETOR", 3001}),
    [](const auto& info) { return std::string(info.param.name); });

// IGNORE NULLS skips the rows whose value is NULL; FROM LAST counts from the frame's last row.
INSTANTIATE_TEST_SUITE_P(
    NullsSkipped, AnalystRows,
    ::testing::Values(
        RowsCase{"FirstAndLastValueNotNull",
                 "SELECT ID, FIRST_VALUE(ID_PAI) IGNORE NULLS OVER (ORDER BY ID), "
                 "LAST_VALUE(ID_PAI IGNORE NULLS) OVER (ORDER BY ID) FROM KORVA_PEC.SETOR ORDER BY ID",
                 {{"1", "NULL", "NULL"},
                  {"2", "1", "1"},
                  {"3", "1", "1"},
                  {"4", "1", "2"},
                  {"5", "1", "3"},
                  {"6", "1", "3"},
                  {"7", "1", "2"}}},
        RowsCase{"LagAndLeadOverValuesNotNull",
                 "SELECT ID, LAG(ID_PAI) IGNORE NULLS OVER (ORDER BY ID), "
                 "LEAD(ID_PAI, 2, -1) IGNORE NULLS OVER (ORDER BY ID) FROM KORVA_PEC.SETOR ORDER BY ID",
                 {{"1", "NULL", "1"},
                  {"2", "NULL", "2"},
                  {"3", "1", "3"},
                  {"4", "1", "2"},
                  {"5", "2", "-1"},
                  {"6", "3", "-1"},
                  {"7", "3", "-1"}}},
        RowsCase{"NthValueFromLast",
                 "SELECT ID, NTH_VALUE(NOME, 2) FROM LAST OVER (PARTITION BY ORDEM ORDER BY ID ROWS BETWEEN "
                 "UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING) FROM KORVA_PEC.SETOR ORDER BY ID",
                 {{"1", "Sangria"},
                  {"2", "Expedição"},
                  {"3", "Sangria"},
                  {"4", "Sangria"},
                  {"5", "Sangria"},
                  {"6", "Expedição"},
                  {"7", "Expedição"}}},
        RowsCase{
            "NthValueNotNull",
            "SELECT ID, NTH_VALUE(ID_PAI, 3) IGNORE NULLS OVER (ORDER BY ID) FROM KORVA_PEC.SETOR ORDER BY ID",
            {{"1", "NULL"}, {"2", "NULL"}, {"3", "NULL"}, {"4", "2"}, {"5", "2"}, {"6", "2"}, {"7", "2"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// LEAD with the constant offset 2 runs in LagAndLeadOverValuesNotNull; an offset taken from a
// column could differ from row to row and is refused with 3001. SUM does not take IGNORE NULLS
// here and is refused in the same way. LEAD needs an ORDER BY to know which row comes next, and a
// partition alone does not give one: 30485.
INSTANTIATE_TEST_SUITE_P(
    NullsSkipped, AnalystErrors,
    ::testing::Values(
        ErrorCase{"LagByAColumn", "SELECT LAG(NOME, ID) IGNORE NULLS OVER (ORDER BY ID) FROM KORVA_PEC.SETOR",
                  3001},
        ErrorCase{"SumIgnoringNulls", "SELECT SUM(ID) IGNORE NULLS OVER () FROM KORVA_PEC.SETOR", 3001},
        ErrorCase{"LeadWithoutOrder",
                  "SELECT LEAD(NOME) IGNORE NULLS OVER (PARTITION BY ORDEM) FROM KORVA_PEC.SETOR", 30485}),
    [](const auto& info) { return std::string(info.param.name); });

// LISTAGG over a partition: every row of the partition carries the partition's whole list.
INSTANTIATE_TEST_SUITE_P(
    ListsOverPartitions, AnalystRows,
    ::testing::Values(
        RowsCase{"EachRowCarriesItsPartitionsList",
                 "SELECT ID, LISTAGG(NOME, ', ') WITHIN GROUP (ORDER BY NOME DESC) OVER (PARTITION BY ORDEM) "
                 "FROM KORVA_PEC.SETOR ORDER BY ID",
                 {{"1", "Sangria, Planta, Desossa, Cortes"},
                  {"2", "Expedição, Evisceração, Abate"},
                  {"3", "Sangria, Planta, Desossa, Cortes"},
                  {"4", "Sangria, Planta, Desossa, Cortes"},
                  {"5", "Sangria, Planta, Desossa, Cortes"},
                  {"6", "Expedição, Evisceração, Abate"},
                  {"7", "Expedição, Evisceração, Abate"}}},
        RowsCase{"DistinctOverTheWholeTable",
                 "SELECT DISTINCT LISTAGG(DISTINCT ORDEM, '-') WITHIN GROUP (ORDER BY ORDEM) OVER () "
                 "FROM KORVA_PEC.SETOR",
                 {{"1-2"}}},
        RowsCase{"BesideAKeptAggregate",
                 "SELECT ID, LISTAGG(ID) WITHIN GROUP (ORDER BY ID) OVER (PARTITION BY ID_PAI), "
                 "COUNT(*) KEEP (DENSE_RANK LAST ORDER BY ORDEM) OVER (PARTITION BY ID_PAI) "
                 "FROM KORVA_PEC.SETOR WHERE ID_PAI IN (1, 2) ORDER BY ID",
                 {{"2", "23", "1"}, {"3", "23", "1"}, {"4", "47", "1"}, {"7", "47", "1"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The order of the list comes from WITHIN GROUP, so the window may only partition. An ORDER BY in
// OVER gives 30487, the same code as for RATIO_TO_REPORT and the kept aggregates.
INSTANTIATE_TEST_SUITE_P(ListsOverPartitions, AnalystErrors,
                         ::testing::Values(ErrorCase{"OrderedWindow",
                                                     "SELECT LISTAGG(NOME) WITHIN GROUP (ORDER BY NOME) OVER "
                                                     "(ORDER BY ID) FROM KORVA_PEC.SETOR",
                                                     30487}),
                         [](const auto& info) { return std::string(info.param.name); });

// The NLS argument of one call overrides the session's setting for that call only.
INSTANTIATE_TEST_SUITE_P(
    NlsArgument, AnalystRows,
    ::testing::Values(
        RowsCase{"CommaAsDecimalCharacter",
                 "SELECT TO_CHAR(1234.5, '9G999D99', 'NLS_NUMERIC_CHARACTERS = '',.''') FROM DUAL",
                 {{" 1.234,50"}}},
        RowsCase{"NumberReadWithTheCallsCharacters",
                 "SELECT TO_NUMBER('1.234,5', '9G999D9', 'nls_numeric_characters='',.''') * 2 FROM DUAL",
                 {{"2469"}}},
        RowsCase{"MonthNamesInAmerican",
                 "SELECT TO_CHAR(DATE '2024-03-05', 'DD MON YYYY', 'NLS_DATE_LANGUAGE = AMERICAN') FROM DUAL",
                 {{"05 MAR 2024"}}},
        RowsCase{"TwoParameters",
                 "SELECT TO_CHAR(0.5, 'FM0D0', "
                 "'NLS_DATE_LANGUAGE = ''ENGLISH'' NLS_NUMERIC_CHARACTERS = '';:''') FROM DUAL",
                 {{"0;5"}}},
        RowsCase{
            "NullArgumentIsANullResult", "SELECT NVL(TO_CHAR(1, '9', NULL), 'nulo') FROM DUAL", {{"nulo"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Quotes inside the argument are doubled, since it is itself a SQL literal: '','' holds the value
// ',' with one character where two are needed. In UnterminatedValue the doubled quote opens a
// value and the last quote ends the literal, so the value is left open. All faults within the
// argument give 12702, whereas ALTER SESSION gives 12705 for a bad value. In TooManyArguments the
// third argument is valid, so only the fourth can cause the 909.
INSTANTIATE_TEST_SUITE_P(
    NlsArgument, AnalystErrors,
    ::testing::Values(
        ErrorCase{"OneNumericCharacter",
                  "SELECT TO_CHAR(1, '9D9', 'NLS_NUMERIC_CHARACTERS = '',''') FROM DUAL", 12702},
        ErrorCase{"UnknownParameter", "SELECT TO_CHAR(1, '9D9', 'NLS_NAO_EXISTE = X') FROM DUAL", 12702},
        ErrorCase{"NotAParameterList", "SELECT TO_NUMBER('1', '9', 'virgula') FROM DUAL", 12702},
        ErrorCase{"UnterminatedValue", "SELECT TO_CHAR(1, '9D9', 'NLS_NUMERIC_CHARACTERS = '',.') FROM DUAL",
                  12702},
        ErrorCase{"TooManyArguments", "SELECT TO_CHAR(1, '9', 'NLS_DATE_LANGUAGE = AMERICAN', 1) FROM DUAL",
                  909}),
    [](const auto& info) { return std::string(info.param.name); });

// The session's timestamp format both prints and reads timestamps given no format of their own.
TEST_F(AnalystSuite, AlterSessionSetsTheTimestampFormat) {
  // As with the date format, a session of its own keeps the new timestamp format away from the
  // shared one.
  auto own = plant_->openWithRole();
  // Returns the first column of the first row as text, read from this test's own session and not
  // from the shared one that run() uses.
  auto value = [&](const char* sql) {
    auto statement = own->prepare(sql);
    EXPECT_TRUE(statement.next()) << sql;
    return render(statement.value(0));
  };
  // execute() runs the change before the first query below is prepared, so both queries are
  // translated and run with the new format in force.
  own->prepare("ALTER SESSION SET NLS_TIMESTAMP_FORMAT = 'YYYY-MM-DD HH24:MI:SS'").execute();
  // Checks printing: the literal has a fixed form of its own, so only TO_CHAR without a format
  // depends on the setting.
  EXPECT_EQ(value("SELECT TO_CHAR(TIMESTAMP '2024-03-05 14:30:07') FROM DUAL"), "2024-03-05 14:30:07");
  // Checks reading: TO_TIMESTAMP has no format and must use the session's. The output names a
  // different format, so the expected 05/03 14.30 can come out only if day, month, hour and minute
  // were each read from the right place.
  EXPECT_EQ(value("SELECT TO_CHAR(TO_TIMESTAMP('2024-03-05 14:30:07'), 'DD/MM HH24.MI') FROM DUAL"),
            "05/03 14.30");
}

// These statements go through run() and so reach the shared session; each must be refused without
// changing it, because later tests count on its defaults. An unknown parameter gives 2248. The
// numeric characters must be two different ones, so both ',' and '..' give 12705. Without the word
// SET the statement is malformed, 922, even though the parameter and its value are valid.
INSTANTIATE_TEST_SUITE_P(
    AlterSession, AnalystErrors,
    ::testing::Values(
        ErrorCase{"UnknownParameter", "ALTER SESSION SET NAO_EXISTE = 'X'", 2248},
        ErrorCase{"OneNumericCharacter", "ALTER SESSION SET NLS_NUMERIC_CHARACTERS = ','", 12705},
        ErrorCase{"SameNumericCharacterTwice", "ALTER SESSION SET NLS_NUMERIC_CHARACTERS = '..'", 12705},
        ErrorCase{"WithoutSet", "ALTER SESSION NLS_DATE_FORMAT = 'DD/MM/YYYY'", 922}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korva::sqlite::test
