#pragma once

#include <QString>

namespace korva::session {

// The module's own settings, one settings file per user (QSettings, organisation "Korva",
// application "rastreabilidade"). Each has the system's documented default. The two passwords are
// secrets: nothing here logs or shows them, and the file is readable by its owner only. A setter
// that cannot write the file raises std::runtime_error naming it; the earlier file stays whole.
class ModuleSettings {
 public:
  static QString rolePassword();
  static void setRolePassword(const QString& value);

  static QString offlinePosPassword();
  static void setOfflinePosPassword(const QString& value);

  // Folder of the SQL trace file written by the pH registry window. Defaults to a folder of the
  // user's own (never a shared, world-writable path), created here readable by the user only.
  static QString traceSqlFolder();
  static void setTraceSqlFolder(const QString& value);
};

}  // namespace korva::session
