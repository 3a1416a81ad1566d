// The lexer: names, quoted names, strings, binds, the outer-join mark and what it refuses.
#include "platform/sql/lexer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/sql/sql_error.h"

namespace korva::sql {
namespace {

// Checks tokenize from three sides: the tokens it yields, the code and position of the errors it
// throws, and the size limits on a single token. Token lists are compared as one line of text,
// which describe builds as kind:text pairs joined by blanks, so "l.x" reads "id:L sym:. id:X".
// Each of the three tables has its own row type and fixture, and a last test looks at the
// positions and lengths that the text form leaves out.
std::string describe(const std::vector<Token>& tokens) {
  std::string out;
  for (const Token& t : tokens) {
    // The End token is no part of the expected text, so the rows do not have to spell it out.
    if (t.kind == TokenKind::End) break;
    const char* kind = "";
    switch (t.kind) {
      case TokenKind::Identifier:
        kind = "id";
        break;
      case TokenKind::QuotedIdentifier:
        kind = "qid";
        break;
      case TokenKind::String:
        kind = "str";
        break;
      case TokenKind::Number:
        kind = "num";
        break;
      case TokenKind::Bind:
        kind = "bind";
        break;
      case TokenKind::Symbol:
        kind = "sym";
        break;
      // Not reached because of the break above; listing it lets a compiler warn when a new
      // TokenKind has no case here.
      case TokenKind::End:
        break;
    }
    // A token with empty text still shows its kind: '' gives "str:", which tells an empty literal
    // from no token at all.
    out += std::string(out.empty() ? "" : " ") + kind + ":" + t.text;
  }
  return out;
}

struct LexCase {
  const char* name;
  const char* sql;
  const char* tokens;
};

class Lexing : public ::testing::TestWithParam<LexCase> {};

TEST_P(Lexing, ProducesTheTokens) {
  EXPECT_EQ(describe(tokenize(GetParam().sql)), GetParam().tokens);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Lexing,
    ::testing::Values(
        LexCase{"NamesAreUpperCased", "select l.Sequencia", "id:SELECT id:L sym:. id:SEQUENCIA"},
        LexCase{"QuotedNamesKeepTheirText", "d.sigla \"Descrição\"", "id:D sym:. id:SIGLA qid:Descrição"},
        LexCase{"DoubledQuotesInStrings", "'it''s'", "str:it's"}, LexCase{"EmptyString", "''", "str:"},
        LexCase{"CommentsAreDropped", "a /*AND*/ b -- rest\n c", "id:A id:B id:C"},
        LexCase{"CommentMarkersInsideStringsStay", "'/* x */'", "str:/* x */"},
        LexCase{"BindsAreUpperCased", ":Chave, :data_abate", "bind:CHAVE sym:, bind:DATA_ABATE"},
        LexCase{"OuterJoinMark", "D.ID_DIA(+) = R.ID_DIA",
                "id:D sym:. id:ID_DIA sym:(+) sym:= id:R sym:. id:ID_DIA"},
        LexCase{"OuterJoinMarkWithBlanks", "D.ID_DIA ( + )", "id:D sym:. id:ID_DIA sym:(+)"},
        LexCase{"NumbersWithFractions", "1.5 .5 10", "num:1.5 num:.5 num:10"},
        LexCase{"ComparisonOperators", "a<>b c!=d e>=f",
                "id:A sym:<> id:B id:C sym:!= id:D id:E sym:>= id:F"},
        LexCase{"Concatenation", "'a'||'b'", "str:a sym:|| str:b"},
        LexCase{"NamesWithDollarAndHash", "KORVA$PDV PRG#", "id:KORVA$PDV id:PRG#"}),
    [](const auto& info) { return std::string(info.param.name); });

struct LexError {
  const char* name;
  const char* sql;
  int code;
  // Counted from 0 and pointing at where the faulty token starts, not where the input ran out: in
  // "select 'abc" that is the quote at 7.
  int position;
};

class LexingErrors : public ::testing::TestWithParam<LexError> {};

TEST_P(LexingErrors, ReportsCodeAndPosition) {
  try {
    // Returning at all is the failure here, so the line after it fails the test without looking at
    // any token.
    tokenize(GetParam().sql);
    FAIL() << "accepted";
  } catch (const SqlError& e) {
    EXPECT_EQ(e.code(), GetParam().code) << e.what();
    EXPECT_EQ(e.position(), GetParam().position);
  }
}

// The second unterminated comment follows a closed one, so its expected position 17 proves that
// the error names the comment left open and not the first one at 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, LexingErrors,
    ::testing::Values(LexError{"UnterminatedString", "select 'abc", 1756, 7},
                      LexError{"UnterminatedQuotedName", "select \"abc", 1740, 7},
                      LexError{"EmptyQuotedName", "select \"\" from dual", 1741, 7},
                      LexError{"StrayCharacter", "select a ? b", 911, 9},
                      LexError{"UnterminatedComment", "select 1 from dual /* x", 1742, 19},
                      LexError{"UnterminatedCommentAfterAComment", "select /* a */ 1 /* b", 1742, 17}),
    [](const auto& info) { return std::string(info.param.name); });

// The server's limits on one token, in bytes: 4000 for a literal's value, 128 for a name.
struct TokenLimitCase {
  const char* name;
  // A std::string because the long literals are built by times when the table is made.
  std::string sql;
  int code;  // 0: within the limit
  // Not looked at in rows with code 0, which throw nothing when they pass.
  int position;
};

// Repeats a piece, not a byte: times("\xc3\xa9", 65) is 65 letters but 130 bytes. A count of 0
// gives an empty string.
std::string times(const std::string& piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

class TokenLimits : public ::testing::TestWithParam<TokenLimitCase> {};

TEST_P(TokenLimits, HoldOrFailAsTheServerDoes) {
  const TokenLimitCase& c = GetParam();
  try {
    tokenize(c.sql);
    EXPECT_EQ(c.code, 0) << "accepted";
  } catch (const SqlError& e) {
    EXPECT_EQ(e.code(), c.code) << e.what();
    EXPECT_EQ(e.position(), c.position) << e.what();
  }
}

// The rows sit on both sides of each limit, such as 4000 and 4001 bytes. For q'[ and N' the error
// position is 7, the prefix letter and not the quote. In "select a." followed by the long name it
// is 9, the name itself and not its qualifier.
INSTANTIATE_TEST_SUITE_P(
    Cases, TokenLimits,
    ::testing::Values(
        TokenLimitCase{"LiteralOf4000Bytes", "select '" + times("a", 4000) + "'", 0, 0},
        TokenLimitCase{"LiteralOf4001Bytes", "select '" + times("a", 4001) + "'", 1704, 7},
        // Counted in bytes of the value: 2001 two-byte letters are 4002 bytes.
        TokenLimitCase{"LiteralOf2001AccentedLetters", "select '" + times("\xc3\xa9", 2001) + "'", 1704, 7},
        // A doubled quote is one byte of the value.
        TokenLimitCase{"LiteralOf4000DoubledQuotes", "select '" + times("''", 4000) + "'", 0, 0},
        TokenLimitCase{"LiteralOf4001DoubledQuotes", "select '" + times("''", 4001) + "'", 1704, 7},
        TokenLimitCase{"AlternativeQuoteOf4001Bytes", "select q'[" + times("a", 4001) + "]'", 1704, 7},
        TokenLimitCase{"NationalLiteralOf4001Bytes", "select N'" + times("a", 4001) + "'", 1704, 7},
        TokenLimitCase{"NameOf128Bytes", "select " + times("A", 128), 0, 0},
        TokenLimitCase{"NameOf129Bytes", "select a." + times("b", 129), 972, 9},
        TokenLimitCase{"QuotedNameOf128Bytes", "select \"" + times("\xc3\xa9", 64) + "\"", 0, 0},
        TokenLimitCase{"QuotedNameOf130Bytes", "select \"" + times("\xc3\xa9", 65) + "\"", 972, 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Lexer, TokensCarryTheirPositions) {
  const auto tokens = tokenize("  SELECT :x");
  EXPECT_EQ(tokens[0].position, 2);
  EXPECT_EQ(tokens[1].position, 9);
  // The length covers the source text with its colon, while the text of a bind token leaves the
  // colon out.
  EXPECT_EQ(tokens[1].length, 2);
}

}  // namespace
}  // namespace korva::sql
