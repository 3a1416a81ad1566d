#pragma once

#include <QString>

namespace korva::session {

// The text of one stored statement, compiled in as a resource under ":/<folder>/sql/<name>.sql"
// (folder "session" for the session's own, "reports/r03" and so on for each report), exactly as
// stored, without the file's final line end. A missing statement is a module defect and says so.
QString StoredSql(const QString& folder, const QString& name);

}  // namespace korva::session
