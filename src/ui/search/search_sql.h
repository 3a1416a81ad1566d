#pragma once
// The statement rules shared by both search dialogs: the two marker lines every statement carries,
// the nine search modes, the search condition (Predicado) and the rewriting of the statement's
// lines by a search, an active/inactive filter or a title click.
//
// Nothing a user types ever enters the statement's text: the search value is bound as a text
// parameter, and column names (from the result's own column list) are quoted as identifiers.

#include <QString>
#include <QStringList>

namespace korva::search {

inline const QString kClausulaWhere = QStringLiteral("/* Clausula WHERE */");
inline const QString kClausulaOrderBy = QStringLiteral("/* Clausula ORDER BY */");

// The bind parameter that carries the search value.
inline const QString kSearchValueParam = QStringLiteral("VALOR_PESQUISA");

// The modes in the order of the mode list: "Iniciado", "Finalizado", "Contendo", "=", "<", "<=",
// ">", ">=", "<>".
const QStringList& SearchModes();

// The three case options of the search area.
enum class CaseOption { Maiusculas, Minusculas, Identico };

// The condition that follows the column expression, and the value bound to it.
struct SearchCondition {
  QString text;   // e.g. "LIKE :VALOR_PESQUISA"
  QString value;  // e.g. "%CAMARA%"
};

// The condition for one mode: the value trimmed of blanks; LIKE patterns for the three text
// modes (percent signs and underscores typed by the user keep their wildcard meaning), the
// comparison operator itself for the others. Throws DataError for a mode outside the list.
SearchCondition Predicado(const QString& operador, const QString& valor);

// A column name as an SQL identifier: in double quotes, a double quote inside doubled.
QString QuoteIdentifier(const QString& name);

// The column expression and the comparison text of a search, from the case option.
struct SearchTerm {
  QString columnExpression;  // Upper("Descrição"), Lower("Descrição") or "Descrição"
  QString text;              // the search text in upper case, lower case or as typed
};
SearchTerm BuildSearchTerm(CaseOption option, const QString& column, const QString& text);

// The line that follows the WHERE marker: "WHERE " + column expression + " " + condition.
QString WhereLine(const SearchTerm& term, const SearchCondition& condition);

// The base statement of the multiple-selection dialog:
// "SELECT T.*  FROM (", sql, ") T ", the WHERE marker, the ORDER BY marker.
QStringList ReportBaseStatement(const QString& sql);

// The base statement of the single-selection dialog: "SELECT * FROM (", sql, ")", both markers,
// and "ORDER BY " + the trimmed, quoted order field when one is given.
QStringList SingleBaseStatement(const QString& sql, const QString& orderField);

// Replaces the lines from the last WHERE marker up to (not including) the last ORDER BY marker
// by the WHERE marker and `whereLine`. Throws DataError when a marker is missing or out of order.
void ReplaceWhereClause(QStringList& lines, const QString& whereLine);

// Replaces every line from the last ORDER BY marker to the end by the marker and
// "ORDER BY " + the quoted column name. Throws DataError when the marker is missing.
void ReplaceOrderBy(QStringList& lines, const QString& column);

// The last line of a search with the active filter row shown: " AND " + the column + " = 1 "
// (Ativos alone), " = 0 " (Inativos alone) or an empty line (both). Throws DataError when neither
// box is ticked or the column name is not a plain identifier.
QString ActiveFilterLine(const QString& nomeCampoAtivo, bool ativos, bool inativos);

// A plain (unquoted) SQL identifier: a letter, then letters, digits, "_", "$" or "#".
bool IsPlainIdentifier(const QString& name);

}  // namespace korva::search
