#pragma once
// Oracle folds unquoted names (tables, columns, binds, users, roles, functions) to upper case. Only
// ASCII letters fold: the C library's toupper follows the process locale, and in an 8-bit locale it
// would change the bytes of a UTF-8 name.

#include <string>
#include <string_view>

namespace korva::sql {

inline std::string upperIdentifier(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace korva::sql
