/*
 * Turns a stored statement into an executable one: the text is split into line fragments, then
 * rejoined with values pasted at fixed positions. The positions are tied to the line layout of the
 * stored text, so moving a line break there moves the paste.
 */
#include "reports/common/sql_candidatos.h"

#include <cmath>

#include "platform/data/data_error.h"

namespace korva::reports {

QStringList FragmentosSql(const QString& storedText) {
  QString text = storedText;
  // Only one final line end goes: "a\nb\n" gives a and b, where the split would otherwise add an
  // empty third fragment.
  if (text.endsWith(QStringLiteral("\r\n"))) {
    text.chop(2);
  } else if (text.endsWith(QLatin1Char('\n'))) {
    text.chop(1);
  }
  return text.split(QLatin1Char('\n'));
}

QString MontaSqlCandidatos(const QStringList& fragments, const std::vector<ValorColado>& values) {
  // Every position is checked before joining, so a bad one throws instead of silently losing its
  // value.
  for (const ValorColado& value : values) {
    if (value.aposFragmento < 0 || value.aposFragmento >= fragments.size()) {
      throw data::DataError(QStringLiteral("Comando de pesquisa armazenado com formato inesperado."));
    }
  }
  QString sql;
  for (int index = 0; index < fragments.size(); ++index) {
    sql += fragments[index];
    // Values sharing a fragment are pasted in the order of the vector.
    for (const ValorColado& value : values) {
      if (value.aposFragmento == index) sql += value.texto;
    }
  }
  return sql;
}

QString TextoCodigoEmpresa(double codigoEmpresa) {
  // The code is whole; a fractional one prints as the number it is, never as exponent notation.
  if (std::floor(codigoEmpresa) == codigoEmpresa) return QString::number(static_cast<qint64>(codigoEmpresa));
  return QString::number(codigoEmpresa, 'f', -1);
}

QString TextoDataColada(data::DateTime dataAbate) {
  return QLatin1Char('\'') + dataAbate.toDateString() + QLatin1Char('\'');
}

QString SqlCandidatosLotes(const QString& storedText, double codigoEmpresa, data::DateTime dataAbate) {
  return MontaSqlCandidatos(FragmentosSql(storedText),
                            {{0, TextoCodigoEmpresa(codigoEmpresa)}, {1, TextoDataColada(dataAbate)}});
}

// Position 5 is the sixth fragment, so fewer than six lines throw.
QString SqlCandidatosCamaras(const QString& storedText, double codigoEmpresa, data::DateTime dataAbate) {
  return MontaSqlCandidatos(FragmentosSql(storedText),
                            {{0, TextoCodigoEmpresa(codigoEmpresa)}, {5, TextoDataColada(dataAbate)}});
}

QString SqlCandidatosDestinos(const QString& storedText) { return MontaSqlCandidatos(FragmentosSql(storedText), {}); }

}  // namespace korva::reports
