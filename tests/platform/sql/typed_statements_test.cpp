// Statements people type at the plant database: each translates, or is refused with ORA-03001
// naming the construct; never a misleading "missing right parenthesis" or "invalid identifier".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sql/lenient_catalog.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/statement_corpora.h"
#include "platform/sql/translation.h"

namespace korva::sql::test {
namespace {

TEST(TypedStatements, TranslateOrAreRefusedByName) {
  const std::vector<CorpusStatement> statements = typedStatements();
  ASSERT_FALSE(statements.empty());
  LenientCatalog catalog;
  int translated = 0;
  for (const CorpusStatement& entry : statements) {
    const std::string& sql = entry.sql;
    try {
      translate(sql, catalog);
      ++translated;
    } catch (const SqlError& e) {
      EXPECT_EQ(e.code(), 3001) << e.what() << "\n" << sql;
      EXPECT_NE(e.text().find("unimplemented feature: "), std::string::npos) << e.what();
      EXPECT_GT(e.text().size(), std::string("unimplemented feature: ").size() + 2) << e.what();
    }
  }
  std::printf("%d of %zu typed statements translate\n", translated, statements.size());
}

}  // namespace
}  // namespace korva::sql::test
