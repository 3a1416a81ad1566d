#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "platform/data/connection_params.h"

namespace korva::sqlite {
class Session;
class ExtensionRegistry;
}  // namespace korva::sqlite

namespace korva::data {
class DatabaseSession;
}  // namespace korva::data

namespace korva::data {

// A database connection. Driver "Ora" is the only one. Its "Database" names either a PostgreSQL
// server (a postgresql:// URI or a libpq keyword string: see postgres::namesServer), served by the
// server backend with "User_Name" and "Password" as the server login, or the path of a plant
// database file, served by the embedded Oracle-dialect engine.
//
// - No login prompt, ever: a missing user or password is not asked for; the logon simply fails
//   with the database's own error.
// - Auto-commit: every statement commits when it completes; the connection starts no
//   transaction.
// - A statement issued while the connection is closed opens it first (commands call session()).
// - The after-open handler runs each time the connection has opened, whoever opened it, before
//   the statement that caused the open. When it fails the connection is closed again and the
//   error reaches whoever opened it, unchanged; the next statement opens and runs it anew.
// - A statement that finds the server gone fails with ORA-03113; the next one opens the connection
//   again, the after-open handler included.
class Connection {
 public:
  static constexpr const char* kOracleDriver = "Ora";
  using AfterOpenHandler = std::function<void(Connection&)>;

  explicit Connection(QString name = QStringLiteral("DBXConnection"));
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  const QString& name() const { return name_; }

  QString driverName() const { return params_.value(QLatin1String(ConnectionParams::kDriverId)); }
  void setDriverName(const QString& driver) {
    params_.setValue(QLatin1String(ConnectionParams::kDriverId), driver);
  }
  ConnectionParams& params() { return params_; }
  const ConnectionParams& params() const { return params_; }
  // The database as a message may name it: a file's path, or a server as "host:port/dbname", never
  // with a user or password the server's name may carry.
  static QString databaseShown(const QString& database);

  // The stored functions, procedures and session tables the database offers, and the checks of what
  // it holds (a server's by its catalog); nullptr (the default) means the engine's global registry.
  // Takes effect at the next open.
  void setExtensions(const sqlite::ExtensionRegistry* extensions) { extensions_ = extensions; }

  bool autoCommit() const { return true; }
  bool loginPrompt() const { return false; }

  void setAfterOpen(AfterOpenHandler handler) { afterOpen_ = std::move(handler); }

  // Throws DataError for a driver other than "Ora"; database errors (wrong password, missing
  // database) propagate as the engine raises them.
  void open();
  void close();
  bool connected() const;

  // The database session for a statement, opening the connection first when it is closed.
  DatabaseSession& session();
  // The embedded engine's session (opening the connection first) when the connection is on a plant
  // database file, else nullptr (diagnostics and tests).
  sqlite::Session* embeddedSession();

 private:
  QString name_;
  ConnectionParams params_;
  const sqlite::ExtensionRegistry* extensions_ = nullptr;
  AfterOpenHandler afterOpen_;
  std::unique_ptr<DatabaseSession> session_;
};

}  // namespace korva::data
