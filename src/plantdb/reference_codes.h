#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sqlite/session.h"

namespace korva::plantdb {

// The small reference tables stored code looks up on every row (a motive's code, a control point's
// order), read once per session and kept until the database may have changed. A lookup in memory
// instead of a join in each call's query: a function called once per row of a report statement opens
// fewer cursors, and each cursor opened inside a large statement costs in proportion to the cursors
// that statement holds open.
struct MotiveCode {
  std::string text;     // KORVA_PEC.MOTIVO_DESCLASSIFICACAO.CODIGO as the database prints it
  double number = 0;    // for ordering
  bool numeric = true;  // a code stored as text orders after every number, as in SQLite
};

struct ReferenceCodes {
  std::map<std::string, MotiveCode, std::less<>> motives;  // by SIGLA
  std::map<std::string, double, std::less<>> pointOrders;  // NVL(ORDEM, 0) by PONTO_CONTROLE

  const MotiveCode* motive(std::string_view sigla) const;
  // NVL(ORDEM, 0) of the control point; 0 for a point that does not exist.
  double orderOf(std::string_view point) const;
};

const ReferenceCodes& referenceCodes(sqlite::Session& session);

}  // namespace korva::plantdb
