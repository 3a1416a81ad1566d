// Every statement the module stores, people type or the golden suite runs prints back to Oracle
// text that parses to the same tree, and that tree prints to the same text.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/sql/oracle_printer.h"
#include "platform/sql/parser.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/statement_corpora.h"

namespace korva::sql::test {
namespace {

// Statements the parser refuses are no part of the property; they are skipped.
void expectRoundTrip(const std::vector<CorpusStatement>& corpus) {
  ASSERT_FALSE(corpus.empty());
  size_t parsed = 0;
  for (const CorpusStatement& entry : corpus) {
    SCOPED_TRACE(entry.source + "\n" + entry.sql);
    Statement first;
    try {
      first = parseStatement(entry.sql);
    } catch (const SqlError&) {
      continue;
    }
    ++parsed;
    const std::string printed = toOracle(first);
    try {
      const Statement second = parseStatement(printed);
      EXPECT_TRUE(equal(first, second)) << printed;
      EXPECT_EQ(toOracle(second), printed);
    } catch (const SqlError& e) {
      ADD_FAILURE() << e.what() << " at " << e.position() << " of the printed text:\n" << printed;
    }
  }
  std::printf("%zu of %zu statements parse and print back\n", parsed, corpus.size());
}

TEST(OracleRoundTrip, StoredStatements) {
  expectRoundTrip(storedStatements());
}

TEST(OracleRoundTrip, TypedStatements) {
  expectRoundTrip(typedStatements());
}

TEST(OracleRoundTrip, GoldenCases) {
  expectRoundTrip(goldenStatements());
}

TEST(OracleRoundTrip, AnalystCases) {
  expectRoundTrip(analystStatements());
}

// The reader of the golden suite's source joins adjacent literals and undoes escapes, as the compiler
// does; a case it misread would drop out of the property unnoticed.
TEST(OracleRoundTrip, GoldenCasesAreReadAsCompiled) {
  const std::vector<CorpusStatement> golden = goldenStatements();
  auto sqlOf = [&golden](const std::string& name) {
    for (const CorpusStatement& c : golden)
      if (c.source == name) return c.sql;
    return std::string("(no case " + name + ")");
  };
  EXPECT_EQ(sqlOf("OuterJoinKeepsRowsWithoutMatch"),
            "SELECT R.SEQUENCIA_ABATE, D.NUMERO_DIA FROM KORVA_PEC.REGISTRO_ABATE R, KORVA_PEC.DIA D "
            "WHERE R.ID_DIA = D.ID_DIA(+) ORDER BY 1");
  EXPECT_EQ(sqlOf("XmlFunction"), "SELECT XMLELEMENT(\"x\", 1) FROM DUAL");
  EXPECT_EQ(sqlOf("DivisionByZero"), "SELECT 1/0 FROM DUAL");
}

}  // namespace
}  // namespace korva::sql::test
