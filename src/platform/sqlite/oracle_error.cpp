/*
 * Builds the full message once, in the constructor, with the code padded to five digits: 942 and a
 * text give "ORA-00942: " followed by that text.
 */
#include "platform/sqlite/oracle_error.h"

#include <cstdio>

namespace korva::sqlite {

namespace {
std::string format(int code, const std::string& text) {
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "ORA-%05d: ", code);
  std::string out(prefix);
  out += text;
  return out;
}
}  // namespace

OracleError::OracleError(int code, const std::string& text, int position)
    : std::runtime_error(format(code, text)), code_(code), text_(text), position_(position) {}

}  // namespace korva::sqlite
