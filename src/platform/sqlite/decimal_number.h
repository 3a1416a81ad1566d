#pragma once

#include <gmp.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sqlite/value.h"

namespace korva::sqlite {

// The server's NUMBER is decimal. The engine keeps a number as SQLite's integer or double when either
// holds it exactly (the double of a decimal of up to 15 digits reads back as that decimal), else as a
// tagged BLOB of its digits (decimalValue below), and computes on decimals:
// - a sum adds each value as the shortest decimal that reads back as its double (the decimal that
//   was written), exactly, in a scaled 128-bit integer, and goes on as a Decimal past it;
// - products, quotients and the rest are Decimals rounded to the server's precision.

class Decimal;

// Rounds to 15 significant decimal digits (the digits a double holds for sure).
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
  // The exact sum once a value is an exact decimal or the mantissa would lose digits: from then on
  // the values go here. Owned; SQLite's final call deletes it.
  Decimal* beyond;

  void add(double value) { accumulate(value, 1); }
  void remove(double value) { accumulate(value, -1); }
  void add(std::int64_t value);
  void remove(std::int64_t value);
  // The sum as the nearest double; an integer when every value was one and the sum fits.
  double value() const;
  std::optional<std::int64_t> integerValue() const;
  // The exact sum when it is known (not `inexact`), and the sum as values carry a number.
  Decimal exact() const;
  Value result() const;

 private:
  void accumulate(double value, int sign);
  void accumulate(__int128 mantissa, int scale, int sign, long double approximate);
};

// The server's NUMBER itself: a decimal of up to 40 significant digits (20 base-100 digits, of which
// the leading one may hold a single digit: 38 digits for sure) with magnitudes below 1E126. The
// digits live in a GMP integer, value = coefficient * 10^exponent, kept without trailing zeros so
// that one number has one form.
class Decimal {
 public:
  Decimal();
  ~Decimal();
  Decimal(const Decimal& other);
  Decimal(Decimal&& other) noexcept;
  Decimal& operator=(const Decimal& other);
  Decimal& operator=(Decimal&& other) noexcept;

  static Decimal fromInteger(std::int64_t value);
  // The double as the shortest decimal that reads back as it (the decimal that was written).
  static Decimal fromDouble(double value);
  // "[-+]digits[.digits][E[-+]digits]", blanks around it allowed; nullopt when it is no number.
  static std::optional<Decimal> fromText(std::string_view text, char decimalCharacter = '.');

  int sign() const;
  int compare(const Decimal& other) const;
  friend bool operator==(const Decimal& a, const Decimal& b) { return a.compare(b) == 0; }

  // Exact; the results of arithmetic then go through `rounded()` (the server's precision).
  Decimal plus(const Decimal& other) const;
  Decimal minus(const Decimal& other) const;
  Decimal times(const Decimal& other) const;
  Decimal negated() const;
  Decimal abs() const;
  // Rounded to the server's precision; the divisor is not zero.
  Decimal dividedBy(const Decimal& divisor) const;
  // MOD: this - divisor * TRUNC(this / divisor), exact; this itself for a zero divisor.
  Decimal modulo(const Decimal& divisor) const;

  // Kept to `places` digits after the point (negative: before it), half away from zero.
  Decimal roundedTo(long places) const;
  Decimal truncatedTo(long places) const;
  Decimal ceiling() const;
  Decimal floor() const;
  // To the server's 20 base-100 digits, half away from zero; ORA-01426 from 1E126 on, and 0 below
  // 1E-130.
  Decimal rounded() const;

  bool isInteger() const { return exponent_ >= 0; }
  int significantDigits() const;
  std::optional<std::int64_t> toInt64() const;
  double toDouble() const;
  // The server's text of the number: positional, no trailing zeros, no zero before the point (".5").
  std::string toText(char decimalCharacter = '.') const;
  // The digits and the power of ten of the last one.
  std::string digits() const;
  long exponent() const { return exponent_; }
  // Bytes that sort as the numbers do when compared byte by byte (ORDER BY on an exact decimal).
  Blob orderKey() const;
  // The number of a key made by orderKey(); nullopt for bytes that are none.
  static std::optional<Decimal> fromOrderKey(const Blob& key);

 private:
  void normalize();
  Decimal cutTo(long places, int mode) const;
  __mpz_struct coefficient_[1];
  long exponent_ = 0;
};

// A number as the engine's values carry it between functions and into tables: an integer when whole
// and within 64 bits, a double when its digits (15 or fewer) read back exactly from one, else a BLOB
// tagged as a number that holds its digits. One number has one form, so numbers equal as numbers are
// equal to SQLite too (GROUP BY, DISTINCT, =).
Value decimalValue(const Decimal& number);
// The number a tagged BLOB holds; nullopt for any other BLOB.
std::optional<Decimal> taggedDecimal(const Blob& blob);

}  // namespace korva::sqlite
