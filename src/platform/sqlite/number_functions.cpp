// CEIL, FLOOR, POWER, SQRT, EXP, LN, LOG and BITAND with the server's answers and errors: text
// arguments are read as numbers (ORA-01722), NULL gives NULL, and arguments outside a function's
// domain give ORA-01428.
#include <cmath>

#include "platform/sqlite/decimal_number.h"
#include "platform/sqlite/function_arguments.h"
#include "platform/sqlite/oracle_error.h"

namespace korva::sqlite {

namespace {

[[noreturn]] void outOfRange(double argument) {
  throw OracleError(1428, "argument '" + textValue(std::to_string(argument)).toText() + "' is out of range");
}

// Adapts a plain double function to the signature the table needs. NULL is answered before F runs,
// so F sees only numbers.
template <double (*F)(double)>
Value unary(Session& s, Args args) {
  const auto n = numberOf(args[0], s);
  if (!n) return Value::null();
  return numberValue(F(*n));
}

// Exact on every digit, and an integer stays as it is.
template <Decimal (Decimal::*F)() const>
Value wholeOf(Session& s, Args args) {
  if (args[0].kind() == Value::Kind::Integer) return args[0];
  const auto n = decimalOf(args[0], s);
  if (!n) return Value::null();
  return exactNumberValue(((*n).*F)());
}

// Gives unary one function of exactly the type double(double), where std::exp is a set of
// overloads.
double expOf(double v) {
  return std::exp(v);
}

Value oraSqrt(Session& s, Args args) {
  const auto n = numberOf(args[0], s);
  if (!n) return Value::null();
  // Zero is allowed, unlike in the logarithms below.
  if (*n < 0) outOfRange(*n);
  return numberValue(std::sqrt(*n));
}

Value oraLn(Session& s, Args args) {
  const auto n = numberOf(args[0], s);
  if (!n) return Value::null();
  // Zero is refused too, since std::log would give minus infinity for it.
  if (*n <= 0) outOfRange(*n);
  return numberValue(std::log(*n));
}

Value oraLog(Session& s, Args args) {
  const auto base = numberOf(args[0], s), n = numberOf(args[1], s);
  if (!base || !n) return Value::null();
  // The base comes first: LOG(2, 8) is ln 8 / ln 2, or 3. A base of 1 is refused because its
  // logarithm, the divisor below, is 0.
  if (*base <= 0 || *base == 1) outOfRange(*base);
  if (*n <= 0) outOfRange(*n);
  return numberValue(std::log(*n) / std::log(*base));
}

Value oraPower(Session& s, Args args) {
  const auto base = numberOf(args[0], s), exponent = numberOf(args[1], s);
  if (!base || !exponent) return Value::null();
  // A negative base has a real power only for a whole exponent: -8 to the 3 is -512, while -8 to
  // the 0.5 would be a NaN from std::pow.
  if (*base < 0 && *exponent != std::trunc(*exponent)) outOfRange(*base);
  return numberValue(std::pow(*base, *exponent));
}

Value oraBitand(Session& s, Args args) {
  const auto a = numberOf(args[0], s), b = numberOf(args[1], s);
  if (!a || !b) return Value::null();
  // Fractions are cut toward zero before the bits are combined: 6.9 and 3.2 give 6 & 3, which is
  // 2.
  return Value::integer(static_cast<std::int64_t>(std::trunc(*a)) &
                        static_cast<std::int64_t>(std::trunc(*b)));
}

// registerOracleFunctions keeps a pointer to each entry for as long as SQLite holds the function,
// so the table must outlive the sessions. SQLite refuses a call with another number of arguments
// than the entry gives, which is why the functions index args without checking its size.
constexpr OracleFunction kFunctions[] = {
    {"ORA_CEIL", 1, true, wholeOf<&Decimal::ceiling>},
    {"ORA_FLOOR", 1, true, wholeOf<&Decimal::floor>},
    {"ORA_EXP", 1, true, unary<expOf>},
    {"ORA_SQRT", 1, true, oraSqrt},
    {"ORA_LN", 1, true, oraLn},
    {"ORA_LOG", 2, true, oraLog},
    {"ORA_POWER", 2, true, oraPower},
    {"ORA_BITAND", 2, true, oraBitand},
};

}  // namespace

std::span<const OracleFunction> numberFunctions() {
  return kFunctions;
}

}  // namespace korva::sqlite
