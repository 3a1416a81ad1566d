// R03 for the company that classifies each side on its own: a trough finding recorded for the whole
// carcass ('AB') concerns side A too, so an animal whose only trough finding is such a record is
// "Não Conforme" with that finding's code, in the data and on the printed row.
#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <map>

#include "printed_r03.h"
#include "reports/common/demo_plant.h"
#include "reports/r03/trough_report.h"
#include "session/global_library.h"

namespace korva::reports::test {
namespace {

using r03::RunParameters;
using r03::Situation;
using r03::TroughReport;

struct Animal {
  int lote = 0;
  int sequencia = 0;
  QString brinco;
  QString codigos;  // ascending, joined with commas
};

// Animals of line 1 on the demo day whose trough records are all for the whole carcass, from the tables.
std::vector<Animal> SoComAchadoDaCarcacaInteira(PlantFile& planta) {
  const std::string sql =
      "SELECT L.SEQUENCIA, R.SEQUENCIA_ABATE, R.NUMERO_BRINCO,"
      " (SELECT GROUP_CONCAT(CODIGO) FROM (SELECT M.CODIGO FROM KORVA_PEC__HISTORICO_ANOMALIA H"
      "   JOIN KORVA_PEC__MOTIVO_DESCLASSIFICACAO M ON M.SIGLA = H.MOTIVO_DESCLASSIFICACAO"
      "   WHERE H.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE AND H.PONTO_CONTROLE = 'CAL' ORDER BY M.CODIGO))"
      " FROM KORVA_PEC__REGISTRO_ABATE R"
      " JOIN KORVA_PEC__LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE"
      " JOIN KORVA_PEC__ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"
      " WHERE O.ID_LINHA_PRODUCAO = " +
      std::to_string(kLineOfCompany1) + " AND R.DATA_ABATE = " + std::to_string(DemoDay()) +
      " AND EXISTS (SELECT 1 FROM KORVA_PEC__HISTORICO_ANOMALIA H WHERE H.ID_REGISTRO_ABATE = "
      "R.ID_REGISTRO_ABATE"
      "             AND H.PONTO_CONTROLE = 'CAL' AND H.BANDA = 'AB')"
      " AND NOT EXISTS (SELECT 1 FROM KORVA_PEC__HISTORICO_ANOMALIA H WHERE H.ID_REGISTRO_ABATE = "
      "R.ID_REGISTRO_ABATE"
      "                 AND H.PONTO_CONTROLE = 'CAL' AND H.BANDA <> 'AB')";
  std::vector<Animal> animals;
  for (const std::string& row : planta.rows(sql)) {
    const QStringList parts = QString::fromStdString(row).split(QLatin1Char('|'));
    animals.push_back({parts[0].toInt(), parts[1].toInt(), parts[2], parts[3]});
  }
  return animals;
}

class AchadoDaCarcacaInteira : public ::testing::Test {
 protected:
  void SetUp() override {
    relatorio = std::make_unique<TroughReport>(Global_Library->DBXConnection);
    relatorio->cds_LinhaProducao.open();
    relatorio->sqlRelatorioOriginal = relatorio->Q_Relatorio.sqlText();
    ASSERT_TRUE(relatorio->cds_LinhaProducao.locate(QStringLiteral("ID_LINHA_PRODUCAO"),
                                                    data::Variant::fromInt32(kLineOfCompany1)));
  }

  // The report's rows by (lot, slaughter sequence): situation and codes.
  std::map<std::pair<int, int>, std::pair<QString, QString>> executa(Situation situacao) {
    RunParameters p;
    p.idLinhaProducao = kLineOfCompany1;
    p.dataAbate = data::DateTime::fromQDate(DemoDate());
    p.situacao = situacao;
    relatorio->Run(p);
    std::map<std::pair<int, int>, std::pair<QString, QString>> rows;
    data::ClientDataset& cds = relatorio->cds_Relatorio;
    for (cds.first(); !cds.eof(); cds.next()) {
      rows[{cds.fieldByName(QStringLiteral("SEQUENCIA")).asString().toInt(),
            cds.fieldByName(QStringLiteral("SEQUENCIA_COLUNA")).asString().toInt()}] = {
          cds.fieldByName(QStringLiteral("SITUACAO")).asString(),
          cds.fieldByName(QStringLiteral("ANOMALIAS")).asString()};
    }
    return rows;
  }

  PlantSession sessao;
  std::unique_ptr<TroughReport> relatorio;
};

TEST_F(AchadoDaCarcacaInteira, CountsTheAnimalAsNotConformingWithItsCode) {
  PlantFile planta;
  const std::vector<Animal> animals = SoComAchadoDaCarcacaInteira(planta);
  ASSERT_FALSE(animals.empty()) << "the demo plant holds such animals";

  const auto todas = executa(Situation::Todas);
  for (const Animal& a : animals) {
    SCOPED_TRACE("lot " + std::to_string(a.lote) + ", animal " + std::to_string(a.sequencia));
    ASSERT_TRUE(todas.count({a.lote, a.sequencia}));
    EXPECT_EQ(todas.at({a.lote, a.sequencia}).first, QStringLiteral("Não Conforme"));
    EXPECT_EQ(todas.at({a.lote, a.sequencia}).second, a.codigos);
  }

  // The printed row of each such animal carries its code beside its ear tag.
  const auto pages = relatorio->GeraPaginas();
  const std::vector<TextOnPage> texts = Texts(pages);
  for (const Animal& a : animals) {
    bool printed = false;
    for (const TextOnPage& tag : texts) {
      if (tag.item.text != a.brinco) continue;
      QStringList row;
      for (const TextOnPage& t : texts) {
        if (t.pagina == tag.pagina && std::abs(t.item.rect.top() - tag.item.rect.top()) < 0.01)
          row << t.item.text;
      }
      printed = printed || (row.contains(QString::number(a.sequencia)) && row.contains(a.codigos));
    }
    EXPECT_TRUE(printed) << "ear tag " << a.brinco.toStdString();
  }

  const auto naoConformes = executa(Situation::NaoConforme);
  const auto conformes = executa(Situation::Conforme);
  for (const Animal& a : animals) {
    EXPECT_TRUE(naoConformes.count({a.lote, a.sequencia})) << "lot " << a.lote << ", animal " << a.sequencia;
    EXPECT_FALSE(conformes.count({a.lote, a.sequencia})) << "lot " << a.lote << ", animal " << a.sequencia;
  }
}

}  // namespace
}  // namespace korva::reports::test
