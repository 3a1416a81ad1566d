// The first edition's statements as the window loads them: each side B hangs at its side-A address
// when it has none of its own, as in the main statement and the second edition, and nothing else of
// the stored text changes.
#include "reports/r08/side_b_address.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "platform/data/data_error.h"
#include "reports/r08/edition.h"

namespace korva::reports::r08 {
namespace {

int occurrences(const QString& text, const QString& pattern) {
  return static_cast<int>(text.count(QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption)));
}

TEST(SideBAddress, TheFirstEditionsSideBBranchesFallBackToSideA) {
  const QString direct = QStringLiteral("R\\.ID_ENDERECO_ALMOXARIFADO_B\\s*=");
  const QString fallback =
      QStringLiteral("NVL\\(R\\.ID_ENDERECO_ALMOXARIFADO_B,\\s*R\\.ID_ENDERECO_ALMOXARIFADO\\s*\\)\\s*=");
  for (const QString& name :
       {QStringLiteral("Q_Classificado"), QStringLiteral("Q_Lotes"), QStringLiteral("Q_Resumo")}) {
    SCOPED_TRACE(name.toStdString());
    const QString stored = StoredR08(Edition::V6, name);
    ASSERT_EQ(occurrences(stored, direct), 2) << "two side-B branches join the side-B address directly";
    const QString loaded = WithSideAFallbackForSideB(stored, 2);
    EXPECT_EQ(occurrences(loaded, direct), 0);
    EXPECT_EQ(occurrences(loaded, fallback), 2);
    // The second edition's statements were written with the fallback already.
    EXPECT_EQ(occurrences(StoredR08(Edition::V8, name), fallback), 2);
    // Only the joins changed: the rest, the summary's markers included, is as stored.
    EXPECT_EQ(loaded.count(QLatin1Char('\n')), stored.count(QLatin1Char('\n')));
    EXPECT_EQ(loaded.count(QStringLiteral("/*FILTRO_ID_CAMARAS*/")),
              stored.count(QStringLiteral("/*FILTRO_ID_CAMARAS*/")));
  }
  EXPECT_EQ(StoredR08(Edition::V6, QStringLiteral("Q_Resumo")).count(QStringLiteral("/*FILTRO_ID_CAMARAS*/")),
            4);
}

TEST(SideBAddress, AStatementOfAnotherShapeIsRefusedRatherThanHalfCorrected) {
  const QString one = QStringLiteral(
      "SELECT 1 FROM X R, Y E\n WHERE R.ID_ENDERECO_ALMOXARIFADO_B = E.ID_ENDERECO_ALMOXARIFADO");
  EXPECT_THROW(WithSideAFallbackForSideB(one, 2), data::DataError);
  EXPECT_NO_THROW(WithSideAFallbackForSideB(one, 1));
}

}  // namespace
}  // namespace korva::reports::r08
