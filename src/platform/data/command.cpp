#include "platform/data/command.h"

#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/data/database_session.h"
#include "platform/sql/lexer.h"
#include "platform/sql/sql_error.h"

namespace korva::data {

namespace {

QString normalizedParamName(const QString& name) {
  QString trimmed = name.trimmed();
  if (trimmed.startsWith(QLatin1Char(':'))) trimmed.remove(0, 1);
  return trimmed.toUpper();
}

// CR LF is folded before lone CR, otherwise one CR LF would count as two breaks. A single final
// break is dropped: "A\r\nB\r" gives A and B.
QStringList splitLines(const QString& text) {
  QString unified = text;
  unified.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  if (unified.endsWith(QLatin1Char('\n'))) unified.chop(1);
  return unified.isEmpty() ? QStringList() : unified.split(QLatin1Char('\n'));
}

}  // namespace

Command::Command(Connection& connection, QString name) : connection_(&connection), name_(std::move(name)) {}

Command::~Command() = default;

void Command::setSqlText(const QString& text) {
  sql_ = splitLines(text);
}

QString Command::sqlText() const {
  return sql_.join(QLatin1Char('\n'));
}

// sql() lets callers change the lines directly, so a stale cache is detected by comparing the
// joined text with the last one parsed.
void Command::refreshParamNames() const {
  const QString text = sqlText();
  if (namesParsed_ && text == parsedText_) return;
  paramNames_.clear();
  try {
    for (const sql::Token& token : sql::tokenize(text.toStdString())) {
      if (token.kind != sql::TokenKind::Bind) continue;
      const QString name = QString::fromStdString(token.text).toUpper();
      if (!paramNames_.contains(name)) paramNames_ << name;
    }
  } catch (const sql::SqlError&) {
    paramNames_.clear();
  }
  // Recorded after a failed parse too, so an unreadable text is not tokenized again until it
  // changes.
  parsedText_ = text;
  namesParsed_ = true;
}

QStringList Command::paramNames() const {
  refreshParamNames();
  return paramNames_;
}

Param* Command::findParam(const QString& name) {
  const QString key = normalizedParamName(name);
  refreshParamNames();
  if (!paramNames_.contains(key)) return nullptr;
  // An existing entry keeps its value. Map entries do not move, so the pointer survives later
  // insertions.
  return &params_.try_emplace(key, key).first->second;
}

Param& Command::paramByName(const QString& name) {
  Param* param = findParam(name);
  if (!param) {
    throw DataError(QStringLiteral("Parâmetro '%1' não encontrado%2.")
                        .arg(name, name_.isEmpty() ? QString() : QStringLiteral(" em ") + name_));
  }
  return *param;
}

void Command::unassignParams() {
  for (auto& [key, param] : params_) param.unassign();
}

std::unique_ptr<DatabaseStatement> Command::prepareBound() {
  std::unique_ptr<DatabaseStatement> statement = connection_->session().prepare(sqlText().toStdString());
  for (const std::string& engineName : statement->parameterNames()) {
    const QString key = QString::fromStdString(engineName).toUpper();
    const auto found = params_.find(key);
    if (found == params_.end() || !found->second.isAssigned()) {
      throw DataError(QStringLiteral("O parâmetro '%1' não foi informado%2.")
                          .arg(key, name_.isEmpty() ? QString() : QStringLiteral(" em ") + name_));
    }
    statement->bind(engineName, found->second.value());
  }
  return statement;
}

int Command::execute() {
  std::unique_ptr<DatabaseStatement> statement = prepareBound();
  statement->execute();
  return statement->rowsAffected();
}

}  // namespace korva::data
