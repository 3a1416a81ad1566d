// Oracle's built-in functions with Oracle semantics, as SQLite functions of every session.
#include <cmath>

#include "platform/sqlite/oracle_error.h"
#include "platform/sqlite/session_internals.h"
#include "platform/sqlite/sqlite_values.h"

namespace korva::sqlite {

namespace {

Session& sessionOf(sqlite3_context* context) { return *static_cast<Session*>(sqlite3_user_data(context)); }

void sysdate(sqlite3_context* context, int, sqlite3_value**) {
  // SYSDATE has whole seconds.
  const double days = sessionOf(context).serverNow().days;
  sqlite3_result_double(context, std::round(days * 86400.0) / 86400.0);
}

void user(sqlite3_context* context, int, sqlite3_value**) {
  const std::string& name = sessionOf(context).state().user;
  sqlite3_result_text(context, name.c_str(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
}

struct Builtin {
  const char* name;
  int args;
  bool deterministic;
  void (*call)(sqlite3_context*, int, sqlite3_value**);
};

}  // namespace

void registerOracleFunctions(Session& session) {
  static const Builtin kBuiltins[] = {
      {"ORA_SYSDATE", 0, false, sysdate},
      {"ORA_USER", 0, false, user},
  };
  for (const Builtin& b : kBuiltins) {
    const int flags = SQLITE_UTF8 | (b.deterministic ? SQLITE_DETERMINISTIC : 0);
    sqlite3_create_function_v2(session.handle(), b.name, b.args, flags, &session, b.call, nullptr, nullptr, nullptr);
  }
}

}  // namespace korva::sqlite
