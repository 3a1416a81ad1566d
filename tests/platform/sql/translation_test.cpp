// The shape of generated SQL where the shape is the point: outer joins, NULL ordering, binds.
#include "platform/sql/translation.h"

#include <gtest/gtest.h>

#include "platform/sql/lenient_catalog.h"
#include "platform/sql/sql_error.h"

namespace korva::sql::test {
namespace {

// Each call builds its own catalog, so nothing carries over from one statement to the next. A
// SqlError passes through to the caller, which the refusal tests depend on.
Translation run(const std::string& sql) {
  LenientCatalog catalog;
  return translate(sql, catalog);
}

TEST(Translation, OuterJoinMovesEveryPlusConditionIntoOn) {
  const Translation tr = run(
      "SELECT R.A FROM KORVA_PEC.REGISTRO_ABATE R, KORVA_PEC.DIA D WHERE R.ID_DIA = D.ID_DIA(+) AND D.TIPO(+) = 'X' "
      "AND R.B = 1");
  // The test on D.TIPO has to sit in ON: in WHERE it would meet NULL for each R row without a
  // partner and drop that row, undoing the outer join.
  EXPECT_NE(tr.sql.find("LEFT JOIN \"KORVA_PEC__DIA\" AS \"D\" ON ((\"R\".\"ID_DIA\" = \"D\".\"ID_DIA\") AND "
                        "(\"D\".\"TIPO\" = 'X'))"),
            std::string::npos)
      << tr.sql;
  // R.B = 1 carries no (+), so it remains a filter on the joined rows.
  EXPECT_NE(tr.sql.find("WHERE (\"R\".\"B\" = 1)"), std::string::npos) << tr.sql;
}

TEST(Translation, OptionalTableWrittenFirstStillJoinsLast) {
  const Translation tr = run(
      "SELECT 1 FROM KORVA_PEC.PARAMETROS PR, KORVA_PEC.ORDEM OC WHERE PR.CODIGO_EMPRESA(+) = OC.CODIGO_EMPRESA");
  // LEFT JOIN keeps the rows of its left side, so OC must come first although PR leads the FROM
  // list.
  EXPECT_NE(tr.sql.find("FROM \"KORVA_PEC__ORDEM\" AS \"OC\" LEFT JOIN \"KORVA_PEC__PARAMETROS\" AS \"PR\""),
            std::string::npos)
      << tr.sql;
}

TEST(Translation, OuterJoinRefusals) {
  // In turn: a (+) on both sides of one comparison, a (+) under OR, and two tables each optional
  // to the other, which leaves neither to start the join from.
  for (const char* sql :
       {"SELECT 1 FROM KORVA.A A, KORVA.B B WHERE A.X(+) = B.X(+)",
        "SELECT 1 FROM KORVA.A A, KORVA.B B WHERE A.X = B.X(+) OR A.Y = 1",
        "SELECT 1 FROM KORVA.A A, KORVA.B B, KORVA.C C WHERE A.X(+) = B.X AND B.Y(+) = A.Y"}) {
    EXPECT_THROW(run(sql), SqlError) << sql;
  }
}

TEST(Translation, OrderingPutsNullsWhereTheServerDoes) {
  const Translation tr = run("SELECT A FROM KORVA.T ORDER BY A, B DESC, C DESC NULLS LAST");
  // Oracle ranks NULL above all values, SQLite below, so the order is spelled out: last for
  // ascending A, first for descending B. C brings its own NULLS LAST, which wins over the default.
  EXPECT_NE(
      tr.sql.find("ORDER BY \"A\" ASC NULLS LAST, \"T\".\"B\" DESC NULLS FIRST, \"T\".\"C\" DESC NULLS LAST"),
      std::string::npos)
      << tr.sql;
}

TEST(Translation, BoundValuesStayOutOfTheText) {
  const Translation tr = run("SELECT A FROM KORVA.T WHERE A = :valor AND B = :Valor");
  // Bind names ignore case, so :valor and :Valor fold into a single parameter, VALOR.
  EXPECT_EQ(tr.parameters, std::vector<std::string>{"VALOR"});
  EXPECT_NE(tr.sql.find(":VALOR"), std::string::npos);
}

TEST(Translation, ColumnsAreNamedAsTheServerNamesThem) {
  const Translation tr =
      run("SELECT d.sigla, d.descricao \"Descrição\", count( * ), 0 sel FROM KORVA_PEC.D d GROUP BY d.sigla, "
          "d.descricao");
  // Stops the test before the indexing below if the count is off. A plain name or alias is
  // upper-cased, a quoted alias keeps its case, and an expression without alias is named by its
  // own text, upper-cased and without blanks: count( * ) becomes COUNT(*).
  ASSERT_EQ(tr.columns.size(), 4u);
  EXPECT_EQ(tr.columns[0].name, "SIGLA");
  EXPECT_EQ(tr.columns[1].name, "Descrição");
  EXPECT_EQ(tr.columns[2].name, "COUNT(*)");
  EXPECT_EQ(tr.columns[3].name, "SEL");
  EXPECT_EQ(tr.columns[2].type, ValueType::Number);
}

TEST(Translation, UnknownNamesAreInvalidIdentifiers) {
  try {
    run("SELECT NAO_EXISTE(1) FROM DUAL");
    FAIL();
  } catch (const SqlError& e) {
    EXPECT_STREQ(e.what(), "ORA-00904: \"NAO_EXISTE\": invalid identifier");
    // The position is a zero-based offset into the statement: "SELECT " takes up 0 to 6, so the
    // name starts at 7.
    EXPECT_EQ(e.position(), 7);
  }
}

TEST(Translation, ExpressionTypesAreInferred) {
  const Translation tr =
      run("SELECT SYSDATE, USER, NVL(SYSDATE, SYSDATE) d, 1/2 n, 'a'||1 t, DECODE(1, 1, SYSDATE) x, "
          "TRUNC(SYSDATE) y FROM DUAL");
  // Concatenation is Text even with a number as operand, and DECODE takes the type of its result,
  // SYSDATE, not that of the compared 1.
  const std::vector<ValueType> expected = {ValueType::Date,   ValueType::Text, ValueType::Date,
                                           ValueType::Number, ValueType::Text, ValueType::Date,
                                           ValueType::Date};
  ASSERT_EQ(tr.columns.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(tr.columns[i].type, expected[i]) << tr.columns[i].name;
}

// An aggregate over a whole partition is computed once per partition (a grouped sub-query joined
// back by the keys); whatever needs the rows in order, or reads more than the row, stays a window.
TEST(Translation, WholePartitionAggregatesBecomeGroupedJoins) {
  const std::string view = " FROM (SELECT T.A, T.B, T.C FROM KORVA.T T) V";
  const struct {
    const char* select;
    std::string rest;
    // True when a grouped join gives the same figures. With C values 1, 2, 3 in one partition,
    // ordering by the partition key makes all rows peers, so each sum is 6, while ROWS 1 PRECEDING
    // gives 1, 3, 5. Under WHERE V.C > 1 the window counts 2 rows, but grouping the unfiltered
    // view would count 3.
    bool grouped;
  } cases[] = {
      {"SELECT V.A, COUNT(*) OVER (PARTITION BY V.B)", view, true},
      {"SELECT V.A, SUM(V.C) OVER (PARTITION BY V.B ORDER BY V.B)", view, true},  // every row a peer
      {"SELECT V.A, MAX(V.C) OVER ()", view, true},
      {"SELECT V.A, COUNT(*) OVER (PARTITION BY V.B ORDER BY V.C)", view, false},  // a running count
      {"SELECT V.A, SUM(V.C) OVER (PARTITION BY V.B ORDER BY V.B ROWS 1 PRECEDING)", view, false},
      {"SELECT V.A, ROW_NUMBER() OVER (PARTITION BY V.B ORDER BY V.A)", view, false},
      {"SELECT V.A, COUNT(*) OVER (PARTITION BY V.B)", view + " WHERE V.C > 1", false},
      {"SELECT V.A, COUNT(*) OVER (PARTITION BY TRUNC(SYSDATE))", view,
       false},  // read twice, it could change
      {"SELECT V.A, COUNT(*) OVER (PARTITION BY (SELECT MAX(X) FROM KORVA.U))", view, false},
      {"SELECT V.A, COUNT(*) OVER (PARTITION BY KORVA.PKG_KORVA.GET_EMPRESA)", view, false},
      {"SELECT V.A, ROWNUM, COUNT(*) OVER (PARTITION BY V.B)", view, false},
  };
  for (const auto& c : cases) {
    const std::string sql = std::string(c.select) + c.rest;
    const Translation tr = run(sql);
    // Both checks hang on the same flag: a grouped case must lose the window and gain the join,
    // the others must keep the window and have no such join.
    EXPECT_EQ(tr.sql.find(" OVER (") == std::string::npos, c.grouped) << sql << "\n" << tr.sql;
    EXPECT_EQ(tr.sql.find("\"V\" LEFT JOIN (SELECT ") != std::string::npos, c.grouped) << sql << "\n"
                                                                                       << tr.sql;
  }
}

// A column of an inline view that the query around it never reads is not computed (here a window,
// which would sort the view's rows); whatever may be read, or must run, stays.
TEST(Translation, ColumnsNoOneReadsAreLeftOutOfAView) {
  const std::string view = "(SELECT X.A, X.B, COUNT(*) OVER (PARTITION BY X.B) N FROM KORVA.T X) V";
  const struct {
    std::string sql;
    // True when N must survive. DISTINCT and UNION compare whole rows: two rows with the same A
    // but N of 1 and 2 would merge if N were dropped. UNION ALL compares nothing, so there N can
    // go from both branches. ORDER BY 2 reads N by its position, and the EXISTS case reads it from
    // a nested query.
    bool computed;
  } cases[] = {
      {"SELECT V.A FROM " + view, false},
      {"SELECT A, COUNT(*) FROM " + view + " GROUP BY A", false},
      {"SELECT V.A FROM (SELECT X.A, COUNT(*) OVER () N FROM KORVA.T X UNION ALL SELECT 1, 2 FROM DUAL) V",
       false},
      {"SELECT V.* FROM " + view, true},
      {"SELECT * FROM " + view, true},
      {"SELECT V.A FROM " + view + " WHERE V.N > 1", true},
      {"SELECT V.A FROM " + view + " ORDER BY N", true},
      {"SELECT V.A FROM " + view + " WHERE EXISTS (SELECT 1 FROM DUAL WHERE V.N > 1)", true},
      {"SELECT V.A FROM (SELECT DISTINCT X.A, COUNT(*) OVER (PARTITION BY X.B) N FROM KORVA.T X) V", true},
      {"SELECT V.A FROM (SELECT X.A, COUNT(*) OVER () N FROM KORVA.T X UNION SELECT 1, 2 FROM DUAL) V", true},
      {"SELECT V.A FROM (SELECT X.A, COUNT(*) OVER () N FROM KORVA.T X ORDER BY 2) V", true},
  };
  for (const auto& c : cases) {
    const Translation tr = run(c.sql);
    // N is the one window in each statement, so finding OVER in the result tells whether N is
    // still computed.
    EXPECT_EQ(tr.sql.find(" OVER (") != std::string::npos, c.computed) << c.sql << "\n" << tr.sql;
  }
  // A column that calls a stored function or holds a sub-query runs whether it is read or not.
  const Translation kept = run(
      "SELECT V.A FROM (SELECT X.A, KORVA.PKG_KORVA.GET_EMPRESA() E, (SELECT MAX(Y) FROM KORVA.U) M FROM KORVA.T X) V");
  // GET_EMPRESA and MAX( occur in the input only inside E and M, which the outer query does not
  // read, so finding them shows that both columns stayed.
  EXPECT_NE(kept.sql.find("GET_EMPRESA"), std::string::npos) << kept.sql;
  EXPECT_NE(kept.sql.find("MAX("), std::string::npos) << kept.sql;
}

}  // namespace
}  // namespace korva::sql::test
