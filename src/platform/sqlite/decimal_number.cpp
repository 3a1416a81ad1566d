#include "platform/sqlite/decimal_number.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace korva::sqlite {

namespace {

constexpr int kMaxScale = 30;
// Past this the next multiplication by ten might not fit in 127 bits.
constexpr __int128 kSafeLimit = static_cast<__int128>(1) << 120;

bool scaleUp(__int128& value, int digits) {
  for (int i = 0; i < digits; ++i) {
    if (value > kSafeLimit / 10 || value < -kSafeLimit / 10) return false;
    value *= 10;
  }
  return true;
}

std::string toText(__int128 value) {
  if (value == 0) return "0";
  const bool negative = value < 0;
  unsigned __int128 v =
      negative ? static_cast<unsigned __int128>(-(value + 1)) + 1 : static_cast<unsigned __int128>(value);
  std::string digits;
  while (v > 0) {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
    v /= 10;
  }
  return negative ? "-" + digits : digits;
}

}  // namespace

double roundToDecimal(double value) {
  if (!std::isfinite(value) || value == std::trunc(value)) return value;
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  double rounded = value;
  std::from_chars(buffer, written.ptr, rounded);
  return rounded;
}

void DecimalSum::add(std::int64_t value) {
  accumulate(static_cast<__int128>(value), 0, 1, static_cast<long double>(value));
}
void DecimalSum::remove(std::int64_t value) {
  accumulate(static_cast<__int128>(value), 0, -1, static_cast<long double>(value));
}

// The double's shortest decimal text ("201923.46", "1e-05") split into digits and a power of ten.
void DecimalSum::accumulate(double value, int sign) {
  sawDouble = true;
  if (!std::isfinite(value)) {
    inexact = true;
    fallback += sign * static_cast<long double>(value);
    count += sign;
    return;
  }
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  __int128 digits = 0;
  int fractionDigits = 0, exponent = 0;
  bool negative = false, afterPoint = false;
  for (const char* p = buffer; p < written.ptr; ++p) {
    if (*p == '-')
      negative = true;
    else if (*p == '.')
      afterPoint = true;
    else if (*p == 'e') {
      exponent = std::atoi(std::string(p + 1, static_cast<const char*>(written.ptr)).c_str());
      break;
    } else {
      digits = digits * 10 + (*p - '0');
      if (afterPoint) ++fractionDigits;
    }
  }
  int scaleOfValue = fractionDigits - exponent;
  if (scaleOfValue < 0) {
    if (!scaleUp(digits, -scaleOfValue))
      scaleOfValue = kMaxScale + 1;  // too large: fall back
    else
      scaleOfValue = 0;
  }
  accumulate(negative ? -digits : digits, scaleOfValue, sign, static_cast<long double>(value));
}

void DecimalSum::accumulate(__int128 value, int valueScale, int sign, long double approximate) {
  count += sign;
  fallback += sign * approximate;
  if (inexact) return;
  if (valueScale > kMaxScale) {
    inexact = true;
    return;
  }
  if (valueScale > scale) {
    if (!scaleUp(mantissa, valueScale - scale)) {
      inexact = true;
      return;
    }
    scale = valueScale;
  } else if (valueScale < scale && !scaleUp(value, scale - valueScale)) {
    inexact = true;
    return;
  }
  mantissa += sign * value;
  if (mantissa > kSafeLimit || mantissa < -kSafeLimit) inexact = true;
}

double DecimalSum::value() const {
  if (inexact) return static_cast<double>(fallback);
  std::string text = toText(mantissa);
  if (scale > 0) text += "e-" + std::to_string(scale);
  return std::strtod(text.c_str(), nullptr);
}

std::optional<std::int64_t> DecimalSum::integerValue() const {
  if (inexact || sawDouble || scale != 0) return std::nullopt;
  if (mantissa > std::numeric_limits<std::int64_t>::max() ||
      mantissa < std::numeric_limits<std::int64_t>::min())
    return std::nullopt;
  return static_cast<std::int64_t>(mantissa);
}

}  // namespace korva::sqlite
