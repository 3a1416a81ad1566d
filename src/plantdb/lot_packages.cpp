// KORVA_PEC.PKG_LOTE_ABATE (who sent a lot, from which farm) and KORVA_PEC.PKG_ORDEM_COMPRA_GADO
// (slaughtered and traced animals of a line and day).
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "plantdb/plant_extensions.h"
#include "plantdb/session_memo.h"
#include "plantdb/stored_code_support.h"
#include "platform/sqlite/extension_registry.h"
#include "platform/sqlite/session.h"

namespace korva::plantdb {
namespace {

using sqlite::OracleType;
using sqlite::Session;
using sqlite::Value;

// Lot texts already read in this session, by (query, lot); the report statements ask for the same
// few lots on every row.
using LotTexts = std::map<std::pair<const char*, double>, Value>;

using LotTextsMemo = SessionMemo<LotTexts>;

// One text of a lot, read from its purchase order. An unknown lot gives NULL, as a function that
// finds no data does when called from a query.
Value lotText(Session& session, const Value& lot, const char* sql) {
  if (lot.isNullOrEmpty()) return Value::null();
  LotTexts* texts = LotTextsMemo::find(session);
  if (!texts) texts = &LotTextsMemo::store(session, {});
  const auto key = std::make_pair(sql, lot.toDouble());
  if (auto it = texts->find(key); it != texts->end()) return it->second;
  CachedQuery query(session, sql);
  const Value text = query.bind(1, lot).next() ? textResult(columnText(query.get(), 0)) : Value::null();
  texts->emplace(key, text);
  return text;
}

Value nomePecuaristaLote(Session& session, std::span<const Value> args) {
  return lotText(session, args[0],
                 "SELECT E.NOME FROM KORVA_PEC__LOTE_ABATE L"
                 " JOIN KORVA_PEC__ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"
                 " JOIN KORVA_VEN__ENTIDADE E ON E.ID_ENTIDADE = O.ID_ENTIDADE_PECUARISTA"
                 " WHERE L.ID_LOTE_ABATE = ?1");
}

Value propriedadeRuralLote(Session& session, std::span<const Value> args) {
  return lotText(session, args[0],
                 "SELECT P.NOME FROM KORVA_PEC__LOTE_ABATE L"
                 " JOIN KORVA_PEC__ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"
                 " JOIN KORVA_PEC__PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL"
                 " WHERE L.ID_LOTE_ABATE = ?1");
}

// "Fazenda Santa Rita - Promissão/SP"
Value propriedadeRuralLoteCidade(Session& session, std::span<const Value> args) {
  return lotText(session, args[0],
                 "SELECT P.NOME || ' - ' || P.CIDADE || '/' || P.UF FROM KORVA_PEC__LOTE_ABATE L"
                 " JOIN KORVA_PEC__ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"
                 " JOIN KORVA_PEC__PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL"
                 " WHERE L.ID_LOTE_ABATE = ?1");
}

// Totals already counted in this session, by (line, day); the report statements call the
// function once per row with the same arguments.
using TracedTotals = std::map<std::pair<double, double>, std::int64_t>;

using TracedTotalsMemo = SessionMemo<TracedTotals>;

// Animals slaughtered on the line that day (whole day, whatever the time given) that carry a DIA
// document, i.e. that are traced.
Value totalAbatidoRastreado(Session& session, std::span<const Value> args) {
  if (args[0].isNullOrEmpty()) return Value::null();
  const auto date = dateArgument(session, args[1]);
  if (!date) return Value::null();
  const double line = args[0].toDouble();
  const double day = std::floor(*date);
  TracedTotals* totals = TracedTotalsMemo::find(session);
  if (!totals) totals = &TracedTotalsMemo::store(session, {});
  const auto key = std::make_pair(line, day);
  if (auto it = totals->find(key); it != totals->end()) return Value::integer(it->second);
  CachedQuery query(session,
                    "SELECT COUNT(*) FROM KORVA_PEC__REGISTRO_ABATE R"
                    " JOIN KORVA_PEC__LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE"
                    " JOIN KORVA_PEC__ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"
                    " WHERE R.DATA_ABATE >= ?2 AND R.DATA_ABATE < ?2 + 1 AND O.ID_LINHA_PRODUCAO = ?1"
                    " AND R.ID_DIA IS NOT NULL");
  query.bind(1, Value::real(line)).bind(2, Value::real(day)).next();
  const std::int64_t total = sqlite3_column_int64(query.get(), 0);
  totals->emplace(key, total);
  return Value::integer(total);
}

}  // namespace

void registerLotPackages(sqlite::ExtensionRegistry& registry) {
  registry.addFunction({"KORVA_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE", 1, 1, OracleType::Varchar2,
                        nomePecuaristaLote, true});
  registry.addFunction({"KORVA_PEC.PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE", 1, 1, OracleType::Varchar2,
                        propriedadeRuralLote, true});
  registry.addFunction({"KORVA_PEC.PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE_CIDADE", 1, 1, OracleType::Varchar2,
                        propriedadeRuralLoteCidade, true});
  registry.addFunction({"KORVA_PEC.PKG_ORDEM_COMPRA_GADO.TOTAL_ABATIDO_RASTREADO", 2, 2, OracleType::Number,
                        totalAbatidoRastreado, true});
}

}  // namespace korva::plantdb
