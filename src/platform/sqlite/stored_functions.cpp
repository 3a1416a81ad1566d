// The database's stored functions (registered by the plant database) as SQLite functions of the
// session's connection, one per Oracle name.
#include <array>
#include <span>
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
  // Called once per row: a few arguments live on the stack.
  std::array<Value, 8> few;
  std::vector<Value> many;
  std::span<const Value> args;
  if (argc <= static_cast<int>(few.size())) {
    for (int i = 0; i < argc; ++i) few[static_cast<size_t>(i)] = fromSqliteValue(argv[i]);
    args = std::span<const Value>(few.data(), static_cast<size_t>(argc));
  } else {
    for (int i = 0; i < argc; ++i) many.push_back(fromSqliteValue(argv[i]));
    args = many;
  }
  try {
    setResult(context, target->definition->call(*target->session, args));
  } catch (const std::exception& e) {
    // The message carries its ORA code across SQLite; the statement turns it back into an OracleError.
    sqlite3_result_error(context, e.what(), -1);
  }
}

void destroyContext(void* p) {
  delete static_cast<StoredFunctionContext*>(p);
}

}  // namespace

void registerStoredFunctions(Session& session) {
  for (const auto& [name, definition] : session.extensions().functions()) {
    auto* context = new StoredFunctionContext{&session, &definition};
    const std::string sqliteName = sqliteObjectName(name);
    // Variadic: the translator checks the argument count against the definition.
    const int flags = SQLITE_UTF8 | (definition.deterministic ? SQLITE_DETERMINISTIC : 0);
    sqlite3_create_function_v2(session.handle(), sqliteName.c_str(), -1, flags, context, callStoredFunction,
                               nullptr, nullptr, destroyContext);
  }
}

}  // namespace korva::sqlite
