#pragma once

#include <string>
#include <vector>

namespace korva::sql {

enum class TokenKind {
  Identifier,        // unquoted name; `text` is upper case
  QuotedIdentifier,  // "Descrição": `text` is exactly what stands between the quotes
  String,            // 'it''s': `text` holds the value with quotes undoubled
  Number,            // 12, 1.5, .5, 1e3
  Bind,              // :name; `text` is the name in upper case
  Symbol,            // operators and punctuation: ( ) , . ; + - * / || = <> != ^= < <= > >= (+)
  End,
};

struct Token {
  TokenKind kind = TokenKind::End;
  std::string text;
  int position = 0;  // byte offset in the statement
  int length = 0;

  bool is(TokenKind k, const char* t) const { return kind == k && text == t; }
  bool isSymbol(const char* s) const { return is(TokenKind::Symbol, s); }
  bool isWord(const char* w) const { return is(TokenKind::Identifier, w); }
};

}  // namespace korva::sql
