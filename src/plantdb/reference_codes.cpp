/*
 * Both tables are read whole into ordered maps on a session's first request, and motive and
 * orderOf then answer from those maps without touching SQLite. referenceCodes is the way in: it
 * asks the session memo first and runs load only when the memo has nothing for that session.
 */
#include "plantdb/reference_codes.h"

#include "plantdb/session_memo.h"
#include "plantdb/stored_code_support.h"

namespace korva::plantdb {

namespace {

ReferenceCodes load(sqlite::Session& session) {
  ReferenceCodes codes;
  {
    CachedQuery q(session, "SELECT SIGLA, CODIGO FROM KORVA_PEC__MOTIVO_DESCLASSIFICACAO");
    while (q.next()) {
      const auto sigla = columnText(q.get(), 0);
      // A row without a SIGLA has no key to be found by, so it is left out.
      if (!sigla) continue;
      // The type is taken before the text: SQLite leaves the column type undefined once a value
      // has been converted.
      const int type = sqlite3_column_type(q.get(), 1);
      // A text code "12A" gives number 12 with numeric false; a NULL code gives an empty text, 0
      // and false.
      MotiveCode code{columnText(q.get(), 1).value_or(""), sqlite3_column_double(q.get(), 1),
                      type == SQLITE_INTEGER || type == SQLITE_FLOAT};
      // emplace keeps the first row when a SIGLA comes twice.
      codes.motives.emplace(*sigla, std::move(code));
    }
  }
  {
    CachedQuery q(session, "SELECT PONTO_CONTROLE, COALESCE(ORDEM, 0) FROM KORVA_PEC__PONTO_CONTROLE");
    while (q.next()) {
      if (auto point = columnText(q.get(), 0))
        codes.pointOrders.emplace(*point, sqlite3_column_double(q.get(), 1));
    }
  }
  return codes;
}

}  // namespace

const MotiveCode* ReferenceCodes::motive(std::string_view sigla) const {
  auto it = motives.find(sigla);
  // The pointer leads into the map, so it lives no longer than this ReferenceCodes.
  return it == motives.end() ? nullptr : &it->second;
}

double ReferenceCodes::orderOf(std::string_view point) const {
  auto it = pointOrders.find(point);
  return it == pointOrders.end() ? 0 : it->second;
}

const ReferenceCodes& referenceCodes(sqlite::Session& session) {
  using Memo = SessionMemo<ReferenceCodes>;
  if (const ReferenceCodes* cached = Memo::find(session)) return *cached;
  return Memo::store(session, load(session));
}

}  // namespace korva::plantdb
