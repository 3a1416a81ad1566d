/*
 * Does decimal arithmetic that binary doubles would blur, and turns the results into database
 * values. DecimalSum keeps a running total as a 128-bit integer with a decimal scale, next to a
 * long double total that takes over once the exact one no longer fits. Decimal is an unbounded GMP
 * integer times a power of ten; its sums and products are exact, and rounded() brings a number to
 * the server's precision and range. decimalValue picks the storage form of a Decimal: integer,
 * real, or a tagged blob holding its text, which taggedDecimal reads back.
 */
#include "platform/sqlite/decimal_number.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "platform/sqlite/oracle_error.h"

namespace korva::sqlite {

namespace {

// Most decimal places an exact sum keeps; a value with more turns the sum inexact.
constexpr int kMaxScale = 30;
// Past this the next multiplication by ten might not fit in 127 bits.
constexpr __int128 kSafeLimit = static_cast<__int128>(1) << 120;

// Multiplies by 10^digits in place and returns false before a step could pass the limit. On
// failure the value may already be partly scaled, so callers must stop using it.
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
  // Negating the smallest 128-bit value would overflow, so 1 is added before negating and again
  // afterwards as unsigned.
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

// Drops binary noise by going through 15 significant digits: 0.30000000000000004 becomes 0.3.
// Whole and non-finite values come back unchanged.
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
// Undoes an earlier add of the same value. The scale does not shrink again, and a sum that has
// become inexact stays so.
void DecimalSum::remove(std::int64_t value) {
  accumulate(static_cast<__int128>(value), 0, -1, static_cast<long double>(value));
}

// The double's shortest decimal text ("201923.46", "1e-05") split into digits and a power of ten.
void DecimalSum::accumulate(double value, int sign) {
  // Keeps integerValue from answering, so that 1.0 + 2.0 stays a real even though its total is
  // whole.
  sawDouble = true;
  // Infinity and NaN have no digits to split, so only the long double total can carry them. The
  // count is adjusted here because this path returns before the shared overload would do it.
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
      // The shortest text of a double has few enough digits that this cannot overflow 128 bits.
      digits = digits * 10 + (*p - '0');
      if (afterPoint) ++fractionDigits;
    }
  }
  // "201923.46" gives digits 20192346 and scale 2; "1e-05" gives digits 1 and scale 5.
  int scaleOfValue = fractionDigits - exponent;
  // A negative scale means trailing zeros that the text left to its exponent: "1e+22" becomes
  // 10^22 at scale 0. If that does not fit, a scale above kMaxScale makes the shared overload mark
  // the sum inexact.
  if (scaleOfValue < 0) {
    if (!scaleUp(digits, -scaleOfValue))
      scaleOfValue = kMaxScale + 1;  // too large: fall back
    else
      scaleOfValue = 0;
  }
  accumulate(negative ? -digits : digits, scaleOfValue, sign, static_cast<long double>(value));
}

// Adds value / 10^valueScale, with its sign, to both totals. The long double total is kept up from
// the first value on, so it is complete at whatever moment the exact one has to be given up.
void DecimalSum::accumulate(__int128 value, int valueScale, int sign, long double approximate) {
  count += sign;
  fallback += sign * approximate;
  if (inexact) return;
  if (valueScale > kMaxScale) {
    inexact = true;
    return;
  }
  // Both numbers must have the same scale before they are added. With 1.5 held as 15 at scale 1,
  // adding 2.25 (225 at scale 2) turns the mantissa into 150 and the sum into 375 at scale 2, that
  // is 3.75.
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
  // Both operands are bounded, so the addition itself cannot overflow; this check keeps the
  // mantissa bounded for the next one.
  if (mantissa > kSafeLimit || mantissa < -kSafeLimit) inexact = true;
}

// The exact total is rounded to binary once, by strtod: 375 at scale 2 is read from "375e-2".
// Dividing by a power of ten as a double could round twice.
double DecimalSum::value() const {
  if (inexact) return static_cast<double>(fallback);
  std::string text = toText(mantissa);
  if (scale > 0) text += "e-" + std::to_string(scale);
  return std::strtod(text.c_str(), nullptr);
}

// Meaningful only while the sum is not inexact, since the mantissa is no longer kept up after
// that; result() checks this first.
Decimal DecimalSum::exact() const {
  Decimal sum = *Decimal::fromText(toText(mantissa));
  Decimal power = *Decimal::fromText("1e-" + std::to_string(scale));
  return sum.times(power);
}

Value DecimalSum::result() const {
  if (auto whole = integerValue()) return Value::integer(*whole);
  if (!inexact) {
    // Up to 15 digits the nearest double is the sum's own form; more go through the decimal.
    __int128 digits = mantissa < 0 ? -mantissa : mantissa;
    while (digits != 0 && digits % 10 == 0) digits /= 10;
    // 10^15 is the smallest number with 16 digits. Trailing zeros were removed first because they
    // cost a double no precision.
    if (digits >= static_cast<__int128>(1000000000000000LL)) return decimalValue(exact().rounded());
  }
  const double sum = value();
  // Written as a negated "less than" so that NaN, for which each comparison is false, is refused
  // too.
  if (!(std::fabs(sum) < 1e126)) throw OracleError(1426, "numeric overflow");
  return Value::real(sum);
}

// Answers only for a sum built from integers alone that still fits 64 bits; otherwise result()
// goes on to a decimal or a real.
std::optional<std::int64_t> DecimalSum::integerValue() const {
  if (inexact || sawDouble || scale != 0) return std::nullopt;
  if (mantissa > std::numeric_limits<std::int64_t>::max() ||
      mantissa < std::numeric_limits<std::int64_t>::min())
    return std::nullopt;
  return static_cast<std::int64_t>(mantissa);
}

// ---- Decimal ------------------------------------------------------------------------------------

namespace {

// 10^n as a GMP integer.
void powerOfTen(mpz_t out, unsigned long n) {
  mpz_ui_pow_ui(out, 10, n);
}

// Oracle keeps magnitudes from 1E-130 to below 1E126.
constexpr long kLargestPower = 125;
constexpr long kSmallestPower = -130;

}  // namespace

Decimal::Decimal() {
  // Each constructor must initialise the GMP integer, because the destructor clears it
  // unconditionally.
  mpz_init(coefficient_);
}
Decimal::~Decimal() {
  mpz_clear(coefficient_);
}
Decimal::Decimal(const Decimal& other) : exponent_(other.exponent_) {
  mpz_init_set(coefficient_, other.coefficient_);
}
Decimal::Decimal(Decimal&& other) noexcept : exponent_(other.exponent_) {
  // The source receives this fresh integer in the swap, so its destructor still has something
  // valid to clear.
  mpz_init(coefficient_);
  mpz_swap(coefficient_, other.coefficient_);
}
Decimal& Decimal::operator=(const Decimal& other) {
  mpz_set(coefficient_, other.coefficient_);
  exponent_ = other.exponent_;
  return *this;
}
Decimal& Decimal::operator=(Decimal&& other) noexcept {
  // The old integer moves to the source, which frees it when it is destroyed.
  mpz_swap(coefficient_, other.coefficient_);
  exponent_ = other.exponent_;
  return *this;
}

Decimal Decimal::fromInteger(std::int64_t value) {
  // mpz_set_si takes a long, so a platform with a 32-bit long would cut the value.
  static_assert(sizeof(long) == sizeof(std::int64_t));
  Decimal d;
  mpz_set_si(d.coefficient_, static_cast<long>(value));
  d.normalize();
  return d;
}

Decimal Decimal::fromDouble(double value) {
  if (!std::isfinite(value)) throw OracleError(1426, "numeric overflow");
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  return *fromText(std::string_view(buffer, static_cast<size_t>(written.ptr - buffer)));
}

// Accepts a sign, digits with at most one decimal character, and an exponent, with blanks around
// them. Anything left over, or no digit at all, gives nullopt. The range is not checked here;
// rounded() does that. For example "-12.50e3" collects -1250 with two fraction digits, so the
// exponent is 3 - 2 = 1, and normalizing leaves -125 times 10^2.
std::optional<Decimal> Decimal::fromText(std::string_view text, char decimalCharacter) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
  // A plus sign is dropped, since mpz_set_str does not accept one.
  std::string digits = negative ? "-" : "";
  long fraction = 0;
  bool anyDigit = false, afterPoint = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c >= '0' && c <= '9') {
      digits += c;
      anyDigit = true;
      if (afterPoint) ++fraction;
    } else if (c == decimalCharacter && !afterPoint) {
      afterPoint = true;
    } else {
      break;
    }
  }
  if (!anyDigit) return std::nullopt;
  long exponent = 0;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    bool negativeExponent = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negativeExponent = text[at++] == '-';
    if (at == text.size()) return std::nullopt;
    // Further exponent digits are read but ignored once the value reaches 100000, so a long run of
    // them cannot overflow.
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
      if (exponent < 100000) exponent = exponent * 10 + (text[at] - '0');
    if (negativeExponent) exponent = -exponent;
  }
  if (at != text.size()) return std::nullopt;
  Decimal d;
  mpz_set_str(d.coefficient_, digits.c_str(), 10);
  d.exponent_ = exponent - fraction;
  d.normalize();
  return d;
}

// Gives each number one form: no trailing zeros in the coefficient, and exponent 0 for zero.
// significantDigits, orderKey and toInt64 rely on it, so a method that changes the coefficient or
// exponent must call this last. Zero has to leave early, because it is divisible by 10 for ever.
void Decimal::normalize() {
  if (mpz_sgn(coefficient_) == 0) {
    exponent_ = 0;
    return;
  }
  while (mpz_divisible_ui_p(coefficient_, 10)) {
    mpz_divexact_ui(coefficient_, coefficient_, 10);
    ++exponent_;
  }
}

int Decimal::sign() const {
  return mpz_sgn(coefficient_);
}

int Decimal::significantDigits() const {
  if (sign() == 0) return 0;
  return static_cast<int>(digits().size());
}

std::string Decimal::digits() const {
  // Room for a minus sign and the closing NUL. mpz_sizeinbase may also report one digit too many,
  // so the text is cut at its real end.
  std::string text(mpz_sizeinbase(coefficient_, 10) + 2, '\0');
  mpz_get_str(text.data(), 10, coefficient_);
  text.resize(std::strlen(text.c_str()));
  if (!text.empty() && text[0] == '-') text.erase(0, 1);
  return text;
}

int Decimal::compare(const Decimal& other) const {
  if (sign() != other.sign()) return sign() < other.sign() ? -1 : 1;
  return minus(other).sign();
}

// Brings the number with the larger exponent down to the smaller one, so nothing is lost. For 20 +
// 1.5, 2 times 10^1 becomes 200 times 10^-1, and 200 + 15 gives 215 times 10^-1, that is 21.5.
Decimal Decimal::plus(const Decimal& other) const {
  Decimal sum;
  const Decimal& low = exponent_ <= other.exponent_ ? *this : other;
  const Decimal& high = exponent_ <= other.exponent_ ? other : *this;
  powerOfTen(sum.coefficient_, static_cast<unsigned long>(high.exponent_ - low.exponent_));
  mpz_mul(sum.coefficient_, sum.coefficient_, high.coefficient_);
  mpz_add(sum.coefficient_, sum.coefficient_, low.coefficient_);
  sum.exponent_ = low.exponent_;
  sum.normalize();
  return sum;
}

Decimal Decimal::minus(const Decimal& other) const {
  return plus(other.negated());
}

Decimal Decimal::times(const Decimal& other) const {
  Decimal product;
  mpz_mul(product.coefficient_, coefficient_, other.coefficient_);
  product.exponent_ = exponent_ + other.exponent_;
  product.normalize();
  return product;
}

Decimal Decimal::negated() const {
  Decimal d(*this);
  mpz_neg(d.coefficient_, d.coefficient_);
  return d;
}

Decimal Decimal::abs() const {
  return sign() < 0 ? negated() : *this;
}

Decimal Decimal::dividedBy(const Decimal& divisor) const {
  // Enough digits of the quotient that the digit after the server's last one is known: rounding half
  // away from zero looks at that digit only.
  const long wanted = 44 - (significantDigits() - divisor.significantDigits());
  // A 1-digit number divided by a 1-digit one is scaled by 10^44, so 1 / 3 yields 44 threes before
  // rounding. A dividend already much longer than the divisor needs no scaling. The divisor must
  // not be zero, because GMP stops the program on a division by zero.
  const long scale = std::max(0L, wanted);
  Decimal quotient;
  powerOfTen(quotient.coefficient_, static_cast<unsigned long>(scale));
  mpz_mul(quotient.coefficient_, quotient.coefficient_, coefficient_);
  mpz_tdiv_q(quotient.coefficient_, quotient.coefficient_, divisor.coefficient_);
  quotient.exponent_ = exponent_ - divisor.exponent_ - scale;
  quotient.normalize();
  return quotient.rounded();
}

Decimal Decimal::modulo(const Decimal& divisor) const {
  if (divisor.sign() == 0) return *this;
  // a - b * TRUNC(a / b) with the exact quotient: both on the smaller exponent, an integer remainder.
  const long common = std::min(exponent_, divisor.exponent_);
  Decimal a, b, remainder;
  powerOfTen(a.coefficient_, static_cast<unsigned long>(exponent_ - common));
  mpz_mul(a.coefficient_, a.coefficient_, coefficient_);
  powerOfTen(b.coefficient_, static_cast<unsigned long>(divisor.exponent_ - common));
  mpz_mul(b.coefficient_, b.coefficient_, divisor.coefficient_);
  // The remainder takes the sign of the dividend: for -7.5 and 2 the integers are -75 and 20, the
  // remainder is -15 and the result -1.5.
  mpz_tdiv_r(remainder.coefficient_, a.coefficient_, b.coefficient_);
  remainder.exponent_ = common;
  remainder.normalize();
  return remainder;
}

// mode: 0 truncates, 1 rounds half away from zero, 2 towards +infinity, 3 towards -infinity.
Decimal Decimal::cutTo(long places, int mode) const {
  // There is no digit beyond the wanted place. A negative `places` cuts left of the decimal point:
  // 1250 to -2 places in mode 1 gives 1300.
  if (exponent_ >= -places) return *this;
  const long dropped = -places - exponent_;
  Decimal kept, power;
  mpz_t remainder;
  mpz_init(remainder);
  if (dropped > 200) {
    mpz_set_ui(kept.coefficient_, 0);
    mpz_set(remainder, coefficient_);
    // The power is still needed, because mode 1 compares twice the remainder with it.
    powerOfTen(power.coefficient_, static_cast<unsigned long>(dropped));
  } else {
    powerOfTen(power.coefficient_, static_cast<unsigned long>(dropped));
    // The quotient is cut towards zero and the remainder has the sign of the number, so the step
    // below only ever moves away from zero.
    mpz_tdiv_qr(kept.coefficient_, remainder, coefficient_, power.coefficient_);
  }
  int step = 0;
  if (mpz_sgn(remainder) != 0) {
    if (mode == 1) {
      mpz_abs(remainder, remainder);
      mpz_mul_ui(remainder, remainder, 2);
      // Twice the remainder against the power tests for half without fractions: 2.345 to 2 places
      // leaves 234 and remainder 5, and 10 >= 10 steps to 235, that is 2.35.
      if (mpz_cmp(remainder, power.coefficient_) >= 0) step = sign();
    } else if (mode == 2 && sign() > 0) {
      step = 1;
    } else if (mode == 3 && sign() < 0) {
      step = -1;
    }
  }
  mpz_clear(remainder);
  if (step > 0) mpz_add_ui(kept.coefficient_, kept.coefficient_, 1);
  if (step < 0) mpz_sub_ui(kept.coefficient_, kept.coefficient_, 1);
  kept.exponent_ = -places;
  kept.normalize();
  return kept;
}

Decimal Decimal::roundedTo(long places) const {
  return cutTo(places, 1);
}
Decimal Decimal::truncatedTo(long places) const {
  return cutTo(places, 0);
}
Decimal Decimal::ceiling() const {
  return cutTo(0, 2);
}
Decimal Decimal::floor() const {
  return cutTo(0, 3);
}

Decimal Decimal::rounded() const {
  if (sign() == 0) return *this;
  // The power of ten of the leading digit, and of the base-100 digit that holds it.
  auto leadingPower = [](const Decimal& d) { return d.exponent_ + d.significantDigits() - 1; };
  const long lead = leadingPower(*this);
  // Division in C++ cuts towards zero, so negative powers need their own form to round down: power
  // -1 and power -2 both belong to pair -1.
  const long pair = lead >= 0 ? lead / 2 : -((-lead + 1) / 2);
  // Keeps 20 base-100 digits, which is 39 or 40 decimal ones depending on whether the first pair
  // holds one digit or two. 3.33 and 33.3 are both cut at 38 places.
  Decimal r = cutTo(38 - 2 * pair, 1);
  // Measured again after rounding, since a carry through a row of nines can raise the leading
  // power. Too large a number is an error, while too small a one becomes zero.
  const long leadAfter = leadingPower(r);
  if (leadAfter > kLargestPower) throw OracleError(1426, "numeric overflow");
  if (leadAfter < kSmallestPower) return Decimal();
  return r;
}

std::optional<std::int64_t> Decimal::toInt64() const {
  // A nonzero coefficient times 10^19 is already past 64 bits, so larger exponents are turned away
  // before a huge power is built.
  if (!isInteger() || exponent_ > 18) return std::nullopt;
  mpz_t whole;
  mpz_init(whole);
  powerOfTen(whole, static_cast<unsigned long>(exponent_));
  mpz_mul(whole, whole, coefficient_);
  std::optional<std::int64_t> out;
  if (mpz_fits_slong_p(whole)) out = mpz_get_si(whole);
  mpz_clear(whole);
  return out;
}

double Decimal::toDouble() const {
  // The text has no decimal point, so strtod reads it alike in each locale.
  const std::string text = (sign() < 0 ? "-" : "") + digits() + "e" + std::to_string(exponent_);
  return std::strtod(text.c_str(), nullptr);
}

// Writes plain digits without an exponent and without a zero before the decimal character: 125
// times 10^-1 is "12.5" and 5 times 10^-3 is ".005".
std::string Decimal::toText(char decimalCharacter) const {
  if (sign() == 0) return "0";
  std::string d = digits();
  std::string out = sign() < 0 ? "-" : "";
  if (exponent_ >= 0) return out + d + std::string(static_cast<size_t>(exponent_), '0');
  const auto fraction = static_cast<size_t>(-exponent_);
  if (d.size() > fraction)
    return out + d.substr(0, d.size() - fraction) + decimalCharacter + d.substr(d.size() - fraction);
  return out + decimalCharacter + std::string(fraction - d.size(), '0') + d;
}

// A class byte (negative, zero, positive), the power of ten of the leading digit and the digits; a
// negative number has both complemented and ends in 0xFF, so that -0.5 sorts after -0.51.
Blob Decimal::orderKey() const {
  if (sign() == 0) return Blob{2};
  const bool negative = sign() < 0;
  const std::string d = digits();
  // The offset makes negative powers sort below positive ones as unsigned bytes. The leading power
  // must fit 16 bits after it is added.
  const auto lead = static_cast<std::uint16_t>(exponent_ + static_cast<long>(d.size()) - 1 + 32768);
  auto byte = [negative](unsigned value) {
    return static_cast<std::uint8_t>(negative ? 0xFF - value : value);
  };
  // 12.5 gives 03 80 01 31 32 35 in hex, and -12.5 gives 01 7F FE CE CD CA FF.
  Blob key{static_cast<std::uint8_t>(negative ? 1 : 3), byte(lead >> 8), byte(lead & 0xFF)};
  for (const char c : d) key.push_back(byte(static_cast<unsigned>(c)));
  if (negative) key.push_back(0xFF);
  return key;
}

std::optional<Decimal> Decimal::fromOrderKey(const Blob& key) {
  if (key.size() == 1 && key[0] == 2) return Decimal();
  // The shortest nonzero key has a class byte, two bytes of power and one digit.
  if (key.size() < 4 || (key[0] != 1 && key[0] != 3)) return std::nullopt;
  const bool negative = key[0] == 1;
  auto byte = [negative](std::uint8_t value) { return negative ? 0xFF - value : value; };
  const long lead = (static_cast<long>(byte(key[1])) << 8 | byte(key[2])) - 32768;
  std::string digits = negative ? "-" : "";
  const size_t end = negative ? key.size() - 1 : key.size();
  for (size_t i = 3; i < end; ++i) digits += static_cast<char>(byte(key[i]));
  const long count = static_cast<long>(end - 3);
  // The key stores the power of the first digit, while the text needs that of the last: for 12.5,
  // 1 - 3 + 1 = -1, which gives "125e-1".
  return fromText(digits + "e" + std::to_string(lead - count + 1));
}

// ---- numbers as values ----------------------------------------------------------------------------

namespace {
// Chosen so that no picture or document a plant stores starts with it.
constexpr std::string_view kNumberTag{"\0NUMBER\0", 8};
}  // namespace

// Tries the most compact form first. An integer too large for 64 bits falls through to the two
// forms below: 1e20 has one digit and becomes a real, while 9223372036854775808 has 19 and becomes
// a tagged blob.
Value decimalValue(const Decimal& number) {
  if (number.isInteger())
    if (auto whole = number.toInt64()) return Value::integer(*whole);
  const long lead = number.exponent() + number.significantDigits() - 1;
  // A double gives back up to 15 decimal digits unchanged, and the bounds on the power stay inside
  // its normal range.
  if (number.significantDigits() <= 15 && lead > -300 && lead < 300) return Value::real(number.toDouble());
  const std::string text = number.toText();
  Blob blob(kNumberTag.begin(), kNumberTag.end());
  blob.insert(blob.end(), text.begin(), text.end());
  return Value::blob(std::move(blob));
}

// Returns nullopt for an ordinary blob and for a tag with nothing after it. The text is read with
// the default decimal character, which must match the one decimalValue writes.
std::optional<Decimal> taggedDecimal(const Blob& blob) {
  if (blob.size() <= kNumberTag.size() || std::memcmp(blob.data(), kNumberTag.data(), kNumberTag.size()) != 0)
    return std::nullopt;
  return Decimal::fromText(std::string_view(reinterpret_cast<const char*>(blob.data()) + kNumberTag.size(),
                                            blob.size() - kNumberTag.size()));
}

}  // namespace korva::sqlite
