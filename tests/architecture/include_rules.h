#pragma once
// The include rules of docs/architecture.md as data, and the check of one source tree against them.
// Kept apart from the test so the check itself can be tried on a small tree made for it.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace korva::test {

struct FolderRule {
  std::set<std::string> mayInclude;   // folders, as "src/platform/sql"
  bool allWidgets = false;            // may include any Qt Widgets header
  std::set<std::string> widgetFiles;  // or only these files of the folder may
};

using IncludeRules = std::map<std::string, FolderRule>;

// Reads the table under "## What each folder may include" of the architecture document.
IncludeRules readIncludeRules(const std::filesystem::path& architectureDoc);

// The folder a source file or an include path belongs to: "src/platform/sql/lexer.cpp" and
// "platform/sql/lexer.h" both give "src/platform/sql"; "apps/host/main.cpp" gives "apps/host".
std::string folderOfSource(const std::string& relativePath);
std::string folderOfInclude(const std::string& includePath);

// One broken rule, worded for the test's failure message.
struct Violation {
  std::string file;  // relative to the source root
  int line = 0;
  std::string what;
  bool operator==(const Violation&) const = default;
};

// Every include of every .h/.cpp under the roots' src/ and apps/ that the rules do not allow, and
// every folder with sources that the rules do not list. Widget headers are the names found in
// qtWidgetsDir ("QWidget", "qwidget.h"), written plain or as "QtWidgets/QWidget".
std::vector<Violation> checkIncludes(const std::filesystem::path& sourceRoot, const IncludeRules& rules,
                                     const std::filesystem::path& qtWidgetsDir);

}  // namespace korva::test
