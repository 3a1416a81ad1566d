#pragma once

#include <QString>

namespace korva::library {

// The connection parameters a host hands to DBSyncXE as NAME=VALUE lines.
struct DBSyncParams {
  QString serverName;      // "SERVER NAME": the plant database
  QString userName;        // "USER NAME"
  QString password;        // "PASSWORD"
  QString defaultCompany;  // "DEFAULT COMPANY"
};

// Lines end with CR LF, LF or CR. A name is everything before the first "=", compared whole and
// without regard to case (no trimming); the value is the rest, untrimmed. The first occurrence of
// a name wins; a missing name gives an empty value; other lines are ignored.
DBSyncParams ParseDBSyncParams(const QString& text);

}  // namespace korva::library
