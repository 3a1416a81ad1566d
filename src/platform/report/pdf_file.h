#pragma once

#include <QByteArray>
#include <QString>

namespace korva::report {

// Puts a finished PDF document in its file, whole or not at all (platform/files/replace_file.h):
// an earlier file of that name stays as it was when the new one cannot be written, and ReportError
// says which file could not be written and why, in Portuguese.
void writePdfFile(const QString& path, const QByteArray& document);

}  // namespace korva::report
