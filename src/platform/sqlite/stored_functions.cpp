// The database's stored functions (registered by the plant database) as SQLite functions of the
// session's connection, one per Oracle name.
#include <vector>

#include "platform/sqlite/extension_registry.h"
#include "platform/sqlite/oracle_error.h"
#include "platform/sqlite/session_internals.h"
#include "platform/sqlite/sqlite_values.h"

namespace korva::sqlite {

namespace {

struct StoredFunctionContext {
  Session* session;
  const FunctionDefinition* definition;
};

void callStoredFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
  const auto* target = static_cast<const StoredFunctionContext*>(sqlite3_user_data(context));
  std::vector<Value> args;
  args.reserve(static_cast<size_t>(argc));
  for (int i = 0; i < argc; ++i) args.push_back(fromSqliteValue(argv[i]));
  try {
    setResult(context, target->definition->call(*target->session, args));
  } catch (const std::exception& e) {
    // The message carries its ORA code across SQLite; the statement turns it back into an OracleError.
    sqlite3_result_error(context, e.what(), -1);
  }
}

void destroyContext(void* p) { delete static_cast<StoredFunctionContext*>(p); }

}  // namespace

void registerStoredFunctions(Session& session) {
  for (const auto& [name, definition] : session.extensions().functions()) {
    auto* context = new StoredFunctionContext{&session, &definition};
    const std::string sqliteName = sqliteObjectName(name);
    // Variadic: the translator checks the argument count against the definition.
    sqlite3_create_function_v2(session.handle(), sqliteName.c_str(), -1, SQLITE_UTF8, context, callStoredFunction,
                               nullptr, nullptr, destroyContext);
  }
}

}  // namespace korva::sqlite
