// FIRST_VALUE, LAST_VALUE, NTH_VALUE (FROM FIRST or LAST) and, over a frame the generator gives them,
// LAG and LEAD, when they skip NULLs (IGNORE NULLS) or count from the frame's end (FROM LAST), which
// SQLite's own window functions cannot: ORA_VALUE_IN_FRAME(x, n, fromLast, ignoreNulls) is the n-th x
// of the window frame counted from its first row (or its last), the NULLs not counted when asked.
#include <cmath>
#include <deque>

#include "platform/sqlite/function_arguments.h"
#include "platform/sqlite/oracle_error.h"
#include "platform/sqlite/session_internals.h"
#include "platform/sqlite/sqlite_values.h"

namespace korva::sqlite {

namespace {

struct Frame {
  std::deque<Value> values;  // the frame's rows in order; SQLite takes rows off its front
  double n = 1;
  bool fromLast = false;
  bool ignoreNulls = false;
};

struct State {
  Frame* frame;
};

Frame* frameOf(sqlite3_context* context, bool create) {
  auto* state = static_cast<State*>(sqlite3_aggregate_context(context, create ? sizeof(State) : 0));
  if (!state) return nullptr;
  if (!state->frame && create) state->frame = new Frame();
  return state->frame;
}

void step(sqlite3_context* context, int, sqlite3_value** argv) {
  Frame* frame = frameOf(context, true);
  if (!frame) return sqlite3_result_error_nomem(context);
  try {
    const auto& session = *static_cast<Session*>(sqlite3_user_data(context));
    frame->n = numberOf(fromSqliteValue(argv[1]), session).value_or(0);
  } catch (const std::exception& e) {
    return sqlite3_result_error(context, e.what(), -1);
  }
  frame->fromLast = sqlite3_value_int(argv[2]) != 0;
  frame->ignoreNulls = sqlite3_value_int(argv[3]) != 0;
  frame->values.push_back(fromSqliteValue(argv[0]));
}

void inverse(sqlite3_context* context, int, sqlite3_value**) {
  if (Frame* frame = frameOf(context, false); frame && !frame->values.empty()) frame->values.pop_front();
}

template <typename Iterator>
const Value* nth(Iterator begin, Iterator end, long long n, bool ignoreNulls) {
  for (Iterator it = begin; it != end; ++it) {
    if (ignoreNulls && it->isNullOrEmpty()) continue;
    if (--n == 0) return &*it;
  }
  return nullptr;
}

void value(sqlite3_context* context) {
  const Frame* frame = frameOf(context, false);
  if (!frame) return sqlite3_result_null(context);
  // The server's NTH_VALUE takes a positive whole number of rows (ORA-01428 otherwise).
  if (frame->n < 1 || frame->n != std::floor(frame->n))
    return sqlite3_result_error(context, "ORA-01428: argument is out of range", -1);
  const auto n = static_cast<long long>(frame->n);
  const Value* found = frame->fromLast
                           ? nth(frame->values.rbegin(), frame->values.rend(), n, frame->ignoreNulls)
                           : nth(frame->values.begin(), frame->values.end(), n, frame->ignoreNulls);
  if (!found) return sqlite3_result_null(context);
  setResult(context, *found);
}

void final(sqlite3_context* context) {
  value(context);
  if (auto* state = static_cast<State*>(sqlite3_aggregate_context(context, 0))) {
    delete state->frame;
    state->frame = nullptr;
  }
}

}  // namespace

void registerValueInFrame(Session& session) {
  sqlite3_create_window_function(session.handle(), "ORA_VALUE_IN_FRAME", 4, SQLITE_UTF8, &session, step,
                                 final, value, inverse, nullptr);
}

}  // namespace korva::sqlite
