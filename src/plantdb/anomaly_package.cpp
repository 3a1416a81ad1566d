// KORVA_PEC.PKG_HISTORICO_ANOMALIA: the disqualification codes (MOTIVO_DESCLASSIFICACAO.CODIGO)
// recorded for a slaughter record, joined with commas, in ascending code order.
//
// CONCATENA_ANOMALIAS_PONTO_CTRL(record, point, only_disqualifying, distinct, band): the anomalies
//   recorded at that control point.
// CONCAT_ANOMALIAS_MAIOR_Q_PONTO(record, point, only_disqualifying, include_point, band): those of
//   the control points after it in the order of the line (with include_point = 1 the point itself
//   too); a point without order counts as order 0.
// only_disqualifying = 1 keeps the anomalies whose result was 'NR' or 'NE'; distinct = 1 gives each
// code once. Band 'A' sees anomalies recorded on side A or on the whole carcass ('AB'), 'B' likewise,
// 'AB' sees all. No anomaly gives NULL.
#include <string>
#include <vector>

#include "plantdb/plant_extensions.h"
#include "plantdb/stored_code_support.h"
#include "platform/sqlite/extension_registry.h"
#include "platform/sqlite/oracle_error.h"
#include "platform/sqlite/session.h"

namespace korva::plantdb {
namespace {

using sqlite::OracleError;
using sqlite::OracleType;
using sqlite::Session;
using sqlite::Value;

constexpr int kInvalidBand = 20003;

std::string bandArgument(const Value& value) {
  std::string band = value.toText();
  for (char& ch : band) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  if (band != "A" && band != "B" && band != "AB") {
    throw OracleError(kInvalidBand, "Banda inválida: '" + value.toText() + "' (use A, B ou AB).");
  }
  return band;
}

std::string flagText(const Value& v) { return !v.isNullOrEmpty() && v.toDouble() == 1 ? "1" : "0"; }

Value joinCodes(CachedQuery& query, bool distinct) {
  std::string text;
  std::string last;
  while (query.next()) {
    const std::string code = columnText(query.get(), 0).value_or("");
    if (distinct && code == last) continue;
    last = code;
    if (!text.empty()) text += ',';
    text += code;
  }
  return textResult(text);
}

constexpr const char* kBandFilter = " AND (?5 = 'AB' OR H.BANDA = 'AB' OR H.BANDA = ?5)";
constexpr const char* kResultFilter = " AND (?3 = '0' OR H.RESULTADO_CLASSIFICACAO IN ('NR', 'NE'))";

Value anomaliasPontoCtrl(Session& session, std::span<const Value> args) {
  if (args[0].isNullOrEmpty() || args[1].isNullOrEmpty() || args[4].isNullOrEmpty()) return Value::null();
  CachedQuery q(session, std::string("SELECT M.CODIGO FROM KORVA_PEC__HISTORICO_ANOMALIA H"
                                     " JOIN KORVA_PEC__MOTIVO_DESCLASSIFICACAO M ON M.SIGLA = H.MOTIVO_DESCLASSIFICACAO"
                                     " WHERE H.ID_REGISTRO_ABATE = ?1 AND H.PONTO_CONTROLE = ?2") +
                             kResultFilter + kBandFilter + " ORDER BY M.CODIGO, H.ID_HISTORICO_ANOMALIA");
  q.bind(1, args[0]).bind(2, args[1]).bind(3, Value::text(flagText(args[2])));
  q.bind(5, Value::text(bandArgument(args[4])));
  return joinCodes(q, flagText(args[3]) == "1");
}

Value anomaliasMaiorQuePonto(Session& session, std::span<const Value> args) {
  if (args[0].isNullOrEmpty() || args[1].isNullOrEmpty() || args[4].isNullOrEmpty()) return Value::null();
  CachedQuery q(session,
                std::string("SELECT M.CODIGO FROM KORVA_PEC__HISTORICO_ANOMALIA H"
                            " JOIN KORVA_PEC__MOTIVO_DESCLASSIFICACAO M ON M.SIGLA = H.MOTIVO_DESCLASSIFICACAO"
                            " LEFT JOIN KORVA_PEC__PONTO_CONTROLE P ON P.PONTO_CONTROLE = H.PONTO_CONTROLE"
                            " WHERE H.ID_REGISTRO_ABATE = ?1"
                            " AND (COALESCE(P.ORDEM, 0) > (SELECT COALESCE(MAX(ORDEM), 0) FROM"
                            "      KORVA_PEC__PONTO_CONTROLE WHERE PONTO_CONTROLE = ?2)"
                            "   OR (?4 = '1' AND H.PONTO_CONTROLE = ?2))") +
                    kResultFilter + kBandFilter + " ORDER BY M.CODIGO, H.ID_HISTORICO_ANOMALIA");
  q.bind(1, args[0]).bind(2, args[1]).bind(3, Value::text(flagText(args[2]))).bind(4, Value::text(flagText(args[3])));
  q.bind(5, Value::text(bandArgument(args[4])));
  return joinCodes(q, false);
}

}  // namespace

void registerAnomalyPackage(sqlite::ExtensionRegistry& registry) {
  registry.addFunction({"KORVA_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL", 5, 5, OracleType::Varchar2,
                        anomaliasPontoCtrl});
  registry.addFunction({"KORVA_PEC.PKG_HISTORICO_ANOMALIA.CONCAT_ANOMALIAS_MAIOR_Q_PONTO", 5, 5, OracleType::Varchar2,
                        anomaliasMaiorQuePonto});
}

}  // namespace korva::plantdb
