// Every stored statement of the module parses and translates; the search dialogs' candidate
// statements do so once assembled with their pasted values.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/sql/lenient_catalog.h"
#include "platform/sql/parser.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/translation.h"
#include "support/test_paths.h"

namespace korva::sql::test {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<fs::path> storedStatementFiles() {
  const fs::path root = korva::test::sourceDir().toStdString();
  std::vector<fs::path> files;
  for (const char* folder :
       {"src/session/sql", "src/reports/r03/sql", "src/reports/r08/sql", "src/reports/r10/sql"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / folder))
      if (entry.path().extension() == ".sql") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The candidate statements of the pickers are fragments, one per line, joined with the pasted
// values between them.
std::string assemblePicker(const std::string& fragments, const std::string& name) {
  std::vector<std::string> parts;
  std::stringstream lines(fragments);
  for (std::string line; std::getline(lines, line);) parts.push_back(line);
  std::vector<std::string> pasted(parts.size());
  if (name == "PesquisaLotes.sql") pasted = {"12", "'15/03/2025'", "", ""};
  if (name == "PesquisaCamaras.sql") pasted = {"12", "", "", "", "", "'15/03/2025'", "", ""};
  std::string sql;
  for (size_t i = 0; i < parts.size(); ++i) sql += parts[i] + (i < pasted.size() ? pasted[i] : "");
  return sql;
}

TEST(StoredStatements, AllAreFoundOnDisk) {
  // The three reports, both R08 editions and the shared routines.
  EXPECT_GE(storedStatementFiles().size(), 44u);
}

TEST(StoredStatements, EveryOneParsesAndTranslates) {
  LenientCatalog catalog;
  for (const fs::path& file : storedStatementFiles()) {
    std::string sql = readFile(file);
    const std::string name = file.filename().string();
    if (name.rfind("Pesquisa", 0) == 0) sql = assemblePicker(sql, name);
    SCOPED_TRACE(file.string());
    try {
      const Translation tr = translate(sql, catalog);
      EXPECT_FALSE(tr.sql.empty() && tr.calls.empty()) << "nothing generated";
    } catch (const SqlError& e) {
      ADD_FAILURE() << e.what() << " at " << e.position() << ": "
                    << sql.substr(static_cast<size_t>(e.position()), 60);
    }
  }
}

TEST(StoredStatements, ReportQueriesListTheirBindsOnce) {
  LenientCatalog catalog;
  const fs::path root = korva::test::sourceDir().toStdString();
  const Translation tr = translate(readFile(root / "src/reports/r03/sql/Q_Relatorio.sql"), catalog);
  EXPECT_EQ(tr.parameters,
            (std::vector<std::string>{"SEQUENCIA", "ID_LINHA_PRODUCAO", "DATA_ABATE", "SITUACAO",
                                      "UTILIZA_DESCLASSIFICACAO_BANDA", "FILTRARPROCEDENCIA"}));
}

}  // namespace
}  // namespace korva::sql::test
