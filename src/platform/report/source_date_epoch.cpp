/*
 * Reads the instant from the environment on each call and throws on a malformed value, so that a
 * mistyped setting cannot pass unnoticed as the clock's time.
 */
#include "platform/report/source_date_epoch.h"

#include <QRegularExpression>

#include "platform/report/report_error.h"

namespace korva::report {

namespace {
constexpr qint64 kLastSecondOfYear9999 = 253402300799;  // PDF dates have four-digit years
}

std::optional<QDateTime> sourceDateEpoch() {
  const QByteArray value = qgetenv("SOURCE_DATE_EPOCH");
  if (value.isEmpty()) return std::nullopt;
  static const QRegularExpression digits(QStringLiteral("^[0-9]{1,12}$"));
  const QString text = QString::fromLatin1(value);
  // Twelve digits cannot overflow a qint64. A value the pattern refuses, such as "+5" or "1.5",
  // becomes -1 and fails the same range check as 999999999999.
  const qint64 seconds = digits.match(text).hasMatch() ? text.toLongLong() : -1;
  if (seconds < 0 || seconds > kLastSecondOfYear9999)
    throw ReportError(QStringLiteral("Valor inválido em SOURCE_DATE_EPOCH: '%1' (informe os segundos desde "
                                     "01/01/1970 00:00 UTC).")
                          .arg(text));
  return QDateTime::fromSecsSinceEpoch(seconds);
}

}  // namespace korva::report
