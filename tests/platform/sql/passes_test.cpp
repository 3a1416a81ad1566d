// Each rewrite pass on Oracle text in and out: the statement parsed and checked, the one pass run, the
// tree printed back as Oracle text. The text after the pass is written by hand from the rewrite's rule,
// and is itself a statement the binder accepts.
#include "platform/sql/passes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>

#include "platform/sql/binder.h"
#include "platform/sql/oracle_printer.h"
#include "platform/sql/parser.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/translation.h"

namespace korva::sql::test {
namespace {

// Animals and their weighings, with declared columns.
class WeighingCatalog : public Catalog {
 public:
  // Tables are found only by their bare upper-case name, the form in which identifiers written in
  // lower case arrive after parsing.
  std::optional<TableInfo> findTable(std::string_view schema, std::string_view name) const override {
    constexpr ValueType N = ValueType::Number, T = ValueType::Text;
    // A name with a schema finds nothing, so the statements of these tests must leave the schema
    // out.
    if (!schema.empty()) return std::nullopt;
    TableInfo info;
    info.sqliteName = std::string(name);
    if (name == "ANIMAL") {
      info.columns = {"ID", "NOME", "PESO"};
      // Types pair with columns by position: ID is a number, NOME a text, PESO a number. The types
      // decide some rewrites, as an EXISTS that equates two numbers becomes an IN list while one
      // that equates two texts stays.
      info.columnTypes = {N, T, N};
      return info;
    }
    if (name == "PESAGEM") {
      // The column ANIMAL has the same name as the other table and holds the number that the cases
      // join to ANIMAL.ID.
      info.columns = {"ID", "ANIMAL", "KG"};
      info.columnTypes = {N, N, N};
      return info;
    }
    return std::nullopt;
  }
  // No stored functions are declared, so the statements may call only functions the binder knows
  // without the catalog, such as UPPER, DECODE and TRIM.
  std::optional<FunctionInfo> findFunction(std::string_view) const override { return std::nullopt; }
};

// What a run leaves behind: the printed tree and one result per pass run, in the order in which
// they ran.
struct Rewritten {
  std::string text;
  std::vector<PassResult> results;
};

// The statement after the passes named (all of them when `only` is null), printed as Oracle text.
Rewritten afterPasses(const std::string& sql, const char* only) {
  const WeighingCatalog catalog;
  Statement statement = parseStatement(sql);
  // Binding comes before the passes because they work from what it found. The catalog, the text
  // and the binding are declared ahead of the context and therefore outlive it.
  const BoundStatement bound = bindStatement(statement, catalog, sql);
  PassContext context(catalog, sql, bound);
  if (only) {
    const auto& list = passes();
    auto pass =
        std::find_if(list.begin(), list.end(), [&](const Pass& p) { return std::string(p.name) == only; });
    // A misspelt pass name raises logic_error and not SqlError, so the refusal tests, which catch
    // only SqlError, cannot mistake it for the refusal they wait for.
    if (pass == list.end()) throw std::logic_error(std::string("no pass ") + only);
    // A pass run on its own only returns its result, so it is stored here; runPasses fills the
    // same list itself.
    context.results.push_back(pass->run(statement, context));
  } else {
    runPasses(statement, context);
  }
  // The text is printed from the tree as the passes left it. The results can be moved out because
  // the context ends with this function.
  return {toOracle(statement), std::move(context.results)};
}

struct PassCase {
  const char* name;
  // Must equal a name in passes() exactly, or afterPasses throws.
  const char* pass;
  const char* in;
  // Compared character by character with the printer's output, so it follows the printer's habits:
  // upper-case names, AS before a column alias, none before a table alias, and parentheses only
  // where they are needed.
  const char* out;
};

// The test framework finds this overload through the namespace of PassCase, so it must stay beside
// the type. Without it a failing case would be shown as raw bytes of four pointers.
void PrintTo(const PassCase& c, std::ostream* os) {
  *os << c.in;
}

class RewritePass : public ::testing::TestWithParam<PassCase> {};

TEST_P(RewritePass, GivesTheOracleTextWrittenByHand) {
  const PassCase& c = GetParam();
  // Only the named pass runs, so a row shows that pass's work alone, and a view another pass would
  // trim or fold comes out untouched.
  const std::string out = afterPasses(c.in, c.pass).text;
  EXPECT_EQ(out, c.out);
  const WeighingCatalog catalog;
  // A rewrite and its expected text could agree and still both name a column that a view no longer
  // yields. Parsing and binding the output against the catalog catches that.
  EXPECT_NO_THROW(bindStatement(parseStatement(out), catalog, out)) << out;
}

// Each section sets rewrites beside near misses that must come out unchanged. ROWNUM < 2.5 admits
// rows 1 and 2 and becomes <= 2, while ROWNUM = 2 becomes <= 0, as no row can be second before one
// was first. Partial groups count inside each UNION ALL branch and add the counts outside: 2 rows
// in one branch and 3 in the other give SUM 5. MAX is taken again over the branch maxima. An
// average stays, since averaging the branch averages would weigh the branches wrongly.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewritePass,
    ::testing::Values(
        // ---- outer joins ----
        PassCase{
            "TheMarkedTableIsLeftJoinedWithEveryOneOfItsMarkedConditions", "outer joins",
            "select a.nome, p.kg from animal a, pesagem p where p.animal(+) = a.id and a.peso > 1 and "
            "p.kg(+) > 10",
            "SELECT A.NOME, P.KG FROM ANIMAL A LEFT JOIN PESAGEM P ON P.ANIMAL = A.ID AND P.KG > 10 WHERE "
            "A.PESO > 1"},
        PassCase{"AConditionOnTheOptionalTableWithoutTheMarkStaysInWhere", "outer joins",
                 "select a.id from animal a, pesagem p where a.id = p.animal(+) and p.kg > 10",
                 "SELECT A.ID FROM ANIMAL A LEFT JOIN PESAGEM P ON A.ID = P.ANIMAL WHERE P.KG > 10"},
        PassCase{"TheOptionalTableWrittenFirstFollowsTheTablesJoinedNormally", "outer joins",
                 "select a.id from pesagem p, animal a, animal b where p.animal(+) = a.id and b.id = a.peso",
                 "SELECT A.ID FROM ANIMAL A CROSS JOIN ANIMAL B LEFT JOIN PESAGEM P ON P.ANIMAL = A.ID WHERE "
                 "B.ID = A.PESO"},
        PassCase{
            "EachOptionalTableFollowsTheTablesItsConditionsName", "outer joins",
            "select a.id from pesagem q, animal a, pesagem p where q.id(+) = p.id and p.animal(+) = a.id",
            "SELECT A.ID FROM ANIMAL A LEFT JOIN PESAGEM P ON P.ANIMAL = A.ID LEFT JOIN PESAGEM Q ON "
            "Q.ID = P.ID"},
        PassCase{
            "ASubqueryJoinsItsOwnTables", "outer joins",
            "select a.id from animal a where exists (select 1 from pesagem p, animal b where b.id(+) = "
            "p.animal and p.animal = a.id)",
            "SELECT A.ID FROM ANIMAL A WHERE EXISTS (SELECT 1 FROM PESAGEM P LEFT JOIN ANIMAL B ON B.ID = "
            "P.ANIMAL WHERE P.ANIMAL = A.ID)"},
        PassCase{
            "TheSourceOfAMerge", "outer joins",
            "merge into animal a using (select p.animal, q.kg from pesagem p, pesagem q where q.id(+) = "
            "p.id) v on (a.id = v.animal) when matched then update set a.peso = v.kg",
            "MERGE INTO ANIMAL A USING (SELECT P.ANIMAL, Q.KG FROM PESAGEM P LEFT JOIN PESAGEM Q ON Q.ID "
            "= P.ID) V ON (A.ID = V.ANIMAL) WHEN MATCHED THEN UPDATE SET PESO = V.KG"},
        PassCase{"AJoinWithoutMarksStays", "outer joins",
                 "select a.id from animal a, pesagem p where p.animal = a.id",
                 "SELECT A.ID FROM ANIMAL A, PESAGEM P WHERE P.ANIMAL = A.ID"},
        // ---- ROWNUM ----
        PassCase{"RownumBelowANumberIsTheRowsUpToIt", "rownum limit",
                 "select id from animal where rownum < 4", "SELECT ID FROM ANIMAL WHERE ROWNUM <= 3"},
        PassCase{"TheLimitFollowsTheOtherConditions", "rownum limit",
                 "select id from animal where 5 >= rownum and peso > 1",
                 "SELECT ID FROM ANIMAL WHERE PESO > 1 AND ROWNUM <= 5"},
        PassCase{"AFractionCountsTheWholeRowsBelowIt", "rownum limit",
                 "select id from animal where rownum < 2.5 and peso > 1",
                 "SELECT ID FROM ANIMAL WHERE PESO > 1 AND ROWNUM <= 2"},
        PassCase{"RownumEqualToOneIsTheFirstRow", "rownum limit", "select id from animal where rownum = 1",
                 "SELECT ID FROM ANIMAL WHERE ROWNUM <= 1"},
        // The first row read is never counted as the second, so none is.
        PassCase{"RownumEqualToTwoIsNoRow", "rownum limit", "select id from animal where rownum = 2",
                 "SELECT ID FROM ANIMAL WHERE ROWNUM <= 0"},
        PassCase{"RownumAboveZeroIsEveryRow", "rownum limit",
                 "select id from animal where rownum > 0 and peso > 1",
                 "SELECT ID FROM ANIMAL WHERE PESO > 1"},
        PassCase{"ABindKeepsItsOperator", "rownum limit", "select id from animal where rownum < :n",
                 "SELECT ID FROM ANIMAL WHERE ROWNUM < :N"},
        PassCase{"AnOrBesideTheLimitKeepsItsParentheses", "rownum limit",
                 "select id from animal where (peso > 1 or nome is null) and rownum <= 2",
                 "SELECT ID FROM ANIMAL WHERE (PESO > 1 OR NOME IS NULL) AND ROWNUM <= 2"},
        PassCase{
            "EachSubqueryCountsItsOwnRows", "rownum limit",
            "select a.id from animal a where a.id in (select p.animal from pesagem p where rownum <= 2 "
            "and p.kg > 10)",
            "SELECT A.ID FROM ANIMAL A WHERE A.ID IN (SELECT P.ANIMAL FROM PESAGEM P WHERE P.KG > 10 AND "
            "ROWNUM <= 2)"},
        // ---- EXISTS as an IN list ----
        PassCase{"AnExistsEquatingTwoNumbersIsAnInList", "exists as in list",
                 "select a.nome from animal a where a.peso > 1 and exists (select 1 from pesagem p where "
                 "p.animal = a.id and p.kg > 100)",
                 "SELECT A.NOME FROM ANIMAL A WHERE A.PESO > 1 AND A.ID IN (SELECT P.ANIMAL FROM PESAGEM P "
                 "WHERE P.KG > 100)"},
        PassCase{
            "TextsOnBothSidesStay", "exists as in list",
            "select a.id from animal a where exists (select 1 from animal b where b.nome = a.nome and b.id "
            "<> a.id)",
            "SELECT A.ID FROM ANIMAL A WHERE EXISTS (SELECT 1 FROM ANIMAL B WHERE B.NOME = A.NOME AND B.ID "
            "<> A.ID)"},
        PassCase{
            "ACountingSubqueryStays", "exists as in list",
            "select a.id from animal a where exists (select count(*) from pesagem p where p.animal = a.id)",
            "SELECT A.ID FROM ANIMAL A WHERE EXISTS (SELECT COUNT(*) FROM PESAGEM P WHERE P.ANIMAL = A.ID)"},
        PassCase{
            "AnExistsUnderOrStays", "exists as in list",
            "select a.id from animal a where a.peso > 1 or exists (select 1 from pesagem p where p.animal = "
            "a.id)",
            "SELECT A.ID FROM ANIMAL A WHERE A.PESO > 1 OR EXISTS (SELECT 1 FROM PESAGEM P WHERE P.ANIMAL = "
            "A.ID)"},
        PassCase{
            "TheWhereOfAHierarchicalQuery", "exists as in list",
            "select a.id from animal a where exists (select 1 from pesagem p where p.animal = a.id) start "
            "with a.peso is null connect by prior a.id = a.peso",
            "SELECT A.ID FROM ANIMAL A WHERE A.ID IN (SELECT P.ANIMAL FROM PESAGEM P) START WITH A.PESO IS "
            "NULL CONNECT BY PRIOR A.ID = A.PESO"},
        // ---- unread columns ----
        PassCase{"ColumnsTheReaderNeverNamesGo", "unread columns",
                 "select v.id from (select id, nome, peso * 2 dobro, upper(nome) nome_m from animal) v",
                 "SELECT V.ID FROM (SELECT ID FROM ANIMAL) V"},
        PassCase{"ColumnsReadByWhereOrderByAndUnqualifiedStay", "unread columns",
                 "select v.id from (select id, peso, nome, peso / 2 metade from animal) v where v.peso > 100 "
                 "order by nome",
                 "SELECT V.ID FROM (SELECT ID, PESO, NOME FROM ANIMAL) V WHERE V.PESO > 100 ORDER BY NOME"},
        PassCase{
            "ASubqueryColumnStays", "unread columns",
            "select v.id from (select id, (select max(kg) from pesagem p where p.animal = a.id) maximo, "
            "nome from animal a) v",
            "SELECT V.ID FROM (SELECT ID, (SELECT MAX(KG) FROM PESAGEM P WHERE P.ANIMAL = A.ID) AS MAXIMO "
            "FROM ANIMAL A) V"},
        PassCase{"EveryUnionAllBranchLosesTheSameColumn", "unread columns",
                 "select v.id from (select id, peso from animal union all select animal, kg from pesagem) v",
                 "SELECT V.ID FROM (SELECT ID FROM ANIMAL UNION ALL SELECT ANIMAL FROM PESAGEM) V"},
        PassCase{"ADistinctViewKeepsEveryColumn", "unread columns",
                 "select v.id from (select distinct id, nome from animal) v",
                 "SELECT V.ID FROM (SELECT DISTINCT ID, NOME FROM ANIMAL) V"},
        PassCase{"AStarReadsEveryColumn", "unread columns",
                 "select * from (select id, peso * 2 dobro from animal) v",
                 "SELECT * FROM (SELECT ID, PESO * 2 AS DOBRO FROM ANIMAL) V"},
        PassCase{"TheViewAroundGoesFirstSoTheViewInsideLosesWhatItNoLongerReads", "unread columns",
                 "select w.id from (select v.id, v.dobro from (select id, peso * 2 dobro from animal) v) w",
                 "SELECT W.ID FROM (SELECT V.ID FROM (SELECT ID FROM ANIMAL) V) W"},
        PassCase{"AViewInASubqueryAndInACommonTable", "unread columns",
                 "with x as (select v.id from (select id, nome from animal) v) select id from x where exists "
                 "(select 1 from (select animal, kg * 1000 g from pesagem) p where p.animal = x.id)",
                 "WITH X AS (SELECT V.ID FROM (SELECT ID FROM ANIMAL) V) SELECT ID FROM X WHERE EXISTS "
                 "(SELECT 1 FROM (SELECT ANIMAL FROM PESAGEM) P WHERE P.ANIMAL = X.ID)"},
        PassCase{
            "AJoinedViewAndAnInsertedQuery", "unread columns",
            "insert into pesagem (id, animal, kg) select a.id, v.id, 0 from animal a join (select id, "
            "nome from animal) v on v.id = a.id",
            "INSERT INTO PESAGEM (ID, ANIMAL, KG) SELECT A.ID, V.ID, 0 FROM ANIMAL A JOIN (SELECT ID FROM "
            "ANIMAL) V ON V.ID = A.ID"},
        // START WITH and CONNECT BY read the view's columns too.
        PassCase{"AHierarchicalQuerysViewIsLeftAsWritten", "unread columns",
                 "select v.id, level from (select id, peso, nome from animal) v start with peso is null "
                 "connect by prior id = peso",
                 "SELECT V.ID, LEVEL FROM (SELECT ID, PESO, NOME FROM ANIMAL) V START WITH PESO IS NULL "
                 "CONNECT BY PRIOR ID = PESO"},
        // ---- DISTINCT projection ----
        PassCase{
            "ComputedColumnsMoveIntoTheDistinctView", "distinct projection",
            "select r.id from (select z.*, decode(trim(z.nome), null, 'Conforme', 'Não Conforme') situacao "
            "from (select distinct id, nome from animal) z) r",
            "SELECT R.ID FROM (SELECT DISTINCT ID, NOME, DECODE(TRIM(NOME), NULL, 'Conforme', 'Não "
            "Conforme') AS SITUACAO FROM ANIMAL) R"},
        PassCase{"AnUnaliasedColumnKeepsTheNameTheServerGaveIt", "distinct projection",
                 "select r.id from (select z.*, peso + 1 from (select distinct id, peso from animal) z) r",
                 "SELECT R.ID FROM (SELECT DISTINCT ID, PESO, PESO + 1 AS \"PESO+1\" FROM ANIMAL) R"},
        PassCase{
            "AColumnReadingOtherRowsStays", "distinct projection",
            "select r.id from (select z.*, (select count(*) from pesagem p where p.animal = z.id) n from "
            "(select distinct id from animal) z) r",
            "SELECT R.ID FROM (SELECT Z.*, (SELECT COUNT(*) FROM PESAGEM P WHERE P.ANIMAL = Z.ID) AS N "
            "FROM (SELECT DISTINCT ID FROM ANIMAL) Z) R"},
        PassCase{"AViewBelowWithoutDistinctStays", "distinct projection",
                 "select r.id from (select z.*, peso + 1 p1 from (select id, peso from animal) z) r",
                 "SELECT R.ID FROM (SELECT Z.*, PESO + 1 AS P1 FROM (SELECT ID, PESO FROM ANIMAL) Z) R"},
        PassCase{
            "AFilteredViewStays", "distinct projection",
            "select r.id from (select z.*, z.peso + 1 p1 from (select distinct id, peso from animal) z "
            "where z.peso > 1) r",
            "SELECT R.ID FROM (SELECT Z.*, Z.PESO + 1 AS P1 FROM (SELECT DISTINCT ID, PESO FROM ANIMAL) Z "
            "WHERE Z.PESO > 1) R"},
        // ---- partial groups ----
        PassCase{
            "CountMinAndMaxAreGroupedInEachBranchThenAddedUp", "partial groups",
            "select v.animal, count(*), max(v.kg) maior from (select animal, kg from pesagem union all "
            "select id, peso from animal) v group by v.animal",
            "SELECT V.ANIMAL, SUM(V.\"ora$partial1\") AS \"COUNT(*)\", MAX(V.\"ora$partial2\") AS MAIOR "
            "FROM (SELECT ANIMAL, COUNT(*) AS \"ora$partial1\", MAX(KG) AS \"ora$partial2\" FROM PESAGEM "
            "GROUP BY ANIMAL UNION ALL SELECT ID, COUNT(*) AS \"ora$partial1\", MAX(PESO) AS "
            "\"ora$partial2\" FROM ANIMAL GROUP BY ID) V GROUP BY V.ANIMAL"},
        PassCase{
            "AnAverageStays", "partial groups",
            "select v.animal, avg(v.kg) from (select animal, kg from pesagem union all select id, peso from "
            "animal) v group by v.animal",
            "SELECT V.ANIMAL, AVG(V.KG) FROM (SELECT ANIMAL, KG FROM PESAGEM UNION ALL SELECT ID, PESO FROM "
            "ANIMAL) V GROUP BY V.ANIMAL"},
        PassCase{"AHierarchicalGroupingStays", "partial groups",
                 "select v.id, count(*) from (select id, peso from animal union all select animal, kg from "
                 "pesagem) v start with peso is null connect by prior id = peso group by v.id",
                 "SELECT V.ID, COUNT(*) FROM (SELECT ID, PESO FROM ANIMAL UNION ALL SELECT ANIMAL, KG FROM "
                 "PESAGEM) V START WITH PESO IS NULL CONNECT BY PRIOR ID = PESO GROUP BY V.ID"}),
    [](const ::testing::TestParamInfo<PassCase>& info) { return std::string(info.param.name); });

// Runs the full list over one query with two views, each of which gives work to a different pass.
// Adding, removing or reordering a pass means changing the count and the indexes below.
TEST(RewritePasses, RunInTheirListedOrderAndReportEachChange) {
  const Rewritten r = afterPasses(
      "select r.id from (select z.*, upper(z.nome) nome_m from (select distinct id, nome from animal) z) r, "
      "(select id, kg from pesagem) p where p.id = r.id",
      nullptr);
  // NOME_M stays although the outer query reads only R.ID. The unread columns pass trims P alone,
  // and the later distinct projection pass folds R into the DISTINCT view with its computed
  // column. The comma between R and P remains because no condition carries a (+).
  EXPECT_EQ(
      r.text,
      "SELECT R.ID FROM (SELECT DISTINCT ID, NOME, UPPER(NOME) AS NOME_M FROM ANIMAL) R, (SELECT ID FROM "
      "PESAGEM) P WHERE P.ID = R.ID");
  // Guards the indexing below. A pass that changes nothing still leaves a result, with an empty
  // list of changes, so the size equals the number of passes and not of changes.
  ASSERT_EQ(r.results.size(), 6u);
  EXPECT_EQ(r.results[0].pass, "outer joins");
  EXPECT_TRUE(r.results[0].changes.empty());
  EXPECT_EQ(r.results[1].pass, "rownum limit");
  EXPECT_TRUE(r.results[1].changes.empty());
  EXPECT_EQ(r.results[2].pass, "exists as in list");
  EXPECT_TRUE(r.results[2].changes.empty());
  EXPECT_EQ(r.results[3].pass, "unread columns");
  // A change starts with the alias of the view it touched. KG goes because the outer query names
  // only P.ID.
  EXPECT_EQ(r.results[3].changes, std::vector<std::string>{"P: dropped KG"});
  EXPECT_EQ(r.results[4].pass, "distinct projection");
  EXPECT_EQ(r.results[4].changes, std::vector<std::string>{"R: folded into its DISTINCT view"});
  EXPECT_EQ(r.results[5].pass, "partial groups");
  EXPECT_TRUE(r.results[5].changes.empty());
  // Goes through the registered passes and not the results, so a newly added pass must also state
  // its rule.
  for (const Pass& pass : passes()) EXPECT_FALSE(std::string(pass.rule).empty()) << pass.name;
}

struct RefusalCase {
  const char* sql;
  int code;
};

// The server's refusals of (+), raised by the outer joins pass before anything is printed.
TEST(RewritePasses, OuterJoinsRefuseWhatTheServerRefuses) {
  // In order: two tables each optional to the other (1416); two marked tables in one condition
  // (1468, twice); a mark on a column of the outer query (1705); a mark under OR or with an IN
  // list (1719, twice); and a mark in a query that also uses JOIN (25156, twice). The last row
  // shows that the mark need not be in the ON clause: one in WHERE is refused too once the FROM
  // list holds a JOIN.
  const RefusalCase cases[] = {
      {"select a.id from animal a, pesagem p where a.id(+) = p.animal and p.kg(+) = a.peso", 1416},
      {"select a.id from animal a, pesagem p where a.id(+) = p.animal(+)", 1468},
      {"select a.id from animal a, pesagem p, animal b where p.animal(+) = a.id + b.id(+)", 1468},
      {"select a.id from animal a where exists (select 1 from pesagem p where p.animal = a.id(+))", 1705},
      {"select a.id from animal a, pesagem p where p.animal(+) = a.id or a.peso > 1", 1719},
      {"select a.id from animal a, pesagem p where p.animal(+) in (a.id, a.peso)", 1719},
      {"select a.id from animal a join pesagem p on p.animal(+) = a.id", 25156},
      {"select a.id from animal a join pesagem p on p.animal = a.id, animal b where b.id(+) = a.peso", 25156},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.sql);
    try {
      // This call also parses and binds the statement, and either step could throw an SqlError, so
      // the code compared below is what ties the refusal to the mark.
      afterPasses(c.sql, "outer joins");
      // Records the failure without leaving the test, so the remaining statements are still tried.
      ADD_FAILURE() << "accepted";
    } catch (const SqlError& e) {
      EXPECT_EQ(e.code(), c.code) << e.what();
    }
  }
}

// The server counts ROWNUM before it groups, aggregates, sorts or removes duplicates: the limit says
// so when the query does any of that.
TEST(RewritePasses, ARownumLimitTellsWhetherItComesBeforeTheRest) {
  // Sorting, grouping, an aggregate, DISTINCT and an analytic function each add the longer
  // wording, while a computed column such as peso * 2 does not. With "rownum <= 3 order by peso"
  // three rows are taken first and then sorted, which need not give the three smallest weights. A
  // bind has no number to report, and ROWNUM > 0 holds for each row, so no limit remains.
  const struct {
    const char* sql;
    const char* change;
  } cases[] = {
      {"select id from animal where rownum <= 3", "ROWNUM: 3 rows"},
      {"select id, peso * 2 from animal where rownum <= 3", "ROWNUM: 3 rows"},
      {"select id from animal where rownum <= 3 order by peso",
       "ROWNUM: 3 rows, before the rest of the query"},
      {"select nome, count(*) from animal where rownum <= 3 group by nome",
       "ROWNUM: 3 rows, before the rest of the query"},
      {"select max(peso) from animal where rownum <= 3", "ROWNUM: 3 rows, before the rest of the query"},
      {"select distinct nome from animal where rownum <= 3", "ROWNUM: 3 rows, before the rest of the query"},
      {"select id, rank() over (order by peso) from animal where rownum <= 3",
       "ROWNUM: 3 rows, before the rest of the query"},
      {"select id from animal where rownum <= :n order by id",
       "ROWNUM: rows by a bind, before the rest of the query"},
      {"select id from animal where rownum > 0", "ROWNUM: every row"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    const Rewritten r = afterPasses(c.sql, "rownum limit");
    // One pass was run, hence one result. A wrong size ends the whole test here, as the next line
    // reads the first element.
    ASSERT_EQ(r.results.size(), 1u);
    // The list must hold exactly this one change, so a limit reported twice would fail as well.
    EXPECT_EQ(r.results[0].changes, std::vector<std::string>{c.change});
  }
}

// What the engine cannot count as the server does is refused before anything is printed.
TEST(RewritePasses, RownumRefusesWhatItCannotCount) {
  // Several of these differ little from accepted forms. ROWNUM > 0 and ROWNUM <= 3 each pass alone
  // but not together in one WHERE; a bind may be an upper bound but not a lower one; a limit
  // before ORDER BY or GROUP BY is accepted over a single table but refused over a join, whether
  // written with a comma or with JOIN. A column as the bound and a limit under OR are refused too.
  const char* cases[] = {
      "select id from animal where rownum <> 3",
      "select id from animal where rownum <= 2 and rownum <= 3",
      "select id from animal where rownum > 0 and rownum <= 3",
      "select id from animal where rownum <= peso",
      "select id from animal where rownum >= :n",
      "select id from animal where rownum <= 3 or peso > 1",
      "select a.id from animal a, pesagem p where p.animal = a.id and rownum <= 2 order by a.id",
      "select a.id from animal a join pesagem p on p.animal = a.id where rownum <= 2 group by a.id",
  };
  for (const char* sql : cases) {
    SCOPED_TRACE(sql);
    try {
      afterPasses(sql, "rownum limit");
      ADD_FAILURE() << "accepted";
    } catch (const SqlError& e) {
      // These refusals share one code, so the table holds statements only.
      EXPECT_EQ(e.code(), 3001) << e.what();
    }
  }
}

// Goes through translate, the entry point that parses, binds and runs the passes in one call,
// where the other tests put those steps together themselves.
TEST(RewritePasses, TheirChangesComeWithTheTranslation) {
  const WeighingCatalog catalog;
  const Translation tr = translate(
      "select v.id from (select id, nome from animal) v where exists (select 1 from pesagem p where p.animal = "
      "v.id)",
      catalog);
  // Each entry is the pass name, a colon and the change, in the order of the passes; those that
  // changed nothing add no entry. V.ID and P.ANIMAL are both numbers, so the EXISTS becomes an IN
  // list, and the constant 1 it selected gives way to P.ANIMAL. NOME is then read nowhere outside
  // the view and is dropped, while ID stays because both the select list and the new IN condition
  // read it.
  EXPECT_EQ(tr.rewrites,
            (std::vector<std::string>{"exists as in list: V.ID IN (SELECT P.ANIMAL FROM PESAGEM P)",
                                      "unread columns: V: dropped NOME"}));
}

}  // namespace
}  // namespace korva::sql::test
