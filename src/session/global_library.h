#pragma once

#include <QObject>
#include <QString>

#include "platform/data/connection.h"

// The module's shared, non-visual container: the main connection on which every statement of the
// module runs, its open sequence (role, national settings, company), the company setter, the
// notification log and a second connection the module keeps closed.
class TGlobal_Library : public QObject {
  Q_OBJECT

 public:
  explicit TGlobal_Library(QObject* owner = nullptr);
  ~TGlobal_Library() override;  // closes both connections

  korva::data::Connection DBXConnection{QStringLiteral("DBXConnection")};
  korva::data::Connection SQLconectionThreads{QStringLiteral("SQLconectionThreads")};

  bool ePDVOFFLine() const { return FePDVOFFLine; }
  void setEPDVOFFLine(bool value) { FePDVOFFLine = value; }

  // BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END; on DBXConnection.
  void SetEmpresa(double codigo_empresa);

  // Appends to the daily notification log in "LogPDV" beside the host's program file.
  void SaveLog(const QString& msg, const QString& Nome);

  // Sets the second connection's parameters from the main connection's (before it opens).
  void PrepareThreadsConnection();

 private:
  void RunOpenSequence(korva::data::Connection& connection);

  bool FePDVOFFLine = false;
};

// The single instance, created when the module starts and freed by LibExit; nullptr otherwise.
extern TGlobal_Library* Global_Library;

namespace korva::session {

// The company code held in the connection parameter "DEFAULT COMPANY", read as a number in the
// module's locale number format; 0 when empty or not a number (letters, "inf"). A number the module
// cannot carry exactly (beyond 2^53 - 1, such as a 400-digit code) raises DataError with the value.
double DefaultCompanyCode(const QString& parameter);

// The module's main connection, Global_Library->DBXConnection; raises "O módulo de sessão não foi
// iniciado." while the session module does not exist (before start-up, after LibExit).
korva::data::Connection& MainConnection();

}  // namespace korva::session
