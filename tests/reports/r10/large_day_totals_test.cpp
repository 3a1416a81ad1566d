// R10's chamber and grand totals on a day whose slaughter sequences pass 9,999: the totals count
// each half carcass of the list once, however its sequence is written, so they equal the rows
// counted straight from the plant's tables.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "expected_r10.h"
#include "r10_fixture.h"

namespace korva::reports::test {
namespace {

// Half carcasses of one opening that only their sequence tells apart in the totals' key: the same
// lot, side, pH reading and result, and no DIA document.
constexpr const char* kTwinsBySequence =
    "SELECT COUNT(*) FROM (SELECT 1 FROM KORVA_PEC__HISTORICO_ABERTURA_CAMARA_ITEM HI"
    " JOIN KORVA_PEC__HISTORICO_ABERTURA_CAMARA H"
    "   ON H.ID_HISTORICO_ABERTURA_CAMARA = HI.ID_HISTORICO_ABERTURA_CAMARA"
    " JOIN KORVA_PEC__REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = HI.ID_REGISTRO_ABATE"
    " WHERE H.ID_LINHA_PRODUCAO = 1 AND R.ID_DIA IS NULL"
    " GROUP BY HI.ID_HISTORICO_ABERTURA_CAMARA, R.ID_LOTE_ABATE, HI.BANDA, HI.VALOR_PH,"
    "   HI.RESULTADO_CLASSIFICACAO HAVING COUNT(*) > 1)";

TEST(R10LargeDay, TotalsCountEveryHalfCarcassWhenSequencesPassFourDigits) {
  const QString copy = CopyOfDemo();
  {
    // A day of more than ten thousand animals, seen from its last hours: every sequence has five
    // digits; the animals without a DIA document are the ones only their sequence tells apart.
    PlantFile planta(copy);
    planta.exec("UPDATE KORVA_PEC__REGISTRO_ABATE SET SEQUENCIA_ABATE = SEQUENCIA_ABATE + 10000");
    planta.exec("UPDATE KORVA_PEC__REGISTRO_ABATE SET ID_DIA = NULL WHERE ID_REGISTRO_ABATE % 2 = 0");
    ASSERT_EQ(planta.number("SELECT MIN(SEQUENCIA_ABATE) FROM KORVA_PEC__REGISTRO_ABATE"), 10001);
    ASSERT_GT(planta.number(kTwinsBySequence), 0) << "no two half carcasses that only the sequence separates";
  }
  PlantFile planta(copy);
  const R10Expected expected = ExpectedR10(planta, kLineOfCompany1);
  ASSERT_GT(expected.listed, 0);
  R10Run run(copy);
  ASSERT_TRUE(run.run(kLineOfCompany1));
  run.pages();

  std::map<int, std::string> printed;
  for (const auto& [chamber, text] : run.totals().chambers) printed[chamber] = text.toStdString();
  std::map<int, std::string> wanted;
  for (const auto& [chamber, listed] : expected.listedPerChamber) wanted[chamber] = std::to_string(listed);
  EXPECT_EQ(printed, wanted) << "each chamber's total is the number of half carcasses it lists";
  EXPECT_EQ(run.totals().grandTotal.toStdString(), std::to_string(expected.listed));
}

}  // namespace
}  // namespace korva::reports::test
