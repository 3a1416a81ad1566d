/*
 * Turns a stored statement into runnable SQL: the text is split into fragments, the program's
 * values are formatted as text, and both are joined in order. The three picker functions differ
 * only in which fragments their values follow.
 */
#include "reports/common/candidate_sql.h"

#include <cmath>

#include "platform/data/data_error.h"

namespace korva::reports {

QStringList SqlFragments(const QString& storedText) {
  QString text = storedText;
  // Only one final line end is cut; left in place, it would add an empty last fragment.
  if (text.endsWith(QStringLiteral("\r\n"))) {
    text.chop(2);
  } else if (text.endsWith(QLatin1Char('\n'))) {
    text.chop(1);
  }
  return text.split(QLatin1Char('\n'));
}

QString BuildCandidateSql(const QStringList& fragments, const std::vector<PastedValue>& values) {
  // Every position is checked before joining starts, so a bad one throws without building
  // anything.
  for (const PastedValue& value : values) {
    if (value.afterFragment < 0 || value.afterFragment >= fragments.size()) {
      throw data::DataError(QStringLiteral("Comando de pesquisa armazenado com formato inesperado."));
    }
  }
  QString sql;
  for (int index = 0; index < fragments.size(); ++index) {
    sql += fragments[index];
    // Values given for the same fragment are pasted in list order.
    for (const PastedValue& value : values) {
      if (value.afterFragment == index) sql += value.text;
    }
  }
  return sql;
}

// 12.0 gives "12" and 12.5 gives "12.5".
QString CompanyCodeText(double codigoEmpresa) {
  // The code is whole; a fractional one prints as the number it is, never as exponent notation.
  if (std::floor(codigoEmpresa) == codigoEmpresa) return QString::number(static_cast<qint64>(codigoEmpresa));
  return QString::number(codigoEmpresa, 'f', -1);
}

QString PastedDateText(data::DateTime dataAbate) {
  return QLatin1Char('\'') + dataAbate.toDateString() + QLatin1Char('\'');
}

QString LotCandidatesSql(const QString& storedText, double codigoEmpresa, data::DateTime dataAbate) {
  // Fragments A, B, C with company 1 give A1B'15/12/2026'C, so any spaces needed must be in the
  // fragments.
  return BuildCandidateSql(SqlFragments(storedText),
                           {{0, CompanyCodeText(codigoEmpresa)}, {1, PastedDateText(dataAbate)}});
}

QString ChamberCandidatesSql(const QString& storedText, double codigoEmpresa, data::DateTime dataAbate) {
  // Index 5 means that a text with fewer than six fragments throws.
  return BuildCandidateSql(SqlFragments(storedText),
                           {{0, CompanyCodeText(codigoEmpresa)}, {5, PastedDateText(dataAbate)}});
}

QString DestinationCandidatesSql(const QString& storedText) {
  return BuildCandidateSql(SqlFragments(storedText), {});
}

}  // namespace korva::reports
