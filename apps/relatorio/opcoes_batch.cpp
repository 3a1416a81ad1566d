/*
 * Turns an r03 command line into an OpcoesBatch, or throws std::invalid_argument with a Portuguese
 * message. LeOpcoesBatch checks the report name, walks the options in any order, and then tests
 * that the required ones were given. Number and situation texts go through small converters that
 * throw by way of falha, so a returned OpcoesBatch has passed all these checks.
 */
#include "opcoes_batch.h"

#include <stdexcept>

namespace korva::apps {

namespace {

// Being noreturn lets functions with a result end in a call to it without a return statement.
// toStdString gives UTF-8, so readers must decode what() as UTF-8.
[[noreturn]] void falha(const QString& message) { throw std::invalid_argument(message.toStdString()); }

// Accepts whole numbers from zero up: "12" gives 12.0, while "-3", "1.5" and an empty text are
// rejected.
double numero(const QString& option, const QString& text) {
  bool ok = false;
  const qlonglong value = text.toLongLong(&ok);
  if (!ok || value < 0) falha(QStringLiteral("Valor inválido para %1: '%2' (informe um número inteiro).").arg(option, text));
  return static_cast<double>(value);
}

// Maps the word to the index kept in OpcoesBatch::situation; the comparison is case-sensitive.
int situacao(const QString& text) {
  if (text == QStringLiteral("conforme")) return 0;
  if (text == QStringLiteral("nao-conforme")) return 1;
  if (text == QStringLiteral("todas")) return 2;
  falha(QStringLiteral("Valor inválido para --situation: '%1' (use conforme, nao-conforme ou todas).").arg(text));
}

}  // namespace

QString UsoBatch() {
  return QStringLiteral(
      "Uso: korva-relatorio r03 --database ARQUIVO --user USUARIO --password SENHA [--company N]\n"
      "                     --line ID --date dd/mm/aaaa [--lot SEQ] [--destinations A,B]\n"
      "                     [--situation conforme|nao-conforme|todas] [--no-race] [--signatures]\n"
      "                     --pdf SAIDA.pdf\n"
      "Sem --password, a senha é lida da variável de ambiente KORVA_PASSWORD.\n");
}

OpcoesBatch LeOpcoesBatch(const QStringList& arguments, const QString& passwordFromEnvironment) {
  OpcoesBatch opcoes;
  if (arguments.isEmpty()) falha(QStringLiteral("Informe o relatório."));
  opcoes.relatorio = arguments.first();
  if (opcoes.relatorio != QStringLiteral("r03")) {
    falha(QStringLiteral("Relatório desconhecido: '%1' (disponível: r03).").arg(opcoes.relatorio));
  }
  bool hasLine = false;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString option = arguments[i];
    auto value = [&]() -> QString {
      if (i + 1 >= arguments.size()) falha(QStringLiteral("Falta o valor da opção %1.").arg(option));
      return arguments[++i];
    };
    if (option == QStringLiteral("--database")) {
      opcoes.database = value();
    } else if (option == QStringLiteral("--user")) {
      opcoes.user = value();
    } else if (option == QStringLiteral("--password")) {
      opcoes.password = value();
    } else if (option == QStringLiteral("--company")) {
      opcoes.company = numero(option, value());
    } else if (option == QStringLiteral("--line")) {
      opcoes.line = numero(option, value());
      // A separate flag is needed because 0 is both the field's default and an accepted value.
      hasLine = true;
    } else if (option == QStringLiteral("--date")) {
      // Kept in a variable because the error message needs the text again.
      const QString text = value();
      opcoes.date = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
      if (!opcoes.date.isValid()) falha(QStringLiteral("Data inválida: '%1' (use dd/mm/aaaa).").arg(text));
    } else if (option == QStringLiteral("--lot")) {
      opcoes.lot = numero(option, value());
    } else if (option == QStringLiteral("--destinations")) {
      // Empty parts are dropped, so "A,,B" gives A and B.
      opcoes.destinations = value().split(QLatin1Char(','), Qt::SkipEmptyParts);
    } else if (option == QStringLiteral("--situation")) {
      opcoes.situation = situacao(value());
    } else if (option == QStringLiteral("--no-race")) {
      opcoes.race = false;
    } else if (option == QStringLiteral("--signatures")) {
      opcoes.signatures = true;
    } else if (option == QStringLiteral("--pdf")) {
      opcoes.pdf = value();
    } else {
      falha(QStringLiteral("Opção desconhecida: %1.").arg(option));
    }
  }
  // A null string means the option was absent; a non-null one is kept, even if empty.
  if (opcoes.password.isNull()) opcoes.password = passwordFromEnvironment;
  // These tests wait until the loop ends because options may come in any order. The first one
  // missing, in this sequence, is reported.
  if (opcoes.database.isEmpty()) falha(QStringLiteral("Informe o banco de dados (--database)."));
  if (opcoes.user.isEmpty()) falha(QStringLiteral("Informe o usuário (--user)."));
  if (!hasLine) falha(QStringLiteral("Informe a linha de produção (--line)."));
  if (!opcoes.date.isValid()) falha(QStringLiteral("Informe a data do abate (--date)."));
  if (opcoes.pdf.isEmpty()) falha(QStringLiteral("Informe o arquivo PDF de saída (--pdf)."));
  return opcoes;
}

}  // namespace korva::apps
