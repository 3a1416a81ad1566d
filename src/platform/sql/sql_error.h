#pragma once

#include <stdexcept>
#include <string>

namespace korva::sql {

// A statement the translator refuses, worded as the server would ("ORA-00933: SQL command not
// properly ended"), with the byte offset where it stopped.
class SqlError : public std::runtime_error {
 public:
  SqlError(int code, const std::string& text, int position)
      : std::runtime_error(format(code, text)), code_(code), text_(text), position_(position) {}
  int code() const { return code_; }
  const std::string& text() const { return text_; }
  int position() const { return position_; }
  static std::string format(int code, const std::string& text);

 private:
  int code_;
  std::string text_;
  int position_;
};

}  // namespace korva::sql
