// SUBSTR, TRIM / LTRIM / RTRIM and || on the values as SQLite holds them: the calls a report makes on
// every row, answered without copying their arguments into Values or decoding the text into code
// points. Each takes only the arguments whose answer is the general function's for sure (text that is
// well-formed UTF-8, whole-number positions, a trim set of ASCII characters) and leaves every other
// call, and every call that may raise an error, to the general function.
#include "platform/sqlite/text_fast_paths.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "platform/sqlite/sqlite_values.h"

namespace korva::sqlite {

namespace {

std::string_view textArgument(sqlite3_value* value) {
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
  return {bytes ? bytes : "", static_cast<size_t>(sqlite3_value_bytes(value))};
}

// Length of the UTF-8 sequence that starts with `lead`, 0 when no sequence starts with it.
size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Whether the text is well-formed UTF-8 (no overlong form, no surrogate, nothing above U+10FFFF): the
// text the general functions decode into code points and encode back byte for byte.
bool wellFormedUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t n = sequenceLength(lead);
    if (n == 0 || i + n > text.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    if (n == 3) {
      const auto second = static_cast<unsigned char>(text[i + 1]);
      if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0)) return false;
    } else if (n == 4) {
      const auto second = static_cast<unsigned char>(text[i + 1]);
      if ((lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90)) return false;
    }
    i += n;
  }
  return true;
}

bool isAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

size_t characterCount(std::string_view text) {
  size_t count = 0;
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// Byte offset of the character at `index` (0-based) of well-formed UTF-8 text.
size_t byteOffset(std::string_view text, size_t index) {
  size_t at = 0;
  while (index > 0 && at < text.size()) {
    at += sequenceLength(static_cast<unsigned char>(text[at]));
    --index;
  }
  return at;
}

// `terminated`: a zero byte follows the text (a view that ends where its argument's text ends, or a
// buffer of ours).
void textResult(sqlite3_context* context, std::string_view text, bool terminated) {
  if (text.empty()) return sqlite3_result_null(context);  // the server has no empty text
  setTextResult(context, text, terminated);
}

bool trimDirect(sqlite3_context* context, int argc, sqlite3_value** argv, bool leading, bool trailing) {
  if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) return false;
  std::string setText = " ";
  if (argc > 1) {
    const int type = sqlite3_value_type(argv[1]);
    if (type == SQLITE_TEXT)
      setText = std::string(textArgument(argv[1]));
    else if (type == SQLITE_INTEGER)
      setText = std::to_string(sqlite3_value_int64(argv[1]));  // LTRIM(x, 0)
    else
      return false;
    if (setText.empty()) return sqlite3_result_null(context), true;
  }
  const std::string_view text = textArgument(argv[0]);
  // ASCII set characters never occur inside a multi-byte character: trimming bytes trims characters.
  if (!isAscii(setText) || !wellFormedUtf8(text)) return false;
  size_t begin = 0, end = text.size();
  if (leading)
    while (begin < end && setText.find(text[begin]) != std::string::npos) ++begin;
  if (trailing)
    while (end > begin && setText.find(text[end - 1]) != std::string::npos) --end;
  textResult(context, text.substr(begin, end - begin), end == text.size());
  return true;
}

}  // namespace

bool substrDirect(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) != SQLITE_TEXT || sqlite3_value_type(argv[1]) != SQLITE_INTEGER)
    return false;
  if (argc > 2 && sqlite3_value_type(argv[2]) != SQLITE_INTEGER) return false;
  const std::string_view text = textArgument(argv[0]);
  const bool ascii = isAscii(text);
  if (!ascii && !wellFormedUtf8(text)) return false;
  const auto length = static_cast<long long>(ascii ? text.size() : characterCount(text));
  long long start = sqlite3_value_int64(argv[1]);
  if (start == 0) start = 1;
  if (start < 0) start = length + start + 1;
  if (start < 1 || start > length) return sqlite3_result_null(context), true;
  long long count = length - start + 1;
  if (argc > 2) count = std::min(count, static_cast<long long>(sqlite3_value_int64(argv[2])));
  if (count < 1) return sqlite3_result_null(context), true;
  const auto first = static_cast<size_t>(start - 1), last = static_cast<size_t>(start - 1 + count);
  const size_t from = ascii ? first : byteOffset(text, first);
  const size_t to = ascii ? last : from + byteOffset(text.substr(from), last - first);
  textResult(context, text.substr(from, to - from), to == text.size());
  return true;
}

bool trimDirect(sqlite3_context* context, int argc, sqlite3_value** argv) {
  return trimDirect(context, argc, argv, true, true);
}
bool ltrimDirect(sqlite3_context* context, int argc, sqlite3_value** argv) {
  return trimDirect(context, argc, argv, true, false);
}
bool rtrimDirect(sqlite3_context* context, int argc, sqlite3_value** argv) {
  return trimDirect(context, argc, argv, false, true);
}

// NULL operands left out; text as it stands, whole numbers as their digits; numbers with a fraction
// and dates (printed with the session's settings) go to the general function. The common result, a
// line of a report, is put together on the stack; SQLite copies it into its own buffer.
bool concatDirect(sqlite3_context* context, int argc, sqlite3_value** argv) {
  constexpr size_t kDigits = 20;  // any 64-bit whole number
  size_t size = 0;
  for (int i = 0; i < argc; ++i) {
    switch (sqlite3_value_type(argv[i])) {
      case SQLITE_NULL:
        break;
      case SQLITE_TEXT:
        size += textArgument(argv[i]).size();
        break;
      case SQLITE_INTEGER:
        size += kDigits;
        break;
      default:
        return false;
    }
  }
  char small[512];
  std::string large;
  char* out = small;
  if (size + 1 > sizeof small) {  // and the terminator
    large.resize(size);
    out = large.data();
  }
  char* end = out;
  for (int i = 0; i < argc; ++i) {
    const int type = sqlite3_value_type(argv[i]);
    if (type == SQLITE_TEXT) {
      const std::string_view text = textArgument(argv[i]);
      end = std::copy(text.begin(), text.end(), end);
    } else if (type == SQLITE_INTEGER) {
      end = std::to_chars(end, end + kDigits, sqlite3_value_int64(argv[i])).ptr;
    }
  }
  *end = '\0';
  textResult(context, std::string_view(out, static_cast<size_t>(end - out)), true);
  return true;
}

}  // namespace korva::sqlite
