// Clauses written after a parenthesized query that has ORDER BY, OFFSET or FETCH of its own apply
// to that query's rows, after its own clauses, as the server reads them. Rows worked out by hand on
// six rows (A, B): (1,5) (2,4) (3,3) (4,2) (5,1) (6,6).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sqlite/plant_fixture.h"

namespace korva::sqlite::test {
namespace {

const char* kDdl = R"(
CREATE TABLE KORVA_PEC__PARES (A NUMBER(3), B NUMBER(3));
INSERT INTO KORVA_PEC__PARES VALUES (1, 5), (2, 4), (3, 3), (4, 2), (5, 1), (6, 6);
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

TEST(ParenthesizedQuery, OuterClausesApplyToTheInnerQuerysRows) {
  const Case cases[] = {
      // The inner FETCH keeps one row; the outer one cannot widen it to five.
      {"FetchAfterFetch",
       "(SELECT A FROM KORVA_PEC.PARES ORDER BY A FETCH FIRST 1 ROWS ONLY) FETCH FIRST 5 ROWS ONLY",
       {"1"}},
      // The three smallest A, then sorted by B (not the three smallest B).
      {"OrderAfterFetch",
       "(SELECT A, B FROM KORVA_PEC.PARES ORDER BY A FETCH FIRST 3 ROWS ONLY) ORDER BY B",
       {"3|3", "2|4", "1|5"}},
      // The two largest B (A = 6 and 1), then sorted by A.
      {"OrderInsideExtraParentheses",
       "((SELECT A FROM KORVA_PEC.PARES ORDER BY B DESC FETCH FIRST 2 ROWS ONLY) ORDER BY A)",
       {"1", "6"}},
      // The rows past the fourth (5 and 6), then the other way round.
      {"OrderAfterOffset",
       "(SELECT A FROM KORVA_PEC.PARES ORDER BY A OFFSET 4 ROWS) ORDER BY A DESC",
       {"6", "5"}},
      // The outer ORDER BY replaces an inner one: the inner order has no effect on the result.
      {"OrderAfterOrder",
       "(SELECT A FROM KORVA_PEC.PARES WHERE A < 4 ORDER BY A) ORDER BY A DESC",
       {"3", "2", "1"}},
      // Without clauses of its own the parenthesized query takes the outer ones directly.
      {"PlainParentheses", "(SELECT A FROM KORVA_PEC.PARES WHERE A < 3) ORDER BY A DESC", {"2", "1"}},
  };
  PlantFixture plant(kDdl);
  auto session = plant.openWithRole();
  for (const Case& c : cases) {
    EXPECT_EQ(rowsOf(*session, c.sql), c.rows) << c.name << "\n" << session->translate(c.sql);
  }
}

}  // namespace
}  // namespace korva::sqlite::test
