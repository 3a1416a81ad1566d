/*
 * Checks that a detail ClientDataset linked to a master shows just the rows whose key fields equal
 * those of the master's current row. Both datasets load from in-memory sources; the tests then
 * move, filter, close or destroy the master and read what the detail shows. No test refreshes the
 * detail by hand, because the link has to follow the master by itself. Reading an opening's items
 * moves the detail's own cursor, so a test that edits afterwards must position it again.
 */
#include <gtest/gtest.h>

#include "batch_source.h"
#include "platform/data/client_dataset.h"
#include "platform/data/data_error.h"

namespace korva::data {
namespace {

using test::BatchSource;
using test::F;
using test::I;
using test::S;

// R10's shape: chamber openings (master, ids as floats the way numbers arrive from a formula) and
// half carcasses (detail, fetched for every opening at once, in no useful order).
class MasterDetailTest : public testing::Test {
 protected:
  void SetUp() override {
    master.setSource(&openings);
    detail.setSource(&items);
    master.open();
    // The index begins with the two link fields, in the link's order, and SEQUENCIAL and BANDA
    // then order the rows within an opening. That is why opening 10 reads 1A 1B 2A although its
    // rows were fetched as 2A, 1B, 1A.
    detail.setIndexFieldNames("ID_HISTORICO_ABERTURA_CAMARA;ID_CAMARA;SEQUENCIAL;BANDA");
    detail.setMasterSource(&master, "ID_HISTORICO_ABERTURA_CAMARA;ID_CAMARA");
    detail.open();
  }

  // Walks the rows the detail shows now and writes each as SEQUENCIAL followed by BANDA, so 3 and
  // B give 3B. An opening without items gives an empty string. The cursor is left at the end.
  QString items_of_current_opening() {
    QStringList rows;
    for (detail.first(); !detail.eof(); detail.next()) {
      rows << detail.fieldByName("SEQUENCIAL").asString() + detail.fieldByName("BANDA").asString();
    }
    return rows.join(' ');
  }

  // The sources stand before the datasets that are given pointers to them. Members are destroyed
  // in reverse order, so the datasets go first; keep this order.
  BatchSource openings{
      {{"ID_HISTORICO_ABERTURA_CAMARA", FieldType::Float64}, {"ID_CAMARA", FieldType::Float64}},
      {{F(10), F(3)}, {F(20), F(7)}, {F(30), F(7)}, {F(40), F(9)}}};
  BatchSource items{{{"ID_HISTORICO_ABERTURA_CAMARA", FieldType::Int32},
                     {"ID_CAMARA", FieldType::Int32},
                     {"SEQUENCIAL", FieldType::Int32},
                     {"BANDA", FieldType::String, 1}},
                    {
                        {I(20), I(7), I(3), S("B")},
                        {I(10), I(3), I(2), S("A")},
                        {I(10), I(3), I(1), S("B")},
                        {I(20), I(7), I(3), S("A")},
                        {I(10), I(3), I(1), S("A")},
                        {I(30), I(7), I(5), S("A")},
                        {I(20), I(3), I(9), S("A")},  // opening 20 but another chamber: never shown
                    }};
  ClientDataset master{QStringLiteral("cds_Relatorio")};
  ClientDataset detail{QStringLiteral("cds_RelatorioItem")};
};

TEST_F(MasterDetailTest, WalkingTheMasterShowsEachOpeningsItemsInIndexOrder) {
  QStringList perOpening;
  for (master.first(); !master.eof(); master.next()) perOpening << items_of_current_opening();
  // Openings 20 and 30 share chamber 7 yet show different items, so both key fields must count.
  // Opening 40 gives the empty last entry.
  EXPECT_EQ(perOpening, (QStringList{"1A 1B 2A", "3A 3B", "5A", ""}));
}

TEST_F(MasterDetailTest, DetailFollowsEveryWayTheMasterMoves) {
  master.last();
  EXPECT_TRUE(detail.isEmpty()) << "opening 40 has no items";
  master.prior();
  EXPECT_EQ(detail.recordCount(), 1);
  EXPECT_TRUE(master.locate("ID_HISTORICO_ABERTURA_CAMARA", I(20)));
  EXPECT_EQ(items_of_current_opening(), QStringLiteral("3A 3B"));
  // Record numbers start at 1, so this is opening 10 with its three items.
  master.moveToRecNo(1);
  EXPECT_EQ(detail.recordCount(), 3);
}

TEST_F(MasterDetailTest, DetailIsEmptyWhileTheMasterIsClosedAndFollowsItsReopen) {
  master.close();
  // A closed master has no current row to match, so nothing is shown. That differs from having no
  // link, where every row appears.
  EXPECT_TRUE(detail.isEmpty());
  openings.addRow({F(30), F(7)});
  master.open();
  EXPECT_EQ(items_of_current_opening(), QStringLiteral("1A 1B 2A")) << "master back on its first row";
}

TEST_F(MasterDetailTest, AFilterOnTheMasterMovesTheDetailToo) {
  master.setFilter("ID_CAMARA = 7");
  // The master stood on opening 10, in chamber 3, which the filter drops. Its first remaining row
  // is opening 20, and the detail has to follow without a move by the caller.
  master.setFiltered(true);
  EXPECT_EQ(items_of_current_opening(), QStringLiteral("3A 3B"));
}

TEST_F(MasterDetailTest, WithoutAnIndexTheDetailMatchesFieldsOfTheSameNames) {
  detail.setIndexFieldNames("");
  master.first();
  EXPECT_EQ(items_of_current_opening(), QStringLiteral("2A 1B 1A")) << "order fetched";
}

TEST_F(MasterDetailTest, ClearingTheLinkShowsEveryRow) {
  detail.clearMasterSource();
  // Seven includes the item of opening 20 in chamber 3, which no master row matches.
  EXPECT_EQ(detail.recordCount(), 7);
}

TEST_F(MasterDetailTest, AMasterDestroyedFirstDropsTheLink) {
  // Held by pointer so that this master can be destroyed while the detail is still alive. Linking
  // to it replaces the link made in SetUp.
  auto early = std::make_unique<ClientDataset>();
  early->setSource(&openings);
  early->open();
  detail.setMasterSource(early.get(), "ID_HISTORICO_ABERTURA_CAMARA;ID_CAMARA");
  EXPECT_EQ(detail.recordCount(), 3);
  early.reset();
  // The detail must forget the destroyed master, or its next read would follow a dangling pointer.
  // It then behaves as an unlinked dataset and shows all rows.
  EXPECT_EQ(detail.masterSource(), nullptr);
  EXPECT_EQ(detail.recordCount(), 7);
}

TEST_F(MasterDetailTest, EditedAndAddedItemsShowUnderTheOpeningTheyNowName) {
  master.first();
  ASSERT_TRUE(detail.locate("SEQUENCIAL;BANDA", {I(2), S("A")}));
  detail.edit();
  detail.fieldByName("ID_HISTORICO_ABERTURA_CAMARA").setValue(I(30));
  detail.fieldByName("ID_CAMARA").setValue(I(7));
  detail.post();
  // The posted row now carries the key of opening 30, so it leaves the view of opening 10 although
  // the master has not moved.
  EXPECT_EQ(items_of_current_opening(), QStringLiteral("1A 1B"));
  detail.append();
  detail.fieldByName("ID_HISTORICO_ABERTURA_CAMARA").setValue(I(10));
  detail.fieldByName("ID_CAMARA").setValue(I(3));
  detail.fieldByName("SEQUENCIAL").setValue(I(0));
  detail.fieldByName("BANDA").setValue(S("B"));
  detail.post();
  // The new row has SEQUENCIAL 0 and sorts ahead of 1A, so the index order is kept for appended
  // rows too.
  EXPECT_EQ(items_of_current_opening(), QStringLiteral("0B 1A 1B"));
  master.moveToRecNo(3);
  // Record 3 is opening 30: the moved item 2A appears there, sorted before 5A.
  EXPECT_EQ(items_of_current_opening(), QStringLiteral("2A 5A"));
}

TEST_F(MasterDetailTest, ADetailFilterAppliesWithinEachOpening) {
  detail.setFilter("BANDA = 'A'");
  detail.setFiltered(true);
  QStringList perOpening;
  for (master.first(); !master.eof(); master.next()) perOpening << items_of_current_opening();
  EXPECT_EQ(perOpening, (QStringList{"1A 2A", "3A", "5A", ""}));
}

// A master row without an opening id shows the items without one, as equality of nulls links them;
// a text key links by exact equality.
TEST(MasterDetailKeysTest, NullAndTextKeysLinkByEquality) {
  BatchSource masters({{"ID", FieldType::Float64}, {"CODIGO", FieldType::String, 5}},
                      {{test::N(), S("x")}, {F(1), S("Abc")}, {F(1), S("abc")}});
  // The last row is never shown: its text equals the first master's, but its ID is 2 where that
  // master's is null.
  BatchSource details({{"ID", FieldType::Int32}, {"CODIGO", FieldType::String, 5}, {"N", FieldType::Int32}},
                      {{I(1), S("abc"), I(1)},
                       {test::N(), S("x"), I(2)},
                       {I(1), S("Abc"), I(3)},
                       {I(1), S("abc"), I(4)},
                       {I(2), S("x"), I(5)}});
  ClientDataset master, detail;
  master.setSource(&masters);
  detail.setSource(&details);
  master.open();
  detail.setMasterSource(&master, "ID;CODIGO");
  detail.open();
  QStringList perMaster;
  for (master.first(); !master.eof(); master.next()) {
    QStringList rows;
    for (detail.first(); !detail.eof(); detail.next()) rows << detail.fieldByName("N").asString();
    perMaster << rows.join(' ');
  }
  EXPECT_EQ(perMaster, (QStringList{"2", "3", "1 4"}));
}

TEST_F(MasterDetailTest, AnUnknownMasterFieldIsNamed) {
  try {
    // The master is open, so its fields are known and the bad name is refused when the link is
    // made.
    detail.setMasterSource(&master, "ID_CAMARA_X");
    FAIL();
  } catch (const DataError& e) {
    EXPECT_TRUE(e.message().contains(QStringLiteral("ID_CAMARA_X"))) << e.what();
  }
}

}  // namespace
}  // namespace korva::data
