#pragma once

#include <string>

#include "platform/sql/ast.h"

namespace korva::sql {

// Oracle text of a parsed statement, so a rewrite of the tree can be read and compared as SQL.
//
// The text is canonical: keywords in upper case, one blank between words, ", " between list
// items, no comments, no trailing semicolon (a block keeps its "END;"). Parentheses stand only
// where the operators' precedence needs them, and wherever a tree could not be rebuilt from the
// text without them: parsing the printed text gives a tree equal to the one printed, and printing
// that tree gives the same text again.
//
// What the parser already reduced prints as the tree holds it: DATE and TIMESTAMP literals are
// TO_DATE calls in their fixed format, an INTERVAL is its number of days, `!=` is `<>`.
//
// A SET ROLE password is never printed (see oracle_printer.cpp).
std::string toOracle(const Statement& statement);
std::string toOracle(const Query& query);
std::string toOracle(const Expr& expr);

// The text that stands for a role password in printed statements.
inline constexpr const char* kHiddenPassword = "\"********\"";

}  // namespace korva::sql
