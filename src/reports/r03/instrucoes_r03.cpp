/*
 * Loads a statement by name from the Qt resources as UTF-8 text, removing at most one final line
 * feed; a resource that cannot be opened throws DataError.
 */
#include "reports/r03/instrucoes_r03.h"

#include <QFile>

#include "platform/data/data_error.h"

namespace korva::reports::r03 {

QString InstrucaoR03(const QString& name) {
  QFile file(QStringLiteral(":/reports/r03/sql/%1.sql").arg(name));
  if (!file.open(QIODevice::ReadOnly)) {
    throw data::DataError(QStringLiteral("Instrução SQL %1 não encontrada no módulo.").arg(name));
  }
  QString text = QString::fromUtf8(file.readAll());
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  return text;
}

}  // namespace korva::reports::r03
