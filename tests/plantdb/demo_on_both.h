#pragma once

#include <QTemporaryDir>
#include <string>
#include <vector>

namespace korva::plantdb::test {

// The same demo plant, made by the plant tool from the same options (--animals, --seed, --date), in
// the test server's new database `database` and in a file in `folder`; returns the file's path.
std::string createDemoOnBoth(const std::string& database, const QTemporaryDir& folder,
                             const std::vector<std::string>& options);

}  // namespace korva::plantdb::test
