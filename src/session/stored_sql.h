#pragma once

#include <QString>

namespace korva::session {

// The text of one of the session's stored statements (src/session/sql/<name>.sql, compiled in),
// exactly as stored, without the file's final line end.
QString StoredSql(const QString& name);

}  // namespace korva::session
