// Feeds arbitrary code lists to the legend-code splitter. Any text is acceptable; a crash, a hang, a
// sanitizer report, or items that do not come back the same when written out quoted and joined by
// commas, is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "reports/common/legend_codes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QStringList items = korva::reports::SplitLegendCodes(text);
  QStringList quoted;
  for (QString item : items)
    quoted << QLatin1Char('"') + item.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
  if (korva::reports::SplitLegendCodes(quoted.join(QLatin1Char(','))) != items) std::abort();
  return 0;
}
