#pragma once

#include <cstdint>
#include <optional>

namespace korva::sqlite {

// The server's NUMBER is decimal; the engine stores binary doubles. Two rules keep the answers a user
// expects (weights summed to 201923.46 compare equal to 201923.46, 0.1 + 0.2 = 0.3):
// - a sum adds each value as the shortest decimal that reads back as that double (the decimal that
//   was written), exactly, in a scaled 128-bit integer, and returns the double nearest that decimal;
// - the result of + - * is rounded to 15 significant digits, the digits a double holds for sure.

// Rounds to 15 significant decimal digits.
double roundToDecimal(double value);

// An exact decimal sum that values can also leave again (for a sliding window). Plain data, so it can
// live in memory SQLite hands out zeroed.
struct DecimalSum {
  __int128 mantissa;  // the sum is mantissa / 10^scale
  int scale;
  bool inexact;  // a value or the sum went past what the mantissa holds: `fallback` is the sum
  long double fallback;
  std::int64_t count;  // values added and not removed
  bool sawDouble;      // a value came as a double (so the sum is one too)

  void add(double value) { accumulate(value, 1); }
  void remove(double value) { accumulate(value, -1); }
  void add(std::int64_t value);
  void remove(std::int64_t value);
  // The sum as the nearest double; an integer when every value was one and the sum fits.
  double value() const;
  std::optional<std::int64_t> integerValue() const;

 private:
  void accumulate(double value, int sign);
  void accumulate(__int128 mantissa, int scale, int sign, long double approximate);
};

}  // namespace korva::sqlite
