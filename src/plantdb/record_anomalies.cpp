/*
 * Answers a record's anomalies from a memo holding one record per session, and queries the history
 * table only when another record is asked for. A caller that already has the rows can put them
 * into the same memo, replacing what was there. The result is a reference to the memo's entry, so
 * finish with it before another record is read or kept.
 */
#include "plantdb/record_anomalies.h"

#include "plantdb/session_memo.h"
#include "plantdb/stored_code_support.h"

namespace korva::plantdb {

namespace {

struct LastRecord {
  sqlite::Value record;
  std::vector<RecordedAnomaly> rows;
};

SessionMemo<LastRecord>& memo() {
  static SessionMemo<LastRecord> last;
  return last;
}

}  // namespace

const std::vector<RecordedAnomaly>& recordAnomalies(sqlite::Session& session, const sqlite::Value& record) {
  // An empty list is kept too, so a record without anomalies is not queried again.
  if (const LastRecord* last = memo().find(session); last && last->record == record) return last->rows;
  std::vector<RecordedAnomaly> rows;
  CachedQuery q(session,
                "SELECT H.BANDA, H.MOTIVO_DESCLASSIFICACAO, H.PONTO_CONTROLE, H.RESULTADO_CLASSIFICACAO"
                " FROM KORVA_PEC__HISTORICO_ANOMALIA H WHERE H.ID_REGISTRO_ABATE = ?1");
  q.bind(1, record);
  while (q.next()) {
    sqlite3_stmt* row = q.get();
    // NULL columns become empty strings, so readers cannot tell the two apart.
    rows.push_back({columnText(row, 0).value_or(""), columnText(row, 1).value_or(""),
                    columnText(row, 2).value_or(""), columnText(row, 3).value_or("")});
  }
  return memo().store(session, LastRecord{record, std::move(rows)}).rows;
}

void keepRecordAnomalies(sqlite::Session& session, const sqlite::Value& record,
                         std::vector<RecordedAnomaly> rows) {
  memo().store(session, LastRecord{record, std::move(rows)});
}

}  // namespace korva::plantdb
