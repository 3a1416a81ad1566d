/*
 * Guards for the order in which a host may call the module. Each check throws std::logic_error
 * with a Portuguese text for the host and alters nothing; the sole state is one process-wide flag,
 * set once and not cleared here. The other checks keep no copy of their own: they read the
 * parameters held by the connection passed in.
 */
#include "library/host_call_order.h"

#include <QString>
#include <stdexcept>

#include "platform/data/connection.h"
#include "platform/data/connection_params.h"

namespace korva::library {

namespace {

// Set by LibExit; a new load of the library starts with it clear.
bool finished = false;

[[noreturn]] void refuse(const QString& text) {
  throw std::logic_error(text.toStdString());
}

QString parameter(const korva::data::Connection& connection, const char* name) {
  return connection.params().value(QLatin1String(name));
}

}  // namespace

void RequireNotFinished() {
  if (finished) {
    refuse(
        QStringLiteral("O módulo já foi finalizado por LibExit e não atende mais chamadas; "
                       "descarregue e carregue a biblioteca novamente."));
  }
}

void MarkFinished() {
  finished = true;
}

// Tests the stored database name, not an open connection. OpenMainConnection removes the parameter
// when the server name is empty, so that case is refused here too.
void RequireConnectionGiven(const korva::data::Connection& connection) {
  if (parameter(connection, korva::data::ConnectionParams::kDatabase).isEmpty()) {
    refuse(
        QStringLiteral("O módulo ainda não recebeu a conexão com o banco de dados: "
                       "chame DBSyncXE antes de SetEmpresa e dos relatórios."));
  }
}

// While disconnected any parameters pass, so a failed open can be retried with others. The
// database name must match exactly, the user name in any letter case.
void RequireSameDatabase(const korva::data::Connection& connection, const DBSyncParams& next) {
  if (!connection.connected()) return;
  const QString database = parameter(connection, korva::data::ConnectionParams::kDatabase);
  const QString user = parameter(connection, korva::data::ConnectionParams::kUserName);
  if (next.serverName == database && next.userName.compare(user, Qt::CaseInsensitive) == 0) return;
  refuse(QStringLiteral("O módulo já está conectado ao banco de dados '%1' como %2; para usar outro banco "
                        "ou usuário, chame LibExit e carregue a biblioteca novamente.")
             .arg(korva::data::Connection::databaseShown(database), user));
}

}  // namespace korva::library
