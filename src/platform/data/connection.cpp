#include "platform/data/connection.h"

#include "platform/data/data_error.h"
#include "platform/data/embedded_session.h"

namespace korva::data {

Connection::Connection(QString name) : name_(std::move(name)) {
  setDriverName(QLatin1String(kOracleDriver));
}

Connection::~Connection() {
  close();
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
  session_ = EmbeddedSession::open(params_.value(QLatin1String(ConnectionParams::kDatabase)).toStdString(),
                                   params_.value(QLatin1String(ConnectionParams::kUserName)).toStdString(),
                                   params_.value(QLatin1String(ConnectionParams::kPassword)).toStdString(),
                                   extensions_);
  if (!afterOpen_) return;
  try {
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

DatabaseSession& Connection::session() {
  if (!session_) open();
  return *session_;
}

sqlite::Session* Connection::embeddedSession() {
  auto* embedded = dynamic_cast<EmbeddedSession*>(&session());
  return embedded ? &embedded->engine() : nullptr;
}

}  // namespace korva::data
