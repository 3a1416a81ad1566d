#pragma once
// Reads the selection-table rows of one key on the module's connection (the rows are private to
// the database session).

#include <QString>
#include <QStringList>

#include "platform/data/query.h"
#include "session/global_library.h"

namespace korva::reports::test {

// "CARACTER|NUMERO" of every row of the key, in insertion order.
inline QStringList RowsOfKey(int chave) {
  data::Query query(Global_Library->DBXConnection);
  query.setSqlText(QStringLiteral("SELECT CARACTER, NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = :CHAVE"));
  query.paramByName(QStringLiteral("CHAVE")).setAsInteger(chave);
  query.open();
  QStringList rows;
  for (query.first(); !query.eof(); query.next()) {
    rows << query.result().field(0).asString() + QLatin1Char('|') +
                (query.result().field(1).isNull() ? QString() : query.result().field(1).asString());
  }
  return rows;
}

}  // namespace korva::reports::test
