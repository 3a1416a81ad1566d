#pragma once
// The statements the translator is checked against: every stored statement of the module, the
// statements people type at the plant database, and the golden cases of the SQLite suite.

#include <string>
#include <vector>

namespace korva::sql::test {

struct CorpusStatement {
  std::string source;  // file, or golden case name
  std::string sql;
};

// Every file under the stored-statement folders, the search dialogs' candidate statements
// assembled with pasted values.
std::vector<CorpusStatement> storedStatements();

// The entries of typed_statements.sql.
std::vector<CorpusStatement> typedStatements();

// The Oracle text of every GoldenCase and ErrorCase in tests/platform/sqlite/golden_cases.cpp, read
// from the source's string literals (cases whose text is built at run time are not among them).
std::vector<CorpusStatement> goldenStatements();
// The same of the analyst constructs' suite (tests/platform/sqlite/analyst_constructs_test.cpp).
std::vector<CorpusStatement> analystStatements();

}  // namespace korva::sql::test
