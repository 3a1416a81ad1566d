// Every stored statement of the module parses and translates; the search dialogs' candidate
// statements do so once assembled with their pasted values.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/sql/lenient_catalog.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/statement_corpora.h"
#include "platform/sql/translation.h"

namespace korva::sql::test {
namespace {

TEST(StoredStatements, AllAreFoundOnDisk) {
  // The three reports, both R08 editions and the shared routines.
  EXPECT_GE(storedStatements().size(), 44u);
}

TEST(StoredStatements, EveryOneParsesAndTranslates) {
  LenientCatalog catalog;
  for (const CorpusStatement& stored : storedStatements()) {
    const std::string& sql = stored.sql;
    SCOPED_TRACE(stored.source);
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
  const std::vector<CorpusStatement> stored = storedStatements();
  const auto report = std::find_if(stored.begin(), stored.end(), [](const CorpusStatement& s) {
    return s.source.ends_with("/src/reports/r03/sql/Q_Relatorio.sql");
  });
  ASSERT_NE(report, stored.end());
  const Translation tr = translate(report->sql, catalog);
  EXPECT_EQ(tr.parameters,
            (std::vector<std::string>{"SEQUENCIA", "ID_LINHA_PRODUCAO", "DATA_ABATE", "SITUACAO",
                                      "UTILIZA_DESCLASSIFICACAO_BANDA", "FILTRARPROCEDENCIA"}));
}

}  // namespace
}  // namespace korva::sql::test
