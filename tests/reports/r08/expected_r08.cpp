#include "expected_r08.h"

#include <QStringList>

namespace korva::reports::test {

namespace {

constexpr int kAnomalyListWidth = 40;

std::string day() {
  return std::to_string(DemoDay());
}

std::string inList(const std::vector<int>& codes) {
  std::string list;
  for (int code : codes) list += (list.empty() ? "" : ",") + std::to_string(code);
  return list;
}

// The records of the line on the day with their lot and company.
std::string records(int line) {
  return " FROM KORVA_PEC__REGISTRO_ABATE R"
         " JOIN KORVA_PEC__LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE"
         " JOIN KORVA_PEC__ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"
         " JOIN KORVA_PCP__LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = O.ID_LINHA_PRODUCAO"
         "  AND LP.CODIGO_EMPRESA = R.CODIGO_EMPRESA"
         " WHERE R.DATA_ABATE = " +
         day() + " AND O.ID_LINHA_PRODUCAO = " + std::to_string(line);
}

// Every side of the line with the chamber it hangs in: side A at its address, side B at its own
// address or, without one, at side A's. Columns: chamber id, lot, sequence, side, typified (0/1),
// record id, lot date, lot classified (0/1).
std::string placedSides(int line, bool perSide) {
  const std::string a = perSide ? "'A'" : "'AB'";
  std::string sql =
      "SELECT E.ID_CAMARA, L.SEQUENCIA, R.SEQUENCIA_ABATE, " + a +
      ", R.ID_TIPIFICACAO IS NOT NULL, R.ID_REGISTRO_ABATE, L.DATA, R.RESULTADO_CLASSIFICACAO IS NOT NULL" +
      " FROM (SELECT R.*" + records(line) +
      ") R JOIN KORVA_PEC__LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE"
      " JOIN KORVA_MAT__ENDERECO_ALMOXARIFADO E ON E.ID_ENDERECO_ALMOXARIFADO = R.ID_ENDERECO_ALMOXARIFADO";
  if (perSide) {
    sql +=
        " UNION ALL SELECT E.ID_CAMARA, L.SEQUENCIA, R.SEQUENCIA_ABATE, 'B', R.ID_TIPIFICACAO_B IS NOT NULL,"
        " R.ID_REGISTRO_ABATE, L.DATA, R.RESULTADO_CLASSIFICACAO IS NOT NULL"
        " FROM (SELECT R.*" +
        records(line) +
        ") R JOIN KORVA_PEC__LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE"
        " JOIN KORVA_MAT__ENDERECO_ALMOXARIFADO E"
        "  ON E.ID_ENDERECO_ALMOXARIFADO = COALESCE(R.ID_ENDERECO_ALMOXARIFADO_B, "
        "R.ID_ENDERECO_ALMOXARIFADO)";
  }
  return sql;
}

// The anomaly codes of a side at a control point, in code order: side A sees 'A' and 'AB', side B
// 'B' and 'AB', the whole carcass every record.
std::string codesOf(const std::string& record, const std::string& side, const std::string& point,
                    bool onlyDisqualifying) {
  std::string band = side == "AB" ? "" : " AND H.BANDA IN ('AB', '" + side + "')";
  std::string result = onlyDisqualifying ? " AND H.RESULTADO_CLASSIFICACAO IN ('NR', 'NE')" : "";
  return "SELECT M.CODIGO FROM KORVA_PEC__HISTORICO_ANOMALIA H JOIN KORVA_PEC__MOTIVO_DESCLASSIFICACAO M"
         " ON M.SIGLA = H.MOTIVO_DESCLASSIFICACAO WHERE H.ID_REGISTRO_ABATE = " +
         record + " AND H.PONTO_CONTROLE = '" + point + "'" + band + result + " ORDER BY M.CODIGO";
}

QStringList split(const std::string& row) {
  return QString::fromStdString(row).split(QLatin1Char('|'));
}

}  // namespace

int ExpectedR08::sides() const {
  int total = 0;
  for (const auto& [id, chamber] : chambers) total += int(chamber.sides.size());
  return total;
}

int ExpectedR08::disqualified() const {
  int total = 0;
  for (const auto& [id, chamber] : chambers) total += chamber.disqualified;
  return total;
}

ExpectedR08 ExpectedForLine(PlantFile& plant, int line, const std::vector<int>& codes) {
  ExpectedR08 expected;
  expected.perSide =
      plant.number(
          "SELECT COALESCE(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0) FROM KORVA_PCP__LINHA_PRODUCAO LP"
          " LEFT JOIN KORVA_PEC__PARAMETROS PR ON PR.CODIGO_EMPRESA = LP.CODIGO_EMPRESA"
          " WHERE LP.ID_LINHA_PRODUCAO = " +
          std::to_string(line)) == 1;
  const std::string chamberFilter = codes.empty() ? "" : " AND C.CODIGO_CAMARA IN (" + inList(codes) + ")";
  const std::string sides = "SELECT P.*, C.CODIGO_CAMARA, C.NUMERO_CAMARA || ' - ' || C.DESCRICAO FROM (" +
                            placedSides(line, expected.perSide) +
                            ") P JOIN KORVA_MAT__CAMARA C ON C.ID_CAMARA = P.ID_CAMARA"
                            " WHERE C.ATIVO = 1 AND C.TIPO_CAMARA = 'C'" +
                            chamberFilter + " ORDER BY 1, 2, 3, 4";
  for (const std::string& row : plant.rows(sides)) {
    const QStringList c = split(row);
    ExpectedChamber& chamber = expected.chambers[c[0].toInt()];
    chamber.id = c[0].toInt();
    chamber.codigo = c[8].toInt();
    chamber.camara = c[9];
    if (c[4] != QStringLiteral("1")) continue;  // the carcass list joins the side's typification
    const int lot = c[1].toInt();
    const QString side = c[3];
    chamber.sides.emplace_back(lot, c[2].toInt(), side);
    if (c[7] == QStringLiteral("1")) chamber.lots.insert(lot);
    const std::string band = side.toStdString();
    // Disqualified: a 'NR'/'NE' anomaly on exactly this side at a point before the chamber's order 7.
    const std::string disqualifying =
        "SELECT COUNT(*) FROM KORVA_PEC__HISTORICO_ANOMALIA H LEFT JOIN KORVA_PEC__PONTO_CONTROLE P"
        " ON P.PONTO_CONTROLE = H.PONTO_CONTROLE WHERE H.ID_REGISTRO_ABATE = " +
        c[5].toStdString() +
        " AND H.RESULTADO_CLASSIFICACAO IN ('NR', 'NE') AND COALESCE(P.ORDEM, 0) < 7 AND H.BANDA = '" + band +
        "'";
    if (plant.number(disqualifying) > 0) ++chamber.disqualified;
    // The chamber's anomaly codes as the report prints them: cut to 40 characters, a code cut short
    // at the end left out.
    std::string list;
    for (const std::string& code : plant.rows(codesOf(c[5].toStdString(), band, "CAM", false)))
      list += (list.empty() ? "" : ",") + code;
    QStringList items = QString::fromStdString(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (int(list.size()) > kAnomalyListWidth) {
      items = QString::fromStdString(list.substr(0, kAnomalyListWidth)).split(QLatin1Char(','));
      items.removeLast();
    }
    for (const QString& item : items) expected.anomalyCodes.insert(item.toInt());
    const std::string qualification =
        "SELECT DA.SIGLA FROM KORVA_PEC__REGISTRO_ABATE R JOIN KORVA_PEC__LOTE_ABATE L"
        " ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE JOIN KORVA_PEC__DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = " +
        std::string(side == QStringLiteral("B")
                        ? "COALESCE(R.PROCEDENCIA_CAMARA_B, R.PROCEDENCIA_CLASSFINAL_B, L.ID_DESTINO_ABATE)"
                        : "COALESCE(R.PROCEDENCIA_CAMARA, R.PROCEDENCIA_CLASSFINAL, L.ID_DESTINO_ABATE)") +
        " WHERE DA.TIPO_DESTINO = 'P' AND R.ID_REGISTRO_ABATE = " + c[5].toStdString();
    for (const std::string& code : plant.rows(qualification))
      expected.qualifications.insert(QString::fromStdString(code));
  }
  return expected;
}

}  // namespace korva::reports::test
