/*
 * Overlays the NLS text of a single TO_CHAR or TO_NUMBER call on a copy of the session's settings.
 * withNlsArgument drives a ParameterReader through name, equals sign and value until the text is
 * used up, and applies or checks each pair as it is read. The reader's position only moves
 * forward, so the three calls must keep that order. When a name is repeated, the later pair wins.
 */
#include "platform/sqlite/nls_argument.h"

#include <cctype>
#include <string>

#include "platform/sqlite/oracle_error.h"

namespace korva::sqlite {

namespace {

[[noreturn]] void invalidParameterString() {
  throw OracleError(12702, "invalid NLS parameter string used in SQL function");
}

std::string upper(std::string_view text) {
  std::string out;
  for (char c : text) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Reads "NAME = value" pairs, a value quoted ('x') or a bare word, separated by blanks.
class ParameterReader {
 public:
  explicit ParameterReader(std::string_view text) : text_(text) {}

  // Blanks are skipped first, so trailing blanks count as the end and do not start another pair.
  bool atEnd() {
    skipBlanks();
    return at_ >= text_.size();
  }

  std::string word() {
    skipBlanks();
    const size_t start = at_;
    while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '_'))
      ++at_;
    if (at_ == start) invalidParameterString();
    return upper(text_.substr(start, at_ - start));
  }

  void equalsSign() {
    skipBlanks();
    if (at_ >= text_.size() || text_[at_] != '=') invalidParameterString();
    ++at_;
  }

  // A quoted value keeps its case and inner blanks and may be empty. A bare word goes through
  // word() and so comes back in upper case.
  std::string value() {
    skipBlanks();
    if (at_ >= text_.size() || text_[at_] != '\'') return word();
    const size_t close = text_.find('\'', at_ + 1);
    if (close == std::string_view::npos) invalidParameterString();
    std::string quoted(text_.substr(at_ + 1, close - at_ - 1));
    at_ = close + 1;
    return quoted;
  }

 private:
  void skipBlanks() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  std::string_view text_;
  size_t at_ = 0;
};

void applyNumericCharacters(NlsSettings& nls, const std::string& value) {
  // The decimal character comes first, then the group separator. find_first_of searches the
  // forbidden set for either character of the value, so "1," fails because of its digit.
  const bool valid = value.size() == 2 && value[0] != value[1] &&
                     std::string_view("0123456789+-<>").find_first_of(value) == std::string_view::npos;
  if (!valid) invalidParameterString();
  nls.decimalCharacter = value[0];
  nls.groupSeparator = value[1];
}

}  // namespace

NlsSettings withNlsArgument(NlsSettings nls, std::string_view argument) {
  ParameterReader reader(argument);
  // The loop below would accept a blank argument and return the settings unchanged, so it is
  // refused here.
  if (reader.atEnd()) invalidParameterString();
  while (!reader.atEnd()) {
    const std::string name = reader.word();
    reader.equalsSign();
    const std::string value = reader.value();
    if (name == "NLS_NUMERIC_CHARACTERS") {
      applyNumericCharacters(nls, value);
    } else if (name == "NLS_DATE_LANGUAGE") {
      // Month and day names are the server's default language's; no other language is installed.
      const std::string language = upper(value);
      // The language is only checked: NlsSettings has no field for it.
      if (language != "AMERICAN" && language != "ENGLISH")
        throw OracleError(3001, "unimplemented feature: NLS_DATE_LANGUAGE " + value);
    } else {
      invalidParameterString();
    }
  }
  return nls;
}

}  // namespace korva::sqlite
