// Names and types as the server resolves them: statements it refuses with its code at the place it
// names, the type family of each kind of expression, and what each column reference names. The catalog
// knows its tables' columns and their declared types, as the plant database's does.
#include "platform/sql/binder.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/sql/parser.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/translation.h"

namespace korva::sql::test {
namespace {

// Two plant tables with declared columns (SITUACAO a CHAR), and DUAL.
class DeclaredCatalog : public Catalog {
 public:
  // DUAL is found only without a schema and the plant tables only with KORVA_PEC, both by exact
  // upper-case comparison. Anything else yields nullopt, which the cases expecting code 942 rely
  // on.
  std::optional<TableInfo> findTable(std::string_view schema, std::string_view name) const override {
    constexpr ValueType N = ValueType::Number, T = ValueType::Text, D = ValueType::Date;
    if (schema.empty() && name == "DUAL") return dualTable();
    if (schema != "KORVA_PEC") return std::nullopt;
    TableInfo info;
    info.schema = "KORVA_PEC";
    // Schema and table are joined by two underscores, as in KORVA_PEC__LOTE_ABATE. The name is not
    // checked yet at this point; for an unknown table info is simply dropped.
    info.sqliteName = "KORVA_PEC__" + std::string(name);
    if (name == "LOTE_ABATE") {
      // The vectors below run parallel to this one: entry i of each describes column i. Adding or
      // moving a column means changing all of them, and also the column numbers expected by the
      // ColumnBindings tests, such as 1 for NUMERO_LOTE and 3 for SEQUENCIA.
      info.columns = {"ID_LOTE_ABATE", "NUMERO_LOTE", "DATA", "SEQUENCIA", "SITUACAO", "OBSERVACAO"};
      info.columnTypes = {N, T, D, N, T, T};
      // Both kinds of text column have the same ValueType, so this flag is what tells the CHAR
      // column SITUACAO from the others. The type cases expect Char for it and Varchar2 for
      // NUMERO_LOTE.
      info.blankPadded = {false, false, false, false, true, false};
      // The fourth entry gives SEQUENCIA four digits and no decimals, the limit behind the cases
      // expecting code 1438. DATA has an empty entry because a date has no such limits, but the
      // entry must be there to keep the positions aligned.
      info.columnLimits = {{10, 0, 0}, {0, -1, 20}, {}, {4, 0, 0}, {0, -1, 1}, {0, -1, 100}};
      return info;
    }
    if (name == "REGISTRO_ABATE") {
      // ID_LOTE_ABATE and OBSERVACAO also exist in LOTE_ABATE, which makes them ambiguous in
      // joins, while PESO and DATA_ABATE exist only here. The padding and limit vectors stay
      // empty, so code that reads them has to cope with a table that declares neither.
      info.columns = {"ID_REGISTRO_ABATE", "ID_LOTE_ABATE", "DATA_ABATE", "PESO", "OBSERVACAO"};
      info.columnTypes = {N, N, D, N, T};
      return info;
    }
    return std::nullopt;
  }
  // The catalog knows no functions, so calls such as NVL, DECODE or TO_CHAR in the cases have to
  // be resolved without its help.
  std::optional<FunctionInfo> findFunction(std::string_view) const override { return std::nullopt; }
};

// One statement with its expected outcome. The name becomes part of the test's name, so it must be
// unique within its suite and made of letters, digits or underscores. The SQL is a std::string
// because many cases are put together from the shared FROM clauses below.
struct RefusalCase {
  const char* name;
  std::string sql;
  int code;            // 0: translates
  const char* marker;  // the error is at the last occurrence of this text in the statement; nullptr: the
                       // server's position is not asserted
};

// Holds no state of its own. Both the Cases and the Writes suites run through this fixture and its
// single test body.
class ServerRefusals : public ::testing::TestWithParam<RefusalCase> {};

// One body covers both outcomes. A refused case fails if translate returns, because its code is
// not 0, and an accepted case fails if an SqlError with a real code arrives, because that code is
// compared with 0. An exception of another type is not caught here and is left to the test
// framework to report.
TEST_P(ServerRefusals, AreRaisedWithTheServersCodeAndPlace) {
  const RefusalCase& c = GetParam();
  DeclaredCatalog catalog;
  try {
    // The result is dropped on purpose: these cases ask only whether the statement is accepted,
    // not what it is translated into.
    translate(c.sql, catalog);
    EXPECT_EQ(c.code, 0) << "translated: " << c.sql;
  } catch (const SqlError& e) {
    EXPECT_EQ(e.code(), c.code) << e.what();
    // Accepted cases carry an empty marker that is never looked up. The null check must come
    // before rfind, which may not be given a null pointer.
    if (c.code != 0 && c.marker) {
      // Positions are zero-based offsets into the statement: in "SELECT L.PESO FROM ..." the
      // marker "L.PESO" is at 7. As the last occurrence counts, a marker for an earlier one needs
      // some following text to make it unique, as "ID_LOTE_ABATE FROM" does where the name appears
      // again in the join condition.
      EXPECT_EQ(e.position(), static_cast<int>(c.sql.rfind(c.marker))) << e.what();
    }
  }
}

// Starts with a blank so that it can follow a select list directly. Cases that append to it can
// use the alias L or bare column names.
const std::string kLots = " FROM KORVA_PEC.LOTE_ABATE L";
// A comma join without a condition. The tables share ID_LOTE_ABATE and OBSERVACAO, so either name
// without a qualifier is ambiguous here.
const std::string kLotsAndCarcasses = " FROM KORVA_PEC.LOTE_ABATE L, KORVA_PEC.REGISTRO_ABATE R";

// Many refusals stand beside a close neighbour that translates, so a rule can become neither too
// strict nor too loose unnoticed. NVL(DATA, 0) is refused at the 0, while NVL(NUMERO_LOTE, 0)
// passes because its first argument is text. CASE is stricter than DECODE: text followed by a
// number is refused in the first and accepted in the second. A USING column counts as one column
// until another table in the FROM list brings the same name, and then it is ambiguous again. The
// lambda names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServerRefusals,
    ::testing::Values(
        RefusalCase{"UnknownTable", "SELECT * FROM KORVA_PEC.LOTE_PERDIDO", 942, "KORVA_PEC.LOTE_PERDIDO"},
        RefusalCase{"UnknownTableInASubquery",
                    "SELECT 1" + kLots + " WHERE EXISTS (SELECT 1 FROM KORVA_PEC.LOTE_PERDIDO P)", 942,
                    "KORVA_PEC.LOTE_PERDIDO"},
        RefusalCase{"UnknownColumn", "SELECT L.PESO" + kLots, 904, "L.PESO"},
        RefusalCase{"UnknownColumnInWhere", "SELECT L.NUMERO_LOTE" + kLots + " WHERE PESAGEM > 1", 904,
                    "PESAGEM"},
        RefusalCase{"AliasOfTheListInWhere", "SELECT L.SEQUENCIA S" + kLots + " WHERE S > 1", 904, "S > 1"},
        RefusalCase{"ColumnAViewDoesNotList",
                    "SELECT V.PESO FROM (SELECT R.ID_LOTE_ABATE FROM KORVA_PEC.REGISTRO_ABATE R) V", 904,
                    "V.PESO"},
        // An inline view sees no table of the query reading it.
        RefusalCase{"InlineViewReadingTheTableBesideIt",
                    "SELECT V.PESO" + kLots +
                        ", (SELECT R.PESO FROM KORVA_PEC.REGISTRO_ABATE R WHERE R.ID_LOTE_ABATE = "
                        "L.ID_LOTE_ABATE) V",
                    904, "L.ID_LOTE_ABATE"},
        RefusalCase{"CorrelatedSubqueryReadsTheOuterTable",
                    "SELECT L.NUMERO_LOTE" + kLots +
                        " WHERE EXISTS (SELECT 1 FROM KORVA_PEC.REGISTRO_ABATE R WHERE R.ID_LOTE_ABATE = "
                        "L.ID_LOTE_ABATE)",
                    0, ""},
        RefusalCase{"ColumnOfTwoTablesInACommaJoin", "SELECT ID_LOTE_ABATE" + kLotsAndCarcasses, 918,
                    "ID_LOTE_ABATE"},
        RefusalCase{"ColumnOfTwoTablesInAnOnJoin",
                    "SELECT L.NUMERO_LOTE FROM KORVA_PEC.LOTE_ABATE L JOIN KORVA_PEC.REGISTRO_ABATE R ON "
                    "R.ID_LOTE_ABATE = L.ID_LOTE_ABATE WHERE OBSERVACAO IS NULL",
                    918, "OBSERVACAO"},
        RefusalCase{
            "ColumnOfTwoTablesInAFullJoin",
            "SELECT ID_LOTE_ABATE FROM KORVA_PEC.LOTE_ABATE L FULL JOIN KORVA_PEC.REGISTRO_ABATE R ON "
            "R.ID_LOTE_ABATE = L.ID_LOTE_ABATE",
            918, "ID_LOTE_ABATE FROM"},
        RefusalCase{"UsingColumnIsOneColumn",
                    "SELECT ID_LOTE_ABATE, PESO FROM KORVA_PEC.LOTE_ABATE L JOIN KORVA_PEC.REGISTRO_ABATE R "
                    "USING (ID_LOTE_ABATE)",
                    0, ""},
        RefusalCase{"UsingColumnBesideAThirdTablesColumn",
                    "SELECT ID_LOTE_ABATE FROM KORVA_PEC.LOTE_ABATE L JOIN KORVA_PEC.REGISTRO_ABATE R USING "
                    "(ID_LOTE_ABATE), KORVA_PEC.LOTE_ABATE L2",
                    918, "ID_LOTE_ABATE FROM"},
        RefusalCase{
            "UsingColumnOfTwoUsingJoins",
            "SELECT ID_LOTE_ABATE FROM KORVA_PEC.LOTE_ABATE L JOIN KORVA_PEC.REGISTRO_ABATE R USING "
            "(ID_LOTE_ABATE), KORVA_PEC.LOTE_ABATE L2 JOIN KORVA_PEC.REGISTRO_ABATE R2 USING (ID_LOTE_ABATE)",
            918, "ID_LOTE_ABATE FROM"},
        RefusalCase{"OtherColumnOfBothTablesOfAUsingJoin",
                    "SELECT OBSERVACAO FROM KORVA_PEC.LOTE_ABATE L JOIN KORVA_PEC.REGISTRO_ABATE R USING "
                    "(ID_LOTE_ABATE)",
                    918, "OBSERVACAO"},
        RefusalCase{"ColumnBesideAGroupFunction", "SELECT NUMERO_LOTE, COUNT(*)" + kLots, 937, "NUMERO_LOTE"},
        RefusalCase{"ColumnThatIsNoKey", "SELECT NUMERO_LOTE, COUNT(*)" + kLots + " GROUP BY SEQUENCIA", 979,
                    "NUMERO_LOTE"},
        RefusalCase{"KeyWrittenWithAndWithoutQualifier",
                    "SELECT NUMERO_LOTE, COUNT(*)" + kLots + " GROUP BY L.NUMERO_LOTE", 0, ""},
        RefusalCase{"GroupFunctionInWhere", "SELECT 1" + kLots + " WHERE COUNT(*) > 1", 934, "COUNT(*)"},
        RefusalCase{"GroupFunctionInAJoinCondition",
                    "SELECT 1 FROM KORVA_PEC.LOTE_ABATE L JOIN KORVA_PEC.REGISTRO_ABATE R ON "
                    "R.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND COUNT(*) > 1",
                    934, "COUNT(*)"},
        RefusalCase{"GroupFunctionInTheWhereOfADelete",
                    "DELETE FROM KORVA_PEC.LOTE_ABATE WHERE SEQUENCIA = MAX(SEQUENCIA)", 934,
                    "MAX(SEQUENCIA)"},
        RefusalCase{"GroupFunctionWrittenByAnUpdate",
                    "UPDATE KORVA_PEC.LOTE_ABATE SET SEQUENCIA = MAX(SEQUENCIA)", 934, "MAX(SEQUENCIA)"},
        RefusalCase{
            "SubqueryGroupFunctionWrittenByAnUpdate",
            "UPDATE KORVA_PEC.LOTE_ABATE L SET SEQUENCIA = (SELECT MAX(R.PESO) FROM KORVA_PEC.REGISTRO_ABATE R "
            "WHERE R.ID_LOTE_ABATE = L.ID_LOTE_ABATE)",
            0, ""},
        RefusalCase{"CaseOfTextAndNumber",
                    "SELECT CASE WHEN SEQUENCIA > 1 THEN NUMERO_LOTE ELSE SEQUENCIA END" + kLots, 932,
                    "SEQUENCIA END"},
        RefusalCase{"CaseOfDateAndNumber", "SELECT CASE WHEN SEQUENCIA > 1 THEN DATA ELSE 0 END" + kLots, 932,
                    "0 END"},
        RefusalCase{"CaseWithANullResult", "SELECT CASE WHEN SEQUENCIA > 1 THEN NULL ELSE DATA END" + kLots,
                    0, ""},
        RefusalCase{"SimpleCaseOfANumberAgainstText",
                    "SELECT CASE SEQUENCIA WHEN 1 THEN 'um' WHEN '2' THEN 'dois' END" + kLots, 932, "'2'"},
        RefusalCase{"SimpleCaseOfTextAgainstText",
                    "SELECT CASE SITUACAO WHEN 'A' THEN 1 WHEN NUMERO_LOTE THEN 2 END" + kLots, 0, ""},
        RefusalCase{"DecodeOfNumberThenDate", "SELECT DECODE(SEQUENCIA, 1, 0, DATA)" + kLots, 932, "DATA)"},
        RefusalCase{"DecodeOfTextThenNumber", "SELECT DECODE(SEQUENCIA, 1, 'um', 2)" + kLots, 0, ""},
        RefusalCase{"NvlOfDateAndNumber", "SELECT NVL(DATA, 0)" + kLots, 932, "0)"},
        RefusalCase{"NvlOfTextAndNumber", "SELECT NVL(NUMERO_LOTE, 0)" + kLots, 0, ""},
        RefusalCase{"NullifOfNumberAndText", "SELECT NULLIF(SEQUENCIA, NUMERO_LOTE)" + kLots, 932,
                    "NUMERO_LOTE)"},
        RefusalCase{"CoalesceOfNumberAndText", "SELECT COALESCE(SEQUENCIA, NUMERO_LOTE)" + kLots, 932,
                    "NUMERO_LOTE)"},
        RefusalCase{"DateEqualToANumber", "SELECT 1" + kLots + " WHERE DATA = 1", 932, "1"},
        RefusalCase{"NumberAgainstSysdate", "SELECT 1" + kLots + " WHERE SEQUENCIA > SYSDATE", 932,
                    "SYSDATE"},
        RefusalCase{"DateInAListOfNumbers", "SELECT 1" + kLots + " WHERE SEQUENCIA IN (1, DATA)", 932,
                    "DATA)"},
        RefusalCase{"DateInTheNumbersOfASubquery",
                    "SELECT 1" + kLots + " WHERE DATA IN (SELECT R.PESO FROM KORVA_PEC.REGISTRO_ABATE R)",
                    932, "SELECT R.PESO"},
        RefusalCase{
            "DateEqualToTheLastDateOfASubquery",
            "SELECT 1" + kLots + " WHERE DATA = (SELECT MAX(R.DATA_ABATE) FROM KORVA_PEC.REGISTRO_ABATE R)",
            0, ""},
        RefusalCase{"OrderByAColumnOfTwoTables",
                    "SELECT L.NUMERO_LOTE" + kLotsAndCarcasses + " ORDER BY OBSERVACAO", 918, "OBSERVACAO"},
        RefusalCase{"DateEqualToText", "SELECT 1" + kLots + " WHERE DATA = '10/03/2025'", 0, ""},
        RefusalCase{"DatePlusDate", "SELECT DATA + SYSDATE" + kLots, 975, nullptr},
        RefusalCase{"DatePlusDateOfAnotherTable", "SELECT L.DATA + R.DATA_ABATE" + kLotsAndCarcasses, 975,
                    nullptr},
        RefusalCase{"DateMinusDate", "SELECT L.DATA - R.DATA_ABATE" + kLotsAndCarcasses, 0, ""},
        RefusalCase{"DateTimesANumber", "SELECT DATA * 2" + kLots, 932, "DATA"},
        RefusalCase{"HourOfADate", "SELECT EXTRACT(HOUR FROM DATA)" + kLots, 30076, nullptr},
        RefusalCase{"YearOfADate", "SELECT EXTRACT(YEAR FROM DATA)" + kLots, 0, ""},
        RefusalCase{"HourOfATimestamp", "SELECT EXTRACT(HOUR FROM SYSTIMESTAMP)" + kLots, 0, ""},
        RefusalCase{"OrderByAnAliasOfTheList", "SELECT SEQUENCIA S" + kLots + " ORDER BY S", 0, ""},
        RefusalCase{"UpdateOfAnUnknownColumnInWhere",
                    "UPDATE KORVA_PEC.LOTE_ABATE SET SEQUENCIA = 1 WHERE PESO > 1", 904, "PESO"},
        RefusalCase{"DeleteFromAnUnknownTable", "DELETE FROM KORVA_PEC.LOTE_PERDIDO WHERE 1 = 1", 942,
                    "KORVA_PEC.LOTE_PERDIDO"}),
    [](const auto& info) { return std::string(info.param.name); });

// A value written into a column: the column must be the table's, and the value of a family it takes
// (text is converted when the statement runs, so it is refused only then).
const std::string kMergeIntoLots =
    "MERGE INTO KORVA_PEC.LOTE_ABATE L USING KORVA_PEC.REGISTRO_ABATE R ON (L.ID_LOTE_ABATE = R.ID_LOTE_ABATE)";

// SEQUENCIA holds at most 9999. 9999.5 rounds to 10000, which has five digits, and is refused,
// while 9999.4 rounds to 9999 and passes; 1E4 is refused and 1E3 passes. The sign does not count
// as a digit, so -9999 passes. The place of an error depends on the statement: an unknown column
// is reported at the table name in an INSERT but at the assigned value in an UPDATE, and a queried
// value of the wrong family at the SELECT. Without a column list, values go by table order, so the
// third one meets DATA.
INSTANTIATE_TEST_SUITE_P(
    Writes, ServerRefusals,
    ::testing::Values(
        RefusalCase{"InsertOfAnUnknownColumn",
                    "INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, PESO) VALUES (1, 2)", 904,
                    "KORVA_PEC.LOTE_ABATE"},
        RefusalCase{"UpdateOfAnUnknownColumn", "UPDATE KORVA_PEC.LOTE_ABATE SET PESO = 1", 904, "1"},
        RefusalCase{"DateIntoNumber",
                    "INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, SEQUENCIA) VALUES (1, SYSDATE)", 932,
                    "SYSDATE"},
        RefusalCase{"NumberIntoDate", "UPDATE KORVA_PEC.LOTE_ABATE SET DATA = SEQUENCIA + 1", 932,
                    "SEQUENCIA + 1"},
        RefusalCase{
            "QueriedNumberIntoDate",
            "INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, DATA) SELECT ID_REGISTRO_ABATE, PESO FROM "
            "KORVA_PEC.REGISTRO_ABATE",
            932, "SELECT"},
        RefusalCase{"NumberIntoTheThirdColumnOfAll",
                    "INSERT INTO KORVA_PEC.LOTE_ABATE VALUES (1, 'x', 5, 1, 'A', NULL)", 932, "5"},
        RefusalCase{"MergedDateIntoNumber",
                    kMergeIntoLots + " WHEN MATCHED THEN UPDATE SET L.SEQUENCIA = R.DATA_ABATE", 932,
                    "R.DATA_ABATE"},
        RefusalCase{
            "MergedNumberIntoDate",
            kMergeIntoLots +
                " WHEN NOT MATCHED THEN INSERT (ID_LOTE_ABATE, DATA) VALUES (R.ID_LOTE_ABATE, R.PESO)",
            932, "R.PESO"},
        // SEQUENCIA is a NUMBER(4): a literal that cannot fit it once rounded to whole numbers.
        RefusalCase{"LiteralPastThePrecision",
                    "INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, SEQUENCIA) VALUES (1, 10000)", 1438,
                    "10000"},
        RefusalCase{"LiteralRoundedPastThePrecision", "UPDATE KORVA_PEC.LOTE_ABATE SET SEQUENCIA = 9999.5",
                    1438, "9999.5"},
        RefusalCase{"NegativeLiteralPastThePrecision", "UPDATE KORVA_PEC.LOTE_ABATE SET SEQUENCIA = -10000",
                    1438, "-10000"},
        RefusalCase{"LiteralWithAnExponentPastThePrecision",
                    "UPDATE KORVA_PEC.LOTE_ABATE SET SEQUENCIA = 1E4", 1438, "1E4"},
        RefusalCase{"LiteralRoundedWithinThePrecision", "UPDATE KORVA_PEC.LOTE_ABATE SET SEQUENCIA = 9999.4",
                    0, ""},
        RefusalCase{"NegativeLiteralWithinThePrecision", "UPDATE KORVA_PEC.LOTE_ABATE SET SEQUENCIA = -9999",
                    0, ""},
        RefusalCase{"LiteralWithAnExponentWithinThePrecision",
                    "UPDATE KORVA_PEC.LOTE_ABATE SET SEQUENCIA = 1E3", 0, ""},
        RefusalCase{
            "MergedLiteralPastThePrecision",
            kMergeIntoLots + " WHEN NOT MATCHED THEN INSERT (ID_LOTE_ABATE, SEQUENCIA) VALUES (1, 12345)",
            1438, "12345"},
        RefusalCase{"TextIntoNumber", "INSERT INTO KORVA_PEC.LOTE_ABATE (SEQUENCIA) VALUES ('12')", 0, ""},
        RefusalCase{"DateIntoText", "UPDATE KORVA_PEC.LOTE_ABATE SET OBSERVACAO = SYSDATE", 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// An expression and the type family expected for it. The text is placed between SELECT and the
// LOTE_ABATE clause, so it has to be a single list item, and it reaches columns of other tables
// only through a subquery of its own.
struct TypeCase {
  const char* expression;
  TypeFamily family;
};

class ExpressionTypes : public ::testing::TestWithParam<TypeCase> {};

// Parses and binds directly instead of calling translate, because the families are read from the
// bound statement. The catalog and the SQL text are locals that live until the end of the test, as
// does the parsed statement whose nodes are looked up.
TEST_P(ExpressionTypes, AreTheServersFamilies) {
  const TypeCase& c = GetParam();
  const std::string sql = std::string("SELECT ") + c.expression + kLots;
  const Statement statement = parseStatement(sql);
  DeclaredCatalog catalog;
  const BoundStatement bound = bindStatement(statement, catalog, sql);
  // The expression under test is the only item of the select list. It must be taken from the very
  // statement that was bound, not from a second parse of the same text.
  EXPECT_EQ(bound.typeOf(*statement.query->select->items[0].expr).family, c.family) << c.expression;
}

// Neighbouring cases separate families that are easily confused. A literal 'x' is Char, but
// joining text with || gives Varchar2. Two dates subtracted give a Number, two timestamps an
// Interval. NULL and a bind variable have no family of their own, so a NULL branch leaves the
// decision to the others: DECODE(SEQUENCIA, 1, NULL, 'b') is Varchar2 and NVL(NULL, DATA) is Date.
// No name generator is given, so the framework numbers these tests by position and inserting a
// case renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExpressionTypes,
    ::testing::Values(
        TypeCase{"SEQUENCIA", TypeFamily::Number}, TypeCase{"L.NUMERO_LOTE", TypeFamily::Varchar2},
        TypeCase{"SITUACAO", TypeFamily::Char}, TypeCase{"DATA", TypeFamily::Date},
        TypeCase{"1", TypeFamily::Number}, TypeCase{"'x'", TypeFamily::Char},
        TypeCase{"NULL", TypeFamily::Unknown}, TypeCase{":LOTE", TypeFamily::Unknown},
        TypeCase{"DATA + 1", TypeFamily::Date}, TypeCase{"1 + DATA", TypeFamily::Date},
        TypeCase{"DATA - 1", TypeFamily::Date}, TypeCase{"DATA - TRUNC(DATA)", TypeFamily::Number},
        TypeCase{"CAST(DATA AS TIMESTAMP) - CAST(DATA AS TIMESTAMP)", TypeFamily::Interval},
        TypeCase{"SEQUENCIA * 2", TypeFamily::Number}, TypeCase{"-SEQUENCIA", TypeFamily::Number},
        TypeCase{"'n' || SEQUENCIA", TypeFamily::Varchar2},
        TypeCase{"TO_CHAR(DATA, 'DD/MM/YYYY')", TypeFamily::Varchar2},
        TypeCase{"TO_DATE('10/03/2025', 'DD/MM/YYYY')", TypeFamily::Date},
        TypeCase{"TO_TIMESTAMP('10/03/2025', 'DD/MM/YYYY')", TypeFamily::Timestamp},
        TypeCase{"SYSDATE", TypeFamily::Date}, TypeCase{"SYSTIMESTAMP", TypeFamily::Timestamp},
        TypeCase{"USER", TypeFamily::Varchar2}, TypeCase{"ROWNUM", TypeFamily::Number},
        TypeCase{"TRUNC(DATA)", TypeFamily::Date}, TypeCase{"TRUNC(SEQUENCIA)", TypeFamily::Number},
        TypeCase{"ADD_MONTHS(DATA, 1)", TypeFamily::Date},
        TypeCase{"EXTRACT(YEAR FROM DATA)", TypeFamily::Number},
        TypeCase{"NVL(NUMERO_LOTE, 0)", TypeFamily::Varchar2}, TypeCase{"NVL(NULL, DATA)", TypeFamily::Date},
        TypeCase{"DECODE(SEQUENCIA, 1, NULL, 'b')", TypeFamily::Varchar2},
        TypeCase{"DECODE(SEQUENCIA, 1, DATA)", TypeFamily::Date},
        TypeCase{"CASE WHEN SEQUENCIA > 1 THEN NULL ELSE DATA END", TypeFamily::Date},
        TypeCase{"CAST(SEQUENCIA AS VARCHAR2(10))", TypeFamily::Varchar2},
        TypeCase{"COUNT(*)", TypeFamily::Number}, TypeCase{"MAX(DATA)", TypeFamily::Date},
        TypeCase{"SUM(SEQUENCIA) OVER ()", TypeFamily::Number},
        TypeCase{"(SELECT MAX(R.PESO) FROM KORVA_PEC.REGISTRO_ABATE R)", TypeFamily::Number},
        TypeCase{"(SELECT V.D FROM (SELECT DATA D FROM KORVA_PEC.LOTE_ABATE) V)", TypeFamily::Date}));

// Each column reference names its FROM item: the joined table it belongs to, the enclosing query's
// table for a correlated one, the select list for an ORDER BY alias.
TEST(ColumnBindings, NameTheirFromItem) {
  // One statement covers the different ways a name is resolved: L.NUMERO_LOTE by its qualifier,
  // PESO because only one joined table has it, L.SEQUENCIA from inside a subquery, DUMMY in the
  // subquery's own table, and N through the select list.
  const std::string sql =
      "SELECT L.NUMERO_LOTE N, PESO FROM KORVA_PEC.LOTE_ABATE L JOIN KORVA_PEC.REGISTRO_ABATE R ON R.ID_LOTE_ABATE "
      "= L.ID_LOTE_ABATE WHERE EXISTS (SELECT 1 FROM DUAL WHERE L.SEQUENCIA > DUMMY) ORDER BY N";
  const Statement statement = parseStatement(sql);
  DeclaredCatalog catalog;
  const BoundStatement bound = bindStatement(statement, catalog, sql);
  const Select& s = *statement.query->select;

  // The pointer is asserted before use here and below, because a reference left unbound gives null
  // and reading through it would end the whole run instead of failing one test.
  const BoundTable* lot = bound.tableOf(*s.items[0].expr);
  ASSERT_NE(lot, nullptr);
  EXPECT_EQ(lot->name, "LOTE_ABATE");
  EXPECT_EQ(bound.columnOf(*s.items[0].expr)->column, 1);  // NUMERO_LOTE, second of LOTE_ABATE
  const BoundTable* carcass = bound.tableOf(*s.items[1].expr);
  ASSERT_NE(carcass, nullptr);
  EXPECT_EQ(carcass->name, "REGISTRO_ABATE");
  // Columns are numbered from 0 within their own table, not across the join: PESO is 3 although
  // the six columns of LOTE_ABATE come first in the joined row.
  EXPECT_EQ(bound.columnOf(*s.items[1].expr)->column, 3);  // PESO

  // The outer WHERE is the EXISTS expression, which holds its subquery. That subquery's WHERE is
  // the comparison, with its left side in args[0] and its right side in args[1].
  const Expr& condition = *s.where->query->select->where;  // L.SEQUENCIA > DUMMY
  const ColumnBinding* outer = bound.columnOf(*condition.args[0]);
  const ColumnBinding* inner = bound.columnOf(*condition.args[1]);
  ASSERT_NE(outer, nullptr);
  ASSERT_NE(inner, nullptr);
  // The reference is written inside the subquery but carries the scope of the query that declares
  // L, the same one as the first item of the outer list.
  EXPECT_EQ(outer->scope, bound.columnOf(*s.items[0].expr)->scope);
  EXPECT_EQ(outer->column, 3);  // SEQUENCIA
  EXPECT_NE(inner->scope, outer->scope);
  EXPECT_EQ(bound.tableOf(*condition.args[1])->name, "DUAL");
  // A scope number is an index into bound.scopes. The parent link leads from the subquery's scope
  // to the enclosing one, which is how the subquery comes to see L.
  EXPECT_EQ(bound.scopes[static_cast<size_t>(inner->scope)].parent, outer->scope);

  const ColumnBinding* alias = bound.columnOf(*statement.query->orderBy[0].expr);
  ASSERT_NE(alias, nullptr);
  // The value -2 in place of a column index marks a reference to the select list. The position in
  // that list, counted from 0, is then in output.
  EXPECT_EQ(alias->column, -2);
  EXPECT_EQ(alias->output, 0);
  // The alias takes the family of the item it names, here the text column NUMERO_LOTE.
  EXPECT_EQ(bound.typeOf(*statement.query->orderBy[0].expr).family, TypeFamily::Varchar2);
}

// ORDER BY after a set operator names the list's columns by position or by name.
TEST(ColumnBindings, OrderByOfASetOperatorNamesTheList) {
  // The two branches name their columns differently, so the test can tell which branch supplies
  // the names. Their families agree position by position, text with text and date with date.
  const std::string sql =
      "SELECT L.NUMERO_LOTE, L.DATA FROM KORVA_PEC.LOTE_ABATE L UNION SELECT R.OBSERVACAO, R.DATA_ABATE FROM "
      "KORVA_PEC.REGISTRO_ABATE R ORDER BY 2, NUMERO_LOTE";
  const Statement statement = parseStatement(sql);
  DeclaredCatalog catalog;
  const BoundStatement bound = bindStatement(statement, catalog, sql);
  // Even the plain number 2 gets a column binding: as an ORDER BY item it stands for a list
  // position, not for a numeric value.
  const ColumnBinding* position = bound.columnOf(*statement.query->orderBy[0].expr);
  const ColumnBinding* name = bound.columnOf(*statement.query->orderBy[1].expr);
  ASSERT_NE(position, nullptr);
  ASSERT_NE(name, nullptr);
  // SQL counts list positions from 1 and output counts from 0, so ORDER BY 2 becomes 1.
  EXPECT_EQ(position->output, 1);
  // The family is that of the listed column DATA. Had the 2 been bound as an ordinary literal, it
  // would be Number.
  EXPECT_EQ(bound.typeOf(*statement.query->orderBy[0].expr).family, TypeFamily::Date);
  // NUMERO_LOTE appears only in the first SELECT, so the names of the combined list come from that
  // branch.
  EXPECT_EQ(name->output, 0);
  EXPECT_EQ(bound.typeOf(*statement.query->orderBy[1].expr).family, TypeFamily::Varchar2);
}

}  // namespace
}  // namespace korva::sql::test
