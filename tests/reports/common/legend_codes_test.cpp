// The splitting rule of the legend writes, case by case, each with the reason it holds.
#include "reports/common/legend_codes.h"

#include <gtest/gtest.h>

namespace korva::reports {
namespace {

struct Case {
  const char* name;
  QString text;
  QStringList items;
};

class SplitLegendCodesTest : public ::testing::TestWithParam<Case> {};

TEST_P(SplitLegendCodesTest, GivesTheItems) {
  EXPECT_EQ(SplitLegendCodes(GetParam().text), GetParam().items) << GetParam().text.toStdString();
}

const QString kEmpty;

INSTANTIATE_TEST_SUITE_P(Rule, SplitLegendCodesTest,
                         ::testing::Values(
                             // Commas separate items.
                             Case{"CommaSeparated", QStringLiteral("12,7,301"), {"12", "7", "301"}},
                             // A blank after each comma gives the same items as none.
                             Case{"BlankAfterComma", QStringLiteral("12, 7, 301"), {"12", "7", "301"}},
                             // A blank alone also ends an item.
                             Case{"BlankSeparated", QStringLiteral("12 7"), {"12", "7"}},
                             // Control characters are blanks too.
                             Case{"TabAndLineEnd", QStringLiteral("12\t7\r\n301"), {"12", "7", "301"}},
                             // Blanks on both sides of a comma belong to no item.
                             Case{"BlanksAroundComma", QStringLiteral("12 , 7"), {"12", "7"}},
                             // Leading blanks are skipped, trailing ones dropped.
                             Case{"LeadingAndTrailingBlanks", QStringLiteral("   12,7   "), {"12", "7"}},
                             // Two commas in a row: an empty item between them.
                             Case{"EmptyItemBetweenCommas", QStringLiteral("12,,7"), {"12", kEmpty, "7"}},
                             // A comma at the very end: a last, empty item.
                             Case{"TrailingComma", QStringLiteral("12,7,"), {"12", "7", kEmpty}},
                             // ... also with blanks before that comma.
                             Case{"TrailingCommaAfterBlank", QStringLiteral("12 ,"), {"12", kEmpty}},
                             // A comma first: an empty first item.
                             Case{"LeadingComma", QStringLiteral(",12"), {kEmpty, "12"}},
                             // Quoted items are taken without the quotes, blanks and commas inside included.
                             Case{"QuotedItem", QStringLiteral("\"A, B\",C"), {"A, B", "C"}},
                             // A doubled quote inside quotes is one quote.
                             Case{"DoubledQuoteInside", QStringLiteral("\"x\"\"y\",z"), {"x\"y", "z"}},
                             // An empty quoted item is an empty item.
                             Case{"EmptyQuoted", QStringLiteral("\"\",5"), {kEmpty, "5"}},
                             // An unclosed quote runs to the end of the text.
                             Case{"UnclosedQuote", QStringLiteral("5,\"ab,c"), {"5", "ab,c"}},
                             // Text right after a closing quote starts a new item.
                             Case{"TextAfterClosingQuote", QStringLiteral("\"ab\"cd"), {"ab", "cd"}},
                             // A quote inside a plain item is an ordinary character.
                             Case{"QuoteInsidePlainItem", QStringLiteral("a\"b,c"), {"a\"b", "c"}},
                             // Nothing, or only blanks: no item.
                             Case{"EmptyText", kEmpty, {}}, Case{"OnlyBlanks", QStringLiteral("  \t "), {}},
                             // A single comma: the empty item before it and the trailing empty item.
                             Case{"OnlyComma", QStringLiteral(","), {kEmpty, kEmpty}}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace korva::reports
