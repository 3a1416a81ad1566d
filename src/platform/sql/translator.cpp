#include <algorithm>

#include "platform/sql/generator.h"
#include "platform/sql/lexer.h"
#include "platform/sql/parser.h"
#include "platform/sql/translation.h"

namespace korva::sql {

std::string sqliteParameterName(std::string_view oracleBindName) { return ":" + std::string(oracleBindName); }

Translation translate(std::string_view oracleSql, const Catalog& catalog) {
  const Statement statement = parseStatement(oracleSql);
  Translation tr = Generator(catalog, oracleSql).run(statement);
  // Bind names in the order the statement first mentions them.
  tr.parameters.clear();
  for (const Token& t : tokenize(oracleSql)) {
    if (t.kind != TokenKind::Bind) continue;
    if (std::find(tr.parameters.begin(), tr.parameters.end(), t.text) == tr.parameters.end())
      tr.parameters.push_back(t.text);
  }
  return tr;
}

}  // namespace korva::sql
