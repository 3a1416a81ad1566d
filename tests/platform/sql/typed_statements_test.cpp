// Statements people type at the plant database: each translates, or is refused with ORA-03001
// naming the construct; never a misleading "missing right parenthesis" or "invalid identifier".
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sql/lenient_catalog.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/translation.h"

namespace korva::sql::test {
namespace {

std::vector<std::string> typedStatements() {
  std::ifstream in(KORVA_TYPED_STATEMENTS);
  std::vector<std::string> out;
  std::string line, current;
  while (std::getline(in, line)) {
    if (line.rfind("--", 0) == 0) continue;
    if (line == "/") {
      out.push_back(current);
      current.clear();
    } else {
      current += (current.empty() ? "" : "\n") + line;
    }
  }
  if (!current.empty()) out.push_back(current);
  return out;
}

TEST(TypedStatements, TranslateOrAreRefusedByName) {
  const std::vector<std::string> statements = typedStatements();
  ASSERT_FALSE(statements.empty());
  LenientCatalog catalog;
  int translated = 0;
  for (const std::string& sql : statements) {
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
