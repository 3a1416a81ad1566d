// MERGE through a session on a real plant file: the target rows after it and the rows it reports,
// worked out by hand from the two tables below, and the statements the server refuses.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/sqlite/oracle_error.h"
#include "platform/sqlite/shared_plant_session.h"

namespace korva::sqlite::test {
namespace {

const char* kDdl = R"(
CREATE TABLE KORVA_PEC__MERGE_TARGET (ID NUMBER(6), NAME VARCHAR2(10), QTY NUMBER(5,1));
CREATE TABLE KORVA_PEC__MERGE_SOURCE (ID NUMBER(6), NAME VARCHAR2(10), QTY NUMBER);
INSERT INTO KORVA_PEC__MERGE_SOURCE VALUES (2, 'b', 25), (3, 'c', 35), (4, 'd', 40), (NULL, 'n', 5);
CREATE TABLE KORVA_PEC__MERGE_TWICE (ID NUMBER(6), QTY NUMBER);
INSERT INTO KORVA_PEC__MERGE_TWICE VALUES (2, 1), (2, 2), (3, 3);
)";

// The target before every case.
const char* kTargetRows[] = {
    "INSERT INTO KORVA_PEC.MERGE_TARGET VALUES (1, 'A', 10)",
    "INSERT INTO KORVA_PEC.MERGE_TARGET VALUES (2, 'B', 20)",
    "INSERT INTO KORVA_PEC.MERGE_TARGET VALUES (3, 'C', 30)",
    "INSERT INTO KORVA_PEC.MERGE_TARGET VALUES (NULL, 'N', 0)",
};

constexpr const char* kTarget =
    "SELECT ID, NAME, QTY FROM KORVA_PEC.MERGE_TARGET ORDER BY ID NULLS LAST, NAME";

using Rows = std::vector<std::vector<std::string>>;

class MergeSuite : public SharedPlantSession<MergeSuite> {
 public:
  static std::string tables() { return kDdl; }

 protected:
  void SetUp() override {
    session_->state().nls.decimalCharacter = ',';
    session_->state().nls.groupSeparator = '.';
    session_->execute("DELETE FROM KORVA_PEC.MERGE_TARGET");
    for (const char* insert : kTargetRows) session_->execute(insert);
  }
};

struct MergeCase {
  const char* name;
  std::string sql;
  int rowsAffected;
  Rows target;
  std::vector<std::pair<std::string, Value>> binds = {};
};

class MergeRows : public MergeSuite, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MergeRows, LeaveTheTargetAsTheServerDoes) {
  const MergeCase& c = GetParam();
  try {
    auto statement = session_->prepare(c.sql);
    for (const auto& [name, value] : c.binds) statement.bind(name, value);
    statement.execute();
    EXPECT_EQ(statement.rowsAffected(), c.rowsAffected);
    EXPECT_EQ(rowsAsText(*session_, kTarget), c.target);
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what();
  }
}

const std::string kBySource =
    "MERGE INTO KORVA_PEC.MERGE_TARGET T USING KORVA_PEC.MERGE_SOURCE S ON (T.ID = S.ID)";
const std::string kUpdate = " WHEN MATCHED THEN UPDATE SET T.NAME = S.NAME, T.QTY = S.QTY";
const std::string kInsert = " WHEN NOT MATCHED THEN INSERT (ID, NAME, QTY) VALUES (S.ID, S.NAME, S.QTY)";

INSTANTIATE_TEST_SUITE_P(
    Cases, MergeRows,
    ::testing::Values(
        // Source 2 and 3 match; 4 matches no target row; a NULL key matches nothing, not even a NULL.
        MergeCase{"MatchedOnly",
                  kBySource + kUpdate,
                  2,
                  {{"1", "A", "10"}, {"2", "b", "25"}, {"3", "c", "35"}, {"NULL", "N", "0"}}},
        MergeCase{"NotMatchedOnly",
                  kBySource + kInsert,
                  2,
                  {{"1", "A", "10"},
                   {"2", "B", "20"},
                   {"3", "C", "30"},
                   {"4", "d", "40"},
                   {"NULL", "N", "0"},
                   {"NULL", "n", "5"}}},
        MergeCase{"BothBranches",
                  kBySource + kUpdate + kInsert,
                  4,
                  {{"1", "A", "10"},
                   {"2", "b", "25"},
                   {"3", "c", "35"},
                   {"4", "d", "40"},
                   {"NULL", "N", "0"},
                   {"NULL", "n", "5"}}},
        MergeCase{"BranchesWrittenTheOtherWayRound",
                  kBySource + kInsert + kUpdate,
                  4,
                  {{"1", "A", "10"},
                   {"2", "b", "25"},
                   {"3", "c", "35"},
                   {"4", "d", "40"},
                   {"NULL", "N", "0"},
                   {"NULL", "n", "5"}}},
        // Only source 3 (35) passes the update's condition.
        MergeCase{"UpdateWhere",
                  kBySource + " WHEN MATCHED THEN UPDATE SET T.QTY = S.QTY WHERE S.QTY > 30",
                  1,
                  {{"1", "A", "10"}, {"2", "B", "20"}, {"3", "C", "35"}, {"NULL", "N", "0"}}},
        MergeCase{
            "InsertWhere",
            kBySource + kInsert + " WHERE S.ID IS NOT NULL",
            1,
            {{"1", "A", "10"}, {"2", "B", "20"}, {"3", "C", "30"}, {"4", "d", "40"}, {"NULL", "N", "0"}}},
        // DELETE WHERE reads the updated row: 3 is now 35 (was 30) and goes, 2 is 25 and stays. The
        // deleted row counts once, as an updated one.
        MergeCase{"DeleteWhereReadsTheUpdatedRow",
                  kBySource + " WHEN MATCHED THEN UPDATE SET T.QTY = S.QTY DELETE WHERE T.QTY > 30",
                  2,
                  {{"1", "A", "10"}, {"2", "B", "25"}, {"NULL", "N", "0"}}},
        // The inserted 4 (40) passes the deletion's condition too, but only updated rows are deleted.
        MergeCase{
            "DeleteWhereLeavesInsertedRows",
            kBySource + " WHEN MATCHED THEN UPDATE SET T.QTY = S.QTY DELETE WHERE T.QTY > 30" + kInsert,
            4,
            {{"1", "A", "10"}, {"2", "B", "25"}, {"4", "d", "40"}, {"NULL", "N", "0"}, {"NULL", "n", "5"}}},
        // A row updated to match a source row afterwards is not inserted for it; a deleted one neither.
        MergeCase{
            "DeletedRowsAreNotInsertedAgain",
            kBySource + " WHEN MATCHED THEN UPDATE SET T.QTY = S.QTY DELETE WHERE T.QTY >= 25" + kInsert,
            4,
            {{"1", "A", "10"}, {"4", "d", "40"}, {"NULL", "N", "0"}, {"NULL", "n", "5"}}},
        // The source is read as it stood before the statement, even when it is the target: 2 takes
        // 1's 10 and 3 takes 2's old 20, not the 10 just written.
        MergeCase{
            "SourceReadBeforeTheStatement",
            "MERGE INTO KORVA_PEC.MERGE_TARGET T USING (SELECT ID, QTY FROM KORVA_PEC.MERGE_TARGET "
            "WHERE ID IS NOT NULL) S ON (T.ID = S.ID + 1) WHEN MATCHED THEN UPDATE SET T.QTY = S.QTY "
            "WHEN NOT MATCHED THEN INSERT (ID, QTY) VALUES (S.ID + 1, S.QTY)",
            3,
            {{"1", "A", "10"}, {"2", "B", "10"}, {"3", "C", "20"}, {"4", "NULL", "30"}, {"NULL", "N", "0"}}},
        // Values take the column's type: NUMBER(5,1) rounds 12.34, text is read with the session's
        // decimal comma, and an INSERT without a column list fills every column in order.
        MergeCase{
            "WrittenValuesTakeTheColumnsType",
            "MERGE INTO KORVA_PEC.MERGE_TARGET T USING (SELECT 9 AS ID, 'z' AS NAME, 12.34 AS QTY FROM "
            "DUAL UNION ALL SELECT 1, 'y', 0 FROM DUAL) S ON (T.ID = S.ID) WHEN MATCHED THEN UPDATE SET "
            "T.QTY = '7,25' WHEN NOT MATCHED THEN INSERT VALUES (S.ID, S.NAME, S.QTY)",
            2,
            {{"1", "A", "7.3"}, {"2", "B", "20"}, {"3", "C", "30"}, {"9", "z", "12.3"}, {"NULL", "N", "0"}}},
        MergeCase{
            "BindsInBothBranches",
            "MERGE INTO KORVA_PEC.MERGE_TARGET T USING KORVA_PEC.MERGE_SOURCE S ON (T.ID = S.ID) WHEN "
            "MATCHED THEN UPDATE SET T.QTY = :QTY WHERE S.ID = :ID WHEN NOT MATCHED THEN INSERT (ID, QTY) "
            "VALUES (S.ID, :QTY) WHERE S.ID > :ID",
            2,
            {{"1", "A", "10"}, {"2", "B", "20"}, {"3", "C", "8"}, {"4", "NULL", "8"}, {"NULL", "N", "0"}},
            {{"QTY", Value::integer(8)}, {"ID", Value::integer(3)}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedMerge {
  const char* name;
  std::string sql;
  int code;
};

class RefusedMerges : public MergeSuite, public ::testing::WithParamInterface<RefusedMerge> {};

// Each refusal leaves the target as it was: a MERGE changes all its rows or none.
TEST_P(RefusedMerges, RaiseTheServersErrorAndChangeNothing) {
  const RefusedMerge& c = GetParam();
  try {
    session_->execute(c.sql);
    ADD_FAILURE() << "ran: " << c.sql;
  } catch (const OracleError& e) {
    EXPECT_EQ(e.code(), c.code) << e.what();
  }
  EXPECT_EQ(rowsAsText(*session_, kTarget),
            (Rows{{"1", "A", "10"}, {"2", "B", "20"}, {"3", "C", "30"}, {"NULL", "N", "0"}}));
}

const std::string kByTwice =
    "MERGE INTO KORVA_PEC.MERGE_TARGET T USING KORVA_PEC.MERGE_TWICE S ON (T.ID = S.ID)";

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedMerges,
    ::testing::Values(
        // Target 2 matches two source rows: which update is its own cannot be told.
        RefusedMerge{"TargetRowMatchedTwice", kByTwice + " WHEN MATCHED THEN UPDATE SET T.QTY = S.QTY",
                     30926},
        // ... also when the insert of an unmatched row came first in the text.
        RefusedMerge{"TargetRowMatchedTwiceWithAnInsert",
                     kByTwice +
                         " WHEN NOT MATCHED THEN INSERT (ID) VALUES (S.ID) WHEN MATCHED THEN UPDATE SET "
                         "T.QTY = S.QTY",
                     30926},
        RefusedMerge{"OnColumnUpdated", kBySource + " WHEN MATCHED THEN UPDATE SET T.ID = S.ID", 38104},
        RefusedMerge{"UnknownTargetColumnUpdated", kBySource + " WHEN MATCHED THEN UPDATE SET T.WEIGHT = 1",
                     904},
        RefusedMerge{"UnknownTargetColumnInserted",
                     kBySource + " WHEN NOT MATCHED THEN INSERT (ID, WEIGHT) VALUES (S.ID, 1)", 904},
        RefusedMerge{"UnknownSourceColumn", kBySource + " WHEN MATCHED THEN UPDATE SET T.QTY = S.WEIGHT",
                     904},
        RefusedMerge{"InsertedValueReadsTheTarget",
                     kBySource + " WHEN NOT MATCHED THEN INSERT (ID, QTY) VALUES (S.ID, T.QTY)", 904},
        RefusedMerge{"UnknownSource",
                     "MERGE INTO KORVA_PEC.MERGE_TARGET T USING KORVA_PEC.MERGE_LOST S ON (T.ID = S.ID) WHEN "
                     "MATCHED THEN UPDATE SET T.QTY = 1",
                     942},
        RefusedMerge{
            "ColumnOfBothTables",
            "MERGE INTO KORVA_PEC.MERGE_TARGET T USING KORVA_PEC.MERGE_SOURCE S ON (T.ID = S.ID) WHEN "
            "MATCHED THEN UPDATE SET T.QTY = NAME",
            918},
        RefusedMerge{"NoBranch", kBySource, 905},
        RefusedMerge{"OnWithoutParentheses",
                     "MERGE INTO KORVA_PEC.MERGE_TARGET T USING KORVA_PEC.MERGE_SOURCE S ON T.ID = S.ID WHEN "
                     "MATCHED THEN UPDATE SET T.QTY = 1",
                     906},
        RefusedMerge{"TooFewValues", kBySource + " WHEN NOT MATCHED THEN INSERT VALUES (S.ID, S.NAME)", 947},
        // The inserted 4 * 10000 does not fit NUMBER(5,1); the updates of 2 and 3 before it are undone.
        RefusedMerge{
            "ValueTooLarge",
            kBySource + kUpdate + " WHEN NOT MATCHED THEN INSERT (ID, QTY) VALUES (S.ID, S.QTY * 10000)",
            1438}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korva::sqlite::test
