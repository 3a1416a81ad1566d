/*
 * Builds and rewrites the SQL of the search dialogs as a list of lines. A base statement wraps the
 * caller's SELECT and adds two marker lines; ReplaceWhereClause and ReplaceOrderBy later find
 * those markers and swap what follows them, so repeated searches and sorts replace one another
 * instead of piling up. For a search, BuildSearchTerm runs first and its text goes through
 * Predicado, whose value must then be bound to the parameter its condition names.
 */
#include "ui/search/search_sql.h"

#include "platform/data/data_error.h"

namespace korva::search {

using korva::data::DataError;

const QStringList& SearchModes() {
  static const QStringList modes = {
      QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
      QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
      QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>"),
  };
  return modes;
}

// " CAMARA " with "Contendo" gives "LIKE :VALOR_PESQUISA" and the value "%CAMARA%"; with ">=" it
// gives ">= :VALOR_PESQUISA" and "CAMARA".
SearchCondition Predicado(const QString& operador, const QString& valor) {
  const QString value = valor.trimmed();
  const QString bind = QLatin1Char(':') + kSearchValueParam;
  const QString like = QStringLiteral("LIKE ") + bind;
  const QString percent = QStringLiteral("%");
  if (operador == QLatin1String("Contendo")) return {like, percent + value + percent};
  if (operador == QLatin1String("Iniciado")) return {like, value + percent};
  if (operador == QLatin1String("Finalizado")) return {like, percent + value};
  // The comparison operators come from the fixed mode list, never from typed text.
  if (!SearchModes().contains(operador))
    throw DataError(QStringLiteral("Modo de pesquisa inválido: '%1'.").arg(operador));
  return {operador + QLatin1Char(' ') + bind, value};
}

QString QuoteIdentifier(const QString& name) {
  QString doubled = name;
  doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + doubled + QLatin1Char('"');
}

// The column function and the text change together, so both sides of the comparison end up in the
// same case.
SearchTerm BuildSearchTerm(CaseOption option, const QString& column, const QString& text) {
  const QString quoted = QuoteIdentifier(column);
  switch (option) {
    case CaseOption::Maiusculas:
      return {QStringLiteral("Upper(") + quoted + QLatin1Char(')'), text.toUpper()};
    case CaseOption::Minusculas:
      return {QStringLiteral("Lower(") + quoted + QLatin1Char(')'), text.toLower()};
    case CaseOption::Identico:
      break;
  }
  return {quoted, text};
}

QString WhereLine(const SearchTerm& term, const SearchCondition& condition) {
  return QStringLiteral("WHERE ") + term.columnExpression + QLatin1Char(' ') + condition.text;
}

// The caller's SELECT stays one list entry even when it spans several lines, so the markers are
// entries 3 and 4.
QStringList ReportBaseStatement(const QString& sql) {
  return {QStringLiteral("SELECT T.*  FROM ("), sql, QStringLiteral(") T "), kClausulaWhere,
          kClausulaOrderBy};
}

QStringList SingleBaseStatement(const QString& sql, const QString& orderField) {
  QStringList lines = {QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(")"), kClausulaWhere,
                       kClausulaOrderBy};
  if (!orderField.isEmpty()) lines << QStringLiteral("ORDER BY ") + QuoteIdentifier(orderField.trimmed());
  return lines;
}

namespace {

// Searches from the end because the caller's SELECT stands before the markers and could contain
// the same text.
qsizetype lastLineContaining(const QStringList& lines, const QString& marker) {
  for (qsizetype i = lines.size() - 1; i >= 0; --i)
    if (lines.at(i).contains(marker)) return i;
  return -1;
}

[[noreturn]] void missingMarker(const QString& marker) {
  throw DataError(QStringLiteral("A instrução de pesquisa não contém a linha \"%1\".").arg(marker));
}

}  // namespace

// With the five entries of ReportBaseStatement, w is 3 and o is 4: one entry goes, two come in,
// and the ORDER BY marker moves to 5. The next search finds w = 3 and o = 5 and removes the old
// condition, along with any filter line after it. Both checks come before the first change, so a
// throw leaves the list intact.
void ReplaceWhereClause(QStringList& lines, const QString& whereLine) {
  const qsizetype w = lastLineContaining(lines, kClausulaWhere);
  const qsizetype o = lastLineContaining(lines, kClausulaOrderBy);
  if (w < 0) missingMarker(kClausulaWhere);
  // Also catches a missing ORDER BY marker, since o is then -1 and w is at least 0.
  if (o < w) missingMarker(kClausulaOrderBy);
  lines.remove(w, o - w);
  lines.insert(w, kClausulaWhere);
  lines.insert(w + 1, whereLine);
}

void ReplaceOrderBy(QStringList& lines, const QString& column) {
  const qsizetype o = lastLineContaining(lines, kClausulaOrderBy);
  if (o < 0) missingMarker(kClausulaOrderBy);
  lines.remove(o, lines.size() - o);
  lines << kClausulaOrderBy << QStringLiteral("ORDER BY ") + QuoteIdentifier(column);
}

bool IsPlainIdentifier(const QString& name) {
  if (name.isEmpty() || !name.front().isLetter()) return false;
  for (const QChar c : name)
    if (!c.isLetterOrNumber() && c != QLatin1Char('_') && c != QLatin1Char('$') && c != QLatin1Char('#'))
      return false;
  return true;
}

// The result starts with AND, so it must follow a WHERE line. "ATIVO" with only ativos set gives "
// AND ATIVO = 1 ".
QString ActiveFilterLine(const QString& nomeCampoAtivo, bool ativos, bool inativos) {
  if (!ativos && !inativos)
    throw DataError(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
  if (ativos && inativos) return QString();
  // The name comes from the caller's code, not from the user; it is still pasted only when it is a
  // plain identifier, so it can never carry SQL of its own.
  if (!IsPlainIdentifier(nomeCampoAtivo))
    throw DataError(QStringLiteral("Nome de coluna de situação inválido: '%1'.").arg(nomeCampoAtivo));
  return QStringLiteral(" AND ") + nomeCampoAtivo +
         (ativos ? QStringLiteral(" = 1 ") : QStringLiteral(" = 0 "));
}

}  // namespace korva::search
