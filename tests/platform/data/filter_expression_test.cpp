/*
 * Takes FilterExpression through its three steps: parse() turns text into an expression, bind()
 * resolves field names to column numbers, and accepts() reads one row through a callback and
 * decides it. The table of cases runs all three steps against one fixed row, while the error tests
 * stop at the step that has to fail. Malformed text and too deep nesting fail in parse(); an
 * unknown field fails in bind(), since parse() is given no columns.
 */
#include "platform/data/filter_expression.h"

#include <gtest/gtest.h>

#include "platform/data/data_error.h"

namespace korva::data {
namespace {

// One row: ID_CAMARA 12 (float), BANDA 'A', TIPO null, DATA 05/03/2025, NOME "D'Ávila".
const QStringList kNames{"ID_CAMARA", "BANDA", "TIPO", "DATA", "NOME"};
// A value's position is its column number, so this must keep the order of kNames: BANDA resolves
// to 1 and is then read from kRow[1].
const std::vector<Variant> kRow{Variant::fromFloat64(12), Variant::fromString("A"), Variant::null(),
                                Variant::fromDateTime(DateTime(45721.0)),
                                Variant::fromString(QStringLiteral("D'Ávila"))};

bool accepts(const QString& text) {
  FilterExpression filter = FilterExpression::parse(text);
  filter.bind([](const QString& name) {
    for (int i = 0; i < kNames.size(); ++i) {
      if (kNames[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
  });
  // The stated return type hands back a reference into kRow; without it the lambda would return a
  // copy.
  return filter.accepts([](int column) -> const Variant& { return kRow[size_t(column)]; });
}

struct FilterCase {
  const char* text;
  bool accepted;
};

// A comparison with a null field rejects the row either way: TIPO is null, so both = 'X' and <>
// 'X' give false. Text compares case-sensitively although field names do not, and a blank filter
// accepts the row.
const FilterCase kCases[] = {
    {"ID_CAMARA = 12", true},
    {"ID_CAMARA = 13", false},
    {"id_camara=12", true},
    {"ID_CAMARA = 12.0", true},
    {"ID_CAMARA <> 12", false},
    {"ID_CAMARA > 11.5 AND ID_CAMARA <= 12", true},
    {"ID_CAMARA >= 13 OR BANDA = 'A'", true},
    {"ID_CAMARA = 12 AND BANDA = 'B'", false},
    {"ID_CAMARA = 12 and (BANDA = 'B' or BANDA = 'A')", true},
    {"NOT BANDA = 'A'", false},
    {"BANDA = 'a'", false},
    {"12 = ID_CAMARA", true},
    {"ID_CAMARA = '12'", true},
    {"TIPO = 'X'", false},
    {"TIPO <> 'X'", false},
    {"TIPO IS NULL", true},
    {"TIPO IS NOT NULL", false},
    {"BANDA IS NOT NULL", true},
    {"DATA = '05/03/2025'", true},
    {"DATA < '06/03/2025'", true},
    {"NOME = 'D''Ávila'", true},
    {"[NOME] = 'D''Ávila'", true},
    {"  ", true},
};

class FilterCaseTest : public testing::TestWithParam<FilterCase> {};

TEST_P(FilterCaseTest, DecidesTheRow) {
  EXPECT_EQ(accepts(QString::fromUtf8(GetParam().text)), GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(Expressions, FilterCaseTest, testing::ValuesIn(kCases));

TEST(FilterExpressionTest, SyntaxErrorsSayWhereAndQuoteTheFilter) {
  for (const char* text :
       {"ID_CAMARA =", "ID_CAMARA 12", "ID_CAMARA = 'x", "(ID_CAMARA = 1", "ID_CAMARA = 1 )",
        "ID_CAMARA == 1", "AND", "ID_CAMARA = 1 AND", "ID_CAMARA ! 1"}) {
    try {
      FilterExpression::parse(QString::fromUtf8(text));
      // Records the failure and carries on, so the remaining texts are still tried.
      ADD_FAILURE() << "accepted " << text;
    } catch (const DataError& e) {
      EXPECT_TRUE(e.message().startsWith(QStringLiteral("Expressão de filtro inválida (posição ")))
          << e.what();
      EXPECT_TRUE(e.message().endsWith(QString::fromUtf8(text))) << e.what();
    }
  }
}

QString nested(int levels, const QString& prefix, const QString& suffix) {
  return prefix.repeated(levels) + QStringLiteral("BANDA = 'A'") + suffix.repeated(levels);
}

// 199 levels of parentheses (one more for the condition itself) still parse and decide the row; far
// deeper ones are refused by name instead of running the stack out.
TEST(FilterExpressionTest, NestingHasALimitWithItsOwnMessage) {
  EXPECT_TRUE(accepts(nested(199, "(", ")")));
  // The condition is true for the row and 199 is odd, so the negations end in false.
  EXPECT_FALSE(accepts(nested(199, "NOT ", "")));
  for (const QString& text : {nested(20000, "(", ")"), nested(20000, "NOT ", ""), nested(201, "(", ")")}) {
    try {
      FilterExpression::parse(text);
      ADD_FAILURE() << "accepted " << text.size() << " characters";
    } catch (const DataError& e) {
      EXPECT_TRUE(e.message().startsWith(QStringLiteral("Expressão de filtro inválida (posição ")));
      EXPECT_TRUE(e.message().contains(QStringLiteral("parênteses e NOT aninhados em mais de 200 níveis")))
          << e.message().left(200).toStdString();
    }
  }
}

TEST(FilterExpressionTest, UnknownFieldIsNamedWhenBound) {
  // Parsing sits outside the expectation: the text is valid, and bind() has to throw once the
  // resolver answers -1.
  FilterExpression filter = FilterExpression::parse("CAMARA = 1");
  EXPECT_THROW(filter.bind([](const QString&) { return -1; }), DataError);
}

}  // namespace
}  // namespace korva::data
