// Values written by INSERT and UPDATE take the column's type as the server converts them: text read
// as a number or a date with the session's settings, numbers and dates written into text columns as
// the server prints them, NUMBER(p,s) rounded to its scale, and values that do not fit refused. Each
// case writes through a session and reads the stored rows back; the expected rows are worked out by
// hand from the server's rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/sqlite/oracle_error.h"
#include "platform/sqlite/plant_fixture.h"
#include "platform/sqlite/shared_plant_session.h"
#include "platform/sqlite/text_format.h"

namespace korva::sqlite::test {
namespace {

// Writes rows through a session with INSERT and UPDATE and checks what the tables hold afterwards.
// One suite runs statements that must succeed and compares the rows read back; the other runs a
// single statement that must be refused and then checks that the written tables are still empty.
// Both share a fixture that sets the language settings and clears the tables first, since the
// session and its rows are not tied to one test. Stored values are compared as rendered text that
// also shows their kind, so a number kept as text does not pass for a number.
const char* kDdl = R"(
CREATE TABLE KORVA_PEC__WRITTEN_VALUES (ID NUMBER(6), AMOUNT NUMBER, WEIGHT NUMBER(5,2), HEADS NUMBER(4),
  HUNDREDS NUMBER(5,-2), FRACTION NUMBER(2,3), LABEL VARCHAR2(10), CODE CHAR(4), TAKEN DATE);
CREATE TABLE KORVA_PEC__WHOLE_NUMBERS (ID NUMBER(6), AMOUNT NUMBER, BIG NUMBER(18));
CREATE TABLE KORVA_PEC__SOURCE_ROWS (ID NUMBER(6), AMOUNT NUMBER, NOTE VARCHAR2(20), TAKEN DATE);
INSERT INTO KORVA_PEC__SOURCE_ROWS VALUES (1, 2.345, '3,5', 45731), (2, 10, '0,125', 45732.5);
)";

// A stored value with what it is: numbers bare, text quoted (trailing blanks show), dates in full.
std::string render(const Value& v) {
  // The kind decides the spelling, so that a mismatch in type shows even when the characters
  // agree: the number 1 renders as 1 and the text as '1'. NULL stays without quotes and cannot be
  // confused with a text of those letters.
  switch (v.kind()) {
    case Value::Kind::Null:
      return "NULL";
    case Value::Kind::DateTime:
      // The time is printed even at midnight, so a fraction of a day that was kept or lost by
      // mistake shows up. The format is fixed here and does not follow the session, whose date
      // format changes between cases.
      return formatDate(v.asDays(), "DD/MM/YYYY HH24:MI:SS");
    case Value::Kind::Float:
      // Gives the server's spelling with a point, such as .125 without a leading zero, whatever
      // decimal character the session uses. Expected numbers are therefore written with a point
      // even in cases that write with a comma.
      return formatNumber(v.toDouble());
    case Value::Kind::Text:
      return "'" + v.toText() + "'";
    default:
      // The remaining kinds print their own text without passing through a double. A double could
      // not tell 9007199254740993 from its even neighbour, nor hold the forty nines expected from
      // 1 / 3 * 3.
      return v.toText();
  }
}

using Rows = std::vector<std::vector<std::string>>;
using Binds = std::vector<std::pair<std::string, Value>>;

class WrittenValuesSuite : public SharedPlantSession<WrittenValuesSuite> {
 public:
  // Two columns have unusual scales. HUNDREDS NUMBER(5,-2) keeps five digits left of two rounded
  // zeros, so its largest value is 9999900. FRACTION NUMBER(2,3) has fewer digits than places, so
  // its largest value is .099. SOURCE_ROWS is filled here once; its notes use a comma and can be
  // read as numbers only with the plant's settings.
  static std::string tables() { return kDdl; }

 protected:
  // The plant's settings (dd/mm/yyyy and the comma), or the server's defaults.
  static void useNls(bool plant) {
    // Starts from the defaults in both cases, so that nothing set by an earlier test remains and a
    // call with false undoes an earlier call with true.
    session_->state().nls = NlsSettings{};
    if (plant) {
      session_->state().nls.dateFormat = "DD/MM/YYYY";
      // The decimal character and the group separator change places together; setting one alone
      // would leave the same character in both roles.
      session_->state().nls.decimalCharacter = ',';
      session_->state().nls.groupSeparator = '.';
    }
  }
  // Empties the tables the cases write to. SOURCE_ROWS is left out on purpose of the list: its two
  // rows are the input of the INSERT ... SELECT cases and are not written again. A new case that
  // writes to another table needs a line here, or its rows would stay for later tests.
  static void clearTables() {
    session_->execute("DELETE FROM KORVA_PEC.WRITTEN_VALUES");
    session_->execute("DELETE FROM KORVA_PEC.WHOLE_NUMBERS");
    session_->execute("DELETE FROM KORVA.CLAUSULA_IN");
  }
  // Returns the whole result, rendered cell by cell, in the order the query delivers it. The
  // comparison with the expected rows is sensitive to that order, so a query that can return
  // several rows should have an ORDER BY. A query without rows gives an empty list, which is what
  // NoRowToConvert expects.
  static Rows read(const std::string& sql) {
    auto statement = session_->prepare(sql);
    Rows rows;
    while (statement.next()) {
      std::vector<std::string> row;
      // The column count comes from the statement, so the same loop serves SELECT * and a single
      // COUNT(*). The cast keeps the comparison between signed numbers.
      for (int i = 0; i < static_cast<int>(statement.columns().size()); ++i)
        row.push_back(render(statement.value(i)));
      rows.push_back(std::move(row));
    }
    return rows;
  }
};

struct WriteCase {
  const char* name;
  // Run in this order, each as a statement of its own. Later ones may build on earlier ones, as
  // the UPDATE cases do with the row inserted first.
  std::vector<const char*> writes;
  const char* readBack;
  // Cells as render spells them: 1.5 is a number, '1,5' is text, and blanks added to a CHAR stand
  // inside the quotes.
  Rows rows;
  // One list for all the statements of the case. It is empty by default, so a case that only needs
  // to set plantNls still has to write {} here first.
  Binds binds = {};
  bool plantNls = true;
};

class WrittenValues : public WrittenValuesSuite, public ::testing::WithParamInterface<WriteCase> {};

// Follows a value through the full path: settings, empty tables, the writes in order, then the
// read. The settings must be in place before the statements are prepared and run, because they
// decide how '1,5' or '16/03/2025' is read.
TEST_P(WrittenValues, AreStoredAsTheServerConvertsThem) {
  const WriteCase& c = GetParam();
  useNls(c.plantNls);
  try {
    clearTables();
    for (const char* write : c.writes) {
      auto statement = session_->prepare(write);
      const auto& names = statement.parameterNames();
      // Only names the statement really has are bound. In TextIntoDate the INSERT has no :DIA and
      // the UPDATE has one, yet both are served from the same list. A name used twice, as :AMOUNT
      // is in TextBindIntoNumber, appears once in the list and reaches both columns.
      for (const auto& [name, value] : c.binds)
        if (std::find(names.begin(), names.end(), name) != names.end()) statement.bind(name, value);
      statement.execute();
    }
    // Stands inside the try as well, so an error while reading back is reported like one while
    // writing. An exception in any write skips this comparison and fails the test through the
    // handler.
    EXPECT_EQ(read(c.readBack), c.rows);
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what();
  }
}

// SELECT * returns the columns in the order of the CREATE TABLE statement, and row() fills them in
// that same order. Moving a column in the DDL shifts the expected values of every case that uses
// this query.
constexpr const char* kAll = "SELECT * FROM KORVA_PEC.WRITTEN_VALUES ORDER BY ID";
// Names its columns, so expected rows read CHAVE, NUMERO, DATA, CARACTER, even where an insert
// lists them in another order, as SelectionTableCountAndText does.
constexpr const char* kSelection =
    "SELECT CHAVE, NUMERO, DATA, CARACTER FROM KORVA.CLAUSULA_IN ORDER BY CHAVE, NUMERO, CARACTER";

// Rows of KORVA_PEC.WRITTEN_VALUES: ID AMOUNT WEIGHT HEADS HUNDREDS FRACTION LABEL CODE TAKEN.
std::vector<std::string> row(std::vector<std::string> columns) {
  // Fills the columns a case leaves out at the end with NULL, up to the nine of the table. A
  // column skipped in the middle has to be written as NULL by the case itself. The count must
  // follow the table: resize would cut off a tenth value without a word.
  columns.resize(9, "NULL");
  return columns;
}

// UpdatesConvertAsInsertsDo shows how conversions chain. AMOUNT 2.345 goes into LABEL as '2,345',
// into WEIGHT rounded to 2.35, and '4,5' goes into HEADS as 5. The last UPDATE reads LABEL back as
// a number with the comma, divides it by 100 to 0.02345 and stores .023. In the case with its own
// WITH, the notes '3,5' and '0,125' become 4 and 0 in HEADS: text is first read as a number, then
// rounded.
INSTANTIATE_TEST_SUITE_P(
    Rules, WrittenValues,
    ::testing::Values(
        // Into NUMBER: text read with the session's decimal character, '' is NULL.
        WriteCase{"TextWithTheSessionsDecimalCharacterIntoNumber",
                  {"INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, AMOUNT, WEIGHT) VALUES (1, '1,5', '-2,25')"},
                  kAll,
                  {row({"1", "1.5", "-2.25"})}},
        WriteCase{"TextWithTheServersDecimalCharacterIntoNumber",
                  {"INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, AMOUNT) VALUES (1, '1.5')"},
                  kAll,
                  {row({"1", "1.5"})},
                  {},
                  false},
        WriteCase{"EmptyTextIntoNumberIsNull",
                  {"INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, AMOUNT) VALUES ('7', '')"},
                  kAll,
                  {row({"7"})}},
        WriteCase{"NumberIntoNumberAsItIs",
                  {"INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, AMOUNT) VALUES (1, 0.1 + 0.2)",
                   "INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, AMOUNT) VALUES (2, 1 / 3 * 3)"},
                  kAll,
                  {row({"1", ".3"}), row({"2", "." + std::string(40, '9')})}},
        WriteCase{"TextBindIntoNumber",
                  {"INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, AMOUNT, HEADS) VALUES (:ID, :AMOUNT, :AMOUNT)"},
                  kAll,
                  {row({"3", "12.5", "NULL", "13"})},
                  {{"ID", Value::text("3")}, {"AMOUNT", Value::text("12,5")}}},
        // Past the 15 to 17 digits of a double: 2^53 + 1 and eighteen nines.
        WriteCase{
            "WholeNumbersKeepAllTheirDigits",
            {"INSERT INTO KORVA_PEC.WHOLE_NUMBERS (ID, AMOUNT, BIG) VALUES (1, :AMOUNT, :BIG)"},
            "SELECT ID, AMOUNT, BIG FROM KORVA_PEC.WHOLE_NUMBERS",
            {{"1", "9007199254740993", "999999999999999999"}},
            {{"AMOUNT", Value::integer(9007199254740993)}, {"BIG", Value::integer(999999999999999999)}}},
        // NUMBER(p,s): rounded half away from zero to s places; NUMBER(p) is NUMBER(p,0); a negative
        // scale rounds to the left of the point.
        WriteCase{"NumberRoundedToTheColumnsScale",
                  {"INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, WEIGHT, HEADS, HUNDREDS, FRACTION) "
                   "VALUES (1, 123.456, 12.5, 1234567, 0.0123)",
                   "INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, WEIGHT, HEADS, HUNDREDS, FRACTION) "
                   "VALUES (2, -0.005, -12.5, -1250, '0,00051')",
                   "INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, WEIGHT, HEADS, HUNDREDS, FRACTION) "
                   "VALUES (3, 999.994, 9999.4, 9999949, -0.0994)"},
                  "SELECT ID, WEIGHT, HEADS, HUNDREDS, FRACTION FROM KORVA_PEC.WRITTEN_VALUES ORDER BY ID",
                  {{"1", "123.46", "13", "1234600", ".012"},
                   {"2", "-.01", "-13", "-1300", ".001"},
                   {"3", "999.99", "9999", "9999900", "-.099"}}},
        WriteCase{"HalfOfTheLastPlaceRoundsAwayFromZero",
                  {"INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, WEIGHT) VALUES (1, 1.005)",
                   "INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, WEIGHT) VALUES (2, -1.005)"},
                  "SELECT ID, WEIGHT FROM KORVA_PEC.WRITTEN_VALUES ORDER BY ID",
                  {{"1", "1.01"}, {"2", "-1.01"}}},
        // Into VARCHAR2 and CHAR: numbers as the server prints them, dates in the session's format,
        // CHAR padded with blanks.
        WriteCase{"NumbersIntoTextAsTheServerPrintsThem",
                  {"INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, LABEL, CODE) VALUES (1, 1.5, 7)",
                   "INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, LABEL, CODE) VALUES (2, 0.00001, -0.5)",
                   "INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, LABEL) VALUES (3, 1E9)"},
                  "SELECT ID, LABEL, CODE FROM KORVA_PEC.WRITTEN_VALUES ORDER BY ID",
                  {{"1", "'1,5'", "'7   '"}, {"2", "',00001'", "'-,5 '"}, {"3", "'1000000000'", "NULL"}}},
        WriteCase{"NumberIntoTextWithTheServersDecimalCharacter",
                  {"INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, LABEL) VALUES (1, 1 / 4)"},
                  "SELECT ID, LABEL FROM KORVA_PEC.WRITTEN_VALUES",
                  {{"1", "'.25'"}},
                  {},
                  false},
        WriteCase{"DatesIntoTextInTheSessionsFormat",
                  {"INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, LABEL, CODE) "
                   "VALUES (1, TO_DATE('15/03/2025 10:30', 'DD/MM/YYYY HH24:MI'), 'AB')"},
                  "SELECT ID, LABEL, CODE FROM KORVA_PEC.WRITTEN_VALUES",
                  {{"1", "'15/03/2025'", "'AB  '"}}},
        WriteCase{"DatesIntoTextInTheServersDefaultFormat",
                  {"INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, LABEL) VALUES (1, TO_DATE('15/03/2025', "
                   "'DD/MM/YYYY'))"},
                  "SELECT ID, LABEL FROM KORVA_PEC.WRITTEN_VALUES",
                  {{"1", "'15-MAR-25'"}},
                  {},
                  false},
        WriteCase{"BindsIntoText",
                  {"INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, LABEL, CODE) VALUES (1, :LABEL, :CODE)"},
                  "SELECT ID, LABEL, CODE FROM KORVA_PEC.WRITTEN_VALUES",
                  {{"1", "'2,5'", "'x   '"}},
                  {{"LABEL", Value::real(2.5)}, {"CODE", Value::text("x")}}},
        // A date bound into a text column is its text; the same bind into a DATE column stays a date.
        WriteCase{"DateBindIntoTextAndIntoDate",
                  {"INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, LABEL, TAKEN) VALUES (1, :DIA, :DIA)"},
                  "SELECT ID, LABEL, TAKEN FROM KORVA_PEC.WRITTEN_VALUES",
                  {{"1", "'15/03/2025'", "15/03/2025 00:00:00"}},
                  {{"DIA", Value::dateTime(45731)}}},
        // Into DATE: text read with the session's date format.
        WriteCase{"TextIntoDate",
                  {"INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, TAKEN) VALUES (1, '16/03/2025')",
                   "UPDATE KORVA_PEC.WRITTEN_VALUES SET TAKEN = :DIA WHERE ID = 1"},
                  "SELECT ID, TAKEN FROM KORVA_PEC.WRITTEN_VALUES",
                  {{"1", "17/03/2025 00:00:00"}},
                  {{"DIA", Value::text("17/03/2025")}}},
        WriteCase{
            "UpdatesConvertAsInsertsDo",
            {"INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, AMOUNT, TAKEN) VALUES (1, 2.345, '15/03/2025')",
             "UPDATE KORVA_PEC.WRITTEN_VALUES W SET W.LABEL = W.AMOUNT, W.CODE = W.ID, W.WEIGHT = "
             "W.AMOUNT, W.HEADS = '4,5' WHERE W.ID = 1",
             "UPDATE KORVA_PEC.WRITTEN_VALUES SET AMOUNT = NULL, FRACTION = LABEL / 100"},
            kAll,
            {row({"1", "NULL", "2.35", "5", "NULL", ".023", "'2,345'", "'1   '", "15/03/2025 00:00:00"})}},
        // INSERT ... SELECT: every row converted as a VALUES list is.
        WriteCase{
            "InsertedRowsOfAQuery",
            {"INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, WEIGHT, AMOUNT, LABEL, CODE) "
             "SELECT S.ID, S.AMOUNT, S.NOTE, S.TAKEN, S.ID FROM KORVA_PEC.SOURCE_ROWS S"},
            "SELECT ID, WEIGHT, AMOUNT, LABEL, CODE FROM KORVA_PEC.WRITTEN_VALUES ORDER BY ID",
            {{"1", "2.35", "3.5", "'15/03/2025'", "'1   '"}, {"2", "10", ".125", "'16/03/2025'", "'2   '"}},
            {},
            true},
        // Nothing is converted when the query has no row: a value that would not fit is no error.
        WriteCase{
            "NoRowToConvert",
            {"INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, HEADS, LABEL, TAKEN) SELECT 1, 123456, 'Fazenda Boa', "
             "'ontem' FROM DUAL WHERE 1 = 0",
             "UPDATE KORVA_PEC.WRITTEN_VALUES SET LABEL = 'Fazenda Boa', HEADS = '1.5'"},
            kAll,
            {}},
        // The query of an INSERT may open with its own WITH, as the server allows; its rows convert too.
        WriteCase{"InsertedRowsOfAQueryWithItsOwnWith",
                  {"INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, HEADS, LABEL) WITH N AS (SELECT S.ID, S.NOTE "
                   "FROM KORVA_PEC.SOURCE_ROWS S) SELECT N.ID, N.NOTE, N.ID FROM N"},
                  "SELECT ID, HEADS, LABEL FROM KORVA_PEC.WRITTEN_VALUES ORDER BY ID",
                  {{"1", "4", "'1'"}, {"2", "0", "'2'"}}},
        WriteCase{"InsertedColumnsOfTheSameName",
                  {"INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, HEADS, LABEL) SELECT 1, 1, 1 FROM DUAL"},
                  "SELECT ID, HEADS, LABEL FROM KORVA_PEC.WRITTEN_VALUES",
                  {{"1", "1", "'1'"}}},
        WriteCase{
            "InsertedRowsOfAQueryWithABind",
            {"INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, LABEL, TAKEN) "
             "SELECT S.ID, :DIA, :DIA FROM KORVA_PEC.SOURCE_ROWS S"},
            "SELECT ID, LABEL, TAKEN FROM KORVA_PEC.WRITTEN_VALUES ORDER BY ID",
            {{"1", "'15/03/2025'", "15/03/2025 00:00:00"}, {"2", "'15/03/2025'", "15/03/2025 00:00:00"}},
            {{"DIA", Value::dateTime(45731)}}},
        // The module's selection table, with the texts of its stored inserts.
        WriteCase{"SelectionTableInserts",
                  {"INSERT INTO KORVA.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( :CHAVE , :DADOS )"},
                  kSelection,
                  {{"5", "1.5", "NULL", "NULL"}},
                  {{"CHAVE", Value::integer(5)}, {"DADOS", Value::text("1,5")}}},
        WriteCase{"SelectionTableTextOfANumber",
                  {"INSERT INTO KORVA.CLAUSULA_IN ( CHAVE , \nCARACTER ) \nVALUES ( :CHAVE , :DADOS )"},
                  kSelection,
                  {{"6", "NULL", "NULL", "'2,5'"}},
                  {{"CHAVE", Value::real(6)}, {"DADOS", Value::real(2.5)}}},
        WriteCase{"SelectionTableDate",
                  {"INSERT INTO KORVA.CLAUSULA_IN ( CHAVE , \nDATA )\nVALUES ( :CHAVE , :DADOS )"},
                  kSelection,
                  {{"7", "NULL", "15/03/2025 12:00:00", "NULL"}},
                  {{"CHAVE", Value::integer(7)}, {"DADOS", Value::dateTime(45731.5)}}},
        WriteCase{
            "SelectionTableCountAndText",
            {"INSERT INTO KORVA.CLAUSULA_IN ( CHAVE , CARACTER, NUMERO)\nVALUES ( :CHAVE , :HABILITACAO, "
             ":QTDE )"},
            kSelection,
            {{"8", "3", "NULL", "'SIF 1234'"}},
            {{"CHAVE", Value::integer(8)},
             {"HABILITACAO", Value::text("SIF 1234")},
             {"QTDE", Value::integer(3)}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedWrite {
  const char* name;
  // A single statement, unlike the list in WriteCase, so that the rows counted afterwards can only
  // come from the statement that had to be refused.
  const char* sql;
  // Compared as a number, with no leading zeros: 1438 stands for ORA-01438.
  int code;
  const char* text;  // the error's text after "ORA-nnnnn: "
  Binds binds = {};
  // True unless a case says otherwise. The refusal of '1.5' depends on it: with the comma as
  // decimal character the point makes the text no number, while with the defaults the same text is
  // stored.
  bool plantNls = true;
};

class RefusedWrites : public WrittenValuesSuite, public ::testing::WithParamInterface<RefusedWrite> {};

// Checks two things: the error's number and text, and that nothing of the statement stayed behind.
// The tables are cleared before the try block, so an error in the preparation is not mistaken for
// the expected refusal.
TEST_P(RefusedWrites, FailAsTheServerFailsAndWriteNothing) {
  const RefusedWrite& c = GetParam();
  useNls(c.plantNls);
  clearTables();
  try {
    // Preparing, binding and executing share one try block, because a refusal may come from any of
    // them: a DATE expression can be known from the text of the statement, a bind's kind only once
    // it has a value.
    auto statement = session_->prepare(c.sql);
    // Every bind is passed on without looking at the statement's names, unlike in the other suite,
    // so a case should list only names its statement uses.
    for (const auto& [name, value] : c.binds) statement.bind(name, value);
    statement.execute();
    // ADD_FAILURE lets the test go on, so the counts below also show what the accepted statement
    // wrote.
    ADD_FAILURE() << "no error";
  } catch (const OracleError& e) {
    EXPECT_EQ(e.code(), c.code) << e.what();
    // The full text must match, with the quoted schema, table and column and both sizes in the
    // 12899 cases. The number alone would not show that the wrong column was named.
    EXPECT_EQ(e.text(), c.text);
  }
  // These counts matter most for a query of several rows. In QueriedRowPastThePrecision the first
  // row gives 2.345 * 1000 = 2345, which fits HEADS, and the second gives 10000, which does not.
  // The first must not remain.
  EXPECT_EQ(read("SELECT COUNT(*) FROM KORVA_PEC.WRITTEN_VALUES"), Rows{{"0"}});
  EXPECT_EQ(read("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN"), Rows{{"0"}});
  EXPECT_EQ(read("SELECT COUNT(*) FROM KORVA_PEC.WHOLE_NUMBERS"), Rows{{"0"}});
}

// Shared by the 1438 cases. The text carries no column name or sizes, so one constant serves every
// table.
constexpr const char* kPrecision = "value larger than specified precision allowed for this column";
// The order of the two types matters: the expected one is the column's, the other is that of the
// value written. The constant below is the same pair turned round.
constexpr const char* kNumberGotDate = "inconsistent datatypes: expected NUMBER got DATE";
constexpr const char* kDateGotNumber = "inconsistent datatypes: expected DATE got NUMBER";

// The precision is checked after rounding, so the values just over the limit are the telling ones.
// In WEIGHT NUMBER(5,2), 999.995 rounds to 1000.00 and needs six digits, while 999.994 is accepted
// in the other suite. In HUNDREDS, -9999950 rounds to -10000000, six digits before the two zeros.
// In FRACTION, 0.0995 rounds to .100, three digits where two are allowed. Numbers and dates going
// into text are measured by their printed text: 12345 is five bytes for CODE, and a date in
// DD/MM/YYYY is ten.
INSTANTIATE_TEST_SUITE_P(
    Rules, RefusedWrites,
    ::testing::Values(
        RefusedWrite{"TextWithTheOtherDecimalCharacter",
                     "INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, AMOUNT) VALUES (1, '1.5')", 1722,
                     "invalid number"},
        RefusedWrite{"TextBindThatIsNoNumber",
                     "INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, HEADS) VALUES (1, :N)",
                     1722,
                     "invalid number",
                     {{"N", Value::text("doze")}}},
        RefusedWrite{"DateIntoNumber",
                     "INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, AMOUNT) VALUES (1, SYSDATE)", 932,
                     kNumberGotDate},
        RefusedWrite{"DateColumnIntoNumber",
                     "INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, AMOUNT) SELECT ID, TAKEN FROM "
                     "KORVA_PEC.SOURCE_ROWS",
                     932, kNumberGotDate},
        RefusedWrite{"DateBindIntoNumber",
                     "INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, AMOUNT) VALUES (1, :D)",
                     932,
                     kNumberGotDate,
                     {{"D", Value::dateTime(45731)}}},
        RefusedWrite{"NumberIntoDate", "INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, TAKEN) VALUES (1, 45731)",
                     932, kDateGotNumber},
        RefusedWrite{"NumberBindIntoDate",
                     "INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, TAKEN) VALUES (1, :D)",
                     932,
                     kDateGotNumber,
                     {{"D", Value::integer(45731)}}},
        RefusedWrite{"NumberBindIntoTheSelectionTablesDate",
                     "INSERT INTO KORVA.CLAUSULA_IN ( CHAVE , \nDATA )\nVALUES ( :CHAVE , :DADOS )",
                     932,
                     kDateGotNumber,
                     {{"CHAVE", Value::integer(1)}, {"DADOS", Value::real(45731.5)}}},
        RefusedWrite{"TextThatIsNoDate",
                     "INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, TAKEN) VALUES (1, '2025-03-15')", 1861,
                     "literal does not match format string"},
        RefusedWrite{"MoreIntegerDigitsThanThePrecisionAllows",
                     "INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, HEADS) VALUES (1, 10000)", 1438, kPrecision},
        RefusedWrite{"RoundedUpPastThePrecision",
                     "INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, WEIGHT) VALUES (1, 999.995)", 1438,
                     kPrecision},
        RefusedWrite{"NegativeScalePastThePrecision",
                     "INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, HUNDREDS) VALUES (1, -9999950)", 1438,
                     kPrecision},
        RefusedWrite{"ScaleBeyondThePrecision",
                     "INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, FRACTION) VALUES (1, 0.0995)", 1438,
                     kPrecision},
        RefusedWrite{"WholeNumberPastThePrecision",
                     "INSERT INTO KORVA_PEC.WHOLE_NUMBERS (ID, BIG) VALUES (1, :BIG)",
                     1438,
                     kPrecision,
                     {{"BIG", Value::integer(-1000000000000000000)}}},
        RefusedWrite{"PrecisionOfAnIdentifier",
                     "INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID) VALUES (:ID)",
                     1438,
                     kPrecision,
                     {{"ID", Value::text("1234567")}}},
        // The second row does not fit: the first one is not written either.
        RefusedWrite{"QueriedRowPastThePrecision",
                     "INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, HEADS) SELECT ID, AMOUNT * 1000 FROM "
                     "KORVA_PEC.SOURCE_ROWS",
                     1438, kPrecision},
        RefusedWrite{"TextLongerThanTheColumn",
                     "INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, LABEL) VALUES (1, 'Fazenda Boa')", 12899,
                     "value too large for column \"KORVA_PEC\".\"WRITTEN_VALUES\".\"LABEL\" (actual: 11, "
                     "maximum: 10)"},
        // Sizes count bytes: ten letters with an accented one are eleven bytes.
        RefusedWrite{"AccentedTextLongerThanTheColumn",
                     "INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, LABEL) VALUES (1, 'Água Fria1')", 12899,
                     "value too large for column \"KORVA_PEC\".\"WRITTEN_VALUES\".\"LABEL\" (actual: 11, "
                     "maximum: 10)"},
        RefusedWrite{"NumberTextLongerThanTheColumn",
                     "INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, CODE) VALUES (1, 12345)", 12899,
                     "value too large for column \"KORVA_PEC\".\"WRITTEN_VALUES\".\"CODE\" (actual: 5, "
                     "maximum: 4)"},
        RefusedWrite{"DateTextLongerThanTheColumn",
                     "INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, CODE) VALUES (1, :D)",
                     12899,
                     "value too large for column \"KORVA_PEC\".\"WRITTEN_VALUES\".\"CODE\" (actual: 10, "
                     "maximum: 4)",
                     {{"D", Value::dateTime(45731)}}},
        RefusedWrite{"BindLongerThanTheSelectionTablesText",
                     "INSERT INTO KORVA.CLAUSULA_IN ( CHAVE , \nCARACTER ) \nVALUES ( :CHAVE , :DADOS )",
                     12899,
                     "value too large for column \"KORVA\".\"CLAUSULA_IN\".\"CARACTER\" (actual: 4001, "
                     "maximum: 4000)",
                     {{"CHAVE", Value::integer(1)}, {"DADOS", Value::text(std::string(4001, 'x'))}}},
        RefusedWrite{"QueryOfTooFewColumns",
                     "INSERT INTO KORVA_PEC.WRITTEN_VALUES (ID, LABEL) SELECT ID FROM KORVA_PEC.SOURCE_ROWS",
                     947, "not enough values"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korva::sqlite::test
