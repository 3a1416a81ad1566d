#pragma once

#include <string_view>
#include <vector>

#include "platform/sql/token.h"

namespace korva::sql {

// Splits Oracle SQL into tokens; comments and blanks are dropped. Throws SqlError on text that is
// no SQL (an unterminated string or quoted name, a stray character).
std::vector<Token> tokenize(std::string_view sql);

}  // namespace korva::sql
