// LISTAGG(x, separator) WITHIN GROUP (ORDER BY ...) as a SQLite aggregate: the generated call is
// ORA_LISTAGG(x, separator, key1, descending1, nullsFirst1, key2, ...); the values are gathered and
// sorted by their keys at the end (SQLite's group_concat takes no ORDER BY).
#include <algorithm>
#include <string>
#include <vector>

#include "platform/sqlite/function_arguments.h"
#include "platform/sqlite/oracle_error.h"
#include "platform/sqlite/session_internals.h"
#include "platform/sqlite/sqlite_values.h"

namespace korva::sqlite {

namespace {

struct Entry {
  std::string text;
  std::vector<Value> keys;
};

struct Gathered {
  std::vector<Entry> entries;
  std::string separator;
  std::vector<std::pair<bool, bool>> directions;  // descending, nulls first
  bool separatorKnown = false;
  bool distinct = false;  // LISTAGG(DISTINCT ...): each text once, where it first comes in the order
};

struct State {
  Gathered* gathered;
};

}  // namespace

// NULLs apart, numbers before text (as SQLite orders them), numbers by value, text by bytes.
int compareKeys(const Value& a, const Value& b, bool nullsFirst) {
  // The NULL placement is absolute: the result already says which side goes first, so the caller
  // must not turn it round for a descending key.
  if (a.isNullOrEmpty() || b.isNullOrEmpty()) {
    if (a.isNullOrEmpty() && b.isNullOrEmpty()) return 0;
    return a.isNullOrEmpty() == nullsFirst ? -1 : 1;
  }
  const bool aText = a.kind() == Value::Kind::Text, bText = b.kind() == Value::Kind::Text;
  if (aText != bText) return aText ? 1 : -1;
  if (aText) return a.toText().compare(b.toText());
  const double x = a.asDays(), y = b.asDays();
  return x < y ? -1 : (x > y ? 1 : 0);
}

namespace {

// Called once per row of the group. The first call finds a zeroed State and creates the Gathered,
// which final() deletes.
void step(sqlite3_context* context, int argc, sqlite3_value** argv) {
  auto* state = static_cast<State*>(sqlite3_aggregate_context(context, sizeof(State)));
  if (!state) return sqlite3_result_error_nomem(context);
  if (!state->gathered) state->gathered = new Gathered();
  Gathered& g = *state->gathered;
  const Session& session = *static_cast<Session*>(sqlite3_user_data(context));
  try {
    // The separator and the sort directions are taken from the group's first row only. Keys come
    // in triples from argument 2 on: with argc 8 they start at 2 and 5.
    if (!g.separatorKnown) {
      g.separator = textOf(fromSqliteValue(argv[1]), session).value_or("");
      for (int i = 2; i + 2 < argc; i += 3)
        g.directions.emplace_back(sqlite3_value_int(argv[i + 1]) != 0, sqlite3_value_int(argv[i + 2]) != 0);
      g.separatorKnown = true;
    }
    const auto text = textOf(fromSqliteValue(argv[0]), session);
    // NULL and empty values add neither text nor separator, as LISTAGG leaves them out.
    if (!text) return;
    Entry entry{*text, {}};
    for (int i = 2; i + 2 < argc; i += 3) entry.keys.push_back(fromSqliteValue(argv[i]));
    g.entries.push_back(std::move(entry));
  } catch (const std::exception& e) {
    sqlite3_result_error(context, e.what(), -1);
  }
}

void stepDistinct(sqlite3_context* context, int argc, sqlite3_value** argv) {
  step(context, argc, argv);
  if (auto* state = static_cast<State*>(sqlite3_aggregate_context(context, sizeof(State)));
      state && state->gathered)
    state->gathered->distinct = true;
}

void removeRepeated(std::vector<Entry>& entries) {
  std::vector<Entry> kept;
  for (Entry& e : entries)
    if (std::none_of(kept.begin(), kept.end(), [&](const Entry& k) { return k.text == e.text; }))
      kept.push_back(std::move(e));
  entries = std::move(kept);
}

// The group's texts in the ORDER BY's order; the entries are sorted in place (a window reads the same
// gathered rows again for each of its rows).
std::string joined(Gathered& g) {
  std::stable_sort(g.entries.begin(), g.entries.end(), [&](const Entry& a, const Entry& b) {
    for (size_t k = 0; k < a.keys.size() && k < g.directions.size(); ++k) {
      int c = compareKeys(a.keys[k], b.keys[k], g.directions[k].second);
      if (g.directions[k].first && !(a.keys[k].isNullOrEmpty() || b.keys[k].isNullOrEmpty())) c = -c;
      if (c != 0) return c < 0;
    }
    return false;
  });
  std::vector<Entry> distinct;
  if (g.distinct) {
    distinct = g.entries;
    removeRepeated(distinct);
  }
  const std::vector<Entry>& entries = g.distinct ? distinct : g.entries;
  std::string out;
  for (size_t i = 0; i < entries.size(); ++i) out += (i ? g.separator : "") + entries[i].text;
  return out;
}

void value(sqlite3_context* context) {
  auto* state = static_cast<State*>(sqlite3_aggregate_context(context, 0));
  if (!state || !state->gathered) return sqlite3_result_null(context);
  const std::string out = joined(*state->gathered);
  // The result is a VARCHAR2 of at most 4000 bytes; past it the server refuses the whole group.
  if (out.size() > 4000)
    return sqlite3_result_error(context, "ORA-01489: result of string concatenation is too long", -1);
  if (out.empty()) return sqlite3_result_null(context);
  sqlite3_result_text(context, out.c_str(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

void final(sqlite3_context* context) {
  value(context);
  if (auto* state = static_cast<State*>(sqlite3_aggregate_context(context, 0))) {
    delete state->gathered;
    state->gathered = nullptr;
  }
}

// As an analytic function LISTAGG's window is its whole partition: no row ever leaves it.
void inverse(sqlite3_context* context, int, sqlite3_value**) {
  sqlite3_result_error(context, "ORA-03001: unimplemented feature: LISTAGG over a moving window", -1);
}

}  // namespace

void registerListagg(Session& session) {
  sqlite3_create_window_function(session.handle(), "ORA_LISTAGG", -1, SQLITE_UTF8, &session, step, final,
                                 value, inverse, nullptr);
  sqlite3_create_window_function(session.handle(), "ORA_LISTAGG_DISTINCT", -1, SQLITE_UTF8, &session,
                                 stepDistinct, final, value, inverse, nullptr);
}

}  // namespace korva::sqlite
