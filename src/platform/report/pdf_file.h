#pragma once

#include <QByteArray>
#include <QString>

namespace korva::report {

// Puts a finished PDF document in its file so that the file is either the whole new document or
// what it was before, never a document cut short. The bytes go to a temporary file in the
// destination folder (the rename must stay within one file system), which is flushed to the disk,
// closed and only then renamed over the destination. On any failure (missing or read-only folder,
// no permission, full disk, a size limit) the temporary file is removed, an earlier file of that
// name is left as it was, and ReportError says which file could not be written and why, in
// Portuguese.
void writePdfFile(const QString& path, const QByteArray& document);

}  // namespace korva::report
