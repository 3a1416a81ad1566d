// The golden cases: Oracle statements on a small plant-like set of tables and the rows the server
// returns for them, worked out by hand. Each case names the rule it guards.
#include "platform/sqlite/golden_cases.h"

#include "platform/sqlite/text_format.h"

namespace korva::sqlite::test {

namespace {

// Two lots; animals with and without an identification document (DIA) and breed; anomalies.
const char* kDdl = R"(
CREATE TABLE KORVA_PEC__LOTE_ABATE (ID_LOTE_ABATE NUMBER(10), SEQUENCIA NUMBER(4), DATA DATE, NOME VARCHAR2(40));
CREATE TABLE KORVA_PEC__REGISTRO_ABATE (ID_REGISTRO_ABATE NUMBER(10), ID_LOTE_ABATE NUMBER(10), SEQUENCIA_ABATE NUMBER(6),
  ID_DIA NUMBER(10), ID_RACA NUMBER(10), SEXO CHAR(1), PESO NUMBER(12,3), SITUACAO VARCHAR2(20));
CREATE TABLE KORVA_PEC__DIA (ID_DIA NUMBER(10), NUMERO_DIA VARCHAR2(15), TIPO CHAR(1));
CREATE TABLE KORVA_PEC__RACA (ID_RACA NUMBER(10), DESCRICAO VARCHAR2(40));
CREATE TABLE KORVA_PEC__HISTORICO_ANOMALIA (ID_REGISTRO_ABATE NUMBER(10), PONTO_CONTROLE VARCHAR2(5), BANDA VARCHAR2(2));
CREATE TABLE KORVA_PEC__PONTO (PONTO_CONTROLE VARCHAR2(5), ORDEM NUMBER(3));
CREATE TABLE KORVA_PEC__PESAGEM (ID_PESAGEM NUMBER(10), PESO NUMBER(12,2), CODIGO CHAR(5));
CREATE TABLE KORVA_PEC__MOTIVO (SIGLA VARCHAR2(10) PRIMARY KEY, DESCRICAO VARCHAR2(40), CODIGO CHAR(3) UNIQUE,
  ORDEM NUMBER(3));
CREATE UNIQUE INDEX KORVA_PEC__MOTIVO_ORDEM ON KORVA_PEC__MOTIVO (ORDEM, DESCRICAO);
INSERT INTO KORVA_PEC__LOTE_ABATE VALUES (1, 10, 45731, 'Fazenda Água Boa'), (2, 11, 45731, 'Sítio São José'), (3, 12, 45732, NULL);
INSERT INTO KORVA_PEC__REGISTRO_ABATE VALUES
  (100, 1, 1, 500, 7, 'F', 250.5, 'Conforme'),
  (101, 1, 2, NULL, NULL, 'M', 300, 'Não Conforme'),
  (102, 1, 3, 501, 8, 'M', NULL, 'Conforme'),
  (103, 2, 4, 502, 7, 'F', 280.25, 'Conforme'),
  (104, 2, 5, NULL, 9, 'M', 310, 'Não Conforme');
INSERT INTO KORVA_PEC__DIA VALUES (500, '000123', 'A'), (501, '000456', 'B'), (502, '0789', 'A');
INSERT INTO KORVA_PEC__RACA VALUES (7, 'Nelore'), (8, 'Angus');
INSERT INTO KORVA_PEC__HISTORICO_ANOMALIA VALUES (101, 'CAL', 'A'), (104, 'XYZ', 'A');
INSERT INTO KORVA_PEC__PONTO VALUES ('CAL', 3);
INSERT INTO KORVA_PEC__MOTIVO VALUES ('CONT', 'Contusão', 'CT', 1), ('CIST', 'Cisticercose', 'CT ', 1);
INSERT INTO KORVA_PEC__PESAGEM VALUES (1, 359.12, 'AB   '), (2, 269.09, 'AB   '), (3, 309.77, 'C    '), (4, 187.65, NULL),
  (5, 308.72, 'AB C '), (6, 367.01, 'C    ');
)";

}  // namespace

// Hands out the DDL and rows that the expected results of both case lists are worked out from. It
// points at a string literal, so it stays valid for the whole run and nobody frees it;
// GoldenSuite::tables() copies it into a std::string. Tables are created here as KORVA_PEC__NAME,
// while the statements read them as KORVA_PEC.NAME, so a new table has to follow the same double
// underscore form to be reachable from a case. Dates are written as day numbers: 45731 is
// 15/03/2025 and 45732 is the day after.
const char* goldenTables() {
  // The gaps in these rows carry many answers, so changing one row can change cases far apart.
  // Animals 101 and 104 have no ID_DIA, animal 102 has no weight, breed 9 of animal 104 has no
  // RACA row, lot 3 has neither a name nor animals, and point XYZ is missing from PONTO. For
  // example, lot 1 sums to 250.5 + 300 = 550.5 because the null weight is skipped. The two CODIGO
  // values of MOTIVO must go on differing by a trailing blank only:
  // ScalarSubqueryOnABlankPaddedKey needs both rows to match 'CT'.
  return kDdl;
}

// Turns one result value into the text form in which the expected cells are written, so rows can
// be held as plain strings. It takes no session setting: a bare number is expected with a period
// even in a case whose last field is true. There '2,5' + 1 is expected as 3.5, while 'x' || 2.5 is
// expected as x2,5, since the statement itself made that text. A comma in an expected cell
// therefore comes from the SQL and not from here.
std::string render(const Value& v) {
  // The branch depends on the kind the value arrived with, not on the column's declared type. That
  // makes the kind part of what a case checks: DateBindKeepsItsTypeThroughViews expects a full
  // date and time, which a date that had turned into a plain number inside the nested views would
  // not give.
  switch (v.kind()) {
    // Nulls of every type share this branch, and so does empty text where the statement follows
    // Oracle's rule that '' is null: NULL || NULL is expected as NULL. No expected cell in the
    // list is an empty string, so an empty text that reached a result would not match any of them.
    case Value::Kind::Null:
      // A text value made of the letters NULL would print the same as a real null. A case that has
      // to tell them apart must do so in its SQL, as EmptyTextIsNull does with NVL and IS NULL. A
      // row holding one null is also different from no row at all: the first is written
      // {{"NULL"}}, the second {} as in WindowsOverAnEmptyView.
      return "NULL";
    // Only values that are still dates come here. The result of TO_CHAR on a date is text and
    // takes the default branch, so ToCharOfDates expects 15/03/2025 without a time, while
    // selecting the date itself is expected with one.
    case Value::Kind::DateTime:
      // The time is printed even at midnight, so an unwanted fraction of a day shows up in the
      // comparison: day 45731 gives 15/03/2025 00:00:00, and half a day more gives 15/03/2025
      // 12:00:00. The format stops at whole seconds, so the .250 of the TIMESTAMP literal in
      // DateTimestampAndIntervalLiterals is expected as 10:30:00, and a case cannot check
      // fractions of a second through this path.
      return formatDate(v.asDays(), "DD/MM/YYYY HH24:MI:SS");
    // A double carries about 17 significant digits, so long exact decimals cannot come through
    // here intact. The average in SumOfDecimalsIsExact is expected with 39 digits, 300.22 followed
    // by 33 sixes and a 7, and can match only if the value arrives as another kind and takes the
    // default branch.
    case Value::Kind::Float:
      // The expected cells follow the server's way of printing numbers: no zero before the decimal
      // character, no trailing zeros and no exponent. So 1/4 is .25, 4/2 is 2 and 3/2 is 1.5.
      // Changing how formatNumber prints would touch each case that returns a fractional result as
      // a double.
      return formatNumber(v.toDouble());
    // Text, integers and any kind not named above end here. Because there is a default, a kind
    // added to Value later would be taken in without a compiler warning, and would print in
    // whatever form toText gives it.
    default:
      // Text has to come out as the statement made it, leading zeros and blanks included, because
      // several cases turn on exactly that: LPAD(5, 3, 0) is expected as 005 and TO_CHAR(7, '00')
      // as 07 with a blank in front, the place kept for the sign.
      return v.toText();
  }
}

// Each entry gives a name, the statement, the expected rows in order, the binds and a session
// flag. The last two may be left off, but a case that sets the flag without binds needs {} in
// between. The flag goes with comma decimals, period grouping and DD/MM/YYYY dates:
// TO_CHAR(1234.5, 'FM999G999G999D90') is 1,234.50 without it and 1.234,50 with it. Bind names are
// in lower case even where the statement writes :DATA_ABATE. CaseName makes the name the test's
// name, so it must be unique and use only letters, digits and underscores.
const std::vector<GoldenCase>& goldenCases() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // and the list can be asked for while other static objects are still being set up. Being const,
  // it is shared by all callers without copying. A case that returns several rows without an ORDER
  // BY, such as DistinctViewRowsInTheOrderFirstMet, also fixes the order in which rows are first
  // met, so sorting its expected rows would lose part of what it states.
  static const std::vector<GoldenCase> cases = {
      // ---- outer joins ----
      GoldenCase{"OuterJoinKeepsRowsWithoutMatch",
                 "SELECT R.SEQUENCIA_ABATE, D.NUMERO_DIA FROM KORVA_PEC.REGISTRO_ABATE R, KORVA_PEC.DIA D "
                 "WHERE R.ID_DIA = D.ID_DIA(+) ORDER BY 1",
                 {{"1", "000123"}, {"2", "NULL"}, {"3", "000456"}, {"4", "0789"}, {"5", "NULL"}}},
      GoldenCase{"OuterJoinMarkOnTheLeftSide",
                 "SELECT R.SEQUENCIA_ABATE, D.NUMERO_DIA FROM KORVA_PEC.DIA D, KORVA_PEC.REGISTRO_ABATE R "
                 "WHERE D.ID_DIA(+) = R.ID_DIA AND R.ID_LOTE_ABATE = 2 ORDER BY 1",
                 {{"4", "0789"}, {"5", "NULL"}}},
      GoldenCase{
          "TwoOuterJoinedTables",
          "SELECT R.SEQUENCIA_ABATE, D.NUMERO_DIA, RC.DESCRICAO FROM KORVA_PEC.REGISTRO_ABATE R, "
          "KORVA_PEC.DIA D, KORVA_PEC.RACA RC WHERE R.ID_DIA = D.ID_DIA(+) AND R.ID_RACA = RC.ID_RACA(+) "
          "AND R.ID_LOTE_ABATE = 1 ORDER BY 1",
          {{"1", "000123", "Nelore"}, {"2", "NULL", "NULL"}, {"3", "000456", "Angus"}}},
      GoldenCase{"PlusConditionOnAConstantStaysInTheJoin",
                 "SELECT R.SEQUENCIA_ABATE, D.NUMERO_DIA FROM KORVA_PEC.REGISTRO_ABATE R, KORVA_PEC.DIA D "
                 "WHERE R.ID_DIA = D.ID_DIA(+) AND D.TIPO(+) = 'A' AND R.ID_LOTE_ABATE = 1 ORDER BY 1",
                 {{"1", "000123"}, {"2", "NULL"}, {"3", "NULL"}}},
      GoldenCase{"PlainConditionOnTheOptionalTableMakesItInner",
                 "SELECT R.SEQUENCIA_ABATE, D.NUMERO_DIA FROM KORVA_PEC.REGISTRO_ABATE R, KORVA_PEC.DIA D "
                 "WHERE R.ID_DIA = D.ID_DIA(+) AND D.TIPO = 'A' ORDER BY 1",
                 {{"1", "000123"}, {"4", "0789"}}},
      GoldenCase{
          "OuterJoinInsideNotExists",
          "SELECT R.SEQUENCIA_ABATE FROM KORVA_PEC.REGISTRO_ABATE R WHERE NOT EXISTS (SELECT 1 FROM "
          "KORVA_PEC.PONTO VP, KORVA_PEC.HISTORICO_ANOMALIA HH WHERE HH.PONTO_CONTROLE = VP.PONTO_CONTROLE(+) "
          "AND NVL(VP.ORDEM, 0) < 7 AND HH.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE) ORDER BY 1",
          {{"1"}, {"3"}, {"4"}}},
      GoldenCase{
          "OuterJoinedInlineView",
          "SELECT L.SEQUENCIA, H.N FROM KORVA_PEC.LOTE_ABATE L, (SELECT ID_LOTE_ABATE, COUNT(*) N FROM "
          "KORVA_PEC.REGISTRO_ABATE GROUP BY ID_LOTE_ABATE) H WHERE L.ID_LOTE_ABATE = H.ID_LOTE_ABATE(+) "
          "ORDER BY 1",
          {{"10", "3"}, {"11", "2"}, {"12", "NULL"}}},
      // ---- DECODE ----
      GoldenCase{"DecodeMatchesNullWithNull",
                 "SELECT DECODE(R.ID_DIA, NULL, 'S/DIA', 'DIA') FROM KORVA_PEC.REGISTRO_ABATE R "
                 "WHERE R.ID_LOTE_ABATE = 1 ORDER BY R.SEQUENCIA_ABATE",
                 {{"DIA"}, {"S/DIA"}, {"DIA"}}},
      GoldenCase{"DecodeConvertsToTheFirstSearchType",
                 "SELECT DECODE('05', 5, 'number', 'text'), DECODE(5, '5', 'text', 'none'), "
                 "DECODE(5, '05', 'text', 'none') FROM DUAL",
                 {{"number", "text", "none"}}},
      GoldenCase{"DecodeWithBindAndDefault",
                 "SELECT DECODE(:b, 1, 'A', 'AB') FROM DUAL",
                 {{"A"}},
                 {{"b", Value::real(1.0)}}},
      GoldenCase{"DecodeWithoutDefaultGivesNull", "SELECT DECODE(3, 1, 'A', 2, 'B') FROM DUAL", {{"NULL"}}},
      // ---- '' is NULL ----
      GoldenCase{"ConcatenationIgnoresNull",
                 "SELECT 'a' || NULL || 'b', NULL || NULL, 'x' || '' FROM DUAL",
                 {{"ab", "NULL", "x"}}},
      GoldenCase{
          "ConcatenationLongerThanALine",
          "SELECT LENGTH(RPAD('a', 600, 'b') || -12 || 'c'), SUBSTR(RPAD('a', 600, 'b') || -12 || 'c', 599) "
          "FROM DUAL",
          {{"604", "bb-12c"}}},
      GoldenCase{"ConcatenationOfTextColumnsWithNulls",
                 "SELECT L.NOME || '/' || SUBSTR(L.NOME, 1, 7), L.NOME || L.NOME, '(' || L.NOME || ')' FROM "
                 "KORVA_PEC.LOTE_ABATE L ORDER BY L.ID_LOTE_ABATE",
                 {{"Fazenda Água Boa/Fazenda", "Fazenda Água BoaFazenda Água Boa", "(Fazenda Água Boa)"},
                  {"Sítio São José/Sítio S", "Sítio São JoséSítio São José", "(Sítio São José)"},
                  {"/", "NULL", "()"}}},
      GoldenCase{"EmptyTextIsNull",
                 "SELECT NVL('', 'vazio'), CASE WHEN '' IS NULL THEN 1 ELSE 0 END FROM DUAL",
                 {{"vazio", "1"}}},
      GoldenCase{"EmptyTextEqualsNothing",
                 "SELECT COUNT(*) FROM KORVA_PEC.LOTE_ABATE WHERE NOME = '' OR NOME <> ''",
                 {{"0"}}},
      GoldenCase{"EmptyBindIsNull", "SELECT NVL(:t, 'nulo') FROM DUAL", {{"nulo"}}, {{"t", Value::text("")}}},
      GoldenCase{"NumbersConcatenateAsTheServerPrintsThem",
                 "SELECT 'L' || 10 || '-' || 0.5 || '-' || 2.50 FROM DUAL",
                 {{"L10-.5-2.5"}}},
      // ---- + - and || share one precedence, left to right ----
      GoldenCase{"PlusAndConcatenationAssociateLeftToRight",
                 "SELECT 1 + 1 || 1 + 1, 1 || 1 + 1 || 1, 10 - 1 || 0 - 1 FROM DUAL",
                 {{"22", "121", "89"}}},
      GoldenCase{"MixedChainWithNulls",
                 "SELECT NULL + 1 || 'a', 1 + NULL || NULL, '' || 2 + 3, 5 || NULL - 1 || NULL FROM DUAL",
                 {{"a", "NULL", "5", "4"}}},
      GoldenCase{"MixedChainReadsTextAsNumbers",
                 "SELECT '1.5' + 1 || '0' + 0.25, 0.00001 + 0 || '' + 1 || '' FROM DUAL",
                 {{"2.75", "1.00001"}}},
      GoldenCase{"MixedChainAddsDecimalsExactly",
                 "SELECT 0.1 + 0.2 || '' - 0.3, 1.1 + 2.2 || 1 - 33.31, 0.1 + 0.2 || 5, 1e20 + 0 || 'x' "
                 "FROM DUAL",
                 {{"0", "-30", ".35", "100000000000000000000x"}}},
      GoldenCase{"MixedChainOfColumns",
                 "SELECT R.SEQUENCIA_ABATE || R.ID_LOTE_ABATE + 1 || '-' || R.PESO, "
                 "R.ID_DIA + 1 || R.ID_RACA - 1 || 'x' FROM KORVA_PEC.REGISTRO_ABATE R "
                 "ORDER BY R.SEQUENCIA_ABATE",
                 {{"12-250.5", "5016x"},
                  {"22-300", "x"},
                  {"32-", "5027x"},
                  {"43-280.25", "5036x"},
                  {"53-310", "8x"}}},
      GoldenCase{"MixedChainOfBinds",
                 "SELECT :a + 1 || :b + 1 FROM DUAL",
                 {{"4"}},
                 {{"a", Value::text("2")}, {"b", Value::null()}}},
      GoldenCase{"MixedChainWithTheSessionDecimalCharacter",
                 "SELECT 0.5 + 1 || 5 + 0.25 || '', '2,5' + 1 || '' FROM DUAL",
                 {{"1,8", "3,5"}},
                 {},
                 true},
      GoldenCase{"MixedChainWithDates",
                 "SELECT 1 + 1 || DATE '2025-03-15', DATE '2025-03-16' - DATE '2025-03-15' || 0 + 1 "
                 "FROM DUAL",
                 {{"215/03/2025", "11"}},
                 {},
                 true},
      // ---- functions ----
      GoldenCase{"SubstrPositionZeroIsOne",
                 "SELECT SUBSTR('abcdef', 0, 3), SUBSTR('abcdef', 1, 3) FROM DUAL",
                 {{"abc", "abc"}}},
      GoldenCase{
          "SubstrNegativeCountsFromTheEnd",
          "SELECT SUBSTR('abcdef', -2), SUBSTR('abcdef', -3, 2), SUBSTR('abc', 5), SUBSTR('abc', -5) FROM DUAL",
          {{"ef", "de", "NULL", "NULL"}}},
      GoldenCase{"SubstrCountsCharacters", "SELECT SUBSTR('Água Boa', 1, 4) FROM DUAL", {{"Água"}}},
      GoldenCase{
          "TextFunctionsOnAccentedTextAndMixedOperands",
          "SELECT SUBSTR('Paraíso do Norte/GO', -7, 5), SUBSTR('São José', 2, 3) || '|', SUBSTR('São', 4), "
          "LTRIM('ããb', 'ã'), TRIM('  Água  '), 'nº ' || 12 || ' ' || 1.5 || NULL, R.SEQUENCIA_ABATE || "
          "R.PESO FROM KORVA_PEC.REGISTRO_ABATE R WHERE R.ID_REGISTRO_ABATE = 100",
          {{"orte/", "ão |", "NULL", "b", "Água", "nº 12 1,5", "1250,5"}},
          {},
          true},
      GoldenCase{
          "TrimFamily",
          "SELECT TRIM('  a b  '), TRIM('   '), LTRIM('000123', 0), LTRIM('xxa', 'x'), RTRIM('a  ') FROM DUAL",
          {{"a b", "NULL", "123", "a", "a"}}},
      GoldenCase{"LpadWithNumbers",
                 "SELECT LPAD(5, 3, 0), LPAD('abcd', 2), LPAD('a', 3) FROM DUAL",
                 {{"005", "ab", "  a"}}},
      GoldenCase{"ReplaceWithNull",
                 "SELECT REPLACE('a-b-c', '-', NULL), REPLACE('abc', NULL, 'x') FROM DUAL",
                 {{"abc", "abc"}}},
      GoldenCase{
          "UpperAndLowerKnowAccents", "SELECT UPPER('ação'), LOWER('ÁGUA') FROM DUAL", {{"AÇÃO", "água"}}},
      GoldenCase{"NvlAndCoalesce",
                 "SELECT NVL(NULL, 2), NVL(1, 2), COALESCE(NULL, NULL, 3) FROM DUAL",
                 {{"2", "1", "3"}}},
      GoldenCase{
          "WmConcatJoinsWithComma",
          "SELECT TO_CHAR(WM_CONCAT(SEQUENCIA_ABATE)) FROM KORVA_PEC.REGISTRO_ABATE WHERE ID_LOTE_ABATE = 1",
          {{"1,2,3"}}},
      GoldenCase{
          "WmConcatOfNothingIsNull",
          "SELECT NVL(SUBSTR((SELECT TO_CHAR(WM_CONCAT(ID_DIA)) FROM KORVA_PEC.DIA WHERE ID_DIA < 0), 1, 160), "
          "'<Todas>') FROM DUAL",
          {{"<Todas>"}}},
      GoldenCase{"ToCharNumberModels",
                 "SELECT TO_CHAR(7, '00'), TO_CHAR(12, '0000'), TO_CHAR(1234.5, 'FM999G999G999D90'), "
                 "TO_CHAR(0.5, 'FM999G999G999D90'), TO_CHAR(12) FROM DUAL",
                 {{" 07", " 0012", "1,234.50", ".50", "12"}}},
      GoldenCase{"ToCharUsesTheSessionDecimalCharacter",
                 "SELECT TO_CHAR(1234.5, 'FM999G999G999D90'), 'x' || 2.5 FROM DUAL",
                 {{"1.234,50", "x2,5"}},
                 {},
                 true},
      // A number wider than its model prints as one '#' per place of the model and its sign.
      GoldenCase{"ToCharOfANumberWiderThanItsModel",
                 "SELECT TO_CHAR(10000, '0000'), TO_CHAR(-10000, '0000'), TO_CHAR(9999, '0000'), "
                 "TO_CHAR(123, '00') FROM DUAL",
                 {{"#####", "#####", " 9999", "###"}}},
      // Rounding to the model's places goes half away from zero, and keeps the sign of a negative.
      GoldenCase{"ToCharRoundsNegativesAwayFromZero",
                 "SELECT TO_CHAR(-0.5, 'FM9'), TO_CHAR(-0.005, 'FM0D00'), TO_CHAR(0.005, 'FM0D00'), "
                 "TO_CHAR(-1.5, 'FM9') FROM DUAL",
                 {{"-1", "-0,01", "0,01", "-2"}},
                 {},
                 true},
      GoldenCase{
          "ToCharOfDates",
          "SELECT TO_CHAR(L.DATA, 'dd/mm/yyyy'), TO_CHAR(L.DATA + 0.5, 'HH24:MI') FROM KORVA_PEC.LOTE_ABATE L "
          "WHERE L.ID_LOTE_ABATE = 1",
          {{"15/03/2025", "12:00"}}},
      // ---- arithmetic ----
      GoldenCase{"DivisionIsExact", "SELECT 3/2, 4/2, 1/4 FROM DUAL", {{"1.5", "2", ".25"}}},
      GoldenCase{"RoundHalfAwayFromZero",
                 "SELECT ROUND(2.5), ROUND(-2.5), ROUND(1.005, 2), ROUND(1234.5678, -2) FROM DUAL",
                 {{"3", "-3", "1.01", "1200"}}},
      GoldenCase{"AverageOfIntegers",
                 "SELECT SUM(SEQUENCIA_ABATE) / COUNT(*) FROM KORVA_PEC.REGISTRO_ABATE",
                 {{"3"}}},
      // ---- ordering ----
      GoldenCase{"NullsSortLastAscending",
                 "SELECT SEQUENCIA_ABATE FROM KORVA_PEC.REGISTRO_ABATE ORDER BY ID_DIA, SEQUENCIA_ABATE",
                 {{"1"}, {"3"}, {"4"}, {"2"}, {"5"}}},
      GoldenCase{"NullsSortFirstDescending",
                 "SELECT SEQUENCIA_ABATE FROM KORVA_PEC.REGISTRO_ABATE ORDER BY PESO DESC",
                 {{"3"}, {"5"}, {"2"}, {"4"}, {"1"}}},
      GoldenCase{"OrderByAliasAndPosition",
                 "SELECT SEQUENCIA_ABATE seq, SEXO FROM KORVA_PEC.REGISTRO_ABATE ORDER BY 2, seq DESC",
                 {{"4", "F"}, {"1", "F"}, {"5", "M"}, {"3", "M"}, {"2", "M"}}},
      GoldenCase{"UnionOrderedByPosition",
                 "select t.* from (select l.sequencia from korva_pec.lote_abate l where l.id_lote_abate = 2 "
                 "union all select 0 sequencia from dual) t order by 1",
                 {{"0"}, {"11"}}},
      GoldenCase{
          "UnionRemovesDuplicatesMinusSubtracts",
          "SELECT SEXO FROM KORVA_PEC.REGISTRO_ABATE UNION SELECT 'X' FROM DUAL MINUS SELECT 'M' FROM DUAL",
          {{"F"}, {"X"}}},
      // ---- analytic functions ----
      GoldenCase{"CountOverOrderCountsTiesTogether",
                 "SELECT SEQUENCIA_ABATE, COUNT(*) OVER (PARTITION BY ID_LOTE_ABATE ORDER BY SEXO) FROM "
                 "KORVA_PEC.REGISTRO_ABATE WHERE ID_LOTE_ABATE = 1 ORDER BY 1",
                 {{"1", "1"}, {"2", "3"}, {"3", "3"}}},
      GoldenCase{"CountOverPartition",
                 "SELECT DISTINCT SITUACAO, COUNT(SITUACAO) OVER (PARTITION BY SITUACAO) FROM "
                 "KORVA_PEC.REGISTRO_ABATE ORDER BY 1",
                 {{"Conforme", "3"}, {"Não Conforme", "2"}}},
      GoldenCase{
          "MaxOverEmptyWindow",
          "SELECT SEQUENCIA_ABATE, MAX(PESO) OVER () FROM KORVA_PEC.REGISTRO_ABATE WHERE ID_LOTE_ABATE = 2 "
          "ORDER BY 1",
          {{"4", "310"}, {"5", "310"}}},
      // Aggregates over whole partitions are computed per partition and joined back by the keys.
      GoldenCase{
          "WholePartitionAggregatesOverAView",
          "SELECT V.SEQUENCIA_ABATE, COUNT(*) OVER (PARTITION BY V.ID_DIA), COUNT(V.ID_DIA) OVER (PARTITION "
          "BY V.ID_DIA), COUNT(*) OVER (PARTITION BY V.SEXO, V.ID_DIA), SUM(V.PESO) OVER (PARTITION BY "
          "V.ID_LOTE_ABATE), SUM(V.PESO) OVER (PARTITION BY V.ID_REGISTRO_ABATE), MAX(V.SITUACAO) OVER "
          "(PARTITION BY V.SEXO), MAX(V.SITUACAO) OVER (PARTITION BY V.SEXO) || '!' FROM (SELECT R.* FROM "
          "KORVA_PEC.REGISTRO_ABATE R) V ORDER BY 1",
          {{"1", "1", "1", "1", "550.5", "250.5", "Conforme", "Conforme!"},
           {"2", "2", "0", "2", "550.5", "300", "Não Conforme", "Não Conforme!"},
           {"3", "1", "1", "1", "550.5", "NULL", "Não Conforme", "Não Conforme!"},
           {"4", "1", "1", "1", "590.25", "280.25", "Conforme", "Conforme!"},
           {"5", "2", "0", "2", "590.25", "310", "Não Conforme", "Não Conforme!"}}},
      // Coarser partitions are counted from the finer ones' groups: NULL keys, OVER () and a SUM beside.
      GoldenCase{
          "CoarserPartitionsBesideFinerOnes",
          "SELECT V.SEQUENCIA_ABATE, COUNT(*) OVER (PARTITION BY V.ID_LOTE_ABATE, V.ID_DIA), COUNT(V.ID_DIA) "
          "OVER (PARTITION BY V.ID_LOTE_ABATE), MAX(V.PESO) OVER (PARTITION BY V.ID_DIA), MIN(V.SEXO) OVER "
          "(), COUNT(*) OVER (), SUM(V.PESO) OVER (PARTITION BY V.ID_LOTE_ABATE) FROM (SELECT R.* FROM "
          "KORVA_PEC.REGISTRO_ABATE R) V ORDER BY 1",
          {{"1", "1", "2", "250.5", "F", "5", "550.5"},
           {"2", "1", "2", "310", "F", "5", "550.5"},
           {"3", "1", "2", "NULL", "F", "5", "550.5"},
           {"4", "1", "1", "280.25", "F", "5", "590.25"},
           {"5", "1", "1", "310", "F", "5", "590.25"}}},
      GoldenCase{
          "PartitionOrderedByItsKeyBesideARunningCount",
          "SELECT V.SEQUENCIA_ABATE, COUNT(*) OVER (PARTITION BY V.ID_LOTE_ABATE ORDER BY V.ID_LOTE_ABATE), "
          "COUNT(*) OVER (PARTITION BY V.ID_LOTE_ABATE ORDER BY V.SEXO) FROM (SELECT R.* FROM "
          "KORVA_PEC.REGISTRO_ABATE R) V ORDER BY 1",
          {{"1", "3", "1"}, {"2", "3", "3"}, {"3", "3", "3"}, {"4", "2", "1"}, {"5", "2", "2"}}},
      GoldenCase{
          "PartitionsByBindAndByConstant",
          "SELECT V.SEQUENCIA_ABATE, COUNT(*) OVER (PARTITION BY CASE WHEN V.PESO > :limite THEN 1 END), "
          "COUNT(*) OVER (PARTITION BY 1) FROM (SELECT R.SEQUENCIA_ABATE, R.PESO FROM "
          "KORVA_PEC.REGISTRO_ABATE R) V ORDER BY 1",
          {{"1", "3", "5"}, {"2", "2", "5"}, {"3", "3", "5"}, {"4", "3", "5"}, {"5", "2", "5"}},
          {{"limite", Value::integer(290)}}},
      GoldenCase{"WindowsOverAViewWithWindows",
                 "SELECT DISTINCT T.SITUACAO, T.N, MAX(T.N) OVER () FROM (SELECT V.SITUACAO, COUNT(*) OVER "
                 "(PARTITION BY V.SITUACAO) N FROM KORVA_PEC.REGISTRO_ABATE V) T ORDER BY 1",
                 {{"Conforme", "3", "3"}, {"Não Conforme", "2", "3"}}},
      // A view of windows over a view, read by one grouping besides the query, runs twice instead of
      // being stored: the rows, their order and the bound values stay.
      GoldenCase{
          "WindowsOverAViewOfWindows",
          "SELECT T.SEQUENCIA_ABATE, T.N, MAX(T.N) OVER (PARTITION BY T.ID_LOTE_ABATE), T.K, COUNT(*) OVER "
          "(PARTITION BY T.ID_LOTE_ABATE, T.N) FROM (SELECT V.SEQUENCIA_ABATE, V.ID_LOTE_ABATE, COUNT(*) "
          "OVER (PARTITION BY V.SEXO) N, :k K FROM (SELECT R.* FROM KORVA_PEC.REGISTRO_ABATE R) V) T",
          {{"1", "2", "3", "7", "1"},
           {"2", "3", "3", "7", "2"},
           {"3", "3", "3", "7", "2"},
           {"4", "2", "3", "7", "1"},
           {"5", "3", "3", "7", "1"}},
          {{"k", Value::integer(7)}}},
      GoldenCase{
          "WindowsOverAnEmptyView",
          "SELECT V.SEXO, COUNT(*) OVER (), MAX(V.SEXO) OVER (PARTITION BY V.SEXO) FROM (SELECT R.SEXO FROM "
          "KORVA_PEC.REGISTRO_ABATE R WHERE R.PESO > 1000) V",
          {}},
      GoldenCase{
          "WindowsInUnionBranchesOverCommonTables",
          "WITH L AS (SELECT R.ID_LOTE_ABATE LOTE, R.PESO FROM KORVA_PEC.REGISTRO_ABATE R) SELECT L.LOTE, "
          "COUNT(*) OVER (PARTITION BY L.LOTE) FROM L UNION SELECT X.LOTE, SUM(X.PESO) OVER (PARTITION BY "
          "X.LOTE) FROM (SELECT L.LOTE, L.PESO FROM L) X ORDER BY 1, 2",
          {{"1", "3"}, {"1", "550.5"}, {"2", "2"}, {"2", "590.25"}}},
      GoldenCase{
          "UnreadColumnsOfAUnionViewLeftOut",
          "SELECT T.SEXO, COUNT(*), SUM(T.P) FROM (SELECT R.SEXO, COUNT(*) OVER (PARTITION BY "
          "R.ID_LOTE_ABATE) N, R.PESO P FROM KORVA_PEC.REGISTRO_ABATE R UNION ALL SELECT 'X', 0, 1 FROM DUAL) T "
          "GROUP BY T.SEXO ORDER BY 1",
          {{"F", "2", "530.75"}, {"M", "3", "610"}, {"X", "1", "1"}}},
      // A DISTINCT view is compared on its plain columns first; its columns and rows stay as written.
      GoldenCase{
          "DistinctViewKeepsItsColumnOrder",
          "SELECT Z.* FROM (SELECT DISTINCT L.SEQUENCIA * 10 S, R.SEXO, R.ID_LOTE_ABATE FROM "
          "KORVA_PEC.REGISTRO_ABATE R, KORVA_PEC.LOTE_ABATE L WHERE R.ID_LOTE_ABATE = L.ID_LOTE_ABATE) Z "
          "ORDER BY 3, 2",
          {{"100", "F", "1"}, {"100", "M", "1"}, {"110", "F", "2"}, {"110", "M", "2"}}},
      GoldenCase{"DistinctViewRowsInTheOrderFirstMet",
                 "SELECT Z.SEXO, Z.K FROM (SELECT DISTINCT R.ID_LOTE_ABATE * 1 K, R.SEXO FROM "
                 "KORVA_PEC.REGISTRO_ABATE R) Z",
                 {{"F", "1"}, {"M", "1"}, {"F", "2"}, {"M", "2"}}},
      GoldenCase{
          "RownumOverADistinctView",
          "SELECT * FROM (SELECT DISTINCT R.ID_LOTE_ABATE + 0 K, R.SEXO FROM KORVA_PEC.REGISTRO_ABATE R) "
          "WHERE ROWNUM <= 3",
          {{"1", "F"}, {"1", "M"}, {"2", "F"}}},
      // ROWNUM numbers the ordered view's rows before DISTINCT removes duplicates: the first two rows
      // by descending sequence are both of lot 2.
      GoldenCase{
          "DistinctWithRownumOverAnOrderedView",
          "SELECT DISTINCT V.ID_LOTE_ABATE FROM (SELECT R.ID_LOTE_ABATE FROM KORVA_PEC.REGISTRO_ABATE R "
          "ORDER BY R.SEQUENCIA_ABATE DESC) V WHERE ROWNUM <= 2",
          {{"2"}}},
      GoldenCase{
          "DistinctWithRownumOverAnOrderedViewKeepsTheFirstRowsOnly",
          "SELECT * FROM (SELECT DISTINCT V.ID_LOTE_ABATE, V.SEXO FROM (SELECT R.ID_LOTE_ABATE, R.SEXO FROM "
          "KORVA_PEC.REGISTRO_ABATE R ORDER BY R.SEQUENCIA_ABATE) V WHERE ROWNUM <= 3) ORDER BY 1, 2",
          {{"1", "F"}, {"1", "M"}}},
      // Columns computed over a DISTINCT view's rows (computed with them as the duplicates go).
      GoldenCase{
          "ComputedColumnsOverADistinctView",
          "SELECT * FROM (SELECT Z.*, DECODE(Z.SEXO, 'F', 'Fêmea', 'Macho') NOME, Z.K + 1, :n || SEXO FROM "
          "(SELECT DISTINCT R.ID_LOTE_ABATE K, R.SEXO FROM KORVA_PEC.REGISTRO_ABATE R) Z) ORDER BY 1, 2",
          {{"1", "F", "Fêmea", "2", "xF"},
           {"1", "M", "Macho", "2", "xM"},
           {"2", "F", "Fêmea", "3", "xF"},
           {"2", "M", "Macho", "3", "xM"}},
          {{"n", Value::text("x")}}},
      GoldenCase{
          "AnalyticCountsOverComputedColumnsOfADistinctView",
          "SELECT V.*, COUNT(*) OVER (PARTITION BY V.S), COUNT(*) OVER (PARTITION BY V.L, V.S) FROM (SELECT "
          "Z.*, DECODE(TRIM(Z.A), NULL, 'Conforme', 'Não Conforme') S FROM (SELECT DISTINCT R.ID_LOTE_ABATE L, "
          "H.PONTO_CONTROLE A FROM KORVA_PEC.REGISTRO_ABATE R, KORVA_PEC.HISTORICO_ANOMALIA H WHERE "
          "R.ID_REGISTRO_ABATE = H.ID_REGISTRO_ABATE(+)) Z) V ORDER BY 1, 2",
          {{"1", "CAL", "Não Conforme", "2", "1"},
           {"1", "NULL", "Conforme", "2", "1"},
           {"2", "XYZ", "Não Conforme", "2", "1"},
           {"2", "NULL", "Conforme", "2", "1"}}},
      // Only the view's own columns are read: its rows are still the DISTINCT view's, duplicates of
      // the read column included.
      GoldenCase{
          "SomeColumnsOfComputedColumnsOverADistinctView",
          "SELECT Y.K FROM (SELECT Z.*, Z.K * 2 D FROM (SELECT DISTINCT R.ID_LOTE_ABATE K, R.SEXO FROM "
          "KORVA_PEC.REGISTRO_ABATE R) Z) Y ORDER BY 1",
          {{"1"}, {"1"}, {"2"}, {"2"}}},
      GoldenCase{
          "ComputedColumnsReadingRowsElsewhereOverADistinctView",
          "SELECT * FROM (SELECT Z.*, (SELECT COUNT(*) FROM KORVA_PEC.REGISTRO_ABATE X WHERE X.ID_LOTE_ABATE = "
          "Z.K), SUM(Z.K) OVER () FROM (SELECT DISTINCT R.ID_LOTE_ABATE K, R.SEXO FROM "
          "KORVA_PEC.REGISTRO_ABATE R) Z) ORDER BY 1, 2",
          {{"1", "F", "3", "6"}, {"1", "M", "3", "6"}, {"2", "F", "2", "6"}, {"2", "M", "2", "6"}}},
      // MIN and MAX over a view's analytic counts (computed on the view's partitions).
      GoldenCase{
          "MaxOfAViewsAnalyticCountsByCoarserPartitions",
          "SELECT T.ID_REGISTRO_ABATE, T.C, T.G, MAX(T.C) OVER (PARTITION BY T.ID_LOTE_ABATE), MAX(T.G) OVER "
          "(), MIN(T.C) OVER (PARTITION BY T.ID_LOTE_ABATE) FROM (SELECT V.*, DECODE(V.SITUACAO, 'Conforme', "
          "COUNT(V.SITUACAO) OVER (PARTITION BY V.ID_LOTE_ABATE, V.SITUACAO), 0) C, DECODE(V.SITUACAO, "
          "'Conforme', COUNT(*) OVER (PARTITION BY V.SITUACAO), 0) G FROM (SELECT R.ID_REGISTRO_ABATE, "
          "R.ID_LOTE_ABATE, R.SITUACAO FROM KORVA_PEC.REGISTRO_ABATE R) V) T ORDER BY 1",
          {{"100", "2", "3", "2", "3", "0"},
           {"101", "0", "0", "2", "3", "0"},
           {"102", "2", "3", "2", "3", "0"},
           {"103", "1", "3", "1", "3", "0"},
           {"104", "0", "0", "1", "3", "0"}}},
      GoldenCase{
          "MaxOfAViewsAnalyticCountsByNullAndComputedKeys",
          "SELECT T.ID_REGISTRO_ABATE, MAX(T.N) OVER (PARTITION BY T.ID_DIA), MAX(T.M + T.N) OVER (PARTITION "
          "BY NVL2(T.ID_DIA, 'com', 'sem')), MIN(T.N) OVER () FROM (SELECT V.*, COUNT(*) OVER (PARTITION BY "
          "V.SEXO, V.ID_DIA) N, COUNT(*) OVER (PARTITION BY V.ID_DIA) M FROM (SELECT R.ID_REGISTRO_ABATE, "
          "R.SEXO, R.ID_DIA FROM KORVA_PEC.REGISTRO_ABATE R) V) T ORDER BY 1",
          {{"100", "1", "2", "1"},
           {"101", "2", "4", "1"},
           {"102", "1", "2", "1"},
           {"103", "1", "2", "1"},
           {"104", "2", "4", "1"}}},
      // A COUNT, or a MAX of a column that differs within a partition, still reads the rows.
      GoldenCase{
          "CountAndMaxOverAViewsRowsBesideItsAnalyticCounts",
          "SELECT T.ID_REGISTRO_ABATE, T.G, COUNT(T.C) OVER (PARTITION BY T.ID_LOTE_ABATE), MAX(T.PESO) OVER "
          "(PARTITION BY T.SITUACAO), MAX(T.C) OVER (PARTITION BY T.SITUACAO) FROM (SELECT V.*, COUNT(*) OVER "
          "(PARTITION BY V.ID_LOTE_ABATE, V.SITUACAO) C, COUNT(*) OVER (PARTITION BY V.SITUACAO) G FROM "
          "(SELECT R.ID_REGISTRO_ABATE, R.ID_LOTE_ABATE, R.SITUACAO, R.PESO FROM KORVA_PEC.REGISTRO_ABATE R) V) "
          "T ORDER BY 1",
          {{"100", "3", "3", "280.25", "2"},
           {"101", "2", "3", "310", "1"},
           {"102", "3", "3", "280.25", "2"},
           {"103", "3", "2", "280.25", "2"},
           {"104", "2", "2", "310", "1"}}},
      // Groups over a UNION ALL view (counted in each branch, then added up).
      GoldenCase{
          "GroupsOverAUnionAllView",
          "SELECT T.L, COUNT(*), COUNT(T.P), MIN(T.P), MAX(T.P) FROM (SELECT R.ID_LOTE_ABATE L, R.PESO P FROM "
          "KORVA_PEC.REGISTRO_ABATE R UNION ALL SELECT R.ID_LOTE_ABATE, R.PESO * 2 FROM "
          "KORVA_PEC.REGISTRO_ABATE R WHERE R.SEXO = 'M') T GROUP BY T.L ORDER BY 1",
          {{"1", "5", "3", "250.5", "600"}, {"2", "3", "3", "280.25", "620"}}},
      GoldenCase{
          "GroupsOverAUnionAllViewWithAConstantKeyInEachBranch",
          "SELECT T.K, T.S, COUNT(*) N FROM (SELECT 'X' K, R.SEXO S FROM KORVA_PEC.REGISTRO_ABATE R UNION ALL "
          "SELECT 'Y', R.SEXO FROM KORVA_PEC.REGISTRO_ABATE R WHERE R.ID_LOTE_ABATE = 2) T GROUP BY T.S, T.K "
          "ORDER BY K, S",
          {{"X", "F", "2"}, {"X", "M", "3"}, {"Y", "F", "1"}, {"Y", "M", "1"}}},
      GoldenCase{
          "GroupsOverAUnionAllViewPutNullKeysTogether",
          "SELECT T.D, COUNT(*) FROM (SELECT R.ID_DIA D FROM KORVA_PEC.REGISTRO_ABATE R UNION ALL SELECT "
          "R.ID_DIA FROM KORVA_PEC.REGISTRO_ABATE R WHERE R.ID_DIA IS NULL UNION ALL SELECT R.ID_DIA FROM "
          "KORVA_PEC.REGISTRO_ABATE R WHERE 1 = 0) T GROUP BY T.D ORDER BY 1",
          {{"500", "1"}, {"501", "1"}, {"502", "1"}, {"NULL", "4"}}},
      // A distinct count cannot be added up from the branches: a value both branches hold counts once.
      GoldenCase{
          "CountDistinctOverAUnionAllViewGroupedByAKey",
          "SELECT T.L, COUNT(DISTINCT T.S), COUNT(*), COUNT(DISTINCT T.D) FROM (SELECT R.ID_LOTE_ABATE L, "
          "R.SEXO S, R.ID_DIA D FROM KORVA_PEC.REGISTRO_ABATE R UNION ALL SELECT R.ID_LOTE_ABATE, R.SEXO, "
          "R.ID_DIA FROM KORVA_PEC.REGISTRO_ABATE R WHERE R.SEXO = 'M') T GROUP BY T.L ORDER BY 1",
          {{"1", "2", "5", "2"}, {"2", "2", "3", "1"}}},
      GoldenCase{
          "GroupsOverAnEmptyUnionAllView",
          "SELECT T.D, COUNT(*) FROM (SELECT R.ID_DIA D FROM KORVA_PEC.REGISTRO_ABATE R WHERE R.PESO > 1000 "
          "UNION ALL SELECT 1 FROM DUAL WHERE 1 = 0) T GROUP BY T.D",
          {}},
      // A count over the lot beside a maximum over the lot and sex: each over its own partitions.
      GoldenCase{"CoarserCountOverBesideAFinerMaxOver",
                 "SELECT V.SEQUENCIA_ABATE, COUNT(*) OVER (PARTITION BY V.ID_LOTE_ABATE), MAX(V.PESO) OVER "
                 "(PARTITION BY V.ID_LOTE_ABATE, V.SEXO), MAX(V.SEQUENCIA_ABATE) OVER (PARTITION BY "
                 "V.ID_LOTE_ABATE, V.SEXO) FROM (SELECT R.* FROM KORVA_PEC.REGISTRO_ABATE R) V ORDER BY 1",
                 {{"1", "3", "250.5", "1"},
                  {"2", "3", "300", "3"},
                  {"3", "3", "300", "3"},
                  {"4", "2", "280.25", "4"},
                  {"5", "2", "310", "5"}}},
      // A scalar sub-query held to one row by a unique key is read as it stands.
      GoldenCase{
          "ScalarSubqueriesOnUniqueKeys",
          "SELECT (SELECT M.DESCRICAO FROM KORVA_PEC.MOTIVO M WHERE M.SIGLA = 'CIST'), (SELECT M.ORDEM "
          "FROM KORVA_PEC.MOTIVO M WHERE M.SIGLA = :s), (SELECT M.SIGLA FROM KORVA_PEC.MOTIVO M WHERE "
          "M.SIGLA = 'XX') FROM DUAL",
          {{"Cisticercose", "1", "NULL"}},
          {{"s", Value::text("CONT")}}},
      GoldenCase{"ScalarSubqueryOnAKeyReachedThroughAnotherTable",
                 "SELECT L.SEQUENCIA, (SELECT M2.SIGLA FROM KORVA_PEC.MOTIVO M1, KORVA_PEC.MOTIVO M2 WHERE "
                 "M1.SIGLA = 'CONT' AND M2.ORDEM = M1.ORDEM AND M2.DESCRICAO = 'Cisticercose') FROM "
                 "KORVA_PEC.LOTE_ABATE L WHERE L.ID_LOTE_ABATE = 1",
                 {{"10", "CIST"}}},
      GoldenCase{
          "WindowKeyedByAnOuterColumn",
          "SELECT L.SEQUENCIA FROM KORVA_PEC.LOTE_ABATE L WHERE 3 IN (SELECT COUNT(*) OVER (PARTITION BY "
          "R.ID_LOTE_ABATE + L.ID_LOTE_ABATE) FROM KORVA_PEC.REGISTRO_ABATE R) ORDER BY 1",
          {{"10"}, {"11"}, {"12"}}},
      // ---- sub-queries, grouping ----
      GoldenCase{
          "ScalarSubqueryInSelectList",
          "SELECT L.SEQUENCIA, (SELECT COUNT(*) FROM KORVA_PEC.REGISTRO_ABATE R WHERE R.ID_LOTE_ABATE = "
          "L.ID_LOTE_ABATE) QTDE FROM KORVA_PEC.LOTE_ABATE L ORDER BY 1",
          {{"10", "3"}, {"11", "2"}, {"12", "0"}}},
      GoldenCase{
          "InSubqueryAndGroupByHaving",
          "SELECT ID_LOTE_ABATE, SUM(PESO) FROM KORVA_PEC.REGISTRO_ABATE WHERE ID_RACA IN (SELECT ID_RACA "
          "FROM KORVA_PEC.RACA) GROUP BY ID_LOTE_ABATE HAVING COUNT(*) >= 1 ORDER BY 1",
          {{"1", "250.5"}, {"2", "280.25"}}},
      GoldenCase{"NestedInlineViewsWithStar",
                 "SELECT T.*, TRIM(USER) USUARIO FROM (SELECT V.* FROM (SELECT SEQUENCIA S FROM "
                 "KORVA_PEC.LOTE_ABATE) V WHERE V.S > 10) T ORDER BY T.S",
                 {{"11", "KORVA_APP"}, {"12", "KORVA_APP"}}},
      GoldenCase{
          "CaseSearchedAndSimple",
          "SELECT CASE WHEN (NOT (NOME IS NULL)) THEN 'tem' ELSE 'sem' END, CASE SEQUENCIA WHEN 10 THEN 'dez' "
          "END FROM KORVA_PEC.LOTE_ABATE ORDER BY SEQUENCIA",
          {{"tem", "dez"}, {"tem", "NULL"}, {"sem", "NULL"}}},
      GoldenCase{"LikeIsCaseSensitive",
                 "SELECT COUNT(*) FROM KORVA_PEC.LOTE_ABATE WHERE NOME LIKE 'Faz%' OR NOME LIKE 'sítio%'",
                 {{"1"}}},
      // ---- dates ----
      GoldenCase{"TextComparedWithDateUsesTheSessionFormat",
                 "SELECT SEQUENCIA FROM KORVA_PEC.LOTE_ABATE L WHERE L.DATA = '15/03/2025' ORDER BY 1",
                 {{"10"}, {"11"}},
                 {},
                 true},
      GoldenCase{"TextBindComparedWithDate",
                 "SELECT SEQUENCIA FROM KORVA_PEC.LOTE_ABATE L WHERE L.DATA = :d",
                 {{"12"}},
                 {{"d", Value::text("16/03/2025")}},
                 true},
      GoldenCase{"DateBindComparedWithDate",
                 "SELECT SEQUENCIA FROM KORVA_PEC.LOTE_ABATE L WHERE L.DATA = :d",
                 {{"12"}},
                 {{"d", Value::dateTime(45732)}}},
      GoldenCase{"BareDateBindComesBackAsDate",
                 "SELECT :DATA_ABATE P_DATA_ABATE FROM DUAL",
                 {{"15/03/2025 00:00:00"}},
                 {{"data_abate", Value::dateTime(45731)}}},
      GoldenCase{"DateBindKeepsItsTypeThroughViews",
                 "SELECT T.* FROM (SELECT V.* FROM (SELECT :D P_DATA, 1 N FROM DUAL) V) T",
                 {{"15/03/2025 00:00:00", "1"}},
                 {{"d", Value::dateTime(45731)}}},
      GoldenCase{"DateArithmetic",
                 "SELECT L.DATA + 1, TRUNC(L.DATA + 0.75), L.DATA - TO_DATE('01/03/2025', 'DD/MM/YYYY') FROM "
                 "KORVA_PEC.LOTE_ABATE L WHERE L.ID_LOTE_ABATE = 1",
                 {{"16/03/2025 00:00:00", "15/03/2025 00:00:00", "14"}}},
      GoldenCase{
          "TruncDateFormats",
          "SELECT TRUNC(D, 'Q'), TRUNC(D, 'IW'), TRUNC(D, 'WW'), TRUNC(D, 'W'), TRUNC(D, 'DAY'), TRUNC(D, 'CC'), "
          "TRUNC(D, 'IYYY'), TRUNC(D, 'hh24'), TRUNC(D, 'MI'), TRUNC(D, 'MONTH'), TRUNC(D, 'YEAR') FROM "
          "(SELECT TO_DATE('15/03/2025 14:35:50', 'DD/MM/YYYY HH24:MI:SS') D FROM DUAL)",
          {{"01/01/2025 00:00:00", "10/03/2025 00:00:00", "12/03/2025 00:00:00", "15/03/2025 00:00:00",
            "09/03/2025 00:00:00", "01/01/2001 00:00:00", "30/12/2024 00:00:00", "15/03/2025 14:00:00",
            "15/03/2025 14:35:00", "01/03/2025 00:00:00", "01/01/2025 00:00:00"}}},
      GoldenCase{
          "RoundDateGivesADate",
          "SELECT ROUND(TO_DATE('15/03/2025 12:00', 'DD/MM/YYYY HH24:MI')), ROUND(TO_DATE('15/03/2025 11:59', "
          "'DD/MM/YYYY HH24:MI')), ROUND(TO_DATE('15/03/2025', 'DD/MM/YYYY'), 'MM'), ROUND(TO_DATE('16/03/2025', "
          "'DD/MM/YYYY'), 'MM'), ROUND(TO_DATE('30/06/2025', 'DD/MM/YYYY'), 'YYYY'), ROUND(TO_DATE('01/07/2025', "
          "'DD/MM/YYYY'), 'YYYY') FROM DUAL",
          {{"16/03/2025 00:00:00", "15/03/2025 00:00:00", "01/03/2025 00:00:00", "01/04/2025 00:00:00",
            "01/01/2025 00:00:00", "01/01/2026 00:00:00"}}},
      GoldenCase{
          "ToCharOfDatesWithFillMode",
          "SELECT TO_CHAR(D, 'DAY') || '|', TO_CHAR(D, 'FMDAY') || '|', TO_CHAR(D, 'Month') || '|', "
          "TO_CHAR(D, 'FMDD/FMMM/YYYY'), TO_CHAR(D, 'FMDD \"de\" Month') FROM (SELECT TO_DATE('05/03/2025', "
          "'DD/MM/YYYY') D FROM DUAL)",
          {{"WEDNESDAY|", "WEDNESDAY|", "March    |", "5/03/2025", "5 de March"}}},
      GoldenCase{
          "ToCharOfDatesWithTheOtherElements",
          "SELECT TO_CHAR(D, 'Q WW IW W J SSSSS'), TO_CHAR(D, 'Year'), TO_CHAR(D, 'ddth \"de\" fmMonth'), "
          "TO_CHAR(D, 'DDSPTH') FROM (SELECT TO_DATE('22/05/2025 14:30:09', 'DD/MM/YYYY HH24:MI:SS') D FROM DUAL)",
          {{"2 21 21 4 2460818 52209", "Twenty Twenty-Five", "22nd de May", "TWENTY-SECOND"}},
          {},
          true},
      // ---- implicit conversion, as the server converts ----
      GoldenCase{
          "TextColumnAgainstNumberIsReadAsANumber",
          "SELECT ID_DIA FROM KORVA_PEC.DIA WHERE NUMERO_DIA = 456 UNION ALL SELECT ID_DIA FROM KORVA_PEC.DIA "
          "WHERE NUMERO_DIA IN (123, 789) UNION ALL SELECT ID_DIA FROM KORVA_PEC.DIA WHERE NUMERO_DIA BETWEEN "
          "100 AND 200",
          {{"501"}, {"500"}, {"502"}, {"500"}}},
      GoldenCase{"ArithmeticReadsTextAsNumbers",
                 "SELECT '2' + 3, '2' * '4', - '5', ' 3' + 0 FROM DUAL",
                 {{"5", "8", "-5", "3"}}},
      GoldenCase{"DecimalCharacterOfTheSession",
                 "SELECT TO_NUMBER('1,5') * 2, '2,5' + 1 FROM DUAL",
                 {{"3", "3.5"}},
                 {},
                 true},
      // ---- result types of DECODE, NVL ----
      GoldenCase{
          "DecodeOfTextFirstSortsAsText",
          "SELECT X FROM (SELECT DECODE(SEQUENCIA, 10, '9', SEQUENCIA) X FROM KORVA_PEC.LOTE_ABATE) ORDER BY X",
          {{"11"}, {"12"}, {"9"}}},
      GoldenCase{"DecodeOfNumberFirstSortsAsNumbers",
                 "SELECT DECODE(SEQUENCIA, 10, 100, '9') X FROM KORVA_PEC.LOTE_ABATE ORDER BY X",
                 {{"9"}, {"9"}, {"100"}}},
      GoldenCase{"DecodeOfNullFirstIsText",
                 "SELECT DECODE(SEQUENCIA, 10, NULL, SEQUENCIA * 10) X FROM KORVA_PEC.LOTE_ABATE ORDER BY X",
                 {{"110"}, {"120"}, {"NULL"}}},
      GoldenCase{"NvlTakesTheTypeOfItsFirstArgument",
                 "SELECT NVL(NOME, 5) X FROM KORVA_PEC.LOTE_ABATE UNION ALL SELECT 'Z' FROM DUAL ORDER BY 1",
                 {{"5"}, {"Fazenda Água Boa"}, {"Sítio São José"}, {"Z"}}},
      // ---- CHAR compares blank-padded, VARCHAR2 does not ----
      GoldenCase{
          "CharColumnComparesBlankPadded",
          "SELECT COUNT(*) FROM KORVA_PEC.PESAGEM WHERE CODIGO = 'AB' UNION ALL SELECT COUNT(*) FROM "
          "KORVA_PEC.PESAGEM WHERE CODIGO IN ('C', 'AB C') UNION ALL SELECT COUNT(*) FROM KORVA_PEC.LOTE_ABATE "
          "WHERE NOME = 'Sítio São José ' UNION ALL SELECT COUNT(*) FROM DUAL WHERE 'a ' = 'a'",
          {{"2"}, {"3"}, {"0"}, {"1"}}},
      // ---- exact decimals ----
      GoldenCase{
          "SumOfDecimalsIsExact",
          "SELECT SUM(PESO), CASE WHEN SUM(PESO) = 1801.36 THEN 'igual' ELSE 'diferente' END, AVG(PESO) FROM "
          "KORVA_PEC.PESAGEM",
          {{"1801.36", "igual", "300.22" + std::string(33, '6') + "7"}}},
      GoldenCase{
          "RunningSumIsExact",
          "SELECT SUM(PESO) OVER (ORDER BY ID_PESAGEM), SUM(PESO) OVER (ORDER BY ID_PESAGEM ROWS BETWEEN 1 "
          "PRECEDING AND CURRENT ROW) FROM KORVA_PEC.PESAGEM WHERE ID_PESAGEM > 3 ORDER BY ID_PESAGEM",
          {{"187.65", "187.65"}, {"496.37", "496.37"}, {"863.38", "675.73"}}},
      GoldenCase{
          "ArithmeticIsDecimal",
          "SELECT 0.1 + 0.2, CASE WHEN 0.1 + 0.2 = 0.3 THEN 1 ELSE 0 END, 1.1 * 3, 359.12 + 269.09 - 628.21, "
          "0.1 + 0.2 - 0.3, SUM(PESO) - 1801.36 FROM KORVA_PEC.PESAGEM",
          {{".3", "1", "3.3", "0", "0", "0"}}},
      GoldenCase{
          "NumbersPrintWithoutExponent",
          "SELECT TO_CHAR(0.00001), 'x' || 1e20, TO_CHAR(-0.5), TO_CHAR(123456.789), TO_CHAR(1/3) FROM DUAL",
          {{".00001", "x100000000000000000000", "-.5", "123456.789", "." + std::string(40, '3')}}},
      GoldenCase{"NumbersPrintWithTheSessionDecimalCharacter",
                 "SELECT TO_CHAR(0.00001), TO_CHAR(-12.5) FROM DUAL",
                 {{",00001", "-12,5"}},
                 {},
                 true},
      // ---- the SQL people type ----
      GoldenCase{
          "AnsiInnerJoin",
          "SELECT R.SEQUENCIA_ABATE, D.NUMERO_DIA FROM KORVA_PEC.REGISTRO_ABATE R JOIN KORVA_PEC.DIA D ON "
          "D.ID_DIA = R.ID_DIA ORDER BY 1",
          {{"1", "000123"}, {"3", "000456"}, {"4", "0789"}}},
      GoldenCase{"AnsiLeftJoinUsing",
                 "SELECT R.SEQUENCIA_ABATE, RC.DESCRICAO FROM KORVA_PEC.REGISTRO_ABATE R LEFT OUTER JOIN "
                 "KORVA_PEC.RACA RC USING (ID_RACA) WHERE R.ID_LOTE_ABATE = 1 ORDER BY 1",
                 {{"1", "Nelore"}, {"2", "NULL"}, {"3", "Angus"}}},
      GoldenCase{"AnsiRightJoinKeepsEveryLot",
                 "SELECT L.SEQUENCIA, R.SEQUENCIA_ABATE FROM KORVA_PEC.REGISTRO_ABATE R RIGHT JOIN "
                 "KORVA_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE AND R.SEXO = 'F' ORDER BY 1, 2",
                 {{"10", "1"}, {"11", "4"}, {"12", "NULL"}}},
      GoldenCase{
          "AnsiFullJoinKeepsBothSides",
          "SELECT D.ID_DIA, R.SEQUENCIA_ABATE FROM KORVA_PEC.DIA D FULL OUTER JOIN KORVA_PEC.REGISTRO_ABATE R "
          "ON R.ID_DIA = D.ID_DIA AND R.ID_LOTE_ABATE = 2 ORDER BY 1, 2",
          {{"500", "NULL"},
           {"501", "NULL"},
           {"502", "4"},
           {"NULL", "1"},
           {"NULL", "2"},
           {"NULL", "3"},
           {"NULL", "5"}}},
      GoldenCase{
          "AnsiCrossJoin", "SELECT COUNT(*) FROM KORVA_PEC.LOTE_ABATE CROSS JOIN KORVA_PEC.RACA", {{"6"}}},
      GoldenCase{
          "RownumTakesTheFirstRowsOfAnOrderedView",
          "SELECT SEQUENCIA FROM (SELECT SEQUENCIA FROM KORVA_PEC.LOTE_ABATE ORDER BY SEQUENCIA DESC) WHERE "
          "ROWNUM <= 2",
          {{"12"}, {"11"}}},
      GoldenCase{
          "RownumConditions",
          "SELECT (SELECT COUNT(*) FROM (SELECT 1 FROM KORVA_PEC.REGISTRO_ABATE WHERE ROWNUM < 3)), (SELECT "
          "COUNT(*) FROM (SELECT 1 FROM KORVA_PEC.REGISTRO_ABATE WHERE 1 = ROWNUM)), (SELECT COUNT(*) FROM "
          "(SELECT 1 FROM KORVA_PEC.REGISTRO_ABATE WHERE ROWNUM > 1)) FROM DUAL",
          {{"2", "1", "0"}}},
      // ROWNUM counts the rows as they pass the WHERE, before grouping, aggregates, analytic
      // functions, DISTINCT and ORDER BY (the answers hold whichever rows the scan finds first).
      GoldenCase{"RownumCountsBeforeAnAggregate",
                 "SELECT COUNT(*), MAX(SEXO) FROM KORVA_PEC.REGISTRO_ABATE WHERE SEXO = 'M' AND ROWNUM <= 2",
                 {{"2", "M"}}},
      GoldenCase{
          "RownumBindCountsBeforeAnAggregate",
          "SELECT COUNT(*) FROM KORVA_PEC.REGISTRO_ABATE R WHERE R.ID_REGISTRO_ABATE > 0 AND ROWNUM <= :n",
          {{"4"}},
          {{"n", Value::integer(4)}}},
      GoldenCase{"RownumCountsBeforeAnalyticFunctions",
                 "SELECT COUNT(*) OVER () TOTAL, SUM(1) OVER () S FROM KORVA_PEC.DIA WHERE ROWNUM <= 2",
                 {{"2", "2"}, {"2", "2"}}},
      GoldenCase{
          "RownumCountsBeforeGroupBy",
          "SELECT SUM(N), COUNT(*) - COUNT(*) FROM (SELECT SEXO, COUNT(*) N FROM KORVA_PEC.REGISTRO_ABATE "
          "WHERE ROWNUM <= 3 GROUP BY SEXO)",
          {{"3", "0"}}},
      GoldenCase{"RownumCountsBeforeHaving",
                 "SELECT COUNT(*) FROM KORVA_PEC.REGISTRO_ABATE WHERE ROWNUM < 3 HAVING COUNT(*) > 1",
                 {{"2"}}},
      GoldenCase{"RownumCountsBeforeDistinct",
                 "SELECT DISTINCT COUNT(*) OVER () FROM KORVA_PEC.REGISTRO_ABATE WHERE ROWNUM <= 4",
                 {{"4"}}},
      GoldenCase{
          "RownumCountsBeforeOrderBy",
          "SELECT SEQUENCIA, COUNT(*) OVER () FROM KORVA_PEC.LOTE_ABATE L WHERE L.SEQUENCIA > 0 AND ROWNUM <= 5 "
          "ORDER BY SEQUENCIA DESC",
          {{"12", "3"}, {"11", "3"}, {"10", "3"}}},
      GoldenCase{
          "RownumCountsBeforeOrderByInAView",
          "SELECT COUNT(*), COUNT(DISTINCT S) FROM (SELECT SEQUENCIA S FROM KORVA_PEC.LOTE_ABATE WHERE ROWNUM <= 2 "
          "ORDER BY 1 DESC)",
          {{"2", "2"}}},
      GoldenCase{"RownumInTheSelectList",
                 "SELECT ROWNUM, S FROM (SELECT SEQUENCIA S FROM KORVA_PEC.LOTE_ABATE ORDER BY 1 DESC)",
                 {{"1", "12"}, {"2", "11"}, {"3", "10"}}},
      GoldenCase{
          "OffsetAndFetch",
          "SELECT SEQUENCIA_ABATE FROM KORVA_PEC.REGISTRO_ABATE ORDER BY PESO DESC NULLS LAST OFFSET 1 ROWS "
          "FETCH NEXT 2 ROWS ONLY",
          {{"2"}, {"4"}}},
      GoldenCase{"FetchFirstRowOnly",
                 "SELECT NOME FROM KORVA_PEC.LOTE_ABATE ORDER BY SEQUENCIA FETCH FIRST ROW ONLY",
                 {{"Fazenda Água Boa"}}},
      GoldenCase{
          "WithClause",
          "WITH PESADOS AS (SELECT ID_LOTE_ABATE, SUM(PESO) TOTAL FROM KORVA_PEC.REGISTRO_ABATE GROUP BY "
          "ID_LOTE_ABATE), LOTES (ID, SEQ) AS (SELECT ID_LOTE_ABATE, SEQUENCIA FROM KORVA_PEC.LOTE_ABATE) "
          "SELECT L.SEQ, P.TOTAL FROM LOTES L, PESADOS P WHERE P.ID_LOTE_ABATE(+) = L.ID ORDER BY 1",
          {{"10", "550.5"}, {"11", "590.25"}, {"12", "NULL"}}},
      GoldenCase{
          "Cast",
          "SELECT CAST('12.5' AS NUMBER) + 1, CAST(3.14159 AS NUMBER(5,2)), CAST(7 AS VARCHAR2(10)) || 'x', "
          "CAST(12 AS CHAR(4)) || '|', CAST('15-MAR-25' AS DATE) FROM DUAL",
          {{"13.5", "3.14", "7x", "12  |", "15/03/2025 00:00:00"}}},
      GoldenCase{
          "DateTimestampAndIntervalLiterals",
          "SELECT DATE '2025-03-15', TIMESTAMP '2025-03-15 10:30:00.250', DATE '2025-03-15' + INTERVAL '6' "
          "HOUR, DATE '2025-03-15' - INTERVAL '1' DAY FROM DUAL",
          {{"15/03/2025 00:00:00", "15/03/2025 10:30:00", "15/03/2025 06:00:00", "14/03/2025 00:00:00"}}},
      GoldenCase{
          "TrimFromAndExtract",
          "SELECT TRIM(LEADING '0' FROM '000123'), TRIM(TRAILING 'x' FROM 'abxx'), TRIM(BOTH '*' FROM '**a**'), "
          "TRIM('  a  '), EXTRACT(YEAR FROM DATE '2025-03-15'), EXTRACT(MONTH FROM DATE '2025-03-15'), "
          "EXTRACT(DAY FROM L.DATA) FROM KORVA_PEC.LOTE_ABATE L WHERE L.ID_LOTE_ABATE = 1",
          {{"123", "ab", "a", "a", "2025", "3", "15"}}},
      GoldenCase{
          "ListaggWithinGroup",
          "SELECT ID_LOTE_ABATE, LISTAGG(SEQUENCIA_ABATE, '; ') WITHIN GROUP (ORDER BY SEQUENCIA_ABATE DESC) "
          "FROM KORVA_PEC.REGISTRO_ABATE GROUP BY ID_LOTE_ABATE ORDER BY 1",
          {{"1", "3; 2; 1"}, {"2", "5; 4"}}},
      GoldenCase{
          "CaseInEveryPosition",
          "SELECT CASE SEXO WHEN 'F' THEN 'Fêmea' ELSE 'Macho' END S, COUNT(*) FROM KORVA_PEC.REGISTRO_ABATE "
          "WHERE CASE WHEN PESO > 0 THEN 1 ELSE 1 END = 1 GROUP BY CASE SEXO WHEN 'F' THEN 'Fêmea' ELSE "
          "'Macho' END ORDER BY CASE WHEN COUNT(*) > 2 THEN 0 ELSE 1 END",
          {{"Macho", "3"}, {"Fêmea", "2"}}},
      GoldenCase{
          "AnalyticFunctions",
          "SELECT SEQUENCIA_ABATE, LAG(SEQUENCIA_ABATE) OVER (ORDER BY SEQUENCIA_ABATE), LEAD(SEQUENCIA_ABATE, "
          "1, 0) OVER (ORDER BY SEQUENCIA_ABATE), RANK() OVER (ORDER BY SEXO), DENSE_RANK() OVER (ORDER BY "
          "SEXO), ROW_NUMBER() OVER (PARTITION BY SEXO ORDER BY SEQUENCIA_ABATE) FROM "
          "KORVA_PEC.REGISTRO_ABATE ORDER BY 1",
          {{"1", "NULL", "2", "1", "1", "1"},
           {"2", "1", "3", "3", "2", "1"},
           {"3", "2", "4", "3", "2", "2"},
           {"4", "3", "5", "1", "1", "2"},
           {"5", "4", "0", "3", "2", "3"}}},
      GoldenCase{
          "NumberFunctions",
          "SELECT CEIL(2.1), FLOOR(-2.1), POWER(2, 10), SQRT(16), ABS(-3), SIGN(-0.5), MOD(7, 3) FROM DUAL",
          {{"3", "-3", "1024", "4", "3", "-1", "1"}}},
      // BITAND of the whole parts; LOG(b, n) is ln n / ln b.
      GoldenCase{"LogarithmsPowersAndBits",
                 "SELECT LN(1), LOG(2, 8), LOG(10, 100), EXP(0), POWER(2, -1), SQRT(2.25), BITAND(12, 10), "
                 "BITAND(7.9, 3) FROM DUAL",
                 {{"0", "3", "2", "1", ".5", "1.5", "8", "3"}}},
      // INITCAP starts a word after anything not a letter or digit; TRANSLATE drops the characters of
      // its second argument that the third has no partner for.
      GoldenCase{"CharacterCodesAndTranslation",
                 "SELECT INITCAP('o''neil da SILVA-ramos 2a ágUA'), ASCII('Zebu'), CHR(66), "
                 "TRANSLATE('Fazenda São José', 'ãé ', 'ae'), TRIM('x' FROM 'xxAxx') FROM DUAL",
                 {{"O'Neil Da Silva-Ramos 2a Água", "90", "B", "FazendaSaoJose", "A"}}},
      GoldenCase{
          "TextFunctions",
          "SELECT INITCAP('fazenda ÁGUA boa'), REGEXP_SUBSTR('Lote 123-B', '[0-9]+'), REGEXP_REPLACE('a1b22c', "
          "'[0-9]+', '#'), REGEXP_INSTR('abc123', '[0-9]'), CASE WHEN REGEXP_LIKE('ABC', '^a', 'i') THEN 1 "
          "ELSE 0 END FROM DUAL",
          {{"Fazenda Água Boa", "123", "a#b#c", "4", "1"}}},
      GoldenCase{
          "DateFunctions",
          "SELECT MONTHS_BETWEEN(DATE '2025-03-31', DATE '2025-02-28'), MONTHS_BETWEEN(DATE '2025-03-15', "
          "DATE '2025-01-01'), NEXT_DAY(DATE '2025-03-15', 'MONDAY'), TO_TIMESTAMP('2025-03-15 10:30:45', "
          "'YYYY-MM-DD HH24:MI:SS') FROM DUAL",
          {{"1", "2.45161290322581", "17/03/2025 00:00:00", "15/03/2025 10:30:45"}}},
      // ---- the analysts' constructs ----
      // Sexes by animal: lot 1 F M M, lot 2 F M.
      GoldenCase{
          "ListaggOfDistinctValues",
          "SELECT LISTAGG(DISTINCT SEXO, ',') WITHIN GROUP (ORDER BY SEXO) FROM KORVA_PEC.REGISTRO_ABATE",
          {{"F,M"}}},
      GoldenCase{"ListaggOverAPartition",
                 "SELECT SEQUENCIA_ABATE, LISTAGG(SEXO, '') WITHIN GROUP (ORDER BY SEQUENCIA_ABATE) OVER "
                 "(PARTITION BY ID_LOTE_ABATE) FROM KORVA_PEC.REGISTRO_ABATE ORDER BY 1",
                 {{"1", "FMM"}, {"2", "FMM"}, {"3", "FMM"}, {"4", "FM"}, {"5", "FM"}}},
      GoldenCase{
          "ListaggOfDistinctValuesOverAPartition",
          "SELECT DISTINCT ID_LOTE_ABATE, LISTAGG(DISTINCT SITUACAO, '/') WITHIN GROUP (ORDER BY SITUACAO "
          "DESC) OVER (PARTITION BY ID_LOTE_ABATE) FROM KORVA_PEC.REGISTRO_ABATE ORDER BY 1",
          {{"1", "Não Conforme/Conforme"}, {"2", "Não Conforme/Conforme"}}},
      // The heaviest female of each lot (its only one) and the first sequence among its males.
      GoldenCase{
          "KeepTheFirstAndLastRank",
          "SELECT ID_LOTE_ABATE, MAX(PESO) KEEP (DENSE_RANK FIRST ORDER BY SEXO), MIN(SEQUENCIA_ABATE) "
          "KEEP (DENSE_RANK LAST ORDER BY SEXO) FROM KORVA_PEC.REGISTRO_ABATE GROUP BY ID_LOTE_ABATE "
          "ORDER BY 1",
          {{"1", "250.5", "2"}, {"2", "280.25", "5"}}},
      // Documents by sequence: 500, none, 501, 502, none.
      GoldenCase{
          "ValuesIgnoringNulls",
          "SELECT SEQUENCIA_ABATE, LAST_VALUE(ID_DIA IGNORE NULLS) OVER (ORDER BY SEQUENCIA_ABATE ROWS "
          "BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW), LAG(ID_DIA IGNORE NULLS) OVER (ORDER BY "
          "SEQUENCIA_ABATE) FROM KORVA_PEC.REGISTRO_ABATE ORDER BY 1",
          {{"1", "500", "NULL"},
           {"2", "500", "500"},
           {"3", "501", "500"},
           {"4", "502", "501"},
           {"5", "502", "502"}}},
      // Two females tie for the first place; 40 % of five rows is two.
      GoldenCase{
          "FetchWithTiesAndPercent",
          "SELECT (SELECT COUNT(*) FROM (SELECT SEXO FROM KORVA_PEC.REGISTRO_ABATE ORDER BY SEXO FETCH "
          "FIRST 1 ROWS WITH TIES)), (SELECT SUM(SEQUENCIA_ABATE) FROM (SELECT SEQUENCIA_ABATE FROM "
          "KORVA_PEC.REGISTRO_ABATE ORDER BY SEQUENCIA_ABATE FETCH FIRST 40 PERCENT ROWS ONLY)) FROM DUAL",
          {{"2", "3"}}},
      GoldenCase{
          "FetchWithTiesAtTheTop",
          "SELECT SEXO, SEQUENCIA_ABATE FROM KORVA_PEC.REGISTRO_ABATE ORDER BY SEXO FETCH FIRST 1 ROWS "
          "WITH TIES",
          {{"F", "1"}, {"F", "4"}}},
      // Text ranks byte by byte: 'B' before 'a' and 'b'.
      GoldenCase{
          "FetchWithTiesOfTextByBytes",
          "SELECT S FROM (SELECT 'b' S FROM DUAL UNION ALL SELECT 'B' FROM DUAL UNION ALL SELECT 'a' FROM "
          "DUAL) ORDER BY S FETCH FIRST 1 ROWS WITH TIES",
          {{"B"}}},
      GoldenCase{
          "RecursiveWithFromALiteral",
          "WITH N (K) AS (SELECT 1 FROM DUAL UNION ALL SELECT K + 1 FROM N WHERE K < 3) SELECT K FROM N "
          "ORDER BY K",
          {{"1"}, {"2"}, {"3"}}},
      // NULL is left out: (1 + 1 + 4) / 3, and (1 + 4) / 2 of the distinct values; per lot 275.25 and
      // 295.125.
      GoldenCase{
          "AverageLeavesNullsOut",
          "SELECT AVG(X), AVG(DISTINCT X), (SELECT AVG(PESO) FROM KORVA_PEC.REGISTRO_ABATE WHERE ID_LOTE_ABATE "
          "= 1), (SELECT MAX(A) FROM (SELECT AVG(PESO) OVER (PARTITION BY ID_LOTE_ABATE) A FROM "
          "KORVA_PEC.REGISTRO_ABATE)), NVL(TO_CHAR((SELECT AVG(PESO) FROM KORVA_PEC.REGISTRO_ABATE WHERE 1 = 0)), "
          "'nulo') FROM (SELECT 1 X FROM DUAL UNION ALL SELECT 1 FROM DUAL UNION ALL SELECT 4 FROM DUAL UNION ALL "
          "SELECT NULL FROM DUAL)",
          {{"2", "2.5", "275.25", "295.125", "nulo"}}},
      // 1.50 + 2.50 is 4, however many decimals its terms were written with.
      GoldenCase{
          "SumOfDecimalsWrittenWithZeros",
          "SELECT SUM(X), TO_CHAR(SUM(X)), SUM(X) || '' FROM (SELECT 1.50 X FROM DUAL UNION ALL SELECT "
          "2.50 FROM DUAL)",
          {{"4", "4", "4"}}},
      // The match parameter: a dot matches a line break only with n, ^ starts every line only with m.
      GoldenCase{
          "RegularExpressionsByOccurrenceGroupAndMatchParameter",
          "SELECT REGEXP_COUNT('a1b22c333', '[0-9]+'), REGEXP_SUBSTR('Lote 12-B, Lote 34-C', 'Lote ([0-9]+)', "
          "1, 2, NULL, 1), REGEXP_REPLACE('aaa', 'a', 'b', 1, 2), REGEXP_INSTR('abc123', '[0-9]+', 1, 1, 1), "
          "REGEXP_REPLACE('x', NULL), CASE WHEN REGEXP_LIKE('a' || CHR(10) || 'b', '^b', 'm') THEN 'sim' "
          "ELSE 'não' END, CASE WHEN REGEXP_LIKE('a' || CHR(10) || 'b', 'a.b') THEN 'sim' ELSE 'não' END, "
          "CASE WHEN REGEXP_LIKE('a' || CHR(10) || 'b', 'a.b', 'n') THEN 'sim' ELSE 'não' END, "
          "NVL(REGEXP_REPLACE('aa', 'a'), 'nulo') FROM DUAL",
          {{"3", "34", "aba", "7", "x", "sim", "não", "sim", "nulo"}}},
      // 15 March 2025 is a Saturday; NEXT_DAY of a Monday is the Monday after. Half a day over fifteen
      // days is half a 31-day month.
      GoldenCase{
          "MonthsBetweenAndNextDay",
          "SELECT MONTHS_BETWEEN(TO_DATE('16/03/2025 12:00', 'DD/MM/YYYY HH24:MI'), DATE '2025-03-01'), "
          "MONTHS_BETWEEN(DATE '2025-01-01', DATE '2025-03-01'), NEXT_DAY(DATE '2025-03-15', 'MON'), "
          "NEXT_DAY(TO_DATE('17/03/2025 08:30', 'DD/MM/YYYY HH24:MI'), 'monday ') FROM DUAL",
          {{".5", "-2", "17/03/2025 00:00:00", "24/03/2025 08:30:00"}}},
      GoldenCase{"RoundOfDatesByQuarterWeekAndHour",
                 "SELECT ROUND(DATE '2025-02-15', 'Q'), ROUND(DATE '2025-02-16', 'Q'), "
                 "ROUND(TO_DATE('15/03/2025 14:30', 'DD/MM/YYYY HH24:MI'), 'HH24'), "
                 "ROUND(DATE '2025-03-15', 'IW'), TRUNC(DATE '2025-03-15', 'DAY') FROM DUAL",
                 {{"01/01/2025 00:00:00", "01/04/2025 00:00:00", "15/03/2025 15:00:00", "17/03/2025 00:00:00",
                   "09/03/2025 00:00:00"}}},
      // ---- the edges of the calendar, of NUMBER and of VARCHAR2 ----
      GoldenCase{
          "DatesUpToTheLastDayOfTheCalendar",
          "SELECT DATE '9999-12-31' + 0.5, ADD_MONTHS(DATE '9999-11-30', 1), TRUNC(DATE '9999-12-31', "
          "'YYYY'), DATE '9999-12-31' - DATE '2025-03-15', NEXT_DAY(DATE '9999-12-20', 'MONDAY') FROM DUAL",
          {{"31/12/9999 12:00:00", "31/12/9999 00:00:00", "01/01/9999 00:00:00", "2912734",
            "27/12/9999 00:00:00"}}},
      // YYYY takes the year as written ('25' is the year 25); RR and RRRR put two digits in a century
      // by the server's rule, YY in the current one.
      GoldenCase{"TwoDigitYearsByFormatElement",
                 "SELECT TO_DATE('15/03/25', 'DD/MM/YYYY'), TO_DATE('15/03/0025', 'DD/MM/YYYY'), "
                 "TO_DATE('15/03/25', 'DD/MM/RR'), TO_DATE('15/03/99', 'DD/MM/RR'), "
                 "TO_DATE('15/03/99', 'DD/MM/RRRR'), TO_DATE('15/03/25', 'DD/MM/YY') FROM DUAL",
                 {{"15/03/0025 00:00:00", "15/03/0025 00:00:00", "15/03/2025 00:00:00", "15/03/1999 00:00:00",
                   "15/03/1999 00:00:00", "15/03/2025 00:00:00"}}},
      GoldenCase{"NumbersBelowTheTopOfNumber",
                 "SELECT POWER(10, 125) / POWER(10, 124), 1e62 * 1e62 / 1e120, EXP(1) * 0 FROM DUAL",
                 {{"10", "10000", "0"}}},
      GoldenCase{"DualDummyIsTheTextX",
                 "SELECT DUMMY, DUMMY || 'Y', LENGTH(DUMMY) FROM DUAL WHERE DUMMY = 'X' "
                 "UNION ALL SELECT 'Z', 'ZY', 1 FROM DUAL",
                 {{"X", "XY", "1"}, {"Z", "ZY", "1"}}},
      GoldenCase{
          "NvlConvertsTheSecondToTheFirstsType",
          "SELECT NVL(PESO, '0'), NVL(SITUACAO, 0), NVL(ID_DIA, '1'), NVL(CAST(NULL AS DATE), '15-MAR-25'), "
          "NVL(NULL, 3) FROM KORVA_PEC.REGISTRO_ABATE WHERE SEQUENCIA_ABATE = 3",
          {{"0", "Conforme", "501", "15/03/2025 00:00:00", "3"}}},
      GoldenCase{"UsingColumnNamedWithoutQualifier",
                 "SELECT ID_DIA, D.NUMERO_DIA, R.SEQUENCIA_ABATE FROM KORVA_PEC.DIA D "
                 "JOIN KORVA_PEC.REGISTRO_ABATE R USING (ID_DIA) WHERE ID_DIA > 0 ORDER BY ID_DIA",
                 {{"500", "000123", "1"}, {"501", "000456", "3"}, {"502", "0789", "4"}}},
      // A VARCHAR2 of SQL holds 4000 bytes: a longer result of a character function is cut there
      // without an error (two bytes for each é), and LISTAGG may reach it exactly.
      GoldenCase{
          "CharacterResultsStopAtFourThousandBytes",
          "SELECT LENGTH(RPAD('x', 5000, 'y')), LENGTH(LPAD('é', 4001, 'é')), LENGTH(RPAD('ab', 4500, 'é')), "
          "LENGTH(RPAD('a', 4000)), (SELECT LENGTH(LISTAGG(RPAD(TIPO, 1332, '-'), ',,') "
          "WITHIN GROUP (ORDER BY ID_DIA)) FROM KORVA_PEC.DIA) FROM DUAL",
          {{"4000", "2000", "2001", "4000", "4000"}}},
      GoldenCase{
          "ToNumberWithAFormatModel",
          "SELECT TO_NUMBER('1,234.56', '9G999D99'), TO_NUMBER('123.4', '9999.9'), TO_NUMBER('-12', '99'), "
          "TO_NUMBER('12-', '99MI'), TO_NUMBER('12 ', '99MI'), TO_NUMBER('+7', 'S99'), "
          "TO_NUMBER('$1,000', '$9,999'), TO_NUMBER('007', '000'), TO_NUMBER('12', NULL) FROM DUAL",
          {{"1234.56", "123.4", "-12", "-12", "12", "7", "1000", "7", "NULL"}}},
      // D and G are the session's characters; '.' and ',' in a model are always the period and comma.
      // A number read by a model is first its text in the session's characters: 123,5.
      GoldenCase{"ToNumberOfANumberByAModel",
                 "SELECT TO_NUMBER(123.5, '999D9'), TO_NUMBER(-7, 'S9') FROM DUAL",
                 {{"123.5", "-7"}},
                 {},
                 true},
      GoldenCase{"ToNumberWithTheSessionsSeparators",
                 "SELECT TO_NUMBER('1.234,56', 'FM9G999D99'), TO_NUMBER('123.4', '9999.9'), "
                 "TO_NUMBER(123.5, '999D9') FROM DUAL",
                 {{"1234.56", "123.4", "123.5"}},
                 {},
                 true},
      // ---- scalar subqueries ----
      GoldenCase{
          "ScalarSubqueryOfOneOrNoRow",
          "SELECT (SELECT ID_DIA FROM KORVA_PEC.DIA WHERE ID_DIA = 500), (SELECT ID_DIA FROM KORVA_PEC.DIA "
          "WHERE ID_DIA = 0), (SELECT DISTINCT TIPO FROM KORVA_PEC.DIA WHERE TIPO = 'A') FROM DUAL",
          {{"500", "NULL", "A"}}},
      // A number in GROUP BY is a constant, no column position: one group of every row.
      // Two columns of one name are ambiguous only where a name reads them.
      GoldenCase{"ColumnsOfOneNameUnread",
                 "SELECT 1 A, 2 A, (SELECT COUNT(*) FROM (SELECT 1 A, 2 A FROM DUAL)) FROM DUAL",
                 {{"1", "2", "1"}}},
      GoldenCase{"GroupByANumberIsOneGroup",
                 "SELECT COUNT(*), MAX(ID_LOTE_ABATE) FROM KORVA_PEC.REGISTRO_ABATE GROUP BY 1",
                 {{"5", "2"}}},
      GoldenCase{"GroupByAColumnAndANumber",
                 "SELECT ID_LOTE_ABATE, COUNT(*) FROM KORVA_PEC.REGISTRO_ABATE GROUP BY ID_LOTE_ABATE, 2 "
                 "ORDER BY 1",
                 {{"1", "3"}, {"2", "2"}}},
      GoldenCase{"RowCountsPastAnyTable",
                 "SELECT (SELECT COUNT(*) FROM (SELECT 1 FROM KORVA_PEC.REGISTRO_ABATE OFFSET 1e30 ROWS)), "
                 "(SELECT COUNT(*) FROM (SELECT 1 FROM KORVA_PEC.REGISTRO_ABATE FETCH FIRST 1e30 ROWS ONLY)) "
                 "FROM DUAL",
                 {{"0", "5"}}},
      GoldenCase{
          "ScalarSubqueryWithARowLimit",
          "SELECT (SELECT NOME FROM KORVA_PEC.LOTE_ABATE ORDER BY SEQUENCIA FETCH FIRST ROW ONLY), (SELECT "
          "SEQUENCIA FROM KORVA_PEC.LOTE_ABATE WHERE ROWNUM = 1 AND ID_LOTE_ABATE > 1) FROM DUAL",
          {{"Fazenda Água Boa", "11"}}}};
  // Some answers are easier to check with the steps written out. In 1 || 1 + 1 || 1 the chain runs
  // left to right: 1 || 1 is 11, plus 1 is 12, then || 1 gives 121. In 1.1 + 2.2 || 1 - 33.31 it
  // is 3.3, then 3.31, then -30. For the 4000-byte limit, LISTAGG joins three texts of 1332 with
  // two separators of 2, which is 3996 + 4 = 4000; RPAD('ab', 4500, 'é') keeps 2 one-byte letters
  // and 1999 two-byte ones, so its length is 2001.
  return cases;
}

// Pairs statements that must fail with the number of the Oracle error expected for them. The
// numbers are written without the leading zeros Oracle prints: in C++ 01476 would be an octal
// literal worth 830, and 00942 would not compile. The order of the optional fields differs from
// GoldenCase: here the session flag comes before the binds, so an entry with binds has to write
// false or true first, as ProductOfTextBind does. Names follow the same rule as in the other list,
// since CaseName reads them too.
const std::vector<ErrorCase>& goldenErrorCases() {
  // Many entries sit just past a golden case, and the two should be changed together. DATE
  // '9999-12-31' + 0.5 is a valid date while + 1 gives 1841; POWER(10, 125) still fits while
  // POWER(10, 126) gives 1426, and so does 9e125 + 1e125, which is also 1e126. Both MOTIVO rows
  // have ORDEM 1, so naming only ORDEM finds two rows and gives 1427, whereas ORDEM with DESCRICAO
  // finds one. Number 3001 stands for constructs that are refused outright, PIVOT and nested
  // counts with GROUP BY among them, instead of being answered differently from the server.
  static const std::vector<ErrorCase> cases = {
      ErrorCase{"DivisionByZero", "SELECT 1/0 FROM DUAL", 1476},
      ErrorCase{"DivisionByZeroLateInAChain", "SELECT 1/1/1/1/1/1/1/1/1/1/1/0/1 FROM DUAL", 1476},
      ErrorCase{"UnknownTable", "SELECT * FROM KORVA_PEC.NAO_EXISTE", 942},
      ErrorCase{"UnknownColumn", "SELECT L.NAO_EXISTE FROM KORVA_PEC.LOTE_ABATE L", 904},
      ErrorCase{"UnknownFunction", "SELECT FUNCAO(1) FROM DUAL", 904},
      ErrorCase{"TextThatIsNoNumber", "SELECT 1/'abc' FROM DUAL", 1722},
      ErrorCase{"TextThatIsNoDate", "SELECT 1 FROM KORVA_PEC.LOTE_ABATE L WHERE L.DATA = 'ontem'", 1858},
      ErrorCase{"TextColumnThatIsNoNumber", "SELECT 1 FROM KORVA_PEC.LOTE_ABATE WHERE NOME = 5", 1722},
      ErrorCase{"ArithmeticOnText", "SELECT NOME + 1 FROM KORVA_PEC.LOTE_ABATE", 1722},
      ErrorCase{"SumOfConcatenatedText", "SELECT 'a' || NULL + 1 FROM DUAL", 1722},
      ErrorCase{"MixedChainWithTheWrongDecimalCharacter", "SELECT 1 || '' + '1.5' FROM DUAL", 1722, true},
      ErrorCase{"ProductOfTextBind", "SELECT 2 * :t FROM DUAL", 1722, false, {{"t", Value::text("abc")}}},
      ErrorCase{"WrongDecimalCharacterForTheSession", "SELECT TO_NUMBER('1.5') FROM DUAL", 1722, true},
      ErrorCase{"CoalesceOfTwoFamilies", "SELECT COALESCE(1, 'a') FROM DUAL", 932},
      ErrorCase{"CaseOfTwoFamilies", "SELECT CASE WHEN 1 = 1 THEN 1 ELSE 'a' END FROM DUAL", 932},
      ErrorCase{"UnionOfTwoFamilies", "SELECT 1 FROM DUAL UNION SELECT 'a' FROM DUAL", 1790},
      ErrorCase{"ScalarSubqueryOfTwoRows", "SELECT (SELECT ID_DIA FROM KORVA_PEC.DIA) FROM DUAL", 1427},
      // A unique CHAR column compares without trailing blanks: 'CT' and 'CT ' are one key.
      ErrorCase{"ScalarSubqueryOnABlankPaddedKey",
                "SELECT (SELECT M.SIGLA FROM KORVA_PEC.MOTIVO M WHERE M.CODIGO = 'CT') FROM DUAL", 1427},
      ErrorCase{"ScalarSubqueryOnPartOfAKey",
                "SELECT (SELECT M.SIGLA FROM KORVA_PEC.MOTIVO M WHERE M.ORDEM = 1) FROM DUAL", 1427},
      ErrorCase{"DayNotInTheMonth", "SELECT TO_DATE('31/02/2025', 'DD/MM/YYYY') FROM DUAL", 1839},
      ErrorCase{"MonthThirteen", "SELECT TO_DATE('01/13/2025', 'DD/MM/YYYY') FROM DUAL", 1843},
      ErrorCase{"HourTwentyFive", "SELECT TO_DATE('01/01/2025 25', 'DD/MM/YYYY HH24') FROM DUAL", 1850},
      ErrorCase{"LetterWhereADigitBelongs", "SELECT TO_DATE('aa/01/2025', 'DD/MM/YYYY') FROM DUAL", 1858},
      ErrorCase{"UnknownDateFormatElement", "SELECT TO_CHAR(SYSDATE, 'XYZ') FROM DUAL", 1821},
      ErrorCase{"FractionOfASecondOfADate", "SELECT TO_CHAR(SYSDATE, 'HH24:MI:SS.FF3') FROM DUAL", 1821},
      ErrorCase{"DateFormatOfANumber", "SELECT TO_CHAR(123, 'YYYY') FROM DUAL", 1481},
      ErrorCase{"UnknownDatePrecision", "SELECT TRUNC(SYSDATE, 'XX') FROM DUAL", 1899},
      ErrorCase{"LevelOutsideAHierarchy", "SELECT 1 FROM DUAL WHERE LEVEL < 3", 1788},
      ErrorCase{"Pivot", "SELECT * FROM KORVA_PEC.RACA PIVOT (COUNT(*) FOR ID_RACA IN (7))", 3001},
      ErrorCase{"XmlFunction", "SELECT XMLELEMENT(\"x\", 1) FROM DUAL", 3001},
      ErrorCase{"JsonFunction", "SELECT JSON_VALUE('{}', '$.a') FROM DUAL", 3001},
      ErrorCase{"PlusBesideAnsiJoin",
                "SELECT 1 FROM KORVA_PEC.RACA R JOIN KORVA_PEC.DIA D ON 1 = 1 WHERE D.ID_DIA(+) = R.ID_RACA",
                25156},
      // Counted before the aggregate, over a join: refused rather than counted after it.
      ErrorCase{"RownumBesideAnAggregateOverAJoin",
                "SELECT COUNT(*) FROM KORVA_PEC.REGISTRO_ABATE R, KORVA_PEC.DIA D WHERE R.ID_DIA = D.ID_DIA "
                "AND ROWNUM <= 2",
                3001},
      ErrorCase{"RownumBesideOrderByOverAnAnsiJoin",
                "SELECT D.ID_DIA FROM KORVA_PEC.DIA D JOIN KORVA_PEC.RACA R ON 1 = 1 WHERE ROWNUM <= 2 "
                "ORDER BY 1",
                3001},
      ErrorCase{"TrimOfTwoCharacters", "SELECT TRIM('ab' FROM 'x') FROM DUAL", 30001},
      ErrorCase{"LogarithmOfZero", "SELECT LN(0) FROM DUAL", 1428},
      ErrorCase{"UnknownMatchParameter", "SELECT 1 FROM DUAL WHERE REGEXP_LIKE('a', 'a', 'z')", 1760},
      ErrorCase{"UnmatchedBracketInAPattern", "SELECT REGEXP_SUBSTR('a', '[a') FROM DUAL", 12726},
      ErrorCase{"RegularExpressionFromPositionZero", "SELECT REGEXP_COUNT('a', 'a', 0) FROM DUAL", 1428},
      ErrorCase{"NextDayOfNoWeekday", "SELECT NEXT_DAY(DATE '2025-03-15', 'MO') FROM DUAL", 1846},
      ErrorCase{"RootOfANegativeNumber", "SELECT SQRT(-4) FROM DUAL", 1428},
      ErrorCase{"LogarithmToTheBaseOne", "SELECT LOG(1, 8) FROM DUAL", 1428},
      ErrorCase{"RecursiveWithWithoutColumnList", "WITH T AS (SELECT 1 N FROM T) SELECT * FROM T", 32039},
      ErrorCase{"EngineDictionaryIsHidden", "SELECT * FROM KORVA_ENGINE_USERS", 942},
      ErrorCase{"SyntaxError", "SELECT FROM DUAL", 936},
      // ---- past the edges of the calendar and of NUMBER ----
      ErrorCase{"DayAfterTheLastDayOfTheCalendar", "SELECT DATE '9999-12-31' + 1 FROM DUAL", 1841},
      ErrorCase{"DateMinusANegativeCount", "SELECT DATE '9999-12-31' - (-1) FROM DUAL", 1841},
      ErrorCase{"DateColumnPlusMillionsOfDays", "SELECT DATA + 3000000 FROM KORVA_PEC.LOTE_ABATE", 1841},
      ErrorCase{"AddMonthsPastTheLastYear", "SELECT ADD_MONTHS(SYSDATE, 1e9) FROM DUAL", 1841},
      ErrorCase{"AddMonthsOfAHugeCount", "SELECT ADD_MONTHS(SYSDATE, -1e30) FROM DUAL", 1841},
      ErrorCase{"AddMonthsBeforeTheFirstYear", "SELECT ADD_MONTHS(DATE '2025-01-01', -12 * 7000) FROM DUAL",
                1841},
      ErrorCase{"NextDayPastTheLastDay", "SELECT NEXT_DAY(DATE '9999-12-31', 'MONDAY') FROM DUAL", 1841},
      ErrorCase{"RoundUpToTheYearTenThousand", "SELECT ROUND(DATE '9999-12-31', 'YYYY') FROM DUAL", 1841},
      ErrorCase{"YearZero", "SELECT TO_DATE('01/01/0000', 'DD/MM/YYYY') FROM DUAL", 1841},
      ErrorCase{"PowerPastDoubles", "SELECT POWER(10, 400) FROM DUAL", 1426},
      ErrorCase{"PowerPastNumber", "SELECT POWER(10, 126) FROM DUAL", 1426},
      ErrorCase{"ExpOverflow", "SELECT EXP(1000) FROM DUAL", 1426},
      ErrorCase{"ProductOverflow", "SELECT 1e100 * 1e100 FROM DUAL", 1426},
      ErrorCase{"ProductOfAColumnOverflow", "SELECT PESO * 1e125 FROM KORVA_PEC.REGISTRO_ABATE", 1426},
      ErrorCase{"SumOverflow", "SELECT 9e125 + 1e125 FROM DUAL", 1426},
      ErrorCase{"QuotientOverflow", "SELECT 1e100 / 1e-100 FROM DUAL", 1426},
      // ---- types the server knows and SQLite does not ----
      ErrorCase{"DualDummyComparedWithANumber", "SELECT * FROM DUAL WHERE DUMMY = 1", 1722},
      ErrorCase{"DualDummyInAUnionWithADate", "SELECT DUMMY FROM DUAL UNION SELECT SYSDATE FROM DUAL", 1790},
      ErrorCase{"NvlOfANumberAndText", "SELECT NVL(1, 'x') FROM DUAL", 1722},
      ErrorCase{"NvlOfANumberColumnAndText", "SELECT NVL(ID_DIA, 'x') FROM KORVA_PEC.DIA", 1722},
      ErrorCase{"NvlOfADateAndANumber", "SELECT NVL(SYSDATE, 1) FROM DUAL", 932},
      ErrorCase{"NvlOfANumberAndADate", "SELECT NVL(1, SYSDATE) FROM DUAL", 932},
      ErrorCase{"UsingColumnWithAQualifierInWhere",
                "SELECT 1 FROM KORVA_PEC.DIA D JOIN KORVA_PEC.REGISTRO_ABATE R USING (ID_DIA) "
                "WHERE D.ID_DIA = 500",
                25154},
      ErrorCase{"UsingColumnWithTheJoinedTablesQualifier",
                "SELECT R.ID_DIA FROM KORVA_PEC.DIA D LEFT JOIN KORVA_PEC.REGISTRO_ABATE R "
                "USING (ID_DIA)",
                25154},
      ErrorCase{"ToNumberWithMoreDecimalsThanTheModel", "SELECT TO_NUMBER('123.56', '999.9') FROM DUAL",
                1722},
      ErrorCase{"ToNumberWithMoreDigitsThanTheModel", "SELECT TO_NUMBER('12345', '9999') FROM DUAL", 1722},
      ErrorCase{"ToNumberWithoutTheTrailingMinusOrBlank", "SELECT TO_NUMBER('99.00', '9999D99MI') FROM DUAL",
                1722},
      ErrorCase{"ToNumberWithASeparatorWhereADigitBelongs", "SELECT TO_NUMBER('12,34', '9999') FROM DUAL",
                1722},
      ErrorCase{"ToNumberModelMixingGWithThePeriod", "SELECT TO_NUMBER('1,234', '9G999.99') FROM DUAL", 1481},
      ErrorCase{"ListaggPastFourThousandBytes",
                "SELECT LISTAGG(RPAD(TIPO, 1333, '-'), ',') WITHIN GROUP (ORDER BY ID_DIA) FROM "
                "KORVA_PEC.DIA",
                1489},
      // ---- what SQLite would word in its own terms, or run although the server refuses it ----
      ErrorCase{"ColumnMissingInAnInlineView", "SELECT V.X FROM (SELECT 1 A FROM DUAL) V", 904},
      ErrorCase{"WrongArgumentCountOfABuiltIn", "SELECT SUBSTR('a') FROM DUAL", 909},
      ErrorCase{"ScalarSubqueryOfTwoColumns", "SELECT (SELECT 1, 2 FROM DUAL) FROM DUAL", 913},
      ErrorCase{"InSubqueryOfTwoColumns",
                "SELECT 1 FROM KORVA_PEC.DIA WHERE ID_DIA IN (SELECT ID_DIA, TIPO "
                "FROM KORVA_PEC.DIA)",
                913},
      ErrorCase{"UnionBranchesOfDifferentWidths",
                "SELECT * FROM KORVA_PEC.DIA UNION SELECT * FROM KORVA_PEC.RACA", 1789},
      ErrorCase{"CommonTableNamingMoreColumnsThanItSelects",
                "WITH T (A, B) AS (SELECT 1 FROM DUAL) SELECT * FROM T", 32038},
      ErrorCase{"ColumnBesideACountWithoutGroupBy", "SELECT NOME, COUNT(*) FROM KORVA_PEC.LOTE_ABATE", 937},
      ErrorCase{"ColumnThatIsNoGroupByKey",
                "SELECT NOME, COUNT(*) FROM KORVA_PEC.LOTE_ABATE GROUP BY SEQUENCIA", 979},
      ErrorCase{"GroupByANumberIsNoColumnPosition",
                "SELECT NOME, COUNT(*) FROM KORVA_PEC.LOTE_ABATE GROUP BY 1", 979},
      ErrorCase{"HavingOnAColumnThatIsNoKey",
                "SELECT NOME FROM KORVA_PEC.LOTE_ABATE GROUP BY NOME HAVING SEQUENCIA > 1", 979},
      ErrorCase{"OrderByAColumnThatIsNoKey",
                "SELECT NOME FROM KORVA_PEC.LOTE_ABATE GROUP BY NOME ORDER BY SEQUENCIA", 979},
      ErrorCase{"AnalyticOverAColumnThatIsNoKey",
                "SELECT NOME, SUM(SEQUENCIA) OVER () FROM KORVA_PEC.LOTE_ABATE GROUP BY NOME", 979},
      ErrorCase{"OrderByACountOfAnUngroupedQuery", "SELECT NOME FROM KORVA_PEC.LOTE_ABATE ORDER BY COUNT(*)",
                937},
      ErrorCase{"HavingWithoutGroupBy", "SELECT NOME FROM KORVA_PEC.LOTE_ABATE HAVING COUNT(*) > 1", 937},
      // The server makes the rows one group; SQLite wants a GROUP BY or an aggregate for a HAVING.
      ErrorCase{"HavingWithoutAnyGroupFunction", "SELECT 1 FROM KORVA_PEC.LOTE_ABATE HAVING 1 = 1", 3001},
      ErrorCase{"ListaggBesideAColumn",
                "SELECT LISTAGG(NOME) WITHIN GROUP (ORDER BY NOME), NOME FROM KORVA_PEC.LOTE_ABATE", 937},
      ErrorCase{"DistinctOrderedByAColumnNotListed",
                "SELECT DISTINCT NOME FROM KORVA_PEC.LOTE_ABATE ORDER BY SEQUENCIA", 1791},
      ErrorCase{"CountInWhere", "SELECT COUNT(*) FROM KORVA_PEC.LOTE_ABATE WHERE COUNT(*) > 1", 934},
      ErrorCase{"CountInGroupBy", "SELECT COUNT(*) FROM KORVA_PEC.LOTE_ABATE GROUP BY COUNT(*)", 934},
      ErrorCase{"NestedCountWithoutGroupBy", "SELECT MAX(COUNT(*)) FROM KORVA_PEC.LOTE_ABATE", 978},
      ErrorCase{"NestedCountWithGroupBy", "SELECT MAX(COUNT(*)) FROM KORVA_PEC.LOTE_ABATE GROUP BY NOME",
                3001},
      ErrorCase{"AnalyticInWhere",
                "SELECT NOME FROM KORVA_PEC.LOTE_ABATE WHERE ROW_NUMBER() OVER (ORDER BY NOME) = 1", 30483},
      ErrorCase{"AnalyticInGroupBy",
                "SELECT NOME FROM KORVA_PEC.LOTE_ABATE GROUP BY ROW_NUMBER() OVER (ORDER BY NOME)", 30483},
      ErrorCase{"AnalyticInsideACount", "SELECT SUM(COUNT(*) OVER ()) FROM KORVA_PEC.LOTE_ABATE", 30483},
      ErrorCase{"EscapeOfTwoCharacters", "SELECT 1 FROM KORVA_PEC.LOTE_ABATE WHERE NOME LIKE 'a' ESCAPE 'ab'",
                1425},
      ErrorCase{"EscapeBindOfTwoCharacters",
                "SELECT 1 FROM KORVA_PEC.LOTE_ABATE WHERE NOME LIKE 'a' ESCAPE :e",
                1425,
                false,
                {{"e", Value::text("ab")}}},
      ErrorCase{"InsertSelectOfTooManyValues", "INSERT INTO KORVA_PEC.RACA (ID_RACA) SELECT 1, 2 FROM DUAL",
                913},
      ErrorCase{"InsertSelectOfTooFewValues",
                "INSERT INTO KORVA_PEC.RACA (ID_RACA, DESCRICAO) SELECT 1 FROM DUAL", 947},
      ErrorCase{"InsertSelectOfTooFewValuesForTheTable", "INSERT INTO KORVA_PEC.RACA SELECT 1 FROM DUAL",
                947},
      ErrorCase{"InsertSelectOfTooManyValuesForTheTable",
                "INSERT INTO KORVA_PEC.RACA SELECT 1, 'a', 3 FROM DUAL", 913},
      ErrorCase{"InsertNamingAColumnTwice", "INSERT INTO KORVA_PEC.RACA (ID_RACA, ID_RACA) VALUES (1, 2)",
                957},
      ErrorCase{"UpdateSettingAColumnTwice", "UPDATE KORVA_PEC.RACA SET ID_RACA = 1, ID_RACA = 2", 957},
      // Both tables have ID_LOTE_ABATE: SQLite would read the first one's.
      ErrorCase{"UnqualifiedColumnOfTwoTables",
                "SELECT ID_LOTE_ABATE FROM KORVA_PEC.LOTE_ABATE L, KORVA_PEC.REGISTRO_ABATE R", 918},
      ErrorCase{"UnqualifiedColumnOfTwoTablesInWhere",
                "SELECT L.NOME FROM KORVA_PEC.LOTE_ABATE L JOIN KORVA_PEC.REGISTRO_ABATE R ON "
                "R.ID_LOTE_ABATE = L.ID_LOTE_ABATE WHERE ID_LOTE_ABATE = 1",
                918},
      ErrorCase{"ColumnNamedTwiceInAnInlineView", "SELECT A FROM (SELECT 1 A, 2 A FROM DUAL)", 918},
      ErrorCase{"StarOverAViewNamingAColumnTwice", "SELECT * FROM (SELECT 1 A, 2 A FROM DUAL)", 918},
      ErrorCase{"CommonTableColumnListNamingAColumnTwice",
                "WITH T (A, A) AS (SELECT 1, 2 FROM DUAL) SELECT COUNT(*) FROM T", 32049},
      ErrorCase{"ColumnNamedTwiceInACommonTable", "WITH T AS (SELECT 1 A, 2 A FROM DUAL) SELECT T.A FROM T",
                918},
      ErrorCase{"SameAliasTwiceInAJoin",
                "SELECT * FROM KORVA_PEC.LOTE_ABATE L JOIN KORVA_PEC.LOTE_ABATE L ON 1 = 1", 918},
      ErrorCase{"UsingAColumnMissingInBothTables",
                "SELECT 1 FROM KORVA_PEC.LOTE_ABATE JOIN KORVA_PEC.RACA USING (NAO_EXISTE)", 904},
      ErrorCase{"WindowEndingBeforeItStarts",
                "SELECT SUM(SEQUENCIA) OVER (ORDER BY NOME ROWS BETWEEN 1 FOLLOWING AND 1 PRECEDING) FROM "
                "KORVA_PEC.LOTE_ABATE",
                30486},
      ErrorCase{
          "RangeOffsetOverTwoSortKeys",
          "SELECT SUM(SEQUENCIA) OVER (ORDER BY NOME, SEQUENCIA RANGE BETWEEN 1 PRECEDING AND CURRENT ROW) "
          "FROM KORVA_PEC.LOTE_ABATE",
          30486}};
  // The INSERT and UPDATE entries must fail before they change anything: golden cases count on
  // RACA holding exactly two rows, as AnsiCrossJoin does with 3 lots × 2 breeds = 6. A statement
  // that succeeds does not belong in this list, and a write that did would alter the tables the
  // other answers rest on. ListaggPastFourThousandBytes is one byte over the limit, 3 × 1333 + 2 =
  // 4001, so changing the number of DIA rows or the padding moves it and its golden counterpart
  // off the edge.
  return cases;
}

}  // namespace korva::sqlite::test
