/*
 * Checks an in-memory table with a cursor that report code walks, filters, sorts and edits. Most
 * tests start from six fixed rows that a fake source delivers, and compare the rows a
 * first-to-last walk then visits. The dataset must be open before it is read, and in edit or
 * append before a field is written; a post, or a move to another row, stores the change. Filters
 * and index orders change which rows are seen and in what order, while the cursor and bookmarks
 * hold on to the row itself. Further tests build tables without a source and record the events
 * sent to observers.
 */
#include "platform/data/client_dataset.h"

#include <gtest/gtest.h>

#include <functional>

#include "batch_source.h"
#include "platform/data/data_error.h"

namespace korva::data {
namespace {

using test::BatchSource;
using test::F;
using test::I;
using test::N;
using test::S;

// Half carcasses of two chamber openings, fetched out of order on purpose.
BatchSource carcassSource() {
  // In fetched order the rows read 3B 2A 1B 3A 1A 1A, three in chamber 7 and three in chamber 3.
  // The two 1A rows differ only by opening, 10 and 30, and the second is the one without a pH.
  return BatchSource({{"ID_HISTORICO_ABERTURA_CAMARA", FieldType::Int32},
                      {"ID_CAMARA", FieldType::Int32},
                      {"SEQUENCIAL", FieldType::Int32},
                      {"BANDA", FieldType::String, 1},
                      {"VALOR_PH", FieldType::Float64}},
                     {
                         {I(20), I(7), I(3), S("B"), F(5.9)},
                         {I(10), I(3), I(2), S("A"), F(5.6)},
                         {I(10), I(3), I(1), S("B"), F(5.8)},
                         {I(20), I(7), I(3), S("A"), F(6.1)},
                         {I(10), I(3), I(1), S("A"), F(5.7)},
                         {I(30), I(7), I(1), S("A"), N()},
                     });
}

// Visits the dataset's rows first to last and joins the given field of each.
QString walk(ClientDataset& ds, const char* fields = "SEQUENCIAL;BANDA") {
  QStringList rows;
  const QStringList names = QString::fromUtf8(fields).split(';');
  // Sees only the rows the filter lets through, in the current index order, and leaves the cursor
  // past the last one. Tests that need the old position must take a bookmark first.
  for (ds.first(); !ds.eof(); ds.next()) {
    QString row;
    for (const QString& name : names) row += ds.fieldByName(name).asString();
    rows << row;
  }
  return rows.join(' ');
}

class ClientDatasetTest : public testing::Test {
 protected:
  void SetUp() override {
    ds.setSource(&source);
    ds.open();
  }
  // Declared before the dataset, which is given a pointer to it. Members are destroyed in reverse
  // order, so the source outlives the dataset.
  BatchSource source = carcassSource();
  ClientDataset ds{QStringLiteral("cds_RelatorioItem")};
};

TEST_F(ClientDatasetTest, OpenFetchesEveryRowInTheOrderDelivered) {
  EXPECT_TRUE(ds.active());
  EXPECT_EQ(ds.recordCount(), 6);
  EXPECT_EQ(walk(ds), QStringLiteral("3B 2A 1B 3A 1A 1A"));
  EXPECT_EQ(ds.fieldNames(),
            (QStringList{"ID_HISTORICO_ABERTURA_CAMARA", "ID_CAMARA", "SEQUENCIAL", "BANDA", "VALOR_PH"}));
}

TEST_F(ClientDatasetTest, FieldsAreFoundByNameInAnyCaseAndByPosition) {
  ds.first();
  EXPECT_EQ(ds.fieldByName("banda").asString(), QStringLiteral("B"));
  // Compares addresses: looking a field up by name and by position must give the same Field
  // object, not two equal ones.
  EXPECT_EQ(&ds.fieldByName("Id_Camara"), &ds.field(1));
  EXPECT_EQ(ds.findField("NAO_EXISTE"), nullptr);
  try {
    ds.fieldByName("NAO_EXISTE");
    FAIL();
  } catch (const DataError& e) {
    EXPECT_EQ(e.message(), QStringLiteral("cds_RelatorioItem: Campo 'NAO_EXISTE' não encontrado."));
  }
}

TEST_F(ClientDatasetTest, NullFieldsReadAsNeutralValuesButValueTellsThemApart) {
  // The last row fetched is the one whose pH is null. The typed readers give 0 or empty text for
  // it, so code that must tell null from 0 has to ask isNull.
  ds.last();
  const Field& ph = ds.fieldByName("VALOR_PH");
  EXPECT_TRUE(ph.isNull());
  EXPECT_TRUE(ph.value().isNull());
  EXPECT_EQ(ph.asFloat(), 0.0);
  EXPECT_EQ(ph.asInteger(), 0);
  EXPECT_EQ(ph.asString(), QString());
}

TEST_F(ClientDatasetTest, NextPastTheLastRowSetsEofAndStaysOnIt) {
  ds.last();
  EXPECT_TRUE(ds.eof());
  ds.first();
  EXPECT_TRUE(ds.bof());
  EXPECT_FALSE(ds.eof());
  // Five steps lead from row 1 to row 6 with eof still false; only the sixth step, which finds no
  // further row, sets it. last() differs in setting eof at once.
  for (int i = 0; i < 5; ++i) ds.next();
  EXPECT_FALSE(ds.eof());
  EXPECT_EQ(ds.recNo(), 6);
  ds.next();
  EXPECT_TRUE(ds.eof());
  EXPECT_EQ(ds.recNo(), 6);
  // The cursor never left row 6, so one step back lands on 5 and clears eof.
  ds.prior();
  EXPECT_EQ(ds.recNo(), 5);
  EXPECT_FALSE(ds.eof());
}

TEST_F(ClientDatasetTest, ReadingAClosedDatasetIsAnError) {
  // The reference is taken while the dataset is open. Closing does not make it dangle; reading
  // through it throws instead.
  Field& seq = ds.fieldByName("SEQUENCIAL");
  ds.close();
  EXPECT_THROW(seq.value(), DataError);
  EXPECT_THROW(ds.first(), DataError);
}

TEST_F(ClientDatasetTest, BookmarkReturnsToTheRowAfterAWalkAndAnOrderChange) {
  // Row 2 is 2A. Under the index the order is 1A 1A 1B 2A 3A 3B, where it stands fourth, so a
  // bookmark that only remembered the number 2 would return to a 1A row.
  ds.moveToRecNo(2);
  const ClientDataset::Bookmark mark = ds.bookmark();
  walk(ds);
  ds.setIndexFieldNames("SEQUENCIAL;BANDA");
  ds.gotoBookmark(mark);
  EXPECT_EQ(ds.fieldByName("SEQUENCIAL").asInteger(), 2);
  EXPECT_EQ(ds.fieldByName("BANDA").asString(), QStringLiteral("A"));
}

TEST_F(ClientDatasetTest, BookmarkOfAFilteredOutRowIsRefused) {
  ds.first();
  const ClientDataset::Bookmark mark = ds.bookmark();  // chamber 7
  // Hiding the row makes the bookmark invalid only for as long as it is hidden; the same mark
  // works again once the filter is off.
  ds.setFilter("ID_CAMARA = 3");
  ds.setFiltered(true);
  EXPECT_FALSE(ds.bookmarkValid(mark));
  EXPECT_THROW(ds.gotoBookmark(mark), DataError);
  ds.setFiltered(false);
  EXPECT_NO_THROW(ds.gotoBookmark(mark));
}

TEST_F(ClientDatasetTest, FilterHidesRowsAndSwitchingItOffShowsThemAgain) {
  ds.setFilter("ID_CAMARA = 3");
  EXPECT_EQ(ds.recordCount(), 6) << "a filter text does nothing until switched on";
  ds.setFiltered(true);
  EXPECT_EQ(ds.recordCount(), 3);
  EXPECT_EQ(walk(ds), QStringLiteral("2A 1B 1A"));
  ds.setFiltered(false);
  EXPECT_EQ(ds.recordCount(), 6);
  // The reports' way: off, new text, on.
  ds.setFiltered(false);
  ds.setFilter("ID_CAMARA = 7");
  ds.setFiltered(true);
  EXPECT_EQ(walk(ds), QStringLiteral("3B 3A 1A"));
  // The filter is on at this point, so a new text takes effect at once. No row matches, and
  // reading a field then gives null instead of throwing.
  ds.setFilter("ID_CAMARA = 99");
  EXPECT_TRUE(ds.isEmpty());
  EXPECT_TRUE(ds.eof());
  EXPECT_TRUE(ds.fieldByName("BANDA").isNull()) << "no current row";
}

// Report handlers re-apply a filter on every page while a walk over the dataset is under way; the
// cursor must stay on its row unless the filter hides it.
struct FilterChangeCase {
  const char* name;
  bool pastTheEnd;  // the walk has gone past the last row
  std::function<void(ClientDataset&)> change;
  const char* row;  // SEQUENCIAL and BANDA of the row the cursor stands on afterwards
  bool eof;
  const char* reason;
};

TEST_F(ClientDatasetTest, FilterChangesKeepTheCursorOnItsRowWhileItStaysVisible) {
  const FilterChangeCase cases[] = {
      {"same text", false, [](ClientDataset& d) { d.setFilter("ID_CAMARA = 7"); }, "3A", false,
       "setting the text the filter already has changes nothing"},
      {"off, same text, on", false,
       [](ClientDataset& d) {
         // With the filter off all six rows are back and 3A moves from position 2 to 4, then to 2
         // again. The cursor has to follow the row, not the number.
         d.setFiltered(false);
         d.setFilter("ID_CAMARA = 7");
         d.setFiltered(true);
       },
       "3A", false, "a page header re-applying its filter leaves the walk where it was"},
      {"re-applied at the end", true,
       [](ClientDataset& d) {
         d.setFiltered(false);
         d.setFiltered(true);
       },
       "1A", true, "a walk that went past the last row stays at its end"},
      {"switched off", false, [](ClientDataset& d) { d.setFiltered(false); }, "3A", false,
       "the row is still visible without the filter"},
      {"new text keeping the row", false, [](ClientDataset& d) { d.setFilter("SEQUENCIAL = 3"); }, "3A",
       false, "the row passes the new filter too"},
      {"new text hiding the row", false, [](ClientDataset& d) { d.setFilter("ID_CAMARA = 3"); }, "2A", false,
       "a hidden row sends the cursor to the first visible row"},
  };
  for (const FilterChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ds.setFiltered(false);
    ds.setFilter("ID_CAMARA = 7");
    ds.setFiltered(true);
    // Each case starts afresh from the chamber 7 rows 3B 3A 1A: position 2 is 3A, and position 3
    // followed by next() is a walk that has run past the end.
    ds.moveToRecNo(c.pastTheEnd ? 3 : 2);
    if (c.pastTheEnd) ds.next();
    c.change(ds);
    EXPECT_EQ(ds.fieldByName("SEQUENCIAL").asString() + ds.fieldByName("BANDA").asString(),
              QString::fromLatin1(c.row))
        << c.reason;
    EXPECT_EQ(ds.eof(), c.eof) << c.reason;
  }
}

TEST_F(ClientDatasetTest, FilterStaysAppliedWhenTheDatasetIsReopened) {
  ds.setFilter("ID_CAMARA = 3");
  ds.setFiltered(true);
  ds.reopen();
  EXPECT_EQ(ds.recordCount(), 3);
}

TEST_F(ClientDatasetTest, FilterOnAnUnknownFieldNamesIt) {
  // Setting the text raises nothing even though the field is unknown. The error comes when the
  // filter is switched on.
  ds.setFilter("CAMARA = 3");
  try {
    ds.setFiltered(true);
    FAIL();
  } catch (const DataError& e) {
    EXPECT_TRUE(e.message().contains(QStringLiteral("'CAMARA'"))) << e.what();
  }
}

TEST_F(ClientDatasetTest, IndexOrdersByEachFieldInTurnAndKeepsTheCurrentRow) {
  ds.moveToRecNo(4);  // seq 3, side A, opening 20
  ds.setIndexFieldNames("ID_HISTORICO_ABERTURA_CAMARA;ID_CAMARA;SEQUENCIAL;BANDA");
  EXPECT_EQ(ds.fieldByName("BANDA").asString(), QStringLiteral("A"));
  // The row happens to be fourth both as fetched and as sorted, so its side is checked as well as
  // its number. In the walk below, "203A" reads as opening 20, sequence 3, side A.
  EXPECT_EQ(ds.recNo(), 4);
  EXPECT_EQ(walk(ds, "ID_HISTORICO_ABERTURA_CAMARA;SEQUENCIAL;BANDA"),
            QStringLiteral("101A 101B 102A 203A 203B 301A"));
  ds.setIndexFieldNames("");
  EXPECT_EQ(walk(ds), QStringLiteral("3B 2A 1B 3A 1A 1A")) << "back to the order fetched";
}

TEST_F(ClientDatasetTest, IndexPutsNullsFirst) {
  ds.setIndexFieldNames("VALOR_PH");
  ds.first();
  EXPECT_TRUE(ds.fieldByName("VALOR_PH").isNull());
  ds.last();
  EXPECT_DOUBLE_EQ(ds.fieldByName("VALOR_PH").asFloat(), 6.1);
}

TEST_F(ClientDatasetTest, LocateFindsTheFirstVisibleMatchOrStaysPut) {
  ds.setIndexFieldNames("SEQUENCIAL;BANDA");
  // Chamber 7 has two A sides. In fetched order 3A would come first, but the search follows the
  // index, where 1A of opening 30 is ahead of it.
  EXPECT_TRUE(ds.locate("ID_CAMARA;BANDA", {F(7.0), S("A")})) << "a float finds the integer field";
  EXPECT_EQ(ds.fieldByName("SEQUENCIAL").asInteger(), 1);
  EXPECT_EQ(ds.fieldByName("ID_HISTORICO_ABERTURA_CAMARA").asInteger(), 30);
  const int before = ds.recNo();
  // A failed search returns false and leaves the cursor where it was. Case matters unless the
  // option below says otherwise.
  EXPECT_FALSE(ds.locate("BANDA", S("C")));
  EXPECT_EQ(ds.recNo(), before);
  EXPECT_FALSE(ds.locate("BANDA", S("a")));
  EXPECT_TRUE(ds.locate("BANDA", S("a"), LocateOptions{.caseInsensitive = true}));
  EXPECT_TRUE(ds.locate("VALOR_PH", N())) << "null finds null";
  // Two field names need two values; a shorter list is an error, not a search on the first field
  // alone.
  EXPECT_THROW(ds.locate("BANDA;SEQUENCIAL", {S("A")}), DataError);
}

TEST_F(ClientDatasetTest, LocalEditChangesOnlyTheMemoryCopyUntilReopen) {
  ds.first();
  ds.edit();
  ds.fieldByName("BANDA").setValue(S("X"));
  EXPECT_EQ(ds.fieldByName("BANDA").asString(), QStringLiteral("X"))
      << "the edit buffer is read while editing";
  ds.post();
  EXPECT_EQ(ds.state(), ClientDataset::State::Browse);
  EXPECT_EQ(walk(ds), QStringLiteral("3X 2A 1B 3A 1A 1A"));
  // The fixture has already fetched once when opening, so the test compares with the count at this
  // point and not with a fixed number.
  const int fetchesBefore = source.fetches;
  ds.reopen();
  EXPECT_EQ(source.fetches, fetchesBefore + 1) << "reopening runs the statement again";
  EXPECT_EQ(walk(ds), QStringLiteral("3B 2A 1B 3A 1A 1A")) << "local edits are gone";
}

TEST_F(ClientDatasetTest, WritingOutsideEditIsRefusedAndCancelDropsTheEdit) {
  ds.first();
  // Without edit() a write is refused at the assignment itself, not later at post().
  EXPECT_THROW(ds.fieldByName("BANDA").setValue(S("X")), DataError);
  ds.edit();
  ds.fieldByName("BANDA").setValue(S("X"));
  ds.cancel();
  EXPECT_EQ(ds.fieldByName("BANDA").asString(), QStringLiteral("B"));
}

TEST_F(ClientDatasetTest, MovingWhileEditingPostsTheEdit) {
  ds.first();
  ds.edit();
  ds.fieldByName("SEQUENCIAL").setValue(S("9"));
  // Leaving the row stores the pending edit without an explicit post(). No index is set, so
  // first() comes back to the same row.
  ds.next();
  ds.first();
  EXPECT_EQ(ds.fieldByName("SEQUENCIAL").value(), I(9)) << "text converted to the field's type";
}

TEST_F(ClientDatasetTest, MarkingEveryRowWalksAndReturnsToTheRememberedRow) {
  ds.setIndexFieldNames("SEQUENCIAL;BANDA");
  ds.moveToRecNo(3);
  const ClientDataset::Bookmark mark = ds.bookmark();
  // The loop writes a field that is not part of the index, so posting does not reorder the rows
  // under the walk. Writing an index field here could move the current row and make the loop skip
  // or repeat others.
  for (ds.first(); !ds.eof(); ds.next()) {
    ds.edit();
    ds.fieldByName("VALOR_PH").setValue(I(1));
    ds.post();
  }
  ds.gotoBookmark(mark);
  EXPECT_EQ(ds.recNo(), 3);
  int marked = 0;
  for (ds.first(); !ds.eof(); ds.next()) marked += ds.fieldByName("VALOR_PH").asInteger();
  EXPECT_EQ(marked, 6) << "every row marked exactly once, even with an index order";
}

TEST_F(ClientDatasetTest, AnEditThatMovesARowUnderTheIndexKeepsTheCursorOnIt) {
  ds.setIndexFieldNames("SEQUENCIAL;BANDA");
  // The first row is a 1A. With its sequence changed to 8 it sorts behind 3B, so the cursor that
  // follows it ends at position 6 of 6.
  ds.first();
  ds.edit();
  ds.fieldByName("SEQUENCIAL").setValue(I(8));
  ds.post();
  EXPECT_EQ(ds.fieldByName("SEQUENCIAL").asInteger(), 8);
  EXPECT_EQ(ds.recNo(), 6);
}

TEST(ClientDatasetBuiltInCodeTest, LegendTableIsDefinedCreatedEmptyAndFilled) {
  ClientDataset legend(QStringLiteral("CDS_LegendaGeral"));
  EXPECT_THROW(legend.open(), DataError) << "no source to fetch from";
  legend.addFieldDef("descricao", FieldType::String, 88);
  legend.addFieldDef("ph", FieldType::String, 39);
  // Field names are compared without regard to case, so this is a second definition of the same
  // field.
  EXPECT_THROW(legend.addFieldDef("DESCRICAO", FieldType::String, 10), DataError);
  // Creating the dataset opens it with no rows and needs no source, unlike open(), which has just
  // failed for lack of one.
  legend.createDataset();
  EXPECT_TRUE(legend.active());
  EXPECT_TRUE(legend.isEmpty());
  EXPECT_TRUE(legend.eof());
  for (const char* text : {"Zebu sem Maturação", "Água com Maturação", "agua sem Maturação"}) {
    legend.append();
    legend.fieldByName("descricao").setValue(S(text));
    legend.fieldByName("ph").setValue(S("5,8"));
    legend.post();
  }
  EXPECT_EQ(legend.recordCount(), 3);
  EXPECT_EQ(legend.fieldByName("descricao").asString(), QStringLiteral("agua sem Maturação"))
      << "the appended row is current";
  legend.setIndexFieldNames("descricao");
  // Comparing by character code would give Zebu, agua, Água, since capitals come before small
  // letters and accented letters after both. The index must order words as a reader expects.
  EXPECT_EQ(walk(legend, "descricao"),
            QStringLiteral("Água com Maturação agua sem Maturação Zebu sem Maturação"))
      << "accents and case do not push a word to the end";

  // Rebuilt for the next production: closed, definitions dropped, defined again.
  EXPECT_THROW(legend.clearFields(), DataError) << "definitions change only while closed";
  // The order counts: close first, since definitions cannot change while open, then clear, define
  // and create again. The new table starts without the old rows.
  legend.close();
  legend.clearFields();
  legend.addFieldDef("descricao", FieldType::String, 88);
  legend.createDataset();
  EXPECT_EQ(legend.fieldCount(), 1);
  EXPECT_TRUE(legend.isEmpty());
}

TEST(ClientDatasetBuiltInCodeTest, LongTextIsKeptWhole) {
  ClientDataset legend;
  legend.addFieldDef("descricao", FieldType::String, 5);
  legend.createDataset();
  legend.append();
  legend.fieldByName("descricao").setValue(S("mais de cinco"));
  legend.post();
  EXPECT_EQ(legend.fieldByName("descricao").asString(), QStringLiteral("mais de cinco"));
  // The size is the declared width of 5 and does not limit what is stored; all 13 characters are
  // kept.
  EXPECT_EQ(legend.fieldByName("descricao").size(), 5);
}

TEST(ClientDatasetOpenTest, AFailingSourceLeavesTheDatasetClosed) {
  struct Failing : RecordSource {
    RecordBatch fetchAll() override { throw std::runtime_error("ORA-00942: table or view does not exist"); }
  } failing;
  ClientDataset ds;
  ds.setSource(&failing);
  try {
    ds.open();
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "ORA-00942: table or view does not exist")
        << "the error reaches the caller unchanged";
  }
  // The exception must not leave the dataset half open: after the failed fetch it still counts as
  // closed.
  EXPECT_FALSE(ds.active());
}

TEST(ClientDatasetOpenTest, FieldsSurviveAReopenWithTheSameStructure) {
  BatchSource source = carcassSource();
  ClientDataset ds;
  ds.setSource(&source);
  ds.open();
  // The address is kept and compared after the reopen. Creating new Field objects would break code
  // that holds on to such a pointer.
  Field* banda = &ds.fieldByName("BANDA");
  ds.reopen();
  EXPECT_EQ(&ds.fieldByName("BANDA"), banda) << "report code may keep field references between runs";
}

}  // namespace
}  // namespace korva::data

namespace korva::data {
namespace {

TEST(ClientDatasetLargeTest, ManyAppendedRowsKeepTheirValuesAcrossStorageBlocks) {
  ClientDataset ds;
  ds.addFieldDef("N", FieldType::Int32);
  ds.addFieldDef("TEXTO", FieldType::String, 10);
  ds.createDataset();
  const int rows = 1000;  // several blocks of stored rows
  for (int i = 0; i < rows; ++i) {
    ds.append();
    ds.fieldByName("N").setValue(Variant::fromInt32(i));
    // The text counts down while N counts up, so row 0 holds 1000 and row 999 holds 1. A row whose
    // two values came from different appends would show.
    ds.fieldByName("TEXTO").setValue(Variant::fromString(QString::number(rows - i)));
    ds.post();
  }
  ASSERT_EQ(ds.recordCount(), rows);
  int expected = 0;
  for (ds.first(); !ds.eof(); ds.next()) ASSERT_EQ(ds.fieldByName("N").asInteger(), expected++);
  ds.setIndexFieldNames("N");
  ds.last();
  EXPECT_EQ(ds.fieldByName("TEXTO").asString(), QStringLiteral("1"));
  ds.moveToRecNo(257);
  // Row numbers start at 1 and N at 0, so row 257 holds 256.
  EXPECT_EQ(ds.fieldByName("N").asInteger(), 256);
}

}  // namespace
}  // namespace korva::data

namespace korva::data {
namespace {

// What a grid or a report pipeline watching the dataset is told, step by step.
TEST(ClientDatasetObserverTest, WatchersHearWhatChanged) {
  test::BatchSource source = carcassSource();
  ClientDataset ds;
  ds.setSource(&source);
  std::vector<DatasetEvent> heard;
  const int id = ds.addObserver([&](DatasetEvent e) { heard.push_back(e); });
  // Hands over the events heard so far and empties the list, so each check sees only what happened
  // since the one before.
  const auto take = [&] { return std::exchange(heard, {}); };
  using E = DatasetEvent;

  ds.open();
  // The rows are announced before the opening itself, and the order is part of what is checked.
  EXPECT_EQ(take(), (std::vector<E>{E::RowsChanged, E::Opened}));
  ds.next();
  EXPECT_EQ(take(), std::vector<E>{E::Scrolled});
  ds.first();
  ds.first();
  EXPECT_EQ(take(), std::vector<E>{E::Scrolled}) << "no event when the row does not change";
  ds.edit();
  ds.fieldByName("BANDA").setValue(test::S("X"));
  ds.post();
  // Edit, write and post together give exactly these two events. No RowsChanged is sent, since no
  // index or filter is active that could move the row.
  EXPECT_EQ(take(), (std::vector<E>{E::ValueChanged, E::ValueChanged})) << "an edit in place moves no row";
  ds.setFilter("ID_CAMARA = 3");
  ds.setFiltered(true);
  // Setting the text while the filter is off sends nothing; the single event comes from switching
  // it on.
  EXPECT_EQ(take(), std::vector<E>{E::RowsChanged});
  ds.close();
  EXPECT_EQ(take(), std::vector<E>{E::Closed});
  // The number that addObserver returned is what removes the watcher. Opening again must then add
  // nothing to the list, which the last take() left empty.
  ds.removeObserver(id);
  ds.open();
  EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace korva::data
