/*
 * Turns statement text into a token list in one forward pass. run() alternates between dropping
 * blanks and comments and calling next(), which picks a scanner from the first characters; the
 * scanners share pos_ and leave it just past what they consumed. Tokens carry the byte offset and
 * length of their source text, which may differ from the length of their own text once names are
 * folded or quotes removed. The first malformed piece of text ends the run with a SqlError.
 */
#include "platform/sql/lexer.h"

#include <cctype>
#include <cstdio>

#include "platform/sql/identifier_case.h"
#include "platform/sql/sql_error.h"

namespace korva::sql {

std::string SqlError::format(int code, const std::string& text) {
  // "ORA-", five digits, ": " and the terminator take 12 bytes, so 16 leaves room for codes of up
  // to nine digits. Code 972 becomes "ORA-00972: ".
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "ORA-%05d: ", code);
  std::string out(prefix);
  out += text;
  return out;
}

namespace {

// The server's limits on what one token may hold, in bytes of the statement's text.
constexpr size_t kMaxLiteralBytes = 4000;
constexpr size_t kMaxIdentifierBytes = 128;

// Bytes from 0x80 up count as letters, which keeps a multi-byte UTF-8 name in one token. The
// parameter is unsigned because isalpha is undefined for negative char values.
bool isIdentStart(unsigned char c) {
  return std::isalpha(c) || c >= 0x80;
}
bool isIdentPart(unsigned char c) {
  return std::isalnum(c) || c == '_' || c == '$' || c == '#' || c >= 0x80;
}

// Good for one run: pos_ moves only forward, so a second run() would return just the End token.
// sql_ is a view, so the caller's text must outlive the lexer.
class Lexer {
 public:
  explicit Lexer(std::string_view sql) : sql_(sql) {}

  std::vector<Token> run() {
    std::vector<Token> tokens;
    while (true) {
      skipBlanksAndComments();
      if (pos_ >= sql_.size()) break;
      tokens.push_back(next());
    }
    // The End token sits one past the last byte with length 0. Empty or all-comment input yields
    // this token alone.
    tokens.push_back(Token{TokenKind::End, "", static_cast<int>(sql_.size()), 0});
    return tokens;
  }

 private:
  // Reads past the end give '\0', so the scanners can look ahead without bounds checks of their
  // own.
  char at(size_t i) const { return i < sql_.size() ? sql_[i] : '\0'; }

  void skipBlanksAndComments() {
    while (pos_ < sql_.size()) {
      const char c = sql_[pos_];
      if (std::isspace(static_cast<unsigned char>(c))) {
        ++pos_;
      } else if (c == '-' && at(pos_ + 1) == '-') {
        while (pos_ < sql_.size() && sql_[pos_] != '\n') ++pos_;
      } else if (c == '/' && at(pos_ + 1) == '*') {
        const size_t end = sql_.find("*/", pos_ + 2);
        if (end == std::string_view::npos)
          throw SqlError(1742, "comment not terminated properly", static_cast<int>(pos_));
        pos_ = end + 2;
      } else {
        // A lone '-' or '/' ends up here too and is left for symbol().
        break;
      }
    }
  }

  static void checkIdentifierLength(std::string_view name, size_t start) {
    if (name.size() > kMaxIdentifierBytes)
      throw SqlError(972, "identifier is too long", static_cast<int>(start));
  }
  static void checkLiteralLength(std::string_view value, size_t start) {
    if (value.size() > kMaxLiteralBytes)
      throw SqlError(1704, "string literal too long", static_cast<int>(start));
  }

  // The length is taken from pos_, so a scanner must move pos_ past its token before calling this.
  Token make(TokenKind kind, std::string text, size_t start) {
    return Token{kind, std::move(text), static_cast<int>(start), static_cast<int>(pos_ - start)};
  }

  Token next() {
    // The quote prefixes are tested before identifiers; otherwise the q or N would come out as a
    // name followed by a separate string.
    const size_t start = pos_;
    const unsigned char c = static_cast<unsigned char>(sql_[pos_]);
    // q'[it's]' quotes with a delimiter of its own; N'...' is a national character literal.
    if ((c == 'q' || c == 'Q') && at(pos_ + 1) == '\'' && pos_ + 2 < sql_.size())
      return alternativeQuote(start);
    if ((c == 'n' || c == 'N') && at(pos_ + 1) == '\'') {
      // string() expects pos_ on the opening quote. start stays on the N, so the token's length
      // includes the prefix.
      ++pos_;
      return string(start);
    }
    if (isIdentStart(c)) return identifier(start);
    if (std::isdigit(c) || (c == '.' && std::isdigit(static_cast<unsigned char>(at(pos_ + 1)))))
      return number(start);
    if (c == '\'') return string(start);
    if (c == '"') return quotedIdentifier(start);
    // A colon followed by neither a letter nor a digit goes on to symbol(), which accepts it just
    // as part of `:=`.
    if (c == ':' && (isIdentStart(static_cast<unsigned char>(at(pos_ + 1))) ||
                     std::isdigit(static_cast<unsigned char>(at(pos_ + 1)))))
      return bind(start);
    return symbol(start);
  }

  Token identifier(size_t start) {
    while (pos_ < sql_.size() && isIdentPart(static_cast<unsigned char>(sql_[pos_]))) ++pos_;
    checkIdentifierLength(sql_.substr(start, pos_ - start), start);
    return make(TokenKind::Identifier, upperIdentifier(sql_.substr(start, pos_ - start)), start);
  }

  Token number(size_t start) {
    while (std::isdigit(static_cast<unsigned char>(at(pos_)))) ++pos_;
    // A dot followed by another dot is not part of the number: `1..` stops after the 1, while `1.`
    // keeps its dot.
    if (at(pos_) == '.' && at(pos_ + 1) != '.') {
      ++pos_;
      while (std::isdigit(static_cast<unsigned char>(at(pos_)))) ++pos_;
    }
    // The exponent is taken only when a digit really follows, so in `1e` or `1e+` the number ends
    // at 1.
    if ((at(pos_) == 'e' || at(pos_) == 'E') && (std::isdigit(static_cast<unsigned char>(at(pos_ + 1))) ||
                                                 ((at(pos_ + 1) == '+' || at(pos_ + 1) == '-') &&
                                                  std::isdigit(static_cast<unsigned char>(at(pos_ + 2)))))) {
      // Skips the e and the character after it, be it a sign or the first digit: `1e5` is then
      // complete, `1e+5` still has its 5 for the loop.
      pos_ += 2;
      while (std::isdigit(static_cast<unsigned char>(at(pos_)))) ++pos_;
    }
    return make(TokenKind::Number, std::string(sql_.substr(start, pos_ - start)), start);
  }

  Token string(size_t start) {
    std::string value;
    ++pos_;
    while (true) {
      if (pos_ >= sql_.size())
        throw SqlError(1756, "quoted string not properly terminated", static_cast<int>(start));
      if (sql_[pos_] == '\'') {
        // A doubled quote stands for one quote in the value: `'it''s'` becomes it's.
        if (at(pos_ + 1) == '\'') {
          value += '\'';
          pos_ += 2;
          continue;
        }
        ++pos_;
        break;
      }
      value += sql_[pos_++];
    }
    // Measured after the doubled quotes are merged, so `''` inside the literal counts as one byte.
    checkLiteralLength(value, start);
    return make(TokenKind::String, std::move(value), start);
  }

  Token alternativeQuote(size_t start) {
    const char open = sql_[pos_ + 2];
    // Brackets close with their counterpart; other delimiters close with themselves, as in
    // `q'!it's!'`.
    const char close = open == '[' ? ']' : open == '{' ? '}' : open == '(' ? ')' : open == '<' ? '>' : open;
    if (std::isspace(static_cast<unsigned char>(open)))
      throw SqlError(1756, "quoted string not properly terminated", static_cast<int>(start));
    const size_t begin = pos_ + 3;
    for (size_t i = begin; i + 1 < sql_.size(); ++i) {
      // The delimiter closes the literal only with a quote right behind it. In `q'[it's]'` the
      // quote at offset 5 is plain text; the match is at i = 7, and pos_ becomes 9.
      if (sql_[i] == close && sql_[i + 1] == '\'') {
        pos_ = i + 2;
        checkLiteralLength(sql_.substr(begin, i - begin), start);
        return make(TokenKind::String, std::string(sql_.substr(begin, i - begin)), start);
      }
    }
    throw SqlError(1756, "quoted string not properly terminated", static_cast<int>(start));
  }

  Token quotedIdentifier(size_t start) {
    const size_t end = sql_.find('"', pos_ + 1);
    if (end == std::string_view::npos)
      throw SqlError(1740, "missing double quote in identifier", static_cast<int>(start));
    if (end == pos_ + 1) throw SqlError(1741, "illegal zero-length identifier", static_cast<int>(start));
    // Kept byte for byte, without upperIdentifier, so "Lote" and LOTE remain different names.
    std::string name(sql_.substr(pos_ + 1, end - pos_ - 1));
    checkIdentifierLength(name, start);
    pos_ = end + 1;
    return make(TokenKind::QuotedIdentifier, std::move(name), start);
  }

  Token bind(size_t start) {
    ++pos_;
    while (pos_ < sql_.size() && isIdentPart(static_cast<unsigned char>(sql_[pos_]))) ++pos_;
    // The text drops the colon, while offset and length still cover it: `:id` gives ID with length
    // 3.
    return make(TokenKind::Bind, upperIdentifier(sql_.substr(start + 1, pos_ - start - 1)), start);
  }

  Token symbol(size_t start) {
    // Tried before the single characters, or `<=` would split into `<` and `=`. The characters
    // `|`, `!`, `^` and `:` are accepted here only as part of a pair.
    static constexpr std::string_view kLong[] = {"(+)", "||", "<>", "!=", "^=", "<=", ">=", ":="};
    for (std::string_view s : kLong) {
      if (sql_.substr(pos_, s.size()) == s) {
        pos_ += s.size();
        return make(TokenKind::Symbol, std::string(s), start);
      }
    }
    // "( + )" with blanks is the same outer-join mark.
    if (sql_[pos_] == '(') {
      // p and q look ahead without touching pos_, so `(+5)` falls through and yields a plain "(".
      size_t p = pos_ + 1;
      while (std::isspace(static_cast<unsigned char>(at(p)))) ++p;
      if (at(p) == '+') {
        size_t q = p + 1;
        while (std::isspace(static_cast<unsigned char>(at(q)))) ++q;
        if (at(q) == ')') {
          pos_ = q + 1;
          return make(TokenKind::Symbol, "(+)", start);
        }
      }
    }
    static constexpr std::string_view kSingle = "()+-*/,.;=<>%";
    if (kSingle.find(sql_[pos_]) != std::string_view::npos) {
      ++pos_;
      return make(TokenKind::Symbol, std::string(1, sql_[start]), start);
    }
    throw SqlError(911, "invalid character", static_cast<int>(start));
  }

  std::string_view sql_;
  size_t pos_ = 0;
};

}  // namespace

std::vector<Token> tokenize(std::string_view sql) {
  return Lexer(sql).run();
}

}  // namespace korva::sql
