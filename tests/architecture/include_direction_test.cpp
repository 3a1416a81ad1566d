// The include rules of docs/architecture.md hold for the whole tree, and the check finds an include
// that points up, a widget header where none may be, and a folder the table forgot.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "architecture/include_rules.h"

namespace fs = std::filesystem;
using korva::test::checkIncludes;
using korva::test::folderOfInclude;
using korva::test::folderOfSource;
using korva::test::IncludeRules;
using korva::test::readIncludeRules;
using korva::test::Violation;

namespace {

const fs::path kRoot = KORVA_SOURCE_ROOT_DIR;
const fs::path kQtWidgets = KORVA_QT_WIDGETS_DIR;

// One "file:line: what" line for each violation, printed when a check fails; no violations give an
// empty text.
std::string describe(const std::vector<Violation>& violations) {
  std::string text;
  for (const Violation& v : violations) text += v.file + ":" + std::to_string(v.line) + ": " + v.what + "\n";
  return text;
}

// Makes the missing parent folders and replaces a file already there. The temporary stream closes
// at the end of its statement, so the text is on disk before checkIncludes() reads it.
void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// A tree of three layers, sql below sqlite below search, that keeps its rules as it stands. Each
// test adds one offending file, so what is reported can only come from that file.
class SmallTree : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests running at the same time out of each other's
    // folders; the removal clears what an earlier process with the same id may have left.
    root_ = fs::temp_directory_path() / ("korva_arch_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    rules_["src/platform/sql"] = {};
    // This row allows includes from sql but no widget headers. A folder need not list itself: the
    // sql row is empty, yet its lexer.cpp includes its own header.
    rules_["src/platform/sqlite"] = {{"src/platform/sql"}, false, {}};
    rules_["src/ui/search"] = {{"src/platform/sqlite"}, true, {}};
    write(root_ / "src/platform/sql/lexer.cpp", "#include \"platform/sql/lexer.h\"\n#include <string>\n");
    write(root_ / "src/platform/sqlite/session.cpp",
          "#include \"platform/sql/lexer.h\"\n#include <QString>\n");
    write(root_ / "src/ui/search/dialog.cpp", "#include \"platform/sqlite/session.h\"\n#include <QDialog>\n");
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_;
  IncludeRules rules_;
};

}  // namespace

TEST(IncludeDirection, EveryIncludeOfTheTreeFollowsTheArchitecture) {
  const IncludeRules rules = readIncludeRules(kRoot / "docs/architecture.md");
  // The table must name the lowest and the highest layers, or a misread table would pass anything.
  ASSERT_TRUE(rules.count("src/platform/sql"));
  // ASSERT rather than EXPECT for the rows, since at() below would throw if the sql row were
  // missing.
  ASSERT_TRUE(rules.count("apps/relatorio"));
  EXPECT_TRUE(rules.at("src/platform/sql").mayInclude.empty());
  const std::vector<Violation> violations = checkIncludes(kRoot, rules, kQtWidgets);
  EXPECT_TRUE(violations.empty()) << describe(violations);
}

TEST(IncludeDirection, FoldersOfSourcesAndIncludes) {
  struct Case {
    std::string path;
    std::string folder;
    bool source;
  };
  // Includes are written without "src/", and the folder found puts it back: "platform/sql/lexer.h"
  // gives "src/platform/sql". An empty folder means that the include names no unit of the tree.
  const Case cases[] = {
      {"src/platform/sql/lexer.cpp", "src/platform/sql", true},
      {"src/reports/r08/sql/Q_Lotes.sql", "src/reports/r08", true},  // deeper files belong to the unit
      {"src/session/global_library.h", "src/session", true},
      {"apps/host/main.cpp", "apps/host", true},
      {"platform/sql/lexer.h", "src/platform/sql", false},
      {"ui/search/search_sql.h", "src/ui/search", false},
      {"session/global_library.h", "src/session", false},
      {"korva_rastreabilidade.h", "", false},  // the public header, from include/
      {"lexer.h", "", false},                  // the same folder
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.source ? folderOfSource(c.path) : folderOfInclude(c.path), c.folder) << c.path;
  }
}

TEST_F(SmallTree, AnIncludePointingUpIsReportedWithItsPlace) {
  // The untouched tree must pass first, or the single violation below could not be put down to
  // parser.cpp.
  EXPECT_TRUE(checkIncludes(root_, rules_, kQtWidgets).empty());
  write(root_ / "src/platform/sql/parser.cpp", "// parser\n#include \"ui/search/dialog.h\"\n");
  const std::vector<Violation> violations = checkIncludes(root_, rules_, kQtWidgets);
  ASSERT_EQ(violations.size(), 1u) << describe(violations);
  EXPECT_EQ(violations[0].file, "src/platform/sql/parser.cpp");
  EXPECT_EQ(violations[0].line, 2);
  EXPECT_NE(violations[0].what.find("src/ui/search"), std::string::npos) << violations[0].what;
}

TEST_F(SmallTree, AWidgetHeaderOutsideTheWidgetFoldersIsReported) {
  // The two spellings, with and without the module folder, must each be caught, hence two
  // violations from one file.
  write(root_ / "src/platform/sqlite/statement.cpp", "#include <QtWidgets/QWidget>\n#include <QTableView>\n");
  const std::vector<Violation> violations = checkIncludes(root_, rules_, kQtWidgets);
  ASSERT_EQ(violations.size(), 2u) << describe(violations);
  EXPECT_EQ(violations[0].file, "src/platform/sqlite/statement.cpp");
  // A widget file named in its row may, the folder's others may not.
  rules_["src/platform/sqlite"].widgetFiles = {"statement.cpp"};
  // Naming the file clears both violations while the folder's own row still forbids widgets.
  EXPECT_TRUE(checkIncludes(root_, rules_, kQtWidgets).empty());
}

TEST_F(SmallTree, AFolderWithoutARowIsReported) {
  // The missing row is reported once, under the folder's name instead of the source file's, and
  // the include inside adds no second violation.
  write(root_ / "src/platform/postgres/session.cpp", "#include \"platform/sql/lexer.h\"\n");
  const std::vector<Violation> violations = checkIncludes(root_, rules_, kQtWidgets);
  ASSERT_EQ(violations.size(), 1u) << describe(violations);
  EXPECT_EQ(violations[0].file, "src/platform/postgres");
}
