// The write routines of the filters on a real plant database session: what lands under each key,
// the filter flag and the heading caption.
#include <gtest/gtest.h>

#include "platform/data/data_error.h"
#include "reports/common/chaves_clausula_in.h"
#include "reports/common/clausula_in_leitura.h"
#include "reports/common/grava_filtro.h"
#include "reports/common/planta_demo.h"
#include "session/rotinas_banco.h"

namespace korva::reports {
namespace {

using test::LinhasDaChave;

class GravaFiltro : public ::testing::Test {
 protected:
  // Built anew for each test. The rows belong to the database session, so no test sees what
  // another one wrote.
  test::SessaoPlanta sessao;
};

TEST_F(GravaFiltro, DestinationLinesAreWrittenAsTypedAndJoinedForTheHeading) {
  const FiltroGravado filtro =
      GravaFiltroTextos(ChavesClausulaIn::kDestinos, {"UE", "", "  ", " CHL ", "RUS"}, kTodasR03);
  EXPECT_EQ(filtro.filtrar, 1);
  // The two blanks before CHL are the one of the separator and the one typed in the line.
  EXPECT_EQ(filtro.lista, QStringLiteral("UE,  CHL , RUS")) << "lines as typed, joined with \", \"";
  EXPECT_EQ(LinhasDaChave(ChavesClausulaIn::kDestinos), (QStringList{"UE|", " CHL |", "RUS|"}))
      << "blank lines skipped, blanks around a code kept";
}

TEST_F(GravaFiltro, EachRunRewritesTheKey) {
  GravaFiltroTextos(ChavesClausulaIn::kDestinos, {"UE", "CHL"}, kTodasR03);
  GravaFiltroTextos(ChavesClausulaIn::kDestinos, {"MI"}, kTodasR03);
  // The second run removes UE and CHL before writing, so rows of an earlier run never mix with the
  // new ones.
  EXPECT_EQ(LinhasDaChave(ChavesClausulaIn::kDestinos), (QStringList{"MI|"}));
}

TEST_F(GravaFiltro, AMemoOfBlankLinesMeansEverything) {
  struct Case {
    const char* why;
    QString todas;
  };
  for (const Case& c : {Case{"R03 destinations", kTodasR03}, Case{"R08 and R10", kTodas}}) {
    // Puts a row under the key first, so that finding it empty afterwards proves it was cleared
    // and not just left unwritten.
    InsereClausulaIn(ChavesClausulaIn::kDestinos, data::Variant::fromString(QStringLiteral("UE")));
    const FiltroGravado filtro = GravaFiltroTextos(ChavesClausulaIn::kDestinos, {"", "   "}, c.todas);
    EXPECT_EQ(filtro.filtrar, 0) << c.why;
    EXPECT_EQ(filtro.lista, c.todas) << c.why;
    EXPECT_TRUE(LinhasDaChave(ChavesClausulaIn::kDestinos).isEmpty()) << c.why << ": the key is cleared";
  }
}

TEST_F(GravaFiltro, IntegerLinesAreConvertedAndTheCaptionKeepsTheLines) {
  const FiltroGravado filtro = GravaFiltroInteiros(ChavesClausulaIn::kCamarasR10, {"12", " 7", ""}, kTodas);
  EXPECT_EQ(filtro.filtrar, 1);
  // The caption keeps " 7" as typed, blank included, while the row below holds the number 7.
  // Integers go into NUMERO, so the text before the bar is empty.
  EXPECT_EQ(filtro.lista, QStringLiteral("12,  7"));
  EXPECT_EQ(LinhasDaChave(ChavesClausulaIn::kCamarasR10), (QStringList{"|12", "|7"}));
  // Unlike the caption above, this list trims each line: " 7 " becomes 7 and no blank follows the
  // comma.
  EXPECT_EQ(ListaCamarasInformadas({"12", "", " 7 "}), QStringLiteral("12,7")) << "R08: comma only";
  EXPECT_EQ(ListaCamarasInformadas({"", " "}), QString());
}

TEST_F(GravaFiltro, ANonIntegerLineStopsTheRoutineWithTheLinesBeforeItWritten) {
  try {
    GravaFiltroInteiros(ChavesClausulaIn::kLotes, {"3", "4x", "5"}, kTodas);
    FAIL() << "4x was accepted";
  } catch (const data::DataError& error) {
    EXPECT_EQ(error.message(), QStringLiteral("'4x' não é um valor inteiro válido."));
  }
  // Lines are converted and written one by one: 3 is stored, 4x raises the error and 5 is never
  // reached. The row already written stays.
  EXPECT_EQ(LinhasDaChave(ChavesClausulaIn::kLotes), (QStringList{"|3"}));
}

TEST_F(GravaFiltro, InsereClausulaInQtdeWritesTextAndQuantityInOneRow) {
  // The insert only adds rows, so the key is cleared by the caller first.
  LimpaClausulaIn(ChavesClausulaIn::kLegendaDestinos);
  InsereClausulaInQtde(ChavesClausulaIn::kLegendaDestinos, QStringLiteral("UE"), 1);
  InsereClausulaInQtde(ChavesClausulaIn::kLegendaDestinos, QStringLiteral("CHL"), 2.5);
  // Text and quantity share a row, so both columns are filled; a whole quantity reads back as 1,
  // without decimals.
  EXPECT_EQ(LinhasDaChave(ChavesClausulaIn::kLegendaDestinos), (QStringList{"UE|1", "CHL|2.5"}));
}

}  // namespace
}  // namespace korva::reports
