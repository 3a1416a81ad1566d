#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <memory>

#include "platform/data/param.h"

namespace korva::data {

class Connection;
class DatabaseStatement;

// One SQL statement on a connection. The text is held as lines, so a caller can change it line
// by line (a marker line replaced) before running it; the lines are joined with "\n".
//
// Parameters are the named binds of the text (":Chave"), matched without regard to case; a name
// used several times takes one value for all. Values set survive a change of the text for the
// names that remain. Each run prepares the statement, binds it, runs it and frees it before
// returning, also when it fails; database errors reach the caller unchanged.
class Command {
 public:
  explicit Command(Connection& connection, QString name = QString());
  virtual ~Command();
  Command(const Command&) = delete;
  Command& operator=(const Command&) = delete;

  Connection& connection() const { return *connection_; }
  const QString& name() const { return name_; }

  QStringList& sql() { return sql_; }
  const QStringList& sql() const { return sql_; }
  void setSqlText(const QString& text);  // split at line ends (CR LF, LF or CR)
  QString sqlText() const;

  // The bind names of the current text, upper case, first occurrence first. Empty when the text
  // cannot be read (the database then reports the fault when the statement runs).
  QStringList paramNames() const;
  // Throws DataError "Parâmetro 'X' não encontrado." when the text has no such bind.
  Param& paramByName(const QString& name);
  Param* findParam(const QString& name);
  void unassignParams();

  // Runs the statement to completion (opening the connection first when closed); returns the
  // rows affected.
  int execute();

 protected:
  // Prepares the current text on the connection's session with every parameter bound. Throws
  // DataError naming a parameter that the text uses and the caller did not set.
  std::unique_ptr<DatabaseStatement> prepareBound();

 private:
  void refreshParamNames() const;

  Connection* connection_;
  QString name_;
  QStringList sql_;
  mutable QString parsedText_;
  mutable QStringList paramNames_;
  mutable bool namesParsed_ = false;
  std::map<QString, Param> params_;  // by upper-case name
};

}  // namespace korva::data
