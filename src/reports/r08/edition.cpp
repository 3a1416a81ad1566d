/*
 * Resolves statement names under reports/r08: for V8, Q_Lotes becomes V8/Q_Lotes, while a name
 * outside the list of three gives the same path in both editions.
 */
#include "reports/r08/edition.h"

#include <QStringList>

#include "session/stored_sql.h"

namespace korva::reports::r08 {

QString StoredR08(Edition edition, const QString& name) {
  static const QStringList secondEditionOwn = {QStringLiteral("Q_Classificado"), QStringLiteral("Q_Lotes"),
                                               QStringLiteral("Q_Resumo")};
  const bool own = edition == Edition::V8 && secondEditionOwn.contains(name);
  return session::StoredSql(QStringLiteral("reports/r08"), own ? QStringLiteral("V8/") + name : name);
}

}  // namespace korva::reports::r08
