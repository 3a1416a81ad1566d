// NVL over a column that always holds a value gives that value, and over one an outer join or a
// nullable branch may leave empty it still falls back. Rows worked out by hand on the openings
// (ID, CAMARA) and the items (ID, ABERTURA, TALVEZ) below; item 102 names an opening that does not
// exist, TALVEZ is empty on items 101 and 102.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sqlite/plant_fixture.h"

namespace korva::sqlite::test {
namespace {

const char* kDdl = R"(
CREATE TABLE KORVA_PEC__ABERTURAS (ID NUMBER(5) NOT NULL, CAMARA NUMBER(5) NOT NULL);
INSERT INTO KORVA_PEC__ABERTURAS VALUES (1, 10), (2, 10), (3, 20);
CREATE TABLE KORVA_PEC__ITENS (ID NUMBER(5) NOT NULL, ABERTURA NUMBER(5) NOT NULL, TALVEZ NUMBER(5));
INSERT INTO KORVA_PEC__ITENS VALUES (100, 1, 1), (101, 2, NULL), (102, 9, NULL);
)";

struct Case {
  const char* name;
  const char* sql;
  std::vector<std::string> rows;  // columns joined with '|'
};

std::vector<std::string> rowsOf(Session& session, const char* sql) {
  auto statement = session.prepare(sql);
  std::vector<std::string> rows;
  while (statement.next()) {
    std::string row;
    for (int i = 0; i < static_cast<int>(statement.columns().size()); ++i)
      row += (i ? "|" : "") + statement.value(i).toText();
    rows.push_back(row);
  }
  return rows;
}

TEST(NeverNullColumn, NvlFallsBackWhereTheColumnMayBeEmpty) {
  const Case cases[] = {
      // Every item names its opening: each joins its own one of chamber 10 (102's is missing).
      {"NotNullColumnOfAView",
       "SELECT X.ID, H.ID FROM (SELECT I.ID, I.ABERTURA FROM KORVA_PEC.ITENS I) X, KORVA_PEC.ABERTURAS H "
       "WHERE H.ID = NVL(X.ABERTURA, H.ID) AND H.CAMARA = 10 ORDER BY 1, 2",
       {"100|1", "101|2"}},
      // An empty TALVEZ joins every opening of chamber 10.
      {"NullableColumn",
       "SELECT X.ID, H.ID FROM (SELECT I.ID, I.TALVEZ FROM KORVA_PEC.ITENS I) X, KORVA_PEC.ABERTURAS H "
       "WHERE H.ID = NVL(X.TALVEZ, H.ID) AND H.CAMARA = 10 ORDER BY 1, 2",
       {"100|1", "101|1", "101|2", "102|1", "102|2"}},
      // A NOT NULL column of an outer-joined table is empty where nothing joined (item 102).
      {"OuterJoinedInTheView",
       "SELECT X.ID, H.ID FROM (SELECT I.ID, A.ID ABERTURA FROM KORVA_PEC.ITENS I, KORVA_PEC.ABERTURAS A "
       "WHERE A.ID(+) = I.ABERTURA) X, KORVA_PEC.ABERTURAS H "
       "WHERE H.ID = NVL(X.ABERTURA, H.ID) AND H.CAMARA = 10 ORDER BY 1, 2",
       {"100|1", "101|2", "102|1", "102|2"}},
      {"AnsiLeftJoinInTheView",
       "SELECT X.ID, H.ID FROM (SELECT I.ID, A.ID ABERTURA FROM KORVA_PEC.ITENS I LEFT JOIN "
       "KORVA_PEC.ABERTURAS A ON A.ID = I.ABERTURA) X, KORVA_PEC.ABERTURAS H "
       "WHERE H.ID = NVL(X.ABERTURA, H.ID) AND H.CAMARA = 10 ORDER BY 1, 2",
       {"100|1", "101|2", "102|1", "102|2"}},
      // The second branch gives the view's column from a nullable one.
      {"UnionAllWithANullableBranch",
       "SELECT X.ID, H.ID FROM (SELECT I.ID, I.ABERTURA FROM KORVA_PEC.ITENS I WHERE I.ID = 100 UNION ALL "
       "SELECT I.ID, I.TALVEZ FROM KORVA_PEC.ITENS I WHERE I.ID = 101) X, KORVA_PEC.ABERTURAS H "
       "WHERE H.ID = NVL(X.ABERTURA, H.ID) AND H.CAMARA = 10 ORDER BY 1, 2",
       {"100|1", "101|1", "101|2"}},
      // The view is the optional side: opening 2 finds no item and falls back to its chamber.
      {"OptionalView",
       "SELECT H.ID, NVL(X.ABERTURA, H.CAMARA) FROM KORVA_PEC.ABERTURAS H, "
       "(SELECT I.ABERTURA FROM KORVA_PEC.ITENS I WHERE I.ID = 100) X "
       "WHERE X.ABERTURA(+) = H.ID AND H.CAMARA = 10 ORDER BY 1",
       {"1|1", "2|10"}},
      // Item 102's opening is missing: the NOT NULL ID of the joined opening is empty on its row.
      {"OptionalTableOfTheSameQuery",
       "SELECT I.ID, NVL(A.ID, I.ABERTURA) FROM KORVA_PEC.ITENS I, KORVA_PEC.ABERTURAS A "
       "WHERE A.ID(+) = I.ABERTURA ORDER BY 1",
       {"100|1", "101|2", "102|9"}},
  };
  PlantFixture plant(kDdl);
  auto session = plant.openWithRole();
  for (const Case& c : cases) {
    EXPECT_EQ(rowsOf(*session, c.sql), c.rows) << c.name << "\n" << session->translate(c.sql);
  }
}

}  // namespace
}  // namespace korva::sqlite::test
