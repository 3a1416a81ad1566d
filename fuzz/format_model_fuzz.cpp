// Feeds arbitrary format models to TO_CHAR, TO_NUMBER, TO_DATE and TO_TIMESTAMP's text forms: the input's
// first line is the model, the rest a text to read with it and, when it reads as one, the number to print.
// The server's errors (OracleError) are answers; a crash, a hang, a sanitizer report or any other
// exception is a finding.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/sqlite/oracle_error.h"
#include "platform/sqlite/text_format.h"

namespace {

using korva::sqlite::OracleError;

template <typename Call>
void answer(Call call) {
  try {
    call();
  } catch (const OracleError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t lineEnd = input.find('\n');
  const std::string_view model = input.substr(0, lineEnd);
  const std::string text(lineEnd == std::string_view::npos ? std::string_view() : input.substr(lineEnd + 1));

  // The number: the text when it reads as one, else the raw bytes of the input's tail.
  char* end = nullptr;
  double number = std::strtod(text.c_str(), &end);
  if (end == text.c_str() && size >= sizeof(double))
    std::memcpy(&number, data + size - sizeof(double), sizeof(double));
  // A DATE holds years -4712 to 9999: about 2.5 million days either side of the day count's origin.
  const double days = std::isfinite(number) ? std::fmod(number, 4.0e6) : 45731.5;
  const double today = 45731;  // 2025-03-15: a format without a year takes it from here

  answer([&] { korva::sqlite::formatNumberWithModel(number, model, '.', ','); });
  answer([&] { korva::sqlite::formatNumberWithModel(number, model, ',', '.'); });
  answer([&] { korva::sqlite::readNumberWithModel(text, model, '.', ','); });
  answer([&] { korva::sqlite::readNumberWithModel(text, model, ',', '.'); });
  answer([&] { korva::sqlite::formatDate(days, model); });
  answer([&] { korva::sqlite::readDate(text, model, today); });
  answer([&] { korva::sqlite::parseDate(text, model, today); });
  answer([&] { korva::sqlite::formatTimestamp(days, model); });
  answer([&] { korva::sqlite::readTimestamp(text, model, today); });
  return 0;
}
