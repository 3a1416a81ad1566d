/*
 * Reads a named SQL statement from the compiled-in resources and raises a DataError when it cannot
 * be opened.
 */
#include "session/stored_sql.h"

#include <QFile>

#include "platform/data/data_error.h"

namespace korva::session {

QString StoredSql(const QString& folder, const QString& name) {
  QFile file(QStringLiteral(":/%1/sql/%2.sql").arg(folder, name));
  if (!file.open(QIODevice::ReadOnly)) {
    throw korva::data::DataError(QStringLiteral("Instrução SQL %1 não encontrada no módulo.").arg(name));
  }
  QString text = QString::fromUtf8(file.readAll());
  // One line end goes at most; a second one stays in the text.
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  return text;
}

}  // namespace korva::session
