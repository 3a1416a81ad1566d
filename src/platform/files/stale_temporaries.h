#pragma once

#include <QString>

namespace korva::files {

// The name of a temporary file for the file `name` (replace_file.h): ".NAME.TAG.tmp", TAG eight
// lower-case hexadecimal digits.
QString TemporaryName(const QString& name, const QString& tag);

// Removes, in `folder`, the temporary files a killed run left for the file `name`: entries of
// exactly that pattern that are regular files of the current user and that no live writer holds
// (a writer keeps its temporary file locked with flock until it is renamed or removed). Anything
// else, and any entry that cannot be checked, is left where it is.
void RemoveStaleTemporaries(const QString& folder, const QString& name);

}  // namespace korva::files
