#pragma once

#include <QDateTime>
#include <optional>

namespace korva::report {

// Reproducible output. With the environment variable SOURCE_DATE_EPOCH set (seconds since
// 01/01/1970 00:00 UTC, the common convention for reproducible files), the engine takes that
// instant instead of the clock: as the print date-time that reports show (in the process's time
// zone) and as the creation date of the PDF files it writes, which then come out byte for byte
// the same for the same pages. An archived record can so be generated again and compared.
//
// Nothing when the variable is unset or empty. Throws ReportError when it holds anything but a
// whole number of seconds up to the end of the year 9999.
std::optional<QDateTime> sourceDateEpoch();

}  // namespace korva::report
