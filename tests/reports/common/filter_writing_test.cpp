// The write routines of the filters on a real plant database session: what lands under each key,
// the filter flag and the heading caption.
#include "reports/common/filter_writing.h"

#include <gtest/gtest.h>

#include "platform/data/data_error.h"
#include "reports/common/clausula_in_keys.h"
#include "reports/common/clausula_in_rows.h"
#include "reports/common/demo_backend.h"
#include "reports/common/demo_plant.h"
#include "session/database_routines.h"

namespace korva::reports {
namespace {

using test::RowsOfKey;

// On the file and on the server holding the same demo.
class GravaFiltro : public ::testing::TestWithParam<test::Backend> {
 protected:
  // Opened before each test body and closed after it, so the write routines find Global_Library
  // ready.
  test::PlantSession sessao{test::DemoLogin(GetParam())};
};

TEST_P(GravaFiltro, DestinationLinesAreWrittenAsTypedAndJoinedForTheHeading) {
  // The caption joins the lines untrimmed, hence the two blanks before CHL: one from the
  // separator, one from the line itself. In the rows below, the text stands before the bar and the
  // number after it.
  const WrittenFilter filtro =
      WriteTextFilter(ClausulaInKeys::kDestinations, {"UE", "", "  ", " CHL ", "RUS"}, kTodasR03);
  EXPECT_EQ(filtro.active, 1);
  EXPECT_EQ(filtro.caption, QStringLiteral("UE,  CHL , RUS")) << "lines as typed, joined with \", \"";
  EXPECT_EQ(RowsOfKey(ClausulaInKeys::kDestinations), (QStringList{"UE|", " CHL |", "RUS|"}))
      << "blank lines skipped, blanks around a code kept";
}

TEST_P(GravaFiltro, EachRunRewritesTheKey) {
  WriteTextFilter(ClausulaInKeys::kDestinations, {"UE", "CHL"}, kTodasR03);
  // The second call clears the key before writing, otherwise UE and CHL would still be there
  // beside MI.
  WriteTextFilter(ClausulaInKeys::kDestinations, {"MI"}, kTodasR03);
  EXPECT_EQ(RowsOfKey(ClausulaInKeys::kDestinations), (QStringList{"MI|"}));
}

TEST_P(GravaFiltro, AMemoOfBlankLinesMeansEverything) {
  struct Case {
    const char* why;
    QString todas;
  };
  for (const Case& c : {Case{"R03 destinations", kTodasR03}, Case{"R08 and R10", kTodas}}) {
    // A row is put under the key first, so that finding none afterwards proves the routine cleared
    // it and did not merely write nothing.
    InsereClausulaIn(ClausulaInKeys::kDestinations, data::Variant::fromString(QStringLiteral("UE")));
    const WrittenFilter filtro = WriteTextFilter(ClausulaInKeys::kDestinations, {"", "   "}, c.todas);
    // 0 means no restriction; the caption is then the text the caller passed for "everything",
    // unchanged.
    EXPECT_EQ(filtro.active, 0) << c.why;
    EXPECT_EQ(filtro.caption, c.todas) << c.why;
    EXPECT_TRUE(RowsOfKey(ClausulaInKeys::kDestinations).isEmpty()) << c.why << ": the key is cleared";
  }
}

TEST_P(GravaFiltro, IntegerLinesAreConvertedAndTheCaptionKeepsTheLines) {
  // " 7" is stored as the number 7, while the caption keeps the line as typed and so shows two
  // blanks before it. The empty line counts in neither.
  const WrittenFilter filtro = WriteIntegerFilter(ClausulaInKeys::kR10Chambers, {"12", " 7", ""}, kTodas);
  EXPECT_EQ(filtro.active, 1);
  EXPECT_EQ(filtro.caption, QStringLiteral("12,  7"));
  EXPECT_EQ(RowsOfKey(ClausulaInKeys::kR10Chambers), (QStringList{"|12", "|7"}));
  // Unlike the caption above, this list trims each line: " 7 " adds just "7".
  EXPECT_EQ(ListaCamarasInformadas({"12", "", " 7 "}), QStringLiteral("12,7")) << "R08: comma only";
  EXPECT_EQ(ListaCamarasInformadas({"", " "}), QString());
}

TEST_P(GravaFiltro, ANonIntegerLineStopsTheRoutineWithTheLinesBeforeItWritten) {
  try {
    // Lines are written as they are converted, and the failure does not undo them: 3 is already
    // stored when "4x" throws, and 5 is not reached.
    WriteIntegerFilter(ClausulaInKeys::kLots, {"3", "4x", "5"}, kTodas);
    FAIL() << "4x was accepted";
  } catch (const data::DataError& error) {
    EXPECT_EQ(error.message(), QStringLiteral("'4x' não é um valor inteiro válido."));
  }
  EXPECT_EQ(RowsOfKey(ClausulaInKeys::kLots), (QStringList{"|3"}));
}

TEST_P(GravaFiltro, InsereClausulaInQtdeWritesTextAndQuantityInOneRow) {
  // The insert routine only adds a row, as the two calls below show, so the key has to be emptied
  // first for an exact comparison.
  LimpaClausulaIn(ClausulaInKeys::kDestinationLegend);
  InsereClausulaInQtde(ClausulaInKeys::kDestinationLegend, QStringLiteral("UE"), 1);
  InsereClausulaInQtde(ClausulaInKeys::kDestinationLegend, QStringLiteral("CHL"), 2.5);
  EXPECT_EQ(RowsOfKey(ClausulaInKeys::kDestinationLegend), (QStringList{"UE|1", "CHL|2.5"}));
}

INSTANTIATE_TEST_SUITE_P(Backends, GravaFiltro, test::Backends(), test::BackendSuffix);

}  // namespace
}  // namespace korva::reports
