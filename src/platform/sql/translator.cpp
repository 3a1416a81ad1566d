#include "platform/sql/binder.h"
#include "platform/sql/generator.h"
#include "platform/sql/parser.h"
#include "platform/sql/passes.h"
#include "platform/sql/translation.h"

namespace korva::sql {

std::string sqliteParameterName(std::string_view oracleBindName) {
  return ":" + std::string(oracleBindName);
}

Translation translate(std::string_view oracleSql, const Catalog& catalog) {
  Statement statement = parseStatement(oracleSql);
  const BoundStatement bound = bindStatement(statement, catalog, oracleSql);
  PassContext context(catalog, oracleSql, bound);
  runPasses(statement, context);
  return Generator(catalog, oracleSql, bound).run(statement);
}

}  // namespace korva::sql
