/*
 * Compares a source tree with the include table of the architecture document. readIncludeRules
 * turns the table's rows into a map from folder to FolderRule; checkIncludes then walks src and
 * apps, maps each .h or .cpp file to its folder, and hands the files of listed folders to
 * checkFile, which tests them line by line. folderOfSource and folderOfInclude reduce both ends of
 * an include to the same folder names, so the table has to spell its folders that way too.
 * Findings gather in one vector in the order of the directory walk, which the standard leaves
 * unspecified.
 */
#include "architecture/include_rules.h"

#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace korva::test {

namespace {

// src/ has folders of folders (platform, reports, ui): their children are the units.
bool hasSubunits(const std::string& top) {
  return top == "platform" || top == "reports" || top == "ui";
}

// Empty pieces between slashes are kept, while a trailing slash adds none: "a//b" gives a, an
// empty part and b, but "a/" gives a alone.
std::vector<std::string> splitPath(const std::string& path) {
  std::vector<std::string> parts;
  std::stringstream in(path);
  for (std::string part; std::getline(in, part, '/');) parts.push_back(part);
  return parts;
}

std::string trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  // For a blank cell first is npos, and substr would throw out_of_range.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The backquoted names of a table cell: "`a`, `b`" gives a and b.
std::set<std::string> quotedNames(const std::string& cell) {
  std::set<std::string> names;
  static const std::regex quoted("`([^`]+)`");
  for (std::sregex_iterator it(cell.begin(), cell.end(), quoted), end; it != end; ++it)
    names.insert((*it)[1]);
  return names;
}

// "| `src/a` | `src/b` | no |" gives three cells: getline yields nothing after the closing bar, so
// that bar adds no empty cell.
std::vector<std::string> tableCells(const std::string& row) {
  std::vector<std::string> cells;
  std::stringstream in(row.substr(1));  // past the leading '|'
  for (std::string cell; std::getline(in, cell, '|');) cells.push_back(trim(cell));
  return cells;
}

// Needs at least three cells, which readIncludeRules checks first. The third is "yes", "no" or a
// list of backquoted file names; anything else throws, so a typing slip is not read as "no".
FolderRule ruleOfRow(const std::vector<std::string>& cells) {
  FolderRule rule;
  rule.mayInclude = quotedNames(cells[1]);
  if (cells[2] == "yes") {
    rule.allWidgets = true;
  } else if (cells[2] != "no") {
    rule.widgetFiles = quotedNames(cells[2]);
    if (rule.widgetFiles.empty()) throw std::runtime_error("unreadable widget cell: " + cells[2]);
  }
  return rule;
}

// Takes the header by value so that the prefix can be cut: "QtWidgets/QWidget" is looked up as
// "QWidget". A path that still has a slash, such as "sys/stat.h", is turned down without touching
// the disk.
bool isWidgetHeader(std::string header, const fs::path& qtWidgetsDir) {
  const std::string prefix = "QtWidgets/";
  if (header.rfind(prefix, 0) == 0) header = header.substr(prefix.size());
  if (header.find('/') != std::string::npos) return false;
  return fs::is_regular_file(qtWidgetsDir / header);
}

void checkFile(const fs::path& root, const fs::path& file, const IncludeRules& rules,
               const fs::path& qtWidgetsDir, std::vector<Violation>& out) {
  const std::string relative = fs::relative(file, root).generic_string();
  const std::string folder = folderOfSource(relative);
  const auto rule = rules.find(folder);
  if (rule == rules.end()) return;  // reported once per folder by the caller
  // Group 1 is the opening delimiter, group 2 the path. The match works on text alone, so an
  // include in an inactive #if branch counts too, while one behind // does not.
  static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::ifstream in(file);
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    std::smatch m;
    if (!std::regex_search(line, m, include)) continue;
    const std::string path = m[2];
    // Angle includes are tested for widget headers and nothing else. The permission is looked up
    // by bare file name, as the table lists it, and the disk is asked only when it is lacking.
    if (m[1] == "<") {
      const bool allowed =
          rule->second.allWidgets || rule->second.widgetFiles.count(file.filename().string()) != 0;
      if (!allowed && isWidgetHeader(path, qtWidgetsDir))
        out.push_back({relative, lineNumber, "includes the widget header <" + path + ">"});
      continue;
    }
    const std::string target = folderOfInclude(path);
    // An empty target names no folder, so there is no rule to apply to it.
    if (target.empty() || target == folder || rule->second.mayInclude.count(target)) continue;
    out.push_back({relative, lineNumber,
                   "includes \"" + path + "\" of " + target + ", which " + folder + " may not include"});
  }
}

}  // namespace

// "src/platform/sql/lexer.cpp" has four parts and gives "src/platform/sql"; "src/library/module.h"
// gives "src/library". A file too high in the tree gives "", which no table row can match, so
// checkIncludes treats it as unlisted.
std::string folderOfSource(const std::string& relativePath) {
  const std::vector<std::string> parts = splitPath(relativePath);
  if (parts.size() < 3) return {};
  if (parts[0] == "src" && hasSubunits(parts[1]))
    return parts.size() < 4 ? "" : "src/" + parts[1] + "/" + parts[2];
  return parts[0] + "/" + parts[1];
}

std::string folderOfInclude(const std::string& includePath) {
  const std::vector<std::string> parts = splitPath(includePath);
  if (parts.size() < 2) return {};  // a header of the same folder, or the public header
  // Include paths start below src, hence one part fewer than in folderOfSource and the prefix put
  // back here.
  if (hasSubunits(parts[0])) return parts.size() < 3 ? "" : "src/" + parts[0] + "/" + parts[1];
  return "src/" + parts[0];
}

IncludeRules readIncludeRules(const fs::path& architectureDoc) {
  std::ifstream in(architectureDoc);
  if (!in) throw std::runtime_error("cannot read " + architectureDoc.string());
  IncludeRules rules;
  bool inSection = false;
  for (std::string line; std::getline(in, line);) {
    // Each "## " heading sets the flag anew, so the section ends at the next one. A "### " heading
    // leaves it as it is, because its third character is not a blank.
    if (line.rfind("## ", 0) == 0) inSection = line == "## What each folder may include";
    if (!inSection || line.rfind("| `", 0) != 0) continue;
    const std::vector<std::string> cells = tableCells(line);
    if (cells.size() < 3) throw std::runtime_error("short row: " + line);
    const std::set<std::string> folder = quotedNames(cells[0]);
    if (folder.size() != 1) throw std::runtime_error("row without one folder: " + line);
    // If a folder has two rows, the later one replaces the earlier.
    rules[*folder.begin()] = ruleOfRow(cells);
  }
  // A renamed heading ends here with one clear error instead of an unlisted-folder finding for
  // each folder.
  if (rules.empty()) throw std::runtime_error("no include rules in " + architectureDoc.string());
  return rules;
}

std::vector<Violation> checkIncludes(const fs::path& sourceRoot, const IncludeRules& rules,
                                     const fs::path& qtWidgetsDir) {
  std::vector<Violation> out;
  std::set<std::string> unlisted;
  for (const char* top : {"src", "apps"}) {
    // The directory iterator throws on a missing directory; this lets a small tree have just one
    // of the two.
    if (!fs::exists(sourceRoot / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(sourceRoot / top)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      const std::string folder = folderOfSource(fs::relative(entry.path(), sourceRoot).generic_string());
      if (!rules.count(folder)) {
        if (unlisted.insert(folder).second)
          out.push_back({folder, 0, "has sources but no row in the architecture's include table"});
        continue;
      }
      checkFile(sourceRoot, entry.path(), rules, qtWidgetsDir, out);
    }
  }
  return out;
}

}  // namespace korva::test
