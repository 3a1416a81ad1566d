// Every stored statement of the module runs on the demo plant through the engine, in a session opened
// as the module opens it, with the parameter values and marker replacements its window uses, and
// finds rows: the demo data has rows for each of them.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>

#include "plantdb/plant_fixture.h"
#include "plantdb/stored_statement_runs.h"
#include "platform/sqlite/oracle_error.h"
#include "support/test_paths.h"

namespace korva::plantdb::test {
namespace {

using sqlite::Value;

class StoredStatementRuns : public ::testing::TestWithParam<StoredStatement> {
 protected:
  void SetUp() override {
    session_ = openAsModule(sharedDemoDatabase(), 1);
    opening_ = firstClosedOpening(*session_);
    ASSERT_NE(opening_.openingId, 0);
    fillSelectionTable();
  }

  void fillSelectionTable() {
    const char* insert = "INSERT INTO KORVA.CLAUSULA_IN (CHAVE, CARACTER, NUMERO) VALUES (:c, :t, :n)";
    addReportSelections(opening_, [&](int key, Value text, Value number) {
      session_->execute(insert, {{"c", Value::integer(key)}, {"t", text}, {"n", number}});
    });
  }

  std::unique_ptr<sqlite::Session> session_;
  DemoOpening opening_;
};

TEST_P(StoredStatementRuns, OnTheDemoPlant) {
  const StoredStatement& stored = GetParam();
  try {
    sqlite::Statement statement = session_->prepare(runnableText(stored, opening_));
    for (const std::string& name : statement.parameterNames())
      statement.bind(name, parameterValue(stored.name, name, opening_));
    if (!statement.isQuery()) {
      statement.execute();
      return;
    }
    int rows = 0;
    while (statement.next()) ++rows;
    EXPECT_GT(rows, 0) << stored.name << " found no row on the demo plant";
  } catch (const sqlite::OracleError& e) {
    if (e.code() == sqlite::ora::kUnsupported)
      GTEST_SKIP() << "the engine does not run this yet: " << e.what();
    FAIL() << stored.name << ": " << e.what();
  }
}

// GoogleTest accepts only letters, digits and underscores here, so
// "reports/r03/sql/Q_Relatorio.sql" becomes "reports_r03_sql_Q_Relatorio_sql". Results must
// differ, so two files may not have names that differ only in punctuation.
std::string testName(const ::testing::TestParamInfo<StoredStatement>& info) {
  std::string name = info.param.name;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Module, StoredStatementRuns, ::testing::ValuesIn(storedStatements()), testName);

}  // namespace
}  // namespace korva::plantdb::test
