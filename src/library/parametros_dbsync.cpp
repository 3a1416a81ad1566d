/*
 * Splits the text into lines and copies each recognised value into its field through a table of
 * names and member pointers; other lines are ignored.
 */
#include "library/parametros_dbsync.h"

#include <QRegularExpression>

namespace korva::library {
namespace {

struct Slot {
  QLatin1String name;
  QString ParametrosDBSync::*field;
};

const Slot kSlots[] = {
    {QLatin1String("SERVER NAME"), &ParametrosDBSync::serverName},
    {QLatin1String("USER NAME"), &ParametrosDBSync::userName},
    {QLatin1String("PASSWORD"), &ParametrosDBSync::password},
    {QLatin1String("DEFAULT COMPANY"), &ParametrosDBSync::defaultCompany},
};

}  // namespace

ParametrosDBSync ParseParametrosDBSync(const QString& text) {
  ParametrosDBSync result;
  // Tracks names rather than empty fields, so the first line wins even when blank: "USER NAME="
  // followed by "USER NAME=ana" leaves the user empty.
  bool seen[std::size(kSlots)] = {};
  static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
  for (const QString& line : text.split(lineBreak)) {
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0) continue;
    // The name is not trimmed, so "PASSWORD =x" matches nothing.
    const QStringView name = QStringView(line).left(equals);
    for (std::size_t i = 0; i < std::size(kSlots); ++i) {
      if (!seen[i] && name.compare(kSlots[i].name, Qt::CaseInsensitive) == 0) {
        // Only the first equals sign separates: "PASSWORD=a=b" gives "a=b".
        result.*(kSlots[i].field) = line.mid(equals + 1);
        seen[i] = true;
      }
    }
  }
  return result;
}

}  // namespace korva::library
