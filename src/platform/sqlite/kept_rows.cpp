// AGGREGATE(x) KEEP (DENSE_RANK FIRST / LAST ORDER BY ...) as a SQLite aggregate, also a window over a
// whole partition: the generated call is ORA_KEEP(aggregate, last, x, key1, descending1, nullsFirst1,
// key2, ...). Only the rows that rank first (or last) by the keys are kept as they come, and the
// aggregate is taken over their x at the end.
#include <string>
#include <vector>

#include "platform/sqlite/decimal_number.h"
#include "platform/sqlite/function_arguments.h"
#include "platform/sqlite/oracle_error.h"
#include "platform/sqlite/session_internals.h"
#include "platform/sqlite/sqlite_values.h"

namespace korva::sqlite {

namespace {

struct Kept {
  std::string aggregate;
  bool last = false;
  std::vector<std::pair<bool, bool>> directions;  // descending, nulls first
  std::vector<Value> bestKeys;
  std::vector<Value> values;  // x of every row ranked as bestKeys
  bool any = false;
};

struct State {
  Kept* kept;
};

// Where keys `a` come against `b` in the ORDER BY: below 0 before, 0 tied, above 0 after.
int order(const Kept& k, const std::vector<Value>& a, const std::vector<Value>& b) {
  for (size_t i = 0; i < a.size() && i < k.directions.size(); ++i) {
    int c = compareKeys(a[i], b[i], k.directions[i].second);
    if (k.directions[i].first && !(a[i].isNullOrEmpty() || b[i].isNullOrEmpty())) c = -c;
    if (c != 0) return c;
  }
  return 0;
}

void step(sqlite3_context* context, int argc, sqlite3_value** argv) {
  auto* state = static_cast<State*>(sqlite3_aggregate_context(context, sizeof(State)));
  if (!state) return sqlite3_result_error_nomem(context);
  if (!state->kept) {
    state->kept = new Kept();
    state->kept->aggregate = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    state->kept->last = sqlite3_value_int(argv[1]) != 0;
    for (int i = 3; i + 2 < argc; i += 3)
      state->kept->directions.emplace_back(sqlite3_value_int(argv[i + 1]) != 0,
                                           sqlite3_value_int(argv[i + 2]) != 0);
  }
  Kept& k = *state->kept;
  std::vector<Value> keys;
  for (int i = 3; i + 2 < argc; i += 3) keys.push_back(fromSqliteValue(argv[i]));
  const int c = k.any ? order(k, keys, k.bestKeys) : 0;
  if (!k.any || (k.last ? c > 0 : c < 0)) {
    k.bestKeys = std::move(keys);
    k.values.clear();
    k.any = true;
  } else if (c != 0) {
    return;
  }
  k.values.push_back(fromSqliteValue(argv[2]));
}

// The other rows of a partition never leave its window (KEEP takes no ORDER BY in OVER).
void inverse(sqlite3_context* context, int, sqlite3_value**) {
  sqlite3_result_error(context, "ORA-03001: unimplemented feature: KEEP over a moving window", -1);
}

Value extreme(const std::vector<Value>& values, bool greatest) {
  const Value* best = nullptr;
  for (const Value& v : values) {
    if (v.isNullOrEmpty()) continue;
    const int c = best ? compareKeys(v, *best, false) : 0;
    if (!best || (greatest ? c > 0 : c < 0)) best = &v;
  }
  return best ? *best : Value::null();
}

Value aggregateOf(const Kept& k, const Session& session) {
  if (k.aggregate == "MIN" || k.aggregate == "MAX") return extreme(k.values, k.aggregate == "MAX");
  std::int64_t count = 0;
  Decimal total = Decimal::fromInteger(0);
  for (const Value& v : k.values) {
    if (v.isNullOrEmpty()) continue;
    ++count;
    if (k.aggregate != "COUNT") total = total.plus(*decimalOf(v, session));
  }
  if (k.aggregate == "COUNT") return Value::integer(count);
  if (count == 0) return Value::null();
  if (k.aggregate == "SUM") return exactNumberValue(total);
  return decimalValue(total.dividedBy(Decimal::fromInteger(count)));
}

void value(sqlite3_context* context) {
  auto* state = static_cast<State*>(sqlite3_aggregate_context(context, 0));
  const Session& session = *static_cast<Session*>(sqlite3_user_data(context));
  try {
    // No rows: NULL (the generated text makes COUNT's 0 of it).
    if (!state || !state->kept) return sqlite3_result_null(context);
    setResult(context, aggregateOf(*state->kept, session));
  } catch (const std::exception& e) {
    sqlite3_result_error(context, e.what(), -1);
  }
}

void final(sqlite3_context* context) {
  value(context);
  if (auto* state = static_cast<State*>(sqlite3_aggregate_context(context, 0))) {
    delete state->kept;
    state->kept = nullptr;
  }
}

}  // namespace

void registerKeptRows(Session& session) {
  sqlite3_create_window_function(session.handle(), "ORA_KEEP", -1, SQLITE_UTF8, &session, step, final, value,
                                 inverse, nullptr);
}

}  // namespace korva::sqlite
