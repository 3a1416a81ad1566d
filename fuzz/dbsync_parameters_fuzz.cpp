// Feeds arbitrary text to the parser of DBSyncXE's NAME=VALUE lines. Any text is acceptable input;
// a crash, a hang, a sanitizer report, or four values that do not read back the same when written
// out as lines again, is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "library/dbsync_params.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using korva::library::DBSyncParams;
  const QString text =
      QString::fromLocal8Bit(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const DBSyncParams first = korva::library::ParseDBSyncParams(text);
  const QString lines = QStringLiteral("SERVER NAME=") + first.serverName + QStringLiteral("\r\nUSER NAME=") +
                        first.userName + QStringLiteral("\nPASSWORD=") + first.password +
                        QStringLiteral("\rDEFAULT COMPANY=") + first.defaultCompany;
  const DBSyncParams again = korva::library::ParseDBSyncParams(lines);
  if (again.serverName != first.serverName || again.userName != first.userName ||
      again.password != first.password || again.defaultCompany != first.defaultCompany) {
    std::abort();
  }
  return 0;
}
