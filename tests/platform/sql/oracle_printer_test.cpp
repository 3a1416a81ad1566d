// The Oracle printer: the canonical text of the constructs where a printer goes wrong (precedence,
// quoting, outer-join marks, nesting, analytic clauses), each checked also to parse back to the tree
// it was printed from.
#include "platform/sql/oracle_printer.h"

#include <gtest/gtest.h>

#include <ostream>

#include "platform/sql/parser.h"

namespace korva::sql {
namespace {

// Checks the path from SQL text to a tree and back: parseStatement builds a Statement, toOracle
// prints it in one canonical spelling, and equal compares two trees. The first table compares the
// printed text and parses the canonical text again to see that it gives the same tree. That second
// check is worth only as much as equal, so another table feeds equal pairs of statements that
// differ in a named part. Two single tests cover what the tables can't: the password that printing
// hides, and the copy that clone makes of a MERGE.
struct PrintCase {
  const char* name;
  // The input as a person might write it, in mixed case and with optional words such as INNER or
  // OUTER.
  const char* sql;
  // The one spelling expected for that tree. It must itself be a statement that parses, since the
  // test parses it too.
  const char* canonical;
};

// googletest finds this overload by argument-dependent lookup and uses it to show a row in
// messages. Without it the row would be dumped as raw bytes, which here are pointers that may
// change from run to run.
void PrintTo(const PrintCase& c, std::ostream* os) {
  *os << c.sql;
}

class OraclePrinter : public ::testing::TestWithParam<PrintCase> {};

TEST_P(OraclePrinter, PrintsTheCanonicalTextThatParsesBackToTheSameTree) {
  const Statement parsed = parseStatement(GetParam().sql);
  // An exact comparison: blanks, case and parentheses count, so a deliberate change to the
  // printer's spelling means changing the rows it touches.
  EXPECT_EQ(toOracle(parsed), GetParam().canonical);
  // Parses the expected text rather than the printed one. When the line above holds the two are
  // the same; when it fails, this still tells whether the row's canonical text stands for the
  // right tree.
  EXPECT_TRUE(equal(parsed, parseStatement(GetParam().canonical)));
}

// Several spellings share one tree, and the printer settles on one: != becomes <>, SOME becomes
// ANY, UNIQUE becomes DISTINCT, FETCH NEXT becomes FETCH FIRST, and a column alias gains AS while
// a table alias does not. DATE '2025-03-10' comes out as a TO_DATE call, which passes only because
// the parser gives both the same tree. Parentheses that group operands must survive where dropping
// them changes the tree: A - (B - C) keeps them, A - B + C needs none. A row for new syntax should
// use a spelling other than the canonical one, or it can't show the rewriting.
INSTANTIATE_TEST_SUITE_P(
    Cases, OraclePrinter,
    ::testing::Values(
        // ---- precedence of + - || and * / ----
        PrintCase{
            "HierarchyWithStartWithAfterConnectBy",
            "select id, level from t connect by nocycle prior id = pai and level < 3 start with pai is null "
            "order siblings by nome desc",
            "SELECT ID, LEVEL FROM T START WITH PAI IS NULL CONNECT BY NOCYCLE PRIOR ID = PAI AND LEVEL < 3 "
            "ORDER SIBLINGS BY NOME DESC"},
        PrintCase{"PriorOfASum", "SELECT 1 FROM t CONNECT BY PRIOR (a + 1) = b AND -PRIOR c = d",
                  "SELECT 1 FROM T CONNECT BY PRIOR (A + 1) = B AND -PRIOR C = D"},
        PrintCase{"RowsAndQuantifiedComparisons",
                  "select 1 from t where (a, b + 1) not in ((1, 2), (3, 4)) and a >= all (select x from u) "
                  "or b = some (1, 2)",
                  "SELECT 1 FROM T WHERE (A, B + 1) NOT IN ((1, 2), (3, 4)) AND A >= ALL (SELECT X FROM U) "
                  "OR B = ANY (1, 2)"},
        PrintCase{"FetchPercentWithTies", "select a from t order by a fetch next 5 percent row with ties",
                  "SELECT A FROM T ORDER BY A FETCH FIRST 5 PERCENT ROWS WITH TIES"},
        PrintCase{"NaturalJoins",
                  "select a from t natural join u natural left outer join v natural inner join w",
                  "SELECT A FROM T NATURAL JOIN U NATURAL LEFT JOIN V NATURAL JOIN W"},
        PrintCase{"AlterSession",
                  "alter session set nls_date_format = 'DD/MM/YYYY' nls_date_language = american",
                  "ALTER SESSION SET NLS_DATE_FORMAT = 'DD/MM/YYYY' NLS_DATE_LANGUAGE = 'AMERICAN'"},
        PrintCase{"DifferenceOfADifference", "select a - (b - c) from t", "SELECT A - (B - C) FROM T"},
        // The parser reads a - b - c as one chain; a written (a - b) stays a chain of its own.
        PrintCase{"DifferenceFirstKeepsItsParentheses", "SELECT (a - b) - c FROM t",
                  "SELECT (A - B) - C FROM T"},
        PrintCase{"ChainLeftToRightNeedsNone", "SELECT a - b + c FROM t", "SELECT A - B + C FROM T"},
        PrintCase{"SignOfASum", "SELECT -(a+b) FROM t", "SELECT -(A + B) FROM T"},
        PrintCase{"SignOfAProduct", "SELECT -(a*b), -a * +b FROM t", "SELECT -(A * B), -A * +B FROM T"},
        // `--` would open a comment.
        PrintCase{"SignOfASign", "SELECT - -1, a - -b FROM DUAL", "SELECT -(-1), A - -B FROM DUAL"},
        PrintCase{"ProductOfASum", "SELECT (a + b) * c, a + b * c FROM t",
                  "SELECT (A + B) * C, A + B * C FROM T"},
        PrintCase{"QuotientOfAQuotient", "SELECT a / (b / c), (a / b) / c FROM t",
                  "SELECT A / (B / C), (A / B) / C FROM T"},
        // + - and || are one level on the server: a written group stays a group.
        PrintCase{"ConcatenationBesidePlus", "SELECT a || b + 1, a || (b + 1), (a || b) + 1 FROM t",
                  "SELECT A || B + 1, A || (B + 1), (A || B) + 1 FROM T"},
        // ---- NOT, AND, OR ----
        PrintCase{"NotOfAConjunction", "SELECT 1 FROM t WHERE NOT (a = 1 AND b = 2)",
                  "SELECT 1 FROM T WHERE NOT (A = 1 AND B = 2)"},
        PrintCase{"DisjunctionInsideAConjunction", "SELECT 1 FROM t WHERE a = 1 AND (b = 2 OR c = 3)",
                  "SELECT 1 FROM T WHERE A = 1 AND (B = 2 OR C = 3)"},
        PrintCase{"ConjunctionInsideADisjunction", "SELECT 1 FROM t WHERE a = 1 OR b = 2 AND c = 3",
                  "SELECT 1 FROM T WHERE A = 1 OR B = 2 AND C = 3"},
        PrintCase{"WrittenConjunctionInsideAConjunction", "SELECT 1 FROM t WHERE (a = 1 AND b = 2) AND c = 3",
                  "SELECT 1 FROM T WHERE (A = 1 AND B = 2) AND C = 3"},
        PrintCase{"NotOfNot", "SELECT 1 FROM t WHERE NOT NOT a = 1 OR NOT (b = 1 OR c = 1)",
                  "SELECT 1 FROM T WHERE NOT NOT A = 1 OR NOT (B = 1 OR C = 1)"},
        PrintCase{
            "ConditionsOverSums",
            "SELECT 1 FROM t WHERE a + 1 != b * 2 AND a || 'x' NOT LIKE 'y\\_%' ESCAPE '\\' AND b NOT "
            "BETWEEN c - 1 AND c + 1 AND d - 1 IS NOT NULL AND e NOT IN (1, 2) AND NOT EXISTS (SELECT 1 "
            "FROM u)",
            "SELECT 1 FROM T WHERE A + 1 <> B * 2 AND A || 'x' NOT LIKE 'y\\_%' ESCAPE '\\' AND B NOT "
            "BETWEEN C - 1 AND C + 1 AND D - 1 IS NOT NULL AND E NOT IN (1, 2) AND NOT EXISTS (SELECT 1 "
            "FROM U)"},
        PrintCase{"ConditionAsAValue", "SELECT 1 FROM t WHERE (a = 1) = (b IS NULL)",
                  "SELECT 1 FROM T WHERE (A = 1) = (B IS NULL)"},
        // ---- names and literals ----
        PrintCase{
            "QuotedNamesKeptExactly",
            "SELECT \"Descrição\" \"Descrição do lote\", t.\"x\", t.y AS z FROM korva_pec.\"Lote\" t",
            "SELECT \"Descrição\" AS \"Descrição do lote\", T.\"x\", T.Y AS Z FROM KORVA_PEC.\"Lote\" T"},
        PrintCase{"StringEscapes", "SELECT 'it''s', '', q'[a'b]', N'Ação', '''' FROM DUAL",
                  "SELECT 'it''s', '', 'a''b', 'Ação', '''' FROM DUAL"},
        PrintCase{"NumbersAsWritten", "SELECT 1.50, .5, 1e3, 2E-2 FROM DUAL",
                  "SELECT 1.50, .5, 1e3, 2E-2 FROM DUAL"},
        PrintCase{"BindsInUpperCase", "SELECT :Data_Abate, :1 FROM DUAL WHERE x = :v",
                  "SELECT :DATA_ABATE, :1 FROM DUAL WHERE X = :V"},
        PrintCase{
            "DateTimestampAndIntervalLiterals",
            "SELECT DATE '2025-03-10', TIMESTAMP '2025-03-10 06:00:00.5', SYSDATE - INTERVAL '12' HOUR, "
            "2 * INTERVAL '1' HOUR, INTERVAL '3' DAY FROM DUAL",
            "SELECT TO_DATE('2025-03-10', 'YYYY-MM-DD'), TO_TIMESTAMP('2025-03-10 06:00:00.5', 'YYYY-MM-DD "
            "HH24:MI:SS.FF'), SYSDATE - INTERVAL '12' HOUR, 2 * INTERVAL '1' HOUR, INTERVAL '3' DAY FROM DUAL"},
        // ---- outer-join marks and joins ----
        PrintCase{"OuterJoinMarksInACommaJoin",
                  "SELECT a.x FROM a, b, c WHERE a.id = b.id(+) AND b.k ( + ) = 'A' AND c.id(+) = a.id",
                  "SELECT A.X FROM A, B, C WHERE A.ID = B.ID(+) AND B.K(+) = 'A' AND C.ID(+) = A.ID"},
        PrintCase{
            "AnsiJoinsOfEachKind",
            "SELECT * FROM a INNER JOIN b ON b.id = a.id LEFT OUTER JOIN c USING (k, j) RIGHT JOIN d ON 1 = "
            "1 FULL OUTER JOIN e ON e.x = d.x CROSS JOIN f, g JOIN h ON h.y = g.y",
            "SELECT * FROM A JOIN B ON B.ID = A.ID LEFT JOIN C USING (K, J) RIGHT JOIN D ON 1 = 1 FULL JOIN "
            "E ON E.X = D.X CROSS JOIN F, G JOIN H ON H.Y = G.Y"},
        // ---- queries ----
        PrintCase{
            "NestedSubqueries",
            "SELECT (SELECT MAX(y) FROM u WHERE u.k IN (SELECT k FROM v WHERE EXISTS (SELECT 1 FROM w))) m "
            "FROM (SELECT * FROM (SELECT a FROM t) x) y",
            "SELECT (SELECT MAX(Y) FROM U WHERE U.K IN (SELECT K FROM V WHERE EXISTS (SELECT 1 FROM W))) AS M "
            "FROM (SELECT * FROM (SELECT A FROM T) X) Y"},
        PrintCase{
            "SetOperatorsLeftToRight",
            "SELECT 1 FROM DUAL UNION SELECT 2 FROM DUAL MINUS (SELECT 3 FROM DUAL INTERSECT SELECT 4 FROM "
            "DUAL) UNION ALL SELECT 5 FROM DUAL ORDER BY 1",
            "SELECT 1 FROM DUAL UNION SELECT 2 FROM DUAL MINUS (SELECT 3 FROM DUAL INTERSECT SELECT 4 FROM "
            "DUAL) UNION ALL SELECT 5 FROM DUAL ORDER BY 1"},
        PrintCase{"BranchWithClausesOfItsOwn",
                  "(SELECT a FROM t ORDER BY a FETCH FIRST 1 ROWS ONLY) UNION ALL SELECT b FROM u",
                  "(SELECT A FROM T ORDER BY A FETCH FIRST 1 ROWS ONLY) UNION ALL SELECT B FROM U"},
        PrintCase{"CommonTables",
                  "WITH a (x, y) AS (SELECT 1, 2 FROM DUAL), b AS (SELECT x FROM a) SELECT * FROM b",
                  "WITH A (X, Y) AS (SELECT 1, 2 FROM DUAL), B AS (SELECT X FROM A) SELECT * FROM B"},
        PrintCase{"GroupingAndDistinct",
                  "SELECT UNIQUE a, COUNT(*) n FROM t GROUP BY a, b HAVING COUNT(DISTINCT b) > 1",
                  "SELECT DISTINCT A, COUNT(*) AS N FROM T GROUP BY A, B HAVING COUNT(DISTINCT B) > 1"},
        PrintCase{"OrderWithNulls", "SELECT a FROM t ORDER BY a ASC NULLS FIRST, b DESC, c DESC NULLS LAST",
                  "SELECT A FROM T ORDER BY A NULLS FIRST, B DESC, C DESC NULLS LAST"},
        PrintCase{"Rownum", "SELECT ROWNUM, t.* FROM t WHERE ROWNUM <= :n",
                  "SELECT ROWNUM, T.* FROM T WHERE ROWNUM <= :N"},
        PrintCase{"OffsetAndFetch", "SELECT a FROM t ORDER BY 1 OFFSET :skip + 1 ROW FETCH NEXT 20 ROWS ONLY",
                  "SELECT A FROM T ORDER BY 1 OFFSET :SKIP + 1 ROWS FETCH FIRST 20 ROWS ONLY"},
        PrintCase{"FetchWithoutACount", "SELECT a FROM t FETCH FIRST ROW ONLY",
                  "SELECT A FROM T FETCH FIRST 1 ROWS ONLY"},
        // ---- calls ----
        PrintCase{
            "AnalyticFrames",
            "SELECT SUM(x) OVER (PARTITION BY a, b ORDER BY c DESC NULLS LAST ROWS BETWEEN 2 PRECEDING AND "
            "CURRENT ROW), AVG(x) OVER (ORDER BY c RANGE UNBOUNDED PRECEDING), COUNT(*) OVER (), "
            "ROW_NUMBER() OVER (ORDER BY d) FROM t",
            "SELECT SUM(X) OVER (PARTITION BY A, B ORDER BY C DESC NULLS LAST ROWS BETWEEN 2 PRECEDING AND "
            "CURRENT ROW), AVG(X) OVER (ORDER BY C RANGE UNBOUNDED PRECEDING), COUNT(*) OVER (), "
            "ROW_NUMBER() OVER (ORDER BY D) FROM T"},
        PrintCase{"WithinGroup",
                  "SELECT LISTAGG(n, ', ') WITHIN GROUP (ORDER BY n DESC) OVER (PARTITION BY k) FROM t",
                  "SELECT LISTAGG(N, ', ') WITHIN GROUP (ORDER BY N DESC) OVER (PARTITION BY K) FROM T"},
        PrintCase{
            "NullsSkippedAndCountedFromLast",
            "SELECT LAG(x IGNORE NULLS, 2) OVER (ORDER BY d), NTH_VALUE(x, 2) FROM LAST RESPECT NULLS OVER "
            "(ORDER BY d), first_value(x) ignore nulls OVER () FROM t",
            "SELECT LAG(X, 2) IGNORE NULLS OVER (ORDER BY D), NTH_VALUE(X, 2) FROM LAST OVER (ORDER BY D), "
            "FIRST_VALUE(X) IGNORE NULLS OVER () FROM T"},
        PrintCase{
            "KeepDenseRank",
            "SELECT MIN(n) keep (dense_rank last ORDER BY d DESC NULLS LAST, e), COUNT(*) KEEP (DENSE_RANK "
            "FIRST ORDER BY d) OVER (PARTITION BY k) FROM t",
            "SELECT MIN(N) KEEP (DENSE_RANK LAST ORDER BY D DESC NULLS LAST, E), COUNT(*) KEEP (DENSE_RANK "
            "FIRST ORDER BY D) OVER (PARTITION BY K) FROM T"},
        PrintCase{
            "DecodeAndCase",
            "SELECT DECODE(a, NULL, 'S/DIA', 'DIA'), CASE a WHEN 1 THEN 'x' WHEN 2 THEN 'y' ELSE 'z' END, "
            "CASE WHEN b IS NOT NULL THEN 1 END FROM t",
            "SELECT DECODE(A, NULL, 'S/DIA', 'DIA'), CASE A WHEN 1 THEN 'x' WHEN 2 THEN 'y' ELSE 'z' END, "
            "CASE WHEN B IS NOT NULL THEN 1 END FROM T"},
        PrintCase{
            "CallsWithSyntaxOfTheirOwn",
            "SELECT CAST(a AS VARCHAR2(10 CHAR)), CAST(b AS NUMBER(10,2)), EXTRACT(YEAR FROM d), TRIM(LEADING "
            "'0' FROM n), TRIM(n), TRIM(' ' FROM y), \"CAST\"(z), KORVA.PKG_KORVA.GET_EMPRESA FROM t",
            "SELECT CAST(A AS VARCHAR2(10)), CAST(B AS NUMBER(10,2)), EXTRACT(YEAR FROM D), TRIM(LEADING "
            "'0' FROM N), TRIM(N), TRIM(BOTH ' ' FROM Y), \"CAST\"(Z), KORVA.PKG_KORVA.GET_EMPRESA FROM T"},
        // ---- other statements ----
        PrintCase{"InsertValues", "insert into korva.clausula_in (chave, numero) values (:chave, -:numero);",
                  "INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (:CHAVE, -:NUMERO)"},
        PrintCase{"InsertSelect", "INSERT INTO t SELECT b FROM u WHERE c = 1",
                  "INSERT INTO T SELECT B FROM U WHERE C = 1"},
        // INSERT takes a WITH only in parentheses.
        PrintCase{"InsertWithCommonTable",
                  "INSERT INTO t (a) (WITH w AS (SELECT 1 x FROM DUAL) SELECT x FROM w)",
                  "INSERT INTO T (A) (WITH W AS (SELECT 1 AS X FROM DUAL) SELECT X FROM W)"},
        PrintCase{"Update", "UPDATE t x SET x.a = 1, b = b + 1 WHERE c = 2",
                  "UPDATE T X SET A = 1, B = B + 1 WHERE C = 2"},
        PrintCase{"Delete", "DELETE korva.clausula_in c WHERE chave = :c",
                  "DELETE FROM KORVA.CLAUSULA_IN C WHERE CHAVE = :C"},
        PrintCase{"Block", "BEGIN KORVA.SET_NLS_PARAMETERS; korva.pkg_korva.set_empresa(:empresa, 'x'); END;",
                  "BEGIN KORVA.SET_NLS_PARAMETERS; KORVA.PKG_KORVA.SET_EMPRESA(:EMPRESA, 'x'); END;"},
        PrintCase{"SetRoleWithoutPassword", "SET ROLE \"Leitor\"", "SET ROLE \"Leitor\""},
        PrintCase{"RecursiveWithCycle",
                  "with t (a, b) as (select 1, 2 from dual union all select b, a from t) cycle a, b set c to "
                  "'it''s' default 'n' select * from t",
                  "WITH T (A, B) AS (SELECT 1, 2 FROM DUAL UNION ALL SELECT B, A FROM T) CYCLE A, B SET C TO "
                  "'it''s' DEFAULT 'n' SELECT * FROM T"},
        PrintCase{
            "MergeWithEveryClause",
            "merge into t x using (select a, b from u) y on (x.a = y.a) when matched then update set x.b "
            "= y.b where y.b > 0 delete where x.b = 9 when not matched then insert (a, b) values (y.a, "
            "y.b) where y.a is not null",
            "MERGE INTO T X USING (SELECT A, B FROM U) Y ON (X.A = Y.A) WHEN MATCHED THEN UPDATE SET B = "
            "Y.B WHERE Y.B > 0 DELETE WHERE X.B = 9 WHEN NOT MATCHED THEN INSERT (A, B) VALUES (Y.A, "
            "Y.B) WHERE Y.A IS NOT NULL"},
        // The branches keep their order: the text reads as it was written.
        PrintCase{"MergeInsertFirst",
                  "MERGE INTO a.t USING a.u ON (t.k = u.k) WHEN NOT MATCHED THEN INSERT VALUES (u.k) WHEN "
                  "MATCHED THEN UPDATE SET v = 1",
                  "MERGE INTO A.T USING A.U ON (T.K = U.K) WHEN NOT MATCHED THEN INSERT VALUES (U.K) WHEN "
                  "MATCHED THEN UPDATE SET V = 1"}),
    [](const auto& info) { return std::string(info.param.name); });

// The password must reach no log or trace through a printed statement, in whichever form it was
// written; the placeholder still parses, so a printed statement reads like any other.
TEST(OraclePrinterRole, NeverPrintsThePassword) {
  // The password comes as a bare word, as a quoted name and as a number, three kinds of token that
  // the parser has to accept in the same place.
  for (const char* sql :
       {"SET ROLE korva_user IDENTIFIED BY Segredo99", "SET ROLE korva_user IDENTIFIED BY \"Segredo99\"",
        "SET ROLE korva_user IDENTIFIED BY 99"}) {
    // The loop runs the same expectations three times, so without this a failure would not say
    // which statement it belongs to.
    SCOPED_TRACE(sql);
    const std::string printed = toOracle(parseStatement(sql));
    // Comparing the whole text leaves no room for a piece of the password anywhere. The mask is
    // the same for a password of nine characters and for one of two, so it does not give away the
    // length either. The role's name is still printed, in upper case.
    EXPECT_EQ(printed, "SET ROLE KORVA_USER IDENTIFIED BY \"********\"");
    // The trees are not compared with equal here: equality looks at the password, as the
    // RolePassword row further down requires, and the mask has replaced the real one.
    const Statement reparsed = parseStatement(printed);
    // An ASSERT, not an EXPECT, because the next lines dereference setRole and have to be skipped
    // when it is unset.
    ASSERT_TRUE(reparsed.setRole);
    EXPECT_EQ(reparsed.setRole->role.text, "KORVA_USER");
    // Only the presence of a password is checked: a printed statement must still tell a role set
    // with a password from one set without, which prints no IDENTIFIED BY.
    EXPECT_TRUE(reparsed.setRole->password);
  }
}

// The round trips rest on equality seeing every part of a statement: a printer that lost one would
// otherwise pass.
struct Difference {
  // Names the part in which the two statements differ, and becomes the test's name, so it has to
  // be unique and made of letters and digits.
  const char* name;
  const char* first;
  // Has to parse as well: a syntax error here would throw and fail the test, not count as a
  // difference.
  const char* second;
};

// The same hook as for PrintCase, showing both statements of a pair.
void PrintTo(const Difference& d, std::ostream* os) {
  *os << d.first << " / " << d.second;
}

class StatementEquality : public ::testing::TestWithParam<Difference> {};

// Both directions are needed: an equal that always answered true would pass the second check, were
// it not expected to be false, and one that always answered false would pass it unnoticed without
// the first.
TEST_P(StatementEquality, TellsStatementsApartByEachPart) {
  const Statement first = parseStatement(GetParam().first);
  // The text is parsed a second time instead of comparing the tree with itself, so equal has to
  // compare contents: the two trees share no nodes that an address comparison could match.
  EXPECT_TRUE(equal(first, parseStatement(GetParam().first)));
  // A failure here means that equal overlooks the named part, and then the round trips above could
  // lose that part without failing.
  EXPECT_FALSE(equal(first, parseStatement(GetParam().second)));
}

// The pairs use two ways of differing: the same clause with another content, as in DELETE WHERE b
// = 1 against b = 2, and a clause that is there or not, as in UpdateAssignments with one
// assignment against two, or MergeInsertWhere with and without its WHERE. A part newly added to
// Statement needs its comparison in equal and a pair here; until then a printer that drops it goes
// unnoticed.
INSTANTIATE_TEST_SUITE_P(
    Parts, StatementEquality,
    ::testing::Values(
        Difference{"Kind", "DELETE FROM t", "SELECT 1 FROM t"},
        Difference{"InsertTable", "INSERT INTO a.t VALUES (1)", "INSERT INTO b.t VALUES (1)"},
        Difference{"InsertColumns", "INSERT INTO t (a) VALUES (1)", "INSERT INTO t (b) VALUES (1)"},
        Difference{"InsertValues", "INSERT INTO t (a) VALUES (1)", "INSERT INTO t (a) VALUES (2)"},
        Difference{"InsertQuery", "INSERT INTO t SELECT 1 FROM u", "INSERT INTO t SELECT 1 FROM v"},
        Difference{"DeleteAlias", "DELETE FROM t x WHERE a = 1", "DELETE FROM t y WHERE a = 1"},
        Difference{"DeleteWhere", "DELETE FROM t WHERE a = 1", "DELETE FROM t"},
        Difference{"UpdateColumn", "UPDATE t SET a = 1", "UPDATE t SET b = 1"},
        Difference{"UpdateValue", "UPDATE t SET a = 1", "UPDATE t SET a = 2"},
        Difference{"UpdateAssignments", "UPDATE t SET a = 1", "UPDATE t SET a = 1, b = 2"},
        Difference{"UpdateWhere", "UPDATE t SET a = 1 WHERE b = 1", "UPDATE t SET a = 1 WHERE b = 2"},
        Difference{"BlockCallName", "BEGIN a.p(1); END;", "BEGIN a.q(1); END;"},
        Difference{"BlockCallArguments", "BEGIN a.p(1); END;", "BEGIN a.p(2); END;"},
        Difference{"BlockCalls", "BEGIN a.p; END;", "BEGIN a.p; a.p; END;"},
        Difference{"Role", "SET ROLE r", "SET ROLE s"},
        Difference{"RolePassword", "SET ROLE r IDENTIFIED BY x", "SET ROLE r IDENTIFIED BY y"},
        Difference{
            "CycleColumns",
            "WITH t (a, b) AS (SELECT 1, 2 FROM DUAL UNION ALL SELECT b, a FROM t) CYCLE a SET c TO 'Y' "
            "DEFAULT 'N' SELECT * FROM t",
            "WITH t (a, b) AS (SELECT 1, 2 FROM DUAL UNION ALL SELECT b, a FROM t) CYCLE b SET c TO 'Y' "
            "DEFAULT 'N' SELECT * FROM t"},
        Difference{
            "CycleMark",
            "WITH t (a) AS (SELECT 1 FROM DUAL UNION ALL SELECT a FROM t) CYCLE a SET c TO 'Y' DEFAULT 'N' "
            "SELECT * FROM t",
            "WITH t (a) AS (SELECT 1 FROM DUAL UNION ALL SELECT a FROM t) CYCLE a SET c TO 'X' DEFAULT 'N' "
            "SELECT * FROM t"},
        Difference{
            "CycleClause",
            "WITH t (a) AS (SELECT 1 FROM DUAL UNION ALL SELECT a FROM t) CYCLE a SET c TO 'Y' DEFAULT 'N' "
            "SELECT * FROM t",
            "WITH t (a) AS (SELECT 1 FROM DUAL UNION ALL SELECT a FROM t) SELECT * FROM t"},
        Difference{"MergeTarget", "MERGE INTO t USING u ON (t.a = u.a) WHEN MATCHED THEN UPDATE SET b = 1",
                   "MERGE INTO v USING u ON (v.a = u.a) WHEN MATCHED THEN UPDATE SET b = 1"},
        Difference{
            "MergeSource", "MERGE INTO t USING u ON (t.a = u.a) WHEN MATCHED THEN UPDATE SET b = 1",
            "MERGE INTO t USING (SELECT a FROM u) u ON (t.a = u.a) WHEN MATCHED THEN UPDATE SET b = 1"},
        Difference{"MergeCondition", "MERGE INTO t USING u ON (t.a = u.a) WHEN MATCHED THEN UPDATE SET b = 1",
                   "MERGE INTO t USING u ON (t.a = u.b) WHEN MATCHED THEN UPDATE SET b = 1"},
        Difference{"MergeAssignment",
                   "MERGE INTO t USING u ON (t.a = u.a) WHEN MATCHED THEN UPDATE SET b = 1",
                   "MERGE INTO t USING u ON (t.a = u.a) WHEN MATCHED THEN UPDATE SET b = 2"},
        Difference{"MergeUpdateWhere",
                   "MERGE INTO t USING u ON (t.a = u.a) WHEN MATCHED THEN UPDATE SET b = 1 WHERE u.c = 1",
                   "MERGE INTO t USING u ON (t.a = u.a) WHEN MATCHED THEN UPDATE SET b = 1"},
        Difference{
            "MergeDeleteWhere",
            "MERGE INTO t USING u ON (t.a = u.a) WHEN MATCHED THEN UPDATE SET b = 1 DELETE WHERE b = 1",
            "MERGE INTO t USING u ON (t.a = u.a) WHEN MATCHED THEN UPDATE SET b = 1 DELETE WHERE b = 2"},
        Difference{"MergeInsertColumns",
                   "MERGE INTO t USING u ON (t.a = u.a) WHEN NOT MATCHED THEN INSERT (a) VALUES (u.a)",
                   "MERGE INTO t USING u ON (t.a = u.a) WHEN NOT MATCHED THEN INSERT (b) VALUES (u.a)"},
        Difference{"MergeInsertValues",
                   "MERGE INTO t USING u ON (t.a = u.a) WHEN NOT MATCHED THEN INSERT VALUES (u.a)",
                   "MERGE INTO t USING u ON (t.a = u.a) WHEN NOT MATCHED THEN INSERT VALUES (u.b)"},
        Difference{
            "MergeInsertWhere",
            "MERGE INTO t USING u ON (t.a = u.a) WHEN NOT MATCHED THEN INSERT VALUES (u.a) WHERE u.a > 1",
            "MERGE INTO t USING u ON (t.a = u.a) WHEN NOT MATCHED THEN INSERT VALUES (u.a)"},
        Difference{"MergeBranches",
                   "MERGE INTO t USING u ON (t.a = u.a) WHEN NOT MATCHED THEN INSERT VALUES (u.a)",
                   "MERGE INTO t USING u ON (t.a = u.a) WHEN MATCHED THEN UPDATE SET b = 1 WHEN NOT MATCHED "
                   "THEN INSERT VALUES (u.a)"},
        Difference{"QueryOrder", "SELECT a FROM t ORDER BY a", "SELECT a FROM t ORDER BY a DESC"}),
    [](const auto& info) { return std::string(info.param.name); });

// A copied MERGE is the statement it was copied from, every clause included.
TEST(MergeCopy, KeepsEveryClause) {
  // Fills the optional places of a MERGE at once: both aliases, a subquery as the source, a column
  // list, a WHERE on each branch and the DELETE WHERE. A clone that forgot one of them has
  // something to lose. The insert branch is written first, so the order of the branches has to be
  // carried over too.
  const Statement parsed = parseStatement(
      "MERGE INTO t x USING (SELECT a, b FROM u) y ON (x.a = y.a) WHEN NOT MATCHED THEN INSERT (a, b) VALUES "
      "(y.a, y.b) WHERE y.a > 0 WHEN MATCHED THEN UPDATE SET b = y.b WHERE y.b > 1 DELETE WHERE x.b = 9");
  // Stops the test before merge is dereferenced below, should the parser not have filled it.
  ASSERT_TRUE(parsed.merge);
  // Starts as an empty Statement and receives nothing but the clone, so the clauses compared below
  // can only have come through it.
  Statement copy;
  // Clones the MERGE alone, not the Statement around it; parsed is const and keeps its own for the
  // comparisons.
  copy.merge = clone(*parsed.merge);
  // Relies on the Merge rows of the table above, which show that equal notices a changed target,
  // source, condition, assignment, insert part or WHERE.
  EXPECT_TRUE(equal(parsed, copy));
  // A second check that does not go through equal. The printer writes the branches in their stored
  // order, as MergeInsertFirst shows, so a copy that swapped them would differ here in its text.
  EXPECT_EQ(toOracle(copy), toOracle(parsed));
}

}  // namespace
}  // namespace korva::sql
