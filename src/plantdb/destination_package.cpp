// KORVA_PEC.PKG_DESTINO_ABATE: the "Conforme Para" text of a side, the market destinations it still
// conforms to, in priority order, joined with commas.
//
// A side conforms to an active market destination (type 'P') unless
//  - the destination requires traceability and the animal has no DIA document, or a disqualified one;
//  - the DIA's disqualification motive, or the motive of an anomaly recorded on the side, is one the
//    destination lists as disqualifying (DESTINO_ABATE_MOTIVO.DESCLASSIFICA = 1);
//  - (CONCATENA_DESTINO only) its pH reading lies outside the destination's limits for the opening's
//    maturation state, or the destination has pH limits and the side has no reading.
// CONCATENA_DESTINO_CAMARA answers as of the cooling chamber: anomalies of control points up to the
// chamber's order, no pH. CONCATENA_DESTINO counts every control point and the pH readings.
// Side 'A' sees anomalies recorded on 'A' or on the whole carcass ('AB') and the reading of band 1;
// 'B' likewise with band 2; 'AB' sees every anomaly and both readings.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "plantdb/plant_extensions.h"
#include "plantdb/record_facts.h"
#include "plantdb/reference_codes.h"
#include "plantdb/session_memo.h"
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

struct MarketDestination {
  std::int64_t id = 0;
  std::string sigla;
  bool requiresTraceability = false;
  std::optional<double> minimoPh, limitePh, minimoPhMaturado, limitePhMaturado;
  bool hasPhLimits() const { return minimoPh || limitePh || minimoPhMaturado || limitePhMaturado; }
};

struct DestinationCatalog {
  std::vector<MarketDestination> destinations;  // priority order
  std::map<std::string, std::set<std::int64_t>, std::less<>>
      disqualifying;  // motive -> destinations it disqualifies
  double chamberOrder = 0;

  bool disqualifies(std::string_view motive, std::int64_t destination) const {
    auto it = disqualifying.find(motive);
    return it != disqualifying.end() && it->second.count(destination);
  }
};

using CatalogMemo = SessionMemo<DestinationCatalog>;

const DestinationCatalog& catalog(Session& session) {
  if (DestinationCatalog* cached = CatalogMemo::find(session)) return *cached;
  DestinationCatalog c;
  {
    CachedQuery q(
        session,
        "SELECT ID_DESTINO_ABATE, SIGLA, EXIGE_RASTREABILIDADE, MINIMO_PH, LIMITE_PH, MINIMO_PH_MATURADO,"
        " LIMITE_PH_MATURADO FROM KORVA_PEC__DESTINO_ABATE WHERE TIPO_DESTINO = 'P' AND ATIVO = 1"
        " ORDER BY PRIORIDADE IS NULL, PRIORIDADE, SIGLA");
    while (q.next()) {
      MarketDestination d;
      d.id = sqlite3_column_int64(q.get(), 0);
      d.sigla = columnText(q.get(), 1).value_or("");
      d.requiresTraceability = sqlite3_column_int(q.get(), 2) == 1;
      d.minimoPh = columnNumber(q.get(), 3);
      d.limitePh = columnNumber(q.get(), 4);
      d.minimoPhMaturado = columnNumber(q.get(), 5);
      d.limitePhMaturado = columnNumber(q.get(), 6);
      c.destinations.push_back(std::move(d));
    }
  }
  {
    CachedQuery q(session,
                  "SELECT ID_DESTINO_ABATE, MOTIVO_DESCLASSIFICACAO FROM KORVA_PEC__DESTINO_ABATE_MOTIVO"
                  " WHERE DESCLASSIFICA = 1");
    while (q.next())
      c.disqualifying[columnText(q.get(), 1).value_or("")].insert(sqlite3_column_int64(q.get(), 0));
  }
  {
    CachedQuery q(session,
                  "SELECT COALESCE(ORDEM, 0) FROM KORVA_PEC__PONTO_CONTROLE WHERE PONTO_CONTROLE = 'CAM'");
    if (q.next()) c.chamberOrder = sqlite3_column_double(q.get(), 0);
  }
  return CatalogMemo::store(session, std::move(c));
}

struct PhReading {
  int band = 0;  // 1: side A, 2: side B
  double ph = 0;
  bool maturacao = false;
};

// The pH readings of a record (only CONCATENA_DESTINO counts them).
std::vector<PhReading> readings(Session& session, const Value& record) {
  std::vector<PhReading> found;
  CachedQuery q(session,
                "SELECT I.BANDA, H.MATURACAO, I.VALOR_PH FROM KORVA_PEC__HISTORICO_ABERTURA_CAMARA_ITEM I"
                "  JOIN KORVA_PEC__HISTORICO_ABERTURA_CAMARA H"
                "    ON H.ID_HISTORICO_ABERTURA_CAMARA = I.ID_HISTORICO_ABERTURA_CAMARA"
                " WHERE I.ID_REGISTRO_ABATE = ?1 AND I.VALOR_PH IS NOT NULL");
  q.bind(1, record);
  while (q.next()) {
    found.push_back({sqlite3_column_int(q.get(), 0), sqlite3_column_double(q.get(), 2),
                     sqlite3_column_int(q.get(), 1) == 1});
  }
  return found;
}

bool bandApplies(const std::string& recorded, const std::string& side) {
  return side == "AB" || recorded == "AB" || recorded == side;
}

bool readingApplies(int band, const std::string& side) {
  return side == "AB" || (side == "A" && band == 1) || (side == "B" && band == 2);
}

bool withinLimits(const MarketDestination& d, const PhReading& r) {
  const auto& minimo = r.maturacao ? d.minimoPhMaturado : d.minimoPh;
  const auto& limite = r.maturacao ? d.limitePhMaturado : d.limitePh;
  constexpr double kTolerance = 1e-9;
  return !(minimo && r.ph < *minimo - kTolerance) && !(limite && r.ph > *limite + kTolerance);
}

bool conforms(const DestinationCatalog& c, const MarketDestination& d, const RecordDocument& f,
              const std::vector<RecordedAnomaly>& anomalies, const ReferenceCodes& codes,
              const std::string& side, double maxOrder,
              const std::optional<std::vector<PhReading>>& readings) {
  if (d.requiresTraceability && (!f.hasDia || f.diaMotive)) return false;
  if (f.diaMotive && c.disqualifies(*f.diaMotive, d.id)) return false;
  for (const auto& a : anomalies) {
    if (bandApplies(a.band, side) && c.disqualifies(a.motive, d.id) && codes.orderOf(a.point) <= maxOrder)
      return false;
  }
  if (!readings || !d.hasPhLimits()) return true;
  bool anyReading = false;
  for (const auto& r : *readings) {
    if (!readingApplies(r.band, side)) continue;
    anyReading = true;
    if (!withinLimits(d, r)) return false;
  }
  return anyReading;
}

Value conformingDestinations(Session& session, std::span<const Value> args, bool asOfChamber) {
  if (args[0].isNullOrEmpty() || args[1].isNullOrEmpty()) return Value::null();
  const std::string side = bandArgument(args[1]);
  const RecordDocument& document = recordDocument(session, args[0]);
  if (!document.registered) return Value::null();
  const std::vector<RecordedAnomaly>& anomalies = recordAnomalies(session, args[0]);
  std::optional<std::vector<PhReading>> phReadings;
  if (!asOfChamber) phReadings = readings(session, args[0]);
  const DestinationCatalog& c = catalog(session);
  const ReferenceCodes& codes = referenceCodes(session);
  const double maxOrder = asOfChamber ? c.chamberOrder : 1e9;
  std::string text;
  for (const auto& d : c.destinations) {
    if (!conforms(c, d, document, anomalies, codes, side, maxOrder, phReadings)) continue;
    if (!text.empty()) text += ',';
    text += d.sigla;
  }
  return textResult(text);
}

Value concatenaDestino(Session& session, std::span<const Value> args) {
  return conformingDestinations(session, args, false);
}

Value concatenaDestinoCamara(Session& session, std::span<const Value> args) {
  return conformingDestinations(session, args, true);
}

}  // namespace

void registerDestinationPackage(sqlite::ExtensionRegistry& registry) {
  registry.addFunction(
      {"KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO", 2, 2, OracleType::Varchar2, concatenaDestino, true});
  registry.addFunction({"KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO_CAMARA", 2, 2, OracleType::Varchar2,
                        concatenaDestinoCamara, true});
}

}  // namespace korva::plantdb
