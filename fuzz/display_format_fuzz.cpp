// Feeds arbitrary display formats to the report engine's value formatting: the input's first line
// is the pattern, the rest gives a number and a date-time. Any pattern is acceptable; a crash, a
// hang or a sanitizer report is a finding.
#include <QDateTime>
#include <QTimeZone>
#include <QVariant>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/report/display_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const qsizetype lineEnd = input.indexOf(QLatin1Char('\n'));
  const QString pattern = lineEnd < 0 ? input : input.left(lineEnd);
  const QString rest = lineEnd < 0 ? QString() : input.mid(lineEnd + 1);

  // The number: written in the rest when it reads as one, else the raw bytes of the rest's tail.
  bool isNumber = false;
  double number = rest.toDouble(&isNumber);
  if (!isNumber && size >= sizeof(double)) std::memcpy(&number, data + size - sizeof(double), sizeof(double));
  const qint64 ms = std::isfinite(number) && std::fabs(number) < 9e15 ? static_cast<qint64>(number) : 0;
  const QDateTime when = QDateTime::fromMSecsSinceEpoch(ms % 253402300799000LL, QTimeZone::utc());

  korva::report::formatNumber(number, pattern);
  korva::report::formatDateTime(when, pattern);
  korva::report::formatValue(QVariant(number), pattern, true);
  korva::report::formatValue(QVariant(when), pattern);
  korva::report::formatValue(QVariant(rest), pattern);
  return 0;
}
