/*
 * Builds one SQL statement that returns a row per slaughtered animal, then folds the rows into
 * counts per lot and overall. The inner select picks the animals; the outer one adds each animal's
 * anomaly codes and orders by lot sequence, which the folding loop needs to see a lot's rows
 * together.
 */
#include "expected_r03.h"

#include <QString>
#include <QStringList>

namespace korva::reports::test {

namespace {

std::string animaisDaLinha(int linha, const std::vector<std::string>& destinos) {
  std::string filtro;
  if (!destinos.empty()) {
    filtro = " AND DA.SIGLA IN (";
    // Destinations UE and CHN become 'UE','CHN'; the comma goes before every item except the
    // first.
    for (size_t i = 0; i < destinos.size(); ++i) filtro += (i ? ",'" : "'") + destinos[i] + "'";
    filtro += ")";
  }
  // The animal's own PROCEDENCIA_CALHA wins over its lot's destination. Receipts are tested with
  // EXISTS, since a join would repeat an animal once per receipt of its order.
  return "SELECT R.ID_REGISTRO_ABATE AS ID, L.SEQUENCIA AS SEQ, DA.SIGLA AS SIGLA"
         " FROM KORVA_PEC__REGISTRO_ABATE R"
         " JOIN KORVA_PEC__LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE"
         " JOIN KORVA_PEC__ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"
         " JOIN KORVA_PEC__DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = COALESCE(R.PROCEDENCIA_CALHA, L.ID_DESTINO_ABATE)"
         " WHERE R.DATA_ABATE = " +
         std::to_string(DemoDay()) + " AND O.ID_LINHA_PRODUCAO = " + std::to_string(linha) +
         " AND DA.CLASSIFICACAO_RASTREABILIDADE IS NOT NULL AND R.ID_IDADE IS NOT NULL"
         " AND EXISTS (SELECT 1 FROM KORVA_PEC__RECEBIMENTO_GADO RG"
         "             WHERE RG.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO)" +
         filtro;
}

}  // namespace

ExpectedR03 ComputeExpectedR03(PlantFile& planta, int linha, const std::string& banda,
                               const std::vector<std::string>& destinos) {
  // Band "AB" takes every anomaly; "A" takes those marked A or AB.
  const std::string bandFilter = banda == "AB" ? "" : " AND H.BANDA IN ('AB', '" + banda + "')";
  const std::string codes =
      "SELECT A.SEQ, A.SIGLA, (SELECT GROUP_CONCAT(M.CODIGO) FROM KORVA_PEC__HISTORICO_ANOMALIA H"
      " JOIN KORVA_PEC__MOTIVO_DESCLASSIFICACAO M ON M.SIGLA = H.MOTIVO_DESCLASSIFICACAO"
      " WHERE H.ID_REGISTRO_ABATE = A.ID AND H.PONTO_CONTROLE = 'CAL'" +
      bandFilter + ") FROM (" + animaisDaLinha(linha, destinos) + ") A ORDER BY A.SEQ";
  ExpectedR03 esperado;
  for (const std::string& row : planta.rows(codes)) {
    const QStringList parts = QString::fromStdString(row).split(QLatin1Char('|'));
    const int sequencia = parts[0].toInt();
    // Comparing with the last lot alone is enough because the rows come ordered by SEQ.
    if (esperado.lotes.empty() || esperado.lotes.back().sequencia != sequencia) {
      esperado.lotes.push_back({});
      esperado.lotes.back().sequencia = sequencia;
    }
    ExpectedLot& lote = esperado.lotes.back();
    lote.destinos[parts[1].toStdString()] += 1;
    if (parts[2].isEmpty()) {
      ++lote.conformes;
      ++esperado.conformes;
    } else {
      ++lote.naoConformes;
      ++esperado.naoConformes;
      // A row "12|UE|3,7" counts one non-conforming animal in lot 12 but two reason occurrences.
      for (const QString& code : parts[2].split(QLatin1Char(','))) lote.motivos[code.toInt()] += 1;
    }
  }
  return esperado;
}

}  // namespace korva::reports::test
