/*
 * Serves facts about slaughter records from two caches per session, one for documents and one for
 * anomalies, built from the same template with different readers. A lookup turns the id into a
 * block number, then reads either the single record or the whole block. Readers run the query and
 * ask a callback where each row belongs, so the same SQL serves both cases. Results are references
 * into the cache, and a later lookup may replace what they refer to.
 */
#include "plantdb/record_facts.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <set>

#include "plantdb/session_memo.h"
#include "plantdb/stored_code_support.h"

namespace korva::plantdb {

namespace {

constexpr std::int64_t kBlockIds = 256;
constexpr std::size_t kMaxBlocks = 256;  // about 65 000 records kept per session

// The whole-number id of the record, when it is one that blocks can hold.
std::optional<std::int64_t> wholeId(const sqlite::Value& record) {
  if (record.kind() == sqlite::Value::Kind::Integer) return record.toInt64();
  if (record.kind() != sqlite::Value::Kind::Float) return std::nullopt;
  const double v = record.toDouble();
  // Below 9.0e15 a double holds whole numbers exactly, so the cast loses nothing: 42.0 gives 42,
  // while 42.5 gives no id. Writing the range test negated also rejects NaN, for which the
  // comparison is false.
  if (!(std::fabs(v) < 9.0e15) || v != std::floor(v)) return std::nullopt;
  return static_cast<std::int64_t>(v);
}

// The facts of records by id, read alone or by block. `Reader::read(session, first, last, store)`
// runs one query over the ids from `first` to `last`; `store(row)` names the facts a row belongs to
// (nullptr: none), the row's first column being the record's id.
template <class Facts, class Reader>
class RecordCache {
 public:
  const Facts& find(sqlite::Session& session, const sqlite::Value& record) {
    // One shared empty result answers null ids and ids that a loaded block does not contain, so a
    // reference can be returned without adding entries.
    static const Facts none{};
    if (record.isNullOrEmpty()) return none;
    const auto id = wholeId(record);
    if (!id) return readAlone(session, record);
    // Integer division rounds toward zero, so negative ids are shifted first to round down. Ids 0
    // to 255 give block 0 and -256 to -1 give block -1; plain division would put -1 into block 0,
    // whose range query does not cover it.
    const std::int64_t block = *id >= 0 ? *id / kBlockIds : (*id - kBlockIds + 1) / kBlockIds;
    auto loaded = loaded_.find(block);
    if (loaded == loaded_.end()) {
      // Forgetting the touched blocks bounds the set. The only cost is that a block may see one
      // more single read before it is loaded.
      if (touched_.size() >= kMaxBlocks) touched_.clear();
      // The insertion succeeds only on the first request for a block. Id 1000 falls in block 3 and
      // is read alone; the next request for an id from 768 to 1023, even 1000 again, loads them
      // all.
      if (touched_.insert(block).second) return readAlone(session, record);
      loaded = readBlock(session, block);
    }
    const auto it = loaded->second.find(*id);
    return it == loaded->second.end() ? none : it->second;
  }

 private:
  using Blocks = std::map<std::int64_t, std::map<std::int64_t, Facts>>;

  const Facts& readAlone(sqlite::Session& session, const sqlite::Value& record) {
    // Only the latest single read is remembered, and the next one overwrites the facts that an
    // earlier reference points to.
    if (last_ && *last_ == record) return lastFacts_;
    Facts facts{};
    Reader::read(session, record, record, [&](sqlite3_stmt*) { return &facts; });
    last_ = record;
    lastFacts_ = std::move(facts);
    return lastFacts_;
  }

  typename Blocks::iterator readBlock(sqlite::Session& session, std::int64_t block) {
    // At the limit all blocks are dropped together, which also ends references handed out from
    // them. It happens before the insertion, so the new block survives.
    if (loaded_.size() >= kMaxBlocks) loaded_.clear();
    const auto loaded = loaded_.emplace(block, std::map<std::int64_t, Facts>{}).first;
    auto& records = loaded->second;
    Reader::read(session, sqlite::Value::integer(block * kBlockIds),
                 sqlite::Value::integer(block * kBlockIds + kBlockIds - 1), [&](sqlite3_stmt* row) -> Facts* {
                   // Only whole-number ids answer a whole-number question.
                   if (sqlite3_column_type(row, 0) != SQLITE_INTEGER) return nullptr;
                   // The first row of an id creates its entry and later rows reuse it, which lets
                   // an anomaly list grow over several rows.
                   return &records[sqlite3_column_int64(row, 0)];
                 });
    return loaded;
  }

  Blocks loaded_;
  std::set<std::int64_t> touched_;     // blocks with one record read alone
  std::optional<sqlite::Value> last_;  // the record read alone last
  Facts lastFacts_{};
};

struct DocumentReader {
  template <class Store>
  static void read(sqlite::Session& session, const sqlite::Value& first, const sqlite::Value& last,
                   Store store) {
    CachedQuery q(session,
                  "SELECT R.ID_REGISTRO_ABATE, R.ID_DIA IS NOT NULL, D.MOTIVO_DESCLASSIFICACAO"
                  "  FROM KORVA_PEC__REGISTRO_ABATE R LEFT JOIN KORVA_PEC__DIA D ON D.ID_DIA = R.ID_DIA"
                  " WHERE R.ID_REGISTRO_ABATE BETWEEN ?1 AND ?2");
    q.bind(1, first).bind(2, last);
    while (q.next()) {
      // Without a row nothing is written, so an unknown record keeps the default registered =
      // false.
      if (RecordDocument* f = store(q.get())) {
        f->registered = true;
        // This reflects the record's own ID_DIA column, not the join: it is true even if no DIA
        // row matches, in which case the motive stays empty.
        f->hasDia = sqlite3_column_int(q.get(), 1) == 1;
        f->diaMotive = columnText(q.get(), 2);
      }
    }
  }
};

struct AnomalyReader {
  template <class Store>
  static void read(sqlite::Session& session, const sqlite::Value& first, const sqlite::Value& last,
                   Store store) {
    CachedQuery q(session,
                  "SELECT H.ID_REGISTRO_ABATE, H.BANDA, H.MOTIVO_DESCLASSIFICACAO, H.PONTO_CONTROLE,"
                  "       H.RESULTADO_CLASSIFICACAO"
                  "  FROM KORVA_PEC__HISTORICO_ANOMALIA H WHERE H.ID_REGISTRO_ABATE BETWEEN ?1 AND ?2"
                  " ORDER BY H.ID_REGISTRO_ABATE, H.PONTO_CONTROLE, H.BANDA, H.RESULTADO_CLASSIFICACAO,"
                  "          H.MOTIVO_DESCLASSIFICACAO");
    q.bind(1, first).bind(2, last);
    while (q.next()) {
      sqlite3_stmt* row = q.get();
      if (std::vector<RecordedAnomaly>* f = store(row)) {
        f->push_back({columnText(row, 1).value_or(""), columnText(row, 2).value_or(""),
                      columnText(row, 3).value_or(""), columnText(row, 4).value_or("")});
      }
    }
  }
};

using DocumentCache = RecordCache<RecordDocument, DocumentReader>;
using AnomalyCache = RecordCache<std::vector<RecordedAnomaly>, AnomalyReader>;

template <class Cache>
Cache& cacheOf(sqlite::Session& session) {
  // When the memo holds no cache for this session, an empty one is stored and filled by later
  // lookups. Documents and anomalies have different cache types, so each has its own memo and its
  // own record of touched blocks.
  if (Cache* cache = SessionMemo<Cache>::find(session)) return *cache;
  return SessionMemo<Cache>::store(session, Cache{});
}

}  // namespace

const std::vector<RecordedAnomaly>& recordAnomalies(sqlite::Session& session, const sqlite::Value& record) {
  return cacheOf<AnomalyCache>(session).find(session, record);
}

const RecordDocument& recordDocument(sqlite::Session& session, const sqlite::Value& record) {
  return cacheOf<DocumentCache>(session).find(session, record);
}

}  // namespace korva::plantdb
