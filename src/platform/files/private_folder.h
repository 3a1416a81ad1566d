#pragma once

#include <QString>

namespace korva::files {

// Creates the folder `path` and each missing parent, readable and writable by the owner only
// (0700); folders that exist are left as they are. False when a part could not be created.
bool CreatePrivateFolder(const QString& path);

// Why the folder `path` may not be trusted with the user's files, in Portuguese naming the part at
// fault; empty when it may. As ssh judges the files it reads: each part of the way must belong to
// the user or the system; a symbolic link of someone else's (planted in a shared folder such as
// /tmp, it could send the files anywhere) is not followed; a folder on the way that others may
// write needs the sticky bit (as /tmp has); and the folder itself is writable by no one else.
QString UntrustedFolderReason(const QString& path);

// The same for the parts of the way that exist, without the folder itself: to be asked before
// missing folders are created, so that none is made where a foreign link leads.
QString UntrustedWayReason(const QString& path);

}  // namespace korva::files
