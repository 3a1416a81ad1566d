/*
 * Collects SQL statements for tests from three kinds of source: .sql files on disk, a typed list
 * split at lines holding a lone slash, and string literals read out of C++ test sources. Each
 * public function reads its input afresh and returns pairs of a label and a text. Stored files
 * pass through readFile, those with the picker prefix also through assemblePicker. Test sources
 * pass through addCases, whose helpers move one shared cursor forward through the text.
 */
#include "platform/sql/statement_corpora.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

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
    // A folder that does not exist throws here, so the corpus cannot shrink unnoticed.
    for (const auto& entry : fs::recursive_directory_iterator(root / folder))
      if (entry.path().extension() == ".sql") files.push_back(entry.path());
  }
  // Directory iteration has no specified order; sorting gives the statements the same order on
  // each run.
  std::sort(files.begin(), files.end());
  return files;
}

// The candidate statements of the pickers are fragments, one per line, joined with the pasted
// values between them.
std::string assemblePicker(const std::string& fragments, const std::string& name) {
  std::vector<std::string> parts;
  std::stringstream lines(fragments);
  for (std::string line; std::getline(lines, line);) parts.push_back(line);
  // Starts as one empty value per fragment, so a picker not named below is joined with nothing in
  // between.
  std::vector<std::string> pasted(parts.size());
  if (name == "PesquisaLotes.sql") pasted = {"12", "'15/03/2025'", "", ""};
  if (name == "PesquisaCamaras.sql") pasted = {"12", "", "", "", "", "'15/03/2025'", "", ""};
  std::string sql;
  for (size_t i = 0; i < parts.size(); ++i) sql += parts[i] + (i < pasted.size() ? pasted[i] : "");
  return sql;
}

void skipBlanks(const std::string& text, size_t& pos) {
  while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
}

char unescaped(char c) {
  return c == 'n' ? '\n' : c == 't' ? '\t' : c;
}

// One "..." literal at pos, its escapes undone.
std::string literal(const std::string& text, size_t& pos) {
  std::string out;
  // Enters with pos on the opening quote and leaves it just past the closing one. A backslash
  // takes the next character along, so an escaped quote does not end the literal.
  for (++pos; pos < text.size() && text[pos] != '"'; ++pos)
    out += text[pos] == '\\' ? unescaped(text[++pos]) : text[pos];
  ++pos;
  return out;
}

// Adjacent literals, as the compiler joins them; nothing when no literal stands at pos.
std::optional<std::string> literalRun(const std::string& text, size_t& pos) {
  skipBlanks(text, pos);
  if (pos >= text.size() || text[pos] != '"') return std::nullopt;
  std::string out;
  while (pos < text.size() && text[pos] == '"') {
    out += literal(text, pos);
    skipBlanks(text, pos);
  }
  return out;
}

void addCases(const std::string& source, const std::string& marker, std::vector<CorpusStatement>& out) {
  for (size_t at = source.find(marker); at != std::string::npos; at = source.find(marker, at + 1)) {
    size_t pos = at + marker.size();
    const std::optional<std::string> name = literalRun(source, pos);
    // Skips a case whose name is not a literal or is not followed by a comma; the loop then
    // resumes one character after this marker.
    if (!name || pos >= source.size() || source[pos] != ',') continue;
    ++pos;
    if (const std::optional<std::string> sql = literalRun(source, pos)) out.push_back({*name, *sql});
  }
}

}  // namespace

std::vector<CorpusStatement> storedStatements() {
  std::vector<CorpusStatement> out;
  for (const fs::path& file : storedStatementFiles()) {
    std::string sql = readFile(file);
    const std::string name = file.filename().string();
    if (name.rfind("Pesquisa", 0) == 0) sql = assemblePicker(sql, name);
    out.push_back({file.string(), sql});
  }
  return out;
}

std::vector<CorpusStatement> typedStatements() {
  std::ifstream in(KORVA_TYPED_STATEMENTS);
  std::vector<CorpusStatement> out;
  std::string line, current;
  int entry = 0;
  auto add = [&] { out.push_back({"typed statement " + std::to_string(++entry), current}); };
  while (std::getline(in, line)) {
    if (line.rfind("--", 0) == 0) continue;
    if (line == "/") {
      add();
      current.clear();
    } else {
      // The newline goes before a line, not after it, so a statement has no trailing newline and
      // blank lines ahead of it vanish.
      current += (current.empty() ? "" : "\n") + line;
    }
  }
  // Keeps a last statement that no slash closes.
  if (!current.empty()) add();
  return out;
}

std::vector<CorpusStatement> goldenStatements() {
  const std::string source = readFile(KORVA_GOLDEN_CASES);
  std::vector<CorpusStatement> out;
  addCases(source, "GoldenCase{", out);
  addCases(source, "ErrorCase{", out);
  return out;
}

std::vector<CorpusStatement> analystStatements() {
  const std::string source = readFile(KORVA_ANALYST_CASES);
  std::vector<CorpusStatement> out;
  addCases(source, "RowsCase{", out);
  addCases(source, "ErrorCase{", out);
  return out;
}

}  // namespace korva::sql::test
