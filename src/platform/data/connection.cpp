/*
 * Opens a database session on demand and picks its backend from the database name: a name that
 * namesServer() recognises goes to the server backend, any other is opened as an embedded file.
 * Statements come in through session(), which replaces a lost session and opens a missing one.
 * session_ is the only record of the state: the connection counts as open while it is set.
 */
#include "platform/data/connection.h"

#include "platform/data/data_error.h"
#include "platform/data/embedded_session.h"
#include "platform/data/server_session.h"
#include "platform/postgres/server_address.h"

namespace korva::data {

Connection::Connection(QString name) : name_(std::move(name)) {
  setDriverName(QLatin1String(kOracleDriver));
}

Connection::~Connection() {
  close();
}

QString Connection::databaseShown(const QString& database) {
  const std::string name = database.toStdString();
  if (!postgres::namesServer(name)) return database;
  try {
    return QString::fromStdString(postgres::parseServerAddress(name).shown);
  } catch (const std::exception&) {
    // The name did not parse and may carry a password, so a fixed text is shown in its place.
    return QStringLiteral("servidor PostgreSQL");
  }
}

bool Connection::connected() const {
  return session_ != nullptr;
}

void Connection::open() {
  if (connected()) return;
  if (driverName().compare(QLatin1String(kOracleDriver), Qt::CaseInsensitive) != 0) {
    throw DataError(
        QStringLiteral("Conexão '%1': driver '%2' não suportado; use \"Ora\".").arg(name_, driverName()));
  }
  const std::string database = params_.value(QLatin1String(ConnectionParams::kDatabase)).toStdString();
  const std::string user = params_.value(QLatin1String(ConnectionParams::kUserName)).toStdString();
  const std::string password = params_.value(QLatin1String(ConnectionParams::kPassword)).toStdString();
  if (postgres::namesServer(database))
    session_ = ServerSession::open(database, user, password, extensions_);
  else
    session_ = EmbeddedSession::open(database, user, password, extensions_);
  if (!afterOpen_) return;
  try {
    // session_ is already set, so a handler that calls session() gets this session, while its
    // connection holds, and does not enter open() again.
    afterOpen_(*this);
  } catch (...) {
    // A session whose open sequence failed halfway (role set, company not) is not left in use.
    close();
    throw;
  }
}

void Connection::close() {
  if (!session_) return;
  session_->close();
  session_.reset();
}

// The reference lasts only until the session is closed or replaced, so take it afresh for each
// statement.
DatabaseSession& Connection::session() {
  // A session whose server went away is opened anew, with the open sequence replayed.
  if (session_ && session_->connectionLost()) close();
  if (!session_) open();
  return *session_;
}

sqlite::Session* Connection::embeddedSession() {
  auto* embedded = dynamic_cast<EmbeddedSession*>(&session());
  return embedded ? &embedded->engine() : nullptr;
}

}  // namespace korva::data
