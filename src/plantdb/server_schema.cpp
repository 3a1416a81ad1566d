#include "plantdb/server_schema.h"

#include <QString>
#include <string_view>
#include <vector>

#include "plantdb/schema.h"
#include "plantdb/server_access.h"
#include "plantdb/server_packages.h"
#include "platform/postgres/oracle_functions.h"
#include "platform/sql/lexer.h"

namespace korva::plantdb {

namespace {

using sql::Token;
using sql::TokenKind;

// The server's spelling of a declared type (the size in parentheses follows as it stands).
std::string serverType(const std::string& oracleType) {
  if (oracleType == "NUMBER") return "numeric";
  if (oracleType == "VARCHAR2") return "varchar";
  if (oracleType == "CHAR") return "char";
  if (oracleType == "DATE") return "timestamp(0)";
  if (oracleType == "BLOB") return "bytea";
  throw std::runtime_error("tipo sem equivalente no servidor: " + oracleType);
}

std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

bool isConstraintWord(const Token& t) {
  return t.isWord("PRIMARY") || t.isWord("UNIQUE") || t.isWord("FOREIGN") || t.isWord("CHECK") ||
         t.isWord("CONSTRAINT");
}

// Walks the embedded schema's tokens and prints each as the server spells it, keeping the layout
// (blanks and line breaks) between them, so the script reads as the embedded one does.
class Printer {
 public:
  explicit Printer(std::string_view script) : script_(script), tokens_(sql::tokenize(script)) {}

  std::string run() {
    for (size_t i = 0; i < tokens_.size() && tokens_[i].kind != TokenKind::End; ++i) {
      const Token& t = tokens_[i];
      out_ += script_.substr(end_, size_t(t.position) - end_);
      end_ = size_t(t.position + t.length);
      out_ += print(i);
      track(i);
      collateText(i);
    }
    return out_;
  }

  const std::vector<std::string>& schemas() const { return schemas_; }

 private:
  std::string print(size_t i) {
    const Token& t = tokens_[i];
    switch (t.kind) {
      case TokenKind::String:
        return quoted(t.text);
      case TokenKind::Identifier:
        if (expectType_) {
          textColumn_ = t.text == "VARCHAR2" || t.text == "CHAR";
          return serverType(t.text);
        }
        noteSchema(t.text);
        return t.text.find("__") != std::string::npos ? serverTableName(t.text, indexName(i))
                                                      : serverFolded(t.text);
      default:
        return std::string(script_.substr(size_t(t.position), size_t(t.length)));
    }
  }

  // Inside CREATE TABLE's parentheses, a column's first word is its name and the next its type.
  void track(size_t i) {
    const Token& t = tokens_[i];
    expectType_ = false;
    if (t.isWord("TABLE") && i > 0 && tokens_[i - 1].isWord("CREATE")) inTable_ = true, depth_ = 0;
    if (t.isSymbol(";")) inTable_ = false;
    if (!inTable_) return;
    if (t.isSymbol("(")) ++depth_;
    if (t.isSymbol(")")) --depth_;
    if (depth_ != 1 || t.kind != TokenKind::Identifier || isConstraintWord(t)) return;
    // At depth 1 a "(" just before is the table's own: deeper ones are sizes and lists.
    expectType_ = tokens_[i - 1].isSymbol(",") || tokens_[i - 1].isSymbol("(");
  }

  // Text columns compare and sort byte by byte, as the embedded file's do, whatever the database's
  // collation: COLLATE "C" after the type and its size.
  void collateText(size_t i) {
    if (!textColumn_ || depth_ != 1 || (i + 1 < tokens_.size() && tokens_[i + 1].isSymbol("("))) return;
    out_ += " COLLATE \"C\"";
    textColumn_ = false;
  }

  bool indexName(size_t i) const { return i > 0 && tokens_[i - 1].isWord("INDEX"); }

  void noteSchema(const std::string& name) {
    const size_t split = name.find("__");
    if (split == std::string::npos) return;
    const std::string schema = serverFolded(name.substr(0, split));
    for (const auto& s : schemas_)
      if (s == schema) return;
    schemas_.push_back(schema);
  }

  std::string_view script_;
  std::vector<Token> tokens_;
  std::string out_;
  size_t end_ = 0;
  bool inTable_ = false;
  bool expectType_ = false;
  bool textColumn_ = false;
  int depth_ = 0;
  std::vector<std::string> schemas_;
};

}  // namespace

std::string serverFolded(std::string_view name) {
  return QString::fromUtf8(name.data(), qsizetype(name.size())).toLower().toStdString();
}

std::string serverTableName(const std::string& embeddedName, bool unqualified) {
  const size_t split = embeddedName.find("__");
  if (split == std::string::npos) return serverFolded(embeddedName);
  if (unqualified) return serverFolded(embeddedName.substr(split + 2));
  return serverFolded(embeddedName.substr(0, split)) + "." + serverFolded(embeddedName.substr(split + 2));
}

std::string serverSchemaStatements() {
  Printer printer(plantSchemaScript());
  const std::string body = printer.run();
  std::string script = postgres::oracleFunctionsScript();
  for (const auto& schema : printer.schemas()) script += "CREATE SCHEMA " + schema + ";\n";
  // The role reads the plant's schemas and calls Oracle's functions as the translated SQL does.
  std::vector<std::string> granted = printer.schemas();
  granted.push_back("korva_ora");
  return script + body + "\n" + serverPackageStatements() + "\n" + serverRoleStatements(granted);
}

std::string serverTablesStatements(std::string_view embeddedScript) {
  Printer printer(embeddedScript);
  const std::string body = printer.run();
  std::string script;
  for (const auto& schema : printer.schemas()) script += "CREATE SCHEMA IF NOT EXISTS " + schema + ";\n";
  return script + body + "\n";
}

std::string serverSchemaScript() {
  return "-- The plant schemas of the traceability report module, for PostgreSQL 15 or later.\n"
         "-- Made by korva-plantdb; run as the database's owner: psql -v ON_ERROR_STOP=1 -f FILE.\n"
         "BEGIN;\n" +
         serverSchemaStatements() + "\nCOMMIT;\n";
}

}  // namespace korva::plantdb
