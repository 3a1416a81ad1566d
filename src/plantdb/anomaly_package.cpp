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
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "plantdb/plant_extensions.h"
#include "plantdb/record_facts.h"
#include "plantdb/reference_codes.h"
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

std::string flagText(const Value& v) {
  return !v.isNullOrEmpty() && v.toDouble() == 1 ? "1" : "0";
}

// The codes in ascending order, joined with commas; NULL when there is none. Codes are unique per
// motive, so anomalies that tie in the order print the same code and their order does not show.
Value joinCodes(std::vector<const MotiveCode*>& found, bool distinct) {
  std::sort(found.begin(), found.end(), [](const MotiveCode* a, const MotiveCode* b) {
    if (a->numeric != b->numeric) return a->numeric;
    return a->numeric ? a->number < b->number : a->text < b->text;
  });
  std::string text;
  const std::string* last = nullptr;
  for (const MotiveCode* code : found) {
    if (distinct && last && *last == code->text) continue;
    last = &code->text;
    if (!text.empty()) text += ',';
    text += code->text;
  }
  return textResult(text);
}

// The codes of the record's anomalies that pass the result and band filters and `keep` (given the
// control point); a motive that is not in the motive table gives no code, as the join with it would.
template <class Keep>
std::vector<const MotiveCode*> findAnomalies(Session& session, const Value& record, bool onlyDisqualifying,
                                             const std::string& band, Keep keep) {
  const ReferenceCodes& codes = referenceCodes(session);
  std::vector<const MotiveCode*> found;
  for (const RecordedAnomaly& a : recordAnomalies(session, record)) {
    if (onlyDisqualifying && a.result != "NR" && a.result != "NE") continue;
    if (band != "AB" && a.band != "AB" && a.band != band) continue;
    if (!keep(a.point, codes)) continue;
    if (const MotiveCode* code = codes.motive(a.motive)) found.push_back(code);
  }
  return found;
}

Value anomaliasPontoCtrl(Session& session, std::span<const Value> args) {
  if (args[0].isNullOrEmpty() || args[1].isNullOrEmpty() || args[4].isNullOrEmpty()) return Value::null();
  const std::string point = args[1].toText();
  const std::string band = bandArgument(args[4]);
  auto found =
      findAnomalies(session, args[0], flagText(args[2]) == "1", band,
                    [&](std::string_view recorded, const ReferenceCodes&) { return recorded == point; });
  return joinCodes(found, flagText(args[3]) == "1");
}

Value anomaliasMaiorQuePonto(Session& session, std::span<const Value> args) {
  if (args[0].isNullOrEmpty() || args[1].isNullOrEmpty() || args[4].isNullOrEmpty()) return Value::null();
  const std::string point = args[1].toText();
  const bool includePoint = flagText(args[3]) == "1";
  const std::string band = bandArgument(args[4]);
  auto found = findAnomalies(session, args[0], flagText(args[2]) == "1", band,
                             [&](std::string_view recorded, const ReferenceCodes& codes) {
                               return codes.orderOf(recorded) > codes.orderOf(point) ||
                                      (includePoint && recorded == point);
                             });
  return joinCodes(found, false);
}

}  // namespace

void registerAnomalyPackage(sqlite::ExtensionRegistry& registry) {
  registry.addFunction({"KORVA_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL", 5, 5,
                        OracleType::Varchar2, anomaliasPontoCtrl, true});
  registry.addFunction({"KORVA_PEC.PKG_HISTORICO_ANOMALIA.CONCAT_ANOMALIAS_MAIOR_Q_PONTO", 5, 5,
                        OracleType::Varchar2, anomaliasMaiorQuePonto, true});
}

}  // namespace korva::plantdb
