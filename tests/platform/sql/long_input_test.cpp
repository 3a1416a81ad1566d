// Inputs of any length or shape end in a translation or a SqlError, never in a crash: operator chains
// are wide nodes, nesting is bounded, and everything is checked on a thread with a 1 MB stack (a
// host's worker thread may have no more).
#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>
#include <string>

#include "platform/sql/lenient_catalog.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/translation.h"
#include "support/small_stack.h"

namespace korva::sql::test {
namespace {

using korva::test::onSmallStack;

// Builds very long or deeply nested statements, translates each on a small stack and checks that
// it ends either in text or in an Oracle-style error. The statements come from this helper, which
// starts with the first term and adds count - 1 more: repeated("1", " + ", "1", 3) is "1 + 1 + 1".
// The test notes the result of a run as a string inside the small-stack call and judges it
// afterwards.
std::string repeated(const std::string& first, const std::string& separator, const std::string& term,
                     int count) {
  std::string out = first;
  for (int i = 1; i < count; ++i) out += separator + term;
  return out;
}

struct LongInput {
  const char* name;
  std::string sql;
  bool translates;  // else: refused with a SqlError
};

class LongInputs : public ::testing::TestWithParam<LongInput> {};

TEST_P(LongInputs, TranslateOrFailCleanlyOnASmallStack) {
  const LongInput& input = GetParam();
  // Filled by the lambda through its reference capture and read after onSmallStack returns. If
  // nothing is written it stays empty, which fails either kind of row.
  std::string outcome;
  onSmallStack([&] {
    LenientCatalog catalog;
    // Caught inside the lambda, because an exception that leaves a thread's function ends the
    // whole program instead of failing one test.
    try {
      const Translation tr = translate(input.sql, catalog);
      // An empty translation gets a word of its own, so it passes neither as a success nor as a
      // refusal.
      outcome = tr.sql.empty() ? "empty" : "translated";
    } catch (const SqlError& e) {
      outcome = e.what();
    }
  });
  // For a refusal, rfind with start 0 can match only at the very beginning, so the message must
  // start with "ORA-".
  if (input.translates)
    EXPECT_EQ(outcome, "translated");
  else
    EXPECT_EQ(outcome.rfind("ORA-", 0), 0u) << outcome;
}

// Rows whose repeated term holds several operators or more text divide this: kTerms / 4 gives 5000
// CASE branches.
const int kTerms = 20000;

// Flat chains of AND, OR, arithmetic, || and IN lists must translate at full length. Nested calls,
// parentheses and subqueries must be refused, and so must long runs of UNION ALL, "1 = 1 = 1" and
// IS NULL, although these are written without nesting. A change in how the parser builds one of
// these forms can move its row from one group to the other.
INSTANTIATE_TEST_SUITE_P(
    Chains, LongInputs,
    ::testing::Values(
        LongInput{"OrChain", "SELECT 1 FROM DUAL WHERE " + repeated("1 = 2", " OR ", "1 = 2", kTerms), true},
        LongInput{"AndChain", "SELECT 1 FROM KORVA.T WHERE " + repeated("A = 1", " AND ", "B = 2", kTerms),
                  true},
        LongInput{"SumChain", "SELECT " + repeated("1", " + ", "1", kTerms) + " FROM DUAL", true},
        LongInput{"MixedAdditiveChain", "SELECT " + repeated("1", " - ", "1 + 2", kTerms / 2) + " FROM DUAL",
                  true},
        LongInput{"ConcatenationChain", "SELECT " + repeated("'a'", " || ", "'b'", kTerms) + " FROM DUAL",
                  true},
        LongInput{"ProductChain", "SELECT " + repeated("1", " * ", "1", kTerms) + " FROM DUAL", true},
        LongInput{"DivisionChain", "SELECT " + repeated("1", " / ", "1", kTerms) + " FROM DUAL", true},
        LongInput{"AlternatingOperators",
                  "SELECT " + repeated("1", " + 1 || ", "1", kTerms / 2) + " FROM DUAL", true},
        LongInput{"AlternatingOperatorsWithTextAndNulls",
                  "SELECT " + repeated("'1'", " || NULL - ", "0.5 || '' + '2'", kTerms / 3) + " FROM DUAL",
                  true},
        LongInput{"InList", "SELECT 1 FROM DUAL WHERE 1 IN (" + repeated("1", ", ", "2", kTerms) + ")", true},
        LongInput{"CaseBranches",
                  "SELECT CASE " + repeated("WHEN 1 = 2 THEN 1", " ", "WHEN 1 = 2 THEN 1", kTerms / 4) +
                      " END FROM DUAL",
                  true},
        LongInput{"SignsAndNots", "SELECT 1 FROM DUAL WHERE " + std::string(kTerms, '-') + "1 = 1", false},
        LongInput{"NestedParentheses",
                  "SELECT " + std::string(kTerms, '(') + "1" + std::string(kTerms, ')') + " FROM DUAL",
                  false},
        LongInput{"NestedCalls",
                  "SELECT " + repeated("NVL(", "", "NVL(", kTerms) + "1" +
                      repeated(", 1)", "", ", 1)", kTerms) + " FROM DUAL",
                  false},
        LongInput{"NestedSubqueries",
                  repeated("SELECT (", "", "SELECT (", kTerms) + "1" +
                      repeated(") FROM DUAL", "", ") FROM DUAL", kTerms),
                  false},
        LongInput{"UnionChain", repeated("SELECT 1 FROM DUAL", " UNION ALL ", "SELECT 1 FROM DUAL", kTerms),
                  false},
        LongInput{"ChainedConditions", "SELECT 1 FROM DUAL WHERE " + repeated("1", " = ", "1", kTerms),
                  false},
        LongInput{"RepeatedIsNull",
                  "SELECT 1 FROM DUAL WHERE 1" + repeated(" IS NULL", "", " IS NULL", kTerms), false},
        // The deepest nesting still accepted, on the same small stack.
        LongInput{"NestingAtTheLimit",
                  "SELECT " + repeated("NVL(", "", "NVL(", 190) + "1" + repeated(", 1)", "", ", 1)", 190) +
                      " FROM DUAL WHERE " + std::string(190, '(') + "1 = 1" + std::string(190, ')'),
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korva::sql::test
