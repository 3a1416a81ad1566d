// One checked statement printed for the plant's PostgreSQL server: the rows of the dialect table.
#include "platform/sql/dialect.h"

#include <gtest/gtest.h>

#include "platform/sql/lenient_catalog.h"
#include "platform/sql/translation.h"

namespace korva::sql::test {
namespace {

Translation forServer(const std::string& sql) {
  LenientCatalog catalog;
  return translate(sql, catalog, postgresDialect());
}

TEST(ServerDialect, PrintsEachDifferenceAsTheServerSpellsIt) {
  struct Case {
    const char* name;
    const char* oracle;
    const char* printed;  // must appear in the server's text
  };
  const Case cases[] = {
      // The server's catalog holds the plant's names folded to lower case, each schema a schema.
      {"schema_table", "SELECT L.SEQUENCIA FROM KORVA_PEC.LOTE_ABATE L",
       "SELECT \"l\".\"sequencia\" AS \"sequencia\" FROM \"korva_pec\".\"lote_abate\" AS \"l\""},
      // DECODE matches NULL to NULL.
      {"decode_null_match", "SELECT DECODE(A + 1, 2, 'x', 'y') FROM KORVA.T",
       " IS NOT DISTINCT FROM 2 THEN 'x' ELSE 'y' END"},
      {"writes_reach_the_schema_table", "DELETE FROM KORVA.T WHERE A = 1",
       "DELETE FROM \"korva\".\"t\" AS \"t\" WHERE (\"t\".\"a\" = 1)"},
      // A join without a condition is a CROSS JOIN: the server takes no bare JOIN.
      {"cross_join", "SELECT T.A FROM KORVA.T T CROSS JOIN KORVA.U U",
       "FROM \"korva\".\"t\" AS \"t\" CROSS JOIN \"korva\".\"u\" AS \"u\""},
      // An ON clause sees only the tables joined before it: the FROM list becomes CROSS JOINs.
      {"outer_join_after_a_from_list",
       "SELECT T.A FROM KORVA.T T, KORVA.U U, KORVA.V V WHERE V.A(+) = T.A AND U.B = T.B",
       "FROM \"korva\".\"t\" AS \"t\" CROSS JOIN \"korva\".\"u\" AS \"u\" LEFT JOIN \"korva\".\"v\" "
       "AS \"v\" ON (\"v\".\"a\" = \"t\".\"a\") WHERE (\"u\".\"b\" = \"t\".\"b\")"},
  };
  for (const Case& c : cases)
    EXPECT_NE(forServer(c.oracle).sql.find(c.printed), std::string::npos)
        << c.name << ": " << forServer(c.oracle).sql;
}

TEST(ServerDialect, BindsAreNumberedInTheOrderTheTextUsesThem) {
  const Translation tr =
      forServer("SELECT A FROM KORVA.T WHERE B = :Segundo AND C = :primeiro AND D = :SEGUNDO");
  EXPECT_NE(tr.sql.find("(\"t\".\"b\" = $1) AND (\"t\".\"c\" = $2) AND (\"t\".\"d\" = $1)"),
            std::string::npos)
      << tr.sql;
  EXPECT_EQ(tr.numberedBinds, (std::vector<std::string>{"SEGUNDO", "PRIMEIRO"}));
  EXPECT_EQ(tr.parameters, (std::vector<std::string>{"SEGUNDO", "PRIMEIRO"}));
}

// The file computes a whole partition's aggregate once and joins it back (SQLite sorts the full rows
// per window); the server keeps its own window functions, which the joins would only slow down.
TEST(ServerDialect, WholePartitionAggregatesStayWindowsOnTheServer) {
  LenientCatalog catalog;
  const std::string sql = "SELECT A, SUM(B) OVER (PARTITION BY A) FROM (SELECT A, B FROM KORVA.T)";
  EXPECT_NE(translate(sql, catalog).sql.find("ora$window"), std::string::npos);
  const std::string server = translate(sql, catalog, postgresDialect()).sql;
  EXPECT_EQ(server.find("ora$window"), std::string::npos) << server;
  EXPECT_NE(server.find("OVER (PARTITION BY"), std::string::npos) << server;
}

TEST(ServerDialect, TheFileKeepsItsOwnSpelling) {
  LenientCatalog catalog;
  const Translation tr = translate("SELECT A FROM KORVA_PEC.T WHERE B = :X", catalog);
  EXPECT_NE(tr.sql.find("FROM \"KORVA_PEC__T\" AS \"T\" WHERE (\"T\".\"B\" = :X)"), std::string::npos)
      << tr.sql;
  EXPECT_TRUE(tr.numberedBinds.empty());
}

}  // namespace
}  // namespace korva::sql::test
