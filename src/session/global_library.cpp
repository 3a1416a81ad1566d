/*
 * Sets up the two connections and prepares each main session as it opens. The constructor attaches
 * RunOpenSequence to DBXConnection, which then sends the role, the national settings and the
 * company in that order unless the offline flag is set. The flag is read at the moment of opening,
 * so it has to be set before then. PrepareThreadsConnection reads the same flag to choose the
 * second connection's parameters.
 */
#include "session/global_library.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

#include "platform/data/command.h"
#include "platform/data/data_error.h"
#include "session/module_settings.h"
#include "session/save_log.h"
#include "session/stored_sql.h"

// The constructor does not assign this pointer; the code that creates the object must, and until
// then MainConnection throws.
TGlobal_Library* Global_Library = nullptr;

namespace korva::session {

korva::data::Connection& MainConnection() {
  if (Global_Library == nullptr) {
    throw korva::data::DataError(QStringLiteral("O módulo de sessão não foi iniciado."));
  }
  // The reference points into the Global_Library object, so it must not be kept beyond that
  // object's life.
  return Global_Library->DBXConnection;
}

namespace {

// The largest whole number a double holds exactly (2^53 - 1): a larger code would reach the
// database as another company.
constexpr double kLargestExactCode = 9007199254740991.0;

// Digits with an optional sign and the locale's separators: a number as typed, whatever its size.
bool looksLikeNumber(const QString& text) {
  // Separators may stand anywhere after the first digit, as this only tells a failed number from
  // plain text: "1.2.3" matches, "12a" and ",5" do not.
  static const QRegularExpression shape(QStringLiteral("^[+-]?[0-9][0-9.,]*$"));
  return shape.match(text.trimmed()).hasMatch();
}

}  // namespace

double DefaultCompanyCode(const QString& parameter) {
  if (parameter.isEmpty()) return 0.0;
  bool ok = false;
  const double code = QLocale().toDouble(parameter, &ok);
  // "9007199254740992" converts without error but is one above the limit, so it goes on to the
  // shape test, matches and throws; "abc" fails both tests and gives 0.
  if (ok && std::isfinite(code) && std::fabs(code) <= kLargestExactCode) return code;
  if (looksLikeNumber(parameter)) {
    throw korva::data::DataError(
        QStringLiteral("Empresa inválida em DEFAULT COMPANY: '%1' (fora do intervalo de -%2 a %2).")
            .arg(parameter)
            .arg(static_cast<qlonglong>(kLargestExactCode)));
  }
  return 0.0;
}

}  // namespace korva::session

namespace {

using korva::data::Command;
using korva::data::Connection;
using korva::data::ConnectionParams;

// Parameters of the second connection as the module stores them.
const char* const kThreadsConnectionSettings[] = {
    "DriverName=Oracle",
    "RowsetSize=20",
    "BlobSize=-1",
    "Oracle TransIsolation=ReadCommited",
    "OS Authentication=False",
    "Multiple Transaction=False",
    "Trim Char=False",
};

}  // namespace

TGlobal_Library::TGlobal_Library(QObject* owner) : QObject(owner) {
  setObjectName(QStringLiteral("Global_Library"));
  DBXConnection.setDriverName(QLatin1String(Connection::kOracleDriver));
  // Has to be in place before the first open, or that session would start without its role,
  // settings and company. The lambda keeps this, which works because the connection is a member of
  // the same object.
  DBXConnection.setAfterOpen([this](Connection& connection) { RunOpenSequence(connection); });

  QStringList lines;
  for (const char* line : kThreadsConnectionSettings) lines << QLatin1String(line);
  SQLconectionThreads.params().setLines(lines);
  SQLconectionThreads.close();
}

TGlobal_Library::~TGlobal_Library() {
  SQLconectionThreads.close();
  DBXConnection.close();
}

void TGlobal_Library::RunOpenSequence(Connection& connection) {
  // Offline, all three statements are skipped, the company included.
  if (FePDVOFFLine) return;
  // The role password cannot be bound in SET ROLE; it comes from the module's settings, never from
  // a user, and the statement text is never logged or shown.
  Command command(connection);
  command.setSqlText(QStringLiteral("SET ROLE KORVA_USER IDENTIFIED BY ") +
                     korva::session::ModuleSettings::rolePassword());
  command.execute();

  // One command serves the three statements in turn; if one throws, the later ones are not sent.
  command.setSqlText(
      korva::session::StoredSql(QStringLiteral("session"), QStringLiteral("SetNlsParameters")));
  command.execute();

  command.setSqlText(korva::session::StoredSql(QStringLiteral("session"), QStringLiteral("SetEmpresa")));
  // An empty parameter binds 0; a number out of range throws here, after the role and national
  // settings were already sent.
  command.paramByName(QStringLiteral("empresa"))
      .setAsFloat(korva::session::DefaultCompanyCode(
          connection.params().value(QLatin1String(ConnectionParams::kDefaultCompany))));
  command.execute();
}

// Takes the code as given, without the range check of DefaultCompanyCode. The connection parameter
// stays as it was, so the next online open sends the DEFAULT COMPANY code again.
void TGlobal_Library::SetEmpresa(double codigo_empresa) {
  Command command(DBXConnection);
  command.setSqlText(korva::session::StoredSql(QStringLiteral("session"), QStringLiteral("SetEmpresa")));
  command.paramByName(QStringLiteral("empresa")).setAsFloat(codigo_empresa);
  command.execute();
}

void TGlobal_Library::SaveLog(const QString& msg, const QString& Nome) {
  // The qualified name is needed, as a plain SaveLog would find this member first. One clock
  // reading gives both the file's day and the entry's time, so the two agree.
  korva::session::SaveLog(msg, Nome,
                          korva::session::NotificationLogParent(korva::session::HostProgramFolder()),
                          QDateTime::currentDateTime());
}

// Takes the main parameters as they are at the call, so it must run after they are set and again
// if they change. The constructor gives the after-open handler to DBXConnection only.
void TGlobal_Library::PrepareThreadsConnection() {
  ConnectionParams& target = SQLconectionThreads.params();
  const ConnectionParams& main = DBXConnection.params();
  if (!FePDVOFFLine) {
    target = main;
  } else {
    target.setValue(QStringLiteral("DriverName"), QStringLiteral("Oracle (Core Lab)"));
    target.setValue(QStringLiteral("ConnectionName"), QStringLiteral("Oracle (Core Lab)"));
    target.setValue(QStringLiteral("LibraryName"), QStringLiteral("dbexpoda.dll"));
    target.setValue(QStringLiteral("GetDriverFunc"), QStringLiteral("getSQLDriverORA"));
    target.setValue(QStringLiteral("DATABASE"), main.value(QLatin1String(ConnectionParams::kDatabase)));
    target.setValue(QStringLiteral("USER_NAME"), QStringLiteral("KORVA$PDV"));
    target.setValue(QStringLiteral("PASSWORD"), korva::session::ModuleSettings::offlinePosPassword());
    target.setValue(QLatin1String(ConnectionParams::kDefaultCompany),
                    main.value(QLatin1String(ConnectionParams::kDefaultCompany)));
  }
  // Comes after both branches because the online assignment would overwrite it.
  target.setValue(QStringLiteral("EnableBCD"), QStringLiteral("False"));
}
