#pragma once

#include <stdexcept>
#include <string>

namespace korva::sql {

// An error worded as the Oracle server words it: what() is "ORA-nnnnn: text". The position is the
// byte offset in the statement where the parser stopped, or -1 when the error has no position.
// Every backend raises its errors as this type, so callers never learn which backend answered.
class OracleError : public std::runtime_error {
 public:
  OracleError(int code, const std::string& text, int position = -1);

  int code() const { return code_; }
  int position() const { return position_; }
  // The message without the "ORA-nnnnn: " prefix.
  const std::string& text() const { return text_; }

 private:
  int code_;
  std::string text_;
  int position_;
};

}  // namespace korva::sql
