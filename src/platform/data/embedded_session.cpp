/*
 * Adapts the embedded SQLite engine to the session and statement interfaces shared by the
 * backends. open() has the engine open the file and wraps the resulting session; prepare() wraps
 * each engine statement in turn. Calls are forwarded as they come, with values and column
 * descriptions converted on the way, and nothing here catches the engine's errors.
 */
#include "platform/data/embedded_session.h"

#include "platform/data/engine_values.h"
#include "platform/sqlite/session.h"
#include "platform/sqlite/statement.h"

namespace korva::data {

namespace {

class EmbeddedStatement : public DatabaseStatement {
 public:
  explicit EmbeddedStatement(sqlite::Statement statement) : statement_(std::move(statement)) {}

  const std::vector<std::string>& parameterNames() const override { return statement_.parameterNames(); }
  bool isQuery() const override { return statement_.isQuery(); }
  void bind(std::string_view name, const Variant& value) override {
    statement_.bind(name, engine::bindValue(value));
  }
  // The list is rebuilt from the engine's column descriptions on each call, so a caller that needs
  // it for every row should keep it.
  QList<FieldDef> fields() const override {
    QList<FieldDef> fields;
    for (const sqlite::ColumnInfo& column : statement_.columns()) fields.append(engine::fieldDefFor(column));
    return fields;
  }
  void execute() override { statement_.execute(); }
  bool next() override { return statement_.next(); }
  // The type should be that of the column's field in fields(); nothing here checks that the two
  // agree.
  Variant value(int column, FieldType type) const override {
    return engine::fieldValue(statement_.value(column), type);
  }
  int rowsAffected() const override { return statement_.rowsAffected(); }

 private:
  sqlite::Statement statement_;
};

}  // namespace

std::unique_ptr<EmbeddedSession> EmbeddedSession::open(const std::string& databasePath,
                                                       const std::string& user, const std::string& password,
                                                       const sqlite::ExtensionRegistry* extensions) {
  return std::make_unique<EmbeddedSession>(sqlite::Session::open(databasePath, user, password, extensions));
}

EmbeddedSession::EmbeddedSession(std::unique_ptr<sqlite::Session> session) : session_(std::move(session)) {}

EmbeddedSession::~EmbeddedSession() = default;

std::unique_ptr<DatabaseStatement> EmbeddedSession::prepare(std::string_view oracleSql) {
  return std::make_unique<EmbeddedStatement>(session_->prepare(oracleSql));
}

// session_ stays allocated, so engine() still returns a valid reference afterwards, though to a
// closed session.
void EmbeddedSession::close() {
  session_->close();
}

}  // namespace korva::data
