/*
 * Takes an Oracle statement through parsing, binding, the passes and generation, all working on
 * one Statement that the passes rewrite in place.
 */
#include "platform/sql/binder.h"
#include "platform/sql/dialect.h"
#include "platform/sql/generator.h"
#include "platform/sql/parser.h"
#include "platform/sql/passes.h"
#include "platform/sql/translation.h"

namespace korva::sql {

std::string sqliteParameterName(std::string_view oracleBindName) {
  return ":" + std::string(oracleBindName);
}

Translation translate(std::string_view oracleSql, const Catalog& catalog) {
  return translate(oracleSql, catalog, sqliteDialect());
}

Translation translate(std::string_view oracleSql, const Catalog& catalog, const Dialect& dialect) {
  Statement statement = parseStatement(oracleSql);
  const BoundStatement bound = bindStatement(statement, catalog, oracleSql);
  // The context lives until this function returns, so nodes the passes replaced and moved into it
  // still exist while the generator runs.
  PassContext context(catalog, oracleSql, bound);
  runPasses(statement, context);
  Translation translation = Generator(catalog, oracleSql, bound, dialect).run(statement);
  // The trace reads, for example, "rownum limit: ROWNUM: 5 rows".
  for (const PassResult& result : context.results)
    for (const std::string& change : result.changes)
      translation.rewrites.push_back(result.pass + ": " + change);
  return translation;
}

}  // namespace korva::sql
