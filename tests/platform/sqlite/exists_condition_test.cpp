// EXISTS conditions keyed by an equality to the outer row give the rows the server gives, whatever
// the list holds: repeated entries, NULLs, entries of other keys, text against numbers. Rows worked
// out by hand on the items (ID, ABERTURA, BANDA) and the list (CHAVE, NUMERO, TEXTO) below.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sqlite/plant_fixture.h"

namespace korva::sqlite::test {
namespace {

const char* kDdl = R"(
CREATE TABLE KORVA_PEC__ITENS (ID NUMBER(3), ABERTURA NUMBER(5), BANDA NUMBER(1));
INSERT INTO KORVA_PEC__ITENS VALUES (1, 10, 1), (2, 10, 2), (3, 11, 1), (4, 12, 1), (5, NULL, 1), (6, 7, 2);
CREATE TABLE KORVA_PEC__LISTA (CHAVE NUMBER(3), NUMERO NUMBER(5), TEXTO VARCHAR2(10));
INSERT INTO KORVA_PEC__LISTA VALUES (8, 10, NULL), (8, 10, NULL), (8, 12, NULL), (5, 11, NULL), (8, NULL, NULL),
                                    (1, 1, '007');
)";

struct Case {
  const char* name;
  const char* sql;
  std::vector<std::string> rows;
};

std::vector<std::string> rowsOf(Session& session, const char* sql) {
  auto statement = session.prepare(sql);
  std::vector<std::string> rows;
  while (statement.next()) rows.push_back(statement.value(0).toText());
  return rows;
}

TEST(ExistsCondition, GivesTheRowsWithAMatchingListEntry) {
  const Case cases[] = {
      // Openings 10 and 12 are listed under key 8 (10 twice; a NULL entry matches nothing).
      {"Keyed",
       "SELECT ID FROM KORVA_PEC.ITENS I WHERE EXISTS (SELECT 1 FROM KORVA_PEC.LISTA L "
       "WHERE L.NUMERO = I.ABERTURA AND L.CHAVE = 8) ORDER BY ID",
       {"1", "2", "4"}},
      // A repeated entry counts its item once.
      {"RepeatedEntryCountsOnce",
       "SELECT COUNT(*) FROM KORVA_PEC.ITENS I WHERE EXISTS (SELECT 1 FROM KORVA_PEC.LISTA L "
       "WHERE L.NUMERO = I.ABERTURA AND L.CHAVE = 8)",
       {"3"}},
      // The equality written outer side first, no key: 10, 12, 11 and 1 are listed.
      {"AnyKey",
       "SELECT ID FROM KORVA_PEC.ITENS I WHERE EXISTS (SELECT NULL FROM KORVA_PEC.LISTA L "
       "WHERE I.ABERTURA = L.NUMERO) ORDER BY ID",
       {"1", "2", "3", "4"}},
      {"BesideOtherConditions",
       "SELECT ID FROM KORVA_PEC.ITENS I WHERE I.BANDA = 1 AND EXISTS (SELECT * FROM KORVA_PEC.LISTA L "
       "WHERE L.NUMERO = I.ABERTURA AND L.CHAVE = 8) ORDER BY ID",
       {"1", "4"}},
      // Item 5 has no opening: nothing matches it, so NOT EXISTS keeps it.
      {"NotExists",
       "SELECT ID FROM KORVA_PEC.ITENS I WHERE NOT EXISTS (SELECT 1 FROM KORVA_PEC.LISTA L "
       "WHERE L.NUMERO = I.ABERTURA AND L.CHAVE = 8) ORDER BY ID",
       {"3", "5", "6"}},
      {"UnderOr",
       "SELECT ID FROM KORVA_PEC.ITENS I WHERE I.BANDA = 2 OR EXISTS (SELECT 1 FROM KORVA_PEC.LISTA L "
       "WHERE L.NUMERO = I.ABERTURA AND L.CHAVE = 8) ORDER BY ID",
       {"1", "2", "4", "6"}},
      // The key follows the item: side 1 looks under key 8, side 2 under key 16 (empty).
      {"KeyFromTheOuterRow",
       "SELECT ID FROM KORVA_PEC.ITENS I WHERE EXISTS (SELECT 1 FROM KORVA_PEC.LISTA L "
       "WHERE L.NUMERO = I.ABERTURA AND L.CHAVE = I.BANDA * 8) ORDER BY ID",
       {"1", "4"}},
      // A count gives one row for any item, so every item passes.
      {"CountAlwaysGivesARow",
       "SELECT ID FROM KORVA_PEC.ITENS I WHERE EXISTS (SELECT COUNT(*) FROM KORVA_PEC.LISTA L "
       "WHERE L.NUMERO = I.ABERTURA AND L.CHAVE = 99) ORDER BY ID",
       {"1", "2", "3", "4", "5", "6"}},
      // Text against a number is read as a number: '007' is opening 7.
      {"TextReadAsNumber",
       "SELECT ID FROM KORVA_PEC.ITENS I WHERE EXISTS (SELECT 1 FROM KORVA_PEC.LISTA L "
       "WHERE L.TEXTO = I.ABERTURA) ORDER BY ID",
       {"6"}},
      // Inside an inline view, with the view's own alias for the items.
      {"InsideAView",
       "SELECT ID FROM (SELECT X.ID FROM KORVA_PEC.ITENS X WHERE EXISTS (SELECT 1 FROM KORVA_PEC.LISTA L "
       "WHERE L.NUMERO = X.ABERTURA AND L.CHAVE = 5)) ORDER BY ID",
       {"3"}},
      // The WHERE of a hierarchical query filters the tree's rows: from item 2 the chain 2, 3, 4, 5, 6,
      // of which openings 10 (item 2) and 12 (item 4) are listed under key 8.
      {"AfterConnectBy",
       "SELECT ID FROM KORVA_PEC.ITENS I WHERE EXISTS (SELECT 1 FROM KORVA_PEC.LISTA L "
       "WHERE L.NUMERO = I.ABERTURA AND L.CHAVE = 8) START WITH I.ID = 2 CONNECT BY PRIOR I.ID + 1 = I.ID "
       "ORDER BY ID",
       {"2", "4"}},
  };
  PlantFixture plant(kDdl);
  auto session = plant.openWithRole();
  for (const Case& c : cases) {
    EXPECT_EQ(rowsOf(*session, c.sql), c.rows) << c.name << "\n" << session->translate(c.sql);
  }
}

}  // namespace
}  // namespace korva::sqlite::test
