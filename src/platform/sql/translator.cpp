#include <set>

#include "platform/sql/lexer.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/translation.h"

namespace korva::sql {

std::string sqliteParameterName(std::string_view oracleBindName) { return ":" + std::string(oracleBindName); }

namespace {

std::string quoteString(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

std::string quoteIdentifier(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

// First version: token-level translation of plain statements.
class TokenTranslator {
 public:
  TokenTranslator(std::vector<Token> tokens, const Catalog& catalog) : t_(std::move(tokens)), catalog_(catalog) {}

  Translation run() {
    Translation tr;
    if (t_[0].isWord("BEGIN")) return block();
    if (t_[0].isWord("SET") && t_[1].isWord("ROLE")) return setRole();
    if (t_[0].isWord("SELECT") || t_[0].isSymbol("(")) tr.kind = StatementKind::Query;
    else if (t_[0].isWord("INSERT")) tr.kind = StatementKind::Insert;
    else if (t_[0].isWord("DELETE")) tr.kind = StatementKind::Delete;
    else if (t_[0].isWord("UPDATE")) tr.kind = StatementKind::Update;
    else throw SqlError(900, "invalid SQL statement", t_[0].position);
    std::set<std::string> params, schemas;
    for (size_t i = 0; t_[i].kind != TokenKind::End; ++i) {
      const Token& tk = t_[i];
      if (!tr.sql.empty()) tr.sql += ' ';
      if (i == 1 && tr.kind == StatementKind::Delete && !tk.isWord("FROM")) tr.sql += "FROM ";
      switch (tk.kind) {
        case TokenKind::Identifier: {
          std::string name = tk.text;
          size_t j = i;
          while (t_[j + 1].isSymbol(".") && t_[j + 2].kind == TokenKind::Identifier) {
            name += "." + t_[j + 2].text;
            j += 2;
          }
          const size_t dot = name.find('.');
          if (dot != std::string::npos && name.find('.', dot + 1) == std::string::npos) {
            if (auto table = catalog_.findTable(name.substr(0, dot), name.substr(dot + 1))) {
              tr.sql += table->sqliteName;
              schemas.insert(table->schema);
              i = j;
              break;
            }
          }
          if (auto fn = catalog_.findFunction(name); fn && (dot != std::string::npos || !t_[j + 1].isSymbol("("))) {
            tr.sql += fn->sqliteName;
            if (!t_[j + 1].isSymbol("(")) tr.sql += "()";
            i = j;
            break;
          }
          if (dot == std::string::npos) {
            if (auto table = catalog_.findTable("", name); table && table->sqliteName != name) {
              tr.sql += table->sqliteName;
              break;
            }
          }
          tr.sql += tk.text;
          break;
        }
        case TokenKind::QuotedIdentifier: tr.sql += quoteIdentifier(tk.text); break;
        case TokenKind::String: tr.sql += tk.text.empty() ? "NULL" : quoteString(tk.text); break;
        case TokenKind::Bind:
          tr.sql += sqliteParameterName(tk.text);
          if (params.insert(tk.text).second) tr.parameters.push_back(tk.text);
          break;
        default: tr.sql += tk.text; break;
      }
    }
    tr.schemas.assign(schemas.begin(), schemas.end());
    return tr;
  }

 private:
  Translation block() {
    Translation tr;
    tr.kind = StatementKind::Call;
    size_t i = 1;
    std::set<std::string> params;
    while (!t_[i].isWord("END")) {
      if (t_[i].kind != TokenKind::Identifier) throw SqlError(6550, "PLS-00103: Encountered the symbol \"" + t_[i].text + "\"", t_[i].position);
      ProcedureCall call{t_[i].text, {}};
      ++i;
      while (t_[i].isSymbol(".")) {
        call.name += "." + t_[i + 1].text;
        i += 2;
      }
      if (t_[i].isSymbol("(")) {
        ++i;
        std::string arg;
        int depth = 0;
        while (!(depth == 0 && t_[i].isSymbol(")"))) {
          if (t_[i].kind == TokenKind::End) throw SqlError(907, "missing right parenthesis", t_[i].position);
          if (t_[i].isSymbol("(")) ++depth;
          if (t_[i].isSymbol(")")) --depth;
          if (depth == 0 && t_[i].isSymbol(",")) {
            call.arguments.push_back(arg);
            arg.clear();
          } else if (t_[i].kind == TokenKind::Bind) {
            arg += sqliteParameterName(t_[i].text) + " ";
            if (params.insert(t_[i].text).second) tr.parameters.push_back(t_[i].text);
          } else if (t_[i].kind == TokenKind::String) {
            arg += quoteString(t_[i].text) + " ";
          } else {
            arg += t_[i].text + " ";
          }
          ++i;
        }
        call.arguments.push_back(arg);
        ++i;
      }
      if (!t_[i].isSymbol(";")) throw SqlError(6550, "PLS-00103: Encountered the symbol \"" + t_[i].text + "\"", t_[i].position);
      ++i;
      tr.calls.push_back(std::move(call));
    }
    return tr;
  }

  Translation setRole() {
    Translation tr;
    tr.kind = StatementKind::SetRole;
    tr.role = t_[2].text;
    if (t_[3].isWord("IDENTIFIED") && t_[4].isWord("BY")) tr.rolePassword = t_[5].text;
    return tr;
  }

  std::vector<Token> t_;
  const Catalog& catalog_;
};

}  // namespace

Translation translate(std::string_view oracleSql, const Catalog& catalog) {
  return TokenTranslator(tokenize(oracleSql), catalog).run();
}

}  // namespace korva::sql
