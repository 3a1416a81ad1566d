/*
 * Builds R10's expected figures by running SQL text on the plant's tables. One query text, giving
 * a row per half carcass that passes the filters, is nested as a subquery in the queries for
 * openings, anomalies and legends, so they all count over the same set. The opening totals and
 * reason counts come straight from grouped rows. The legends go back from those rows to their
 * openings and destinations, and the chamber legends are then deduplicated and sorted in memory.
 * Rows arrive as text with fields parted by '|', so the column order of each SELECT must match the
 * indexes read from it.
 */
#include "expected_r10.h"

#include <QString>
#include <QStringList>
#include <set>

namespace korva::reports::test {

namespace {

// Joins the values with commas for an SQL IN list: {3, 7} gives 3,7 and a quoted {"AB"} gives
// 'AB'. An empty vector gives an empty string, so callers test for that first and leave the
// condition out.
template <class T>
std::string inList(const std::vector<T>& values, bool quoted) {
  std::string out;
  for (const T& value : values) {
    if (!out.empty()) out += ',';
    // The branch is chosen at compile time because std::to_string has no overload for std::string.
    if constexpr (std::is_same_v<T, std::string>) {
      out += quoted ? "'" + value + "'" : value;
    } else {
      out += std::to_string(value);
    }
  }
  return out;
}

// One row per half carcass of the report: opening, chamber, side, typification of its side (side
// B without its own takes side A's), record, whether its company classifies each side on its own.
std::string halfCarcasses(int linha, const R10Filters& f, long dia) {
  // These conditions use the aliases H, C, R, DA and LO of the joins below, so renaming an alias
  // there means changing it here.
  std::string where = " WHERE H.ID_LINHA_PRODUCAO = " + std::to_string(linha) +
                      " AND H.DATA_ABATE = " + std::to_string(dia) +
                      " AND C.ATIVO = 1 AND C.TIPO_CAMARA = 'C'";
  // A null result fails both = 'EX' and <> 'EX', so such a record appears only when neither
  // condition is added, as with situacao 2.
  if (f.situacao == 0) where += " AND R.RESULTADO_CLASSIFICACAO = 'EX'";
  if (f.situacao == 1) where += " AND R.RESULTADO_CLASSIFICACAO <> 'EX'";
  if (!f.destinations.empty()) where += " AND DA.SIGLA IN (" + inList(f.destinations, true) + ")";
  if (!f.lots.empty()) where += " AND LO.SEQUENCIA IN (" + inList(f.lots, false) + ")";
  if (!f.chambers.empty()) where += " AND C.CODIGO_CAMARA IN (" + inList(f.chambers, false) + ")";
  // Only the parameters are left-joined: a company without a row there keeps its half carcasses,
  // with POR_LADO 0. Rows without a typification stay in too, since the head and reason counts
  // need them.
  return "SELECT HI.ID_HISTORICO_ABERTURA_CAMARA_ITEM AS ITEM, DA.ID_DESTINO_ABATE AS DESTINO, "
         "HI.ID_HISTORICO_ABERTURA_CAMARA AS ABERTURA, H.ID_CAMARA AS CAMARA, HI.BANDA AS BANDA,"
         " CASE HI.BANDA WHEN 1 THEN R.ID_TIPIFICACAO ELSE COALESCE(R.ID_TIPIFICACAO_B, R.ID_TIPIFICACAO) END"
         " AS TIPIFICACAO,"
         " R.ID_REGISTRO_ABATE AS REGISTRO, COALESCE(P.UTILIZA_DESCLASSIFICACAO_BANDA, 0) AS POR_LADO"
         " FROM KORVA_PEC__HISTORICO_ABERTURA_CAMARA_ITEM HI"
         " JOIN KORVA_PEC__HISTORICO_ABERTURA_CAMARA H ON H.ID_HISTORICO_ABERTURA_CAMARA = "
         "HI.ID_HISTORICO_ABERTURA_CAMARA"
         " JOIN KORVA_MAT__CAMARA C ON C.ID_CAMARA = H.ID_CAMARA"
         " JOIN KORVA_PCP__LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = H.ID_LINHA_PRODUCAO"
         " LEFT JOIN KORVA_PEC__PARAMETROS P ON P.CODIGO_EMPRESA = L.CODIGO_EMPRESA"
         " JOIN KORVA_PEC__REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = HI.ID_REGISTRO_ABATE"
         " JOIN KORVA_PEC__LOTE_ABATE LO ON LO.ID_LOTE_ABATE = R.ID_LOTE_ABATE"
         " JOIN KORVA_PEC__DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = COALESCE(CASE HI.BANDA WHEN 1 THEN"
         " R.PROCEDENCIA_PH ELSE COALESCE(R.PROCEDENCIA_PH_B, R.PROCEDENCIA_PH) END, LO.ID_DESTINO_ABATE)" +
         where;
}

}  // namespace

R10Expected ExpectedR10(PlantFile& planta, int linha, const R10Filters& filters, long dia) {
  const std::string halves = halfCarcasses(linha, filters, dia);
  R10Expected expected;
  // COUNT(*) takes all half carcasses, while the SUM adds 1 for each with a typification. An
  // opening with none typified is therefore still returned, with 0 listed.
  for (const std::string& row :
       planta.rows("SELECT ABERTURA, CAMARA, COUNT(*), SUM(TIPIFICACAO IS NOT NULL) FROM (" + halves +
                   ") GROUP BY ABERTURA, CAMARA ORDER BY ABERTURA")) {
    const QStringList parts = QString::fromStdString(row).split(QLatin1Char('|'));
    R10Opening opening{parts[0].toInt(), parts[1].toInt(), parts[3].toInt()};
    expected.openings.push_back(opening);
    expected.listedPerChamber[opening.chamber] += opening.listed;
    // Dividing as double keeps the odd half: 5 half carcasses add 2.5 heads.
    expected.headsPerChamber[opening.chamber] += parts[2].toDouble() / 2;
    expected.listed += opening.listed;
  }
  // The anomalies recorded at the pH point that each half carcass sees: its own side and the whole
  // carcass when the company classifies per side, every anomaly of the carcass otherwise.
  const std::string seen =
      " JOIN KORVA_PEC__HISTORICO_ANOMALIA A ON A.ID_REGISTRO_ABATE = X.REGISTRO AND A.PONTO_CONTROLE = 'PH'"
      " AND (X.POR_LADO <> 1 OR A.BANDA = 'AB' OR A.BANDA = CASE X.BANDA WHEN 1 THEN 'A' ELSE 'B' END)"
      " JOIN KORVA_PEC__MOTIVO_DESCLASSIFICACAO M ON M.SIGLA = A.MOTIVO_DESCLASSIFICACAO";
  // The join repeats a half carcass for each anomaly it sees, so DISTINCT on the item is needed:
  // one with two anomalies counts once here.
  expected.listedWithAnomalies = static_cast<int>(planta.number(
      "SELECT COUNT(DISTINCT X.ITEM) FROM (" + halves + ") X" + seen + " WHERE X.TIPIFICACAO IS NOT NULL"));
  // Here the repeated rows are wanted, as occurrences are counted: two anomalies on one half
  // carcass add 2, and one seen by both sides adds 2 as well. Half carcasses without a
  // typification are included.
  const std::string reasons =
      "SELECT M.CODIGO, COUNT(*) FROM (" + halves + ") X" + seen + " GROUP BY M.CODIGO";
  for (const std::string& row : planta.rows(reasons)) {
    const QStringList parts = QString::fromStdString(row).split(QLatin1Char('|'));
    expected.reasons[parts[0].toInt()] = parts[1].toInt();
  }
  // Limits of 5.4 and 5.8 give ">= 5,40 E <= 5,80", a maximum alone gives "<= 5,80", and no limits
  // give NULL. The '%.2f' formats survive QString::arg because its place markers need a digit
  // after the percent sign.
  const std::string range =
      "CASE WHEN %1 IS NOT NULL AND %2 IS NOT NULL THEN '>= ' || REPLACE(PRINTF('%.2f', %1), '.', ',') ||"
      " ' E <= ' || REPLACE(PRINTF('%.2f', %2), '.', ',')"
      " WHEN %1 IS NOT NULL THEN '>= ' || REPLACE(PRINTF('%.2f', %1), '.', ',')"
      " WHEN %2 IS NOT NULL THEN '<= ' || REPLACE(PRINTF('%.2f', %2), '.', ',') END";
  auto rangeOf = [&](const char* minimum, const char* maximum) {
    return QString::fromStdString(range).arg(QLatin1String(minimum), QLatin1String(maximum)).toStdString();
  };
  // The accepted range for the opening's maturation state.
  const std::string rangeOfOpening = "CASE H.MATURACAO WHEN 0 THEN " + rangeOf("D.MINIMO_PH", "D.LIMITE_PH") +
                                     " ELSE " + rangeOf("D.MINIMO_PH_MATURADO", "D.LIMITE_PH_MATURADO") +
                                     " END";
  // The legend rows of the listed halves: their openings' destinations with a traceability
  // classification, among the destinations the halves were sent to.
  const std::string legendSource =
      " FROM KORVA_PEC__HISTORICO_ABERTURA_CAMARA_ITEM HI"
      " JOIN KORVA_PEC__HISTORICO_ABERTURA_CAMARA H ON H.ID_HISTORICO_ABERTURA_CAMARA = "
      "HI.ID_HISTORICO_ABERTURA_CAMARA"
      " JOIN KORVA_PEC__DESTINO_ABATE D ON D.ID_DESTINO_ABATE = HI.ID_DESTINO_ABATE"
      " WHERE D.CLASSIFICACAO_RASTREABILIDADE IS NOT NULL"
      " AND H.ID_HISTORICO_ABERTURA_CAMARA IN (SELECT ABERTURA FROM (" +
      halves +
      "))"
      " AND D.SIGLA IN (SELECT DA.SIGLA FROM KORVA_PEC__DESTINO_ABATE DA"
      "                 WHERE DA.ID_DESTINO_ABATE IN (SELECT DESTINO FROM (" +
      halves + ")))";
  // The state is part of the text, so a destination read both with and without maturation gets two
  // entries in the map.
  const std::string legend =
      "SELECT DISTINCT D.SIGLA || ' - ' || D.DESCRICAO || CASE H.MATURACAO WHEN 0 THEN ' sem Maturação'"
      " ELSE ' com Maturação' END, " +
      rangeOfOpening + legendSource;
  for (const std::string& row : planta.rows(legend)) {
    const QStringList parts = QString::fromStdString(row).split(QLatin1Char('|'));
    expected.generalLegend[parts[0].toStdString()] = parts[1].toStdString();
  }

  // One legend row per chamber, classification, destination text, maturation code and limits.
  const std::string legendRows =
      "SELECT DISTINCT H.ID_CAMARA AS CAMARA, D.CLASSIFICACAO_RASTREABILIDADE, D.SIGLA || ' - ' || "
      "D.DESCRICAO"
      " AS TEXTO, H.MATURACAO, H.MATURACAO <> 0 AS MATURADA, D.MINIMO_PH, D.LIMITE_PH, D.MINIMO_PH_MATURADO,"
      " D.LIMITE_PH_MATURADO, " +
      rangeOfOpening + " AS FAIXA" + legendSource;
  // ESTADOS counts the distinct states of a chamber, not its codes: codes 1 and 2 are both matured
  // and give N = 1, while 0 and 1 give N = 2. Only the latter adds the state to each line.
  const std::string chambers =
      "WITH LINHAS AS (" + legendRows +
      "), ESTADOS AS (SELECT CAMARA, COUNT(DISTINCT MATURADA) AS N FROM LINHAS GROUP BY CAMARA)"
      " SELECT L.CAMARA, CASE WHEN E.N > 1 THEN 'pH Aceito' WHEN L.MATURADA THEN 'pH Aceito Maturacao'"
      " ELSE 'pH Aceito' END, CASE WHEN E.N > 1 THEN L.TEXTO || CASE WHEN L.MATURADA THEN ' com Maturação'"
      " ELSE ' sem Maturação' END ELSE L.TEXTO END, L.FAIXA"
      " FROM LINHAS L JOIN ESTADOS E ON E.CAMARA = L.CAMARA";
  // The set drops lines equal in text and range and keeps the rest sorted by text, then range.
  std::map<int, std::set<std::pair<std::string, std::string>>> lines;
  for (const std::string& row : planta.rows(chambers)) {
    const QStringList parts = QString::fromStdString(row).split(QLatin1Char('|'));
    const int chamber = parts[0].toInt();
    R10ChamberLegend& legendOf = expected.chamberLegends[chamber];
    // Rewritten by each row without harm, since all rows of a chamber yield the same title.
    legendOf.title = parts[1].toStdString();
    // Counted before the set merges equal lines: codes 1 and 2 of one destination make two rows
    // but one line, and that difference tells a test that merging took place.
    ++legendOf.destinationRows;
    lines[chamber].emplace(parts[2].toStdString(), parts[3].toStdString());
  }
  for (auto& [chamber, legendOf] : expected.chamberLegends)
    legendOf.lines.assign(lines[chamber].begin(), lines[chamber].end());
  return expected;
}

}  // namespace korva::reports::test
