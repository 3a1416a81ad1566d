/*
 * Splits the text into lines and matches each name against a table of slots, whose member pointers
 * say which result field takes the value.
 */
#include "library/dbsync_params.h"

#include <QRegularExpression>

namespace korva::library {
namespace {

struct Slot {
  QLatin1String name;
  QString DBSyncParams::*field;
};

const Slot kSlots[] = {
    {QLatin1String("SERVER NAME"), &DBSyncParams::serverName},
    {QLatin1String("USER NAME"), &DBSyncParams::userName},
    {QLatin1String("PASSWORD"), &DBSyncParams::password},
    {QLatin1String("DEFAULT COMPANY"), &DBSyncParams::defaultCompany},
};

}  // namespace

DBSyncParams ParseDBSyncParams(const QString& text) {
  DBSyncParams result;
  // Flags, not a test for an empty field, so an empty first value still wins over a later one.
  bool seen[std::size(kSlots)] = {};
  static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
  for (const QString& line : text.split(lineBreak)) {
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0) continue;
    const QStringView name = QStringView(line).left(equals);
    for (std::size_t i = 0; i < std::size(kSlots); ++i) {
      if (!seen[i] && name.compare(kSlots[i].name, Qt::CaseInsensitive) == 0) {
        // Only the first equals sign separates: PASSWORD=a=b gives a=b.
        result.*(kSlots[i].field) = line.mid(equals + 1);
        seen[i] = true;
      }
    }
  }
  return result;
}

}  // namespace korva::library
