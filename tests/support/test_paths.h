#pragma once

#include <QString>

namespace korva::test {

// The project's source folder (for fixtures kept in the repository).
QString sourceDir();

// A fresh, empty folder for one test; removed when the process ends.
QString scratchDir();

}  // namespace korva::test
