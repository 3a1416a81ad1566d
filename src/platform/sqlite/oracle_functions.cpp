// Oracle's built-in functions with the server's semantics, as SQLite functions of every session:
// '' is NULL, numbers print as the server prints them (with the session's decimal character),
// SUBSTR counts from 1 with 0 meaning 1 and negative positions counting from the end.
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <numeric>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/sqlite/date_rounding.h"
#include "platform/sqlite/decimal_number.h"
#include "platform/sqlite/function_arguments.h"
#include "platform/sqlite/oracle_error.h"
#include "platform/sqlite/session_internals.h"
#include "platform/sqlite/sqlite_values.h"
#include "platform/sqlite/text_fast_paths.h"
#include "platform/sqlite/text_format.h"

namespace korva::sqlite {

namespace {

// ---- the functions ----------------------------------------------------------------------------

Value oraConcat(Session& s, Args args) {
  // NULL arguments are skipped instead of making the whole result NULL: 'A', NULL, 'B' gives 'AB'.
  // Only when nothing was appended does textValue turn the empty text into NULL.
  std::string out;
  for (const Value& a : args)
    if (auto t = textOf(a, s)) out += *t;
  return textValue(std::move(out));
}

// a / b of two integers when the quotient is a decimal of up to 15 digits (a count halved: 7 / 2 is
// 3.5): b's factors other than 2 and 5 cancel against a, and the quotient is n / 10^k exactly.
std::optional<Value> shortQuotient(std::int64_t a, std::int64_t b) {
  if (b == 0 || b == -1 || a == std::numeric_limits<std::int64_t>::min()) return std::nullopt;
  if (a % b == 0) return Value::integer(a / b);
  const std::int64_t g = std::gcd(a, b);
  std::int64_t rest = (b < 0 ? -b : b) / g;
  int twos = 0, fives = 0;
  while (rest % 2 == 0) rest /= 2, ++twos;
  while (rest % 5 == 0) rest /= 5, ++fives;
  const int places = std::max(twos, fives);
  if (rest != 1 || places > 15) return std::nullopt;
  // 10^places / (b / g) is a whole number, and so the digits n of the quotient.
  __int128 power = 1;
  for (int i = 0; i < places; ++i) power *= 10;
  const __int128 n = static_cast<__int128>(a / g) * (power / (b / g));
  if (n >= 1000000000000000LL || n <= -1000000000000000LL) return std::nullopt;
  return Value::real(static_cast<double>(n) / static_cast<double>(power));
}

// The quotient to the server's 38 to 40 digits (1/3 is .3333333333333333333333333333333333333333).
Value oraDiv(Session& s, Args args) {
  if (args[0].kind() == Value::Kind::Integer && args[1].kind() == Value::Kind::Integer)
    if (auto quotient = shortQuotient(std::get<std::int64_t>(args[0].storage()),
                                      std::get<std::int64_t>(args[1].storage())))
      return *quotient;
  const auto a = decimalOf(args[0], s);
  const auto b = decimalOf(args[1], s);
  if (!a || !b) return Value::null();
  if (b->sign() == 0) throw OracleError(ora::kDivisorIsZero, "divisor is equal to zero");
  return decimalValue(a->dividedBy(*b));
}

// a * b * ... exactly, then rounded to the server's precision (1.1 * 3 is 3.3). Whole factors whose
// product fits 64 bits stay integers without a decimal.
Value oraMul(Session& s, Args args) {
  std::int64_t whole = 1;
  bool integers = true;
  for (const Value& a : args) {
    if (a.kind() != Value::Kind::Integer ||
        __builtin_mul_overflow(whole, std::get<std::int64_t>(a.storage()), &whole)) {
      integers = false;
      break;
    }
  }
  if (integers) return Value::integer(whole);
  Decimal product = Decimal::fromInteger(1);
  for (const Value& a : args) {
    const auto factor = decimalOf(a, s);
    if (!factor) return Value::null();
    product = product.times(*factor);
  }
  return exactNumberValue(product);
}

// A number literal with more digits than a double holds, as its exact decimal.
Value oraNumber(Session& s, Args args) {
  const auto number = decimalOf(args[0], s);
  if (!number) return Value::null();
  return exactNumberValue(*number);
}

// A number's sort key for ORDER BY: SQLite orders every BLOB after every number, so an expression
// that may give an exact decimal sorts on keys that order as the numbers do.
Value oraOrderKey(Session& s, Args args) {
  const auto number = decimalOf(args[0], s);
  if (!number) return Value::null();
  return Value::blob(number->orderKey());
}

// The number of the key MIN or MAX picked among sort keys.
Value oraKeyNumber(Session&, Args args) {
  if (args[0].kind() != Value::Kind::Blob) return args[0];
  const auto number = Decimal::fromOrderKey(args[0].asBlob());
  if (!number) throw OracleError(ora::kInvalidNumber, "invalid number");
  return decimalValue(*number);
}

// -1, 0 or 1 as a is below, equal to or above b as numbers; NULL when either is NULL.
Value oraCompare(Session& s, Args args) {
  const auto a = decimalOf(args[0], s);
  const auto b = decimalOf(args[1], s);
  if (!a || !b) return Value::null();
  return Value::integer(a->compare(*b));
}

Value oraSubstr(Session& s, Args args) {
  const auto text = textOf(args[0], s);
  const auto position = numberOf(args[1], s);
  if (!text || !position) return Value::null();
  const std::u32string chars = decodeUtf8(*text);
  const auto length = static_cast<long long>(chars.size());
  long long start = static_cast<long long>(std::trunc(*position));
  if (start == 0) start = 1;
  if (start < 0) start = length + start + 1;
  if (start < 1 || start > length) return Value::null();
  long long count = length - start + 1;
  if (args.size() > 2) {
    const auto n = numberOf(args[2], s);
    if (!n) return Value::null();
    count = std::min(count, static_cast<long long>(std::trunc(*n)));
    if (count < 1) return Value::null();
  }
  return textValue(
      std::u32string_view(chars).substr(static_cast<size_t>(start - 1), static_cast<size_t>(count)));
}

Value oraInstr(Session& s, Args args) {
  const auto text = textOf(args[0], s);
  const auto sub = textOf(args[1], s);
  if (!text || !sub) return Value::null();
  long long position = 1, occurrence = 1;
  if (args.size() > 2) {
    const auto p = numberOf(args[2], s);
    if (!p) return Value::null();
    position = static_cast<long long>(std::trunc(*p));
  }
  if (args.size() > 3) {
    const auto o = numberOf(args[3], s);
    if (!o) return Value::null();
    occurrence = static_cast<long long>(std::trunc(*o));
  }
  if (position == 0 || occurrence < 1) {
    if (occurrence < 1)
      throw OracleError(1428, "argument '" + std::to_string(occurrence) + "' is out of range");
    return Value::integer(0);
  }
  const std::u32string hay = decodeUtf8(*text), needle = decodeUtf8(*sub);
  const auto n = static_cast<long long>(hay.size());
  if (position > 0) {
    size_t from = static_cast<size_t>(position - 1);
    while (from <= hay.size()) {
      const size_t at = hay.find(needle, from);
      if (at == std::u32string::npos) return Value::integer(0);
      if (--occurrence == 0) return Value::integer(static_cast<std::int64_t>(at) + 1);
      from = at + 1;
    }
    return Value::integer(0);
  }
  long long from = n + position;  // searching backwards from there
  while (from >= 0) {
    const size_t at = hay.rfind(needle, static_cast<size_t>(from));
    if (at == std::u32string::npos) return Value::integer(0);
    if (--occurrence == 0) return Value::integer(static_cast<std::int64_t>(at) + 1);
    from = static_cast<long long>(at) - 1;
  }
  return Value::integer(0);
}

Value oraLength(Session& s, Args args) {
  const auto text = textOf(args[0], s);
  if (!text) return Value::null();
  // Characters, not bytes: 'ção' has length 3 although it takes five bytes in UTF-8. The empty
  // text never gets here, so the result is NULL rather than 0.
  return Value::integer(static_cast<std::int64_t>(decodeUtf8(*text).size()));
}

Value trimWith(Session& s, Args args, bool leading, bool trailing) {
  const auto text = textOf(args[0], s);
  if (!text) return Value::null();
  std::u32string set = U" ";
  if (args.size() > 1) {
    const auto given = textOf(args[1], s);
    if (!given) return Value::null();
    // The second argument is a set of characters, not a word: trimming 'xyxA' with 'xy' leaves
    // 'A'.
    set = decodeUtf8(*given);
  }
  const std::u32string chars = decodeUtf8(*text);
  size_t begin = 0, end = chars.size();
  if (leading)
    while (begin < end && set.find(chars[begin]) != std::u32string::npos) ++begin;
  // The bound end > begin keeps the two scans from crossing when every character is in the set;
  // the result is then empty and so NULL.
  if (trailing)
    while (end > begin && set.find(chars[end - 1]) != std::u32string::npos) --end;
  return textValue(std::u32string_view(chars).substr(begin, end - begin));
}

Value oraTrim(Session& s, Args a) {
  return trimWith(s, a, true, true);
}
Value oraLtrim(Session& s, Args a) {
  return trimWith(s, a, true, false);
}
Value oraRtrim(Session& s, Args a) {
  return trimWith(s, a, false, true);
}

Value padWith(Session& s, Args args, bool left) {
  const auto text = textOf(args[0], s);
  const auto width = numberOf(args[1], s);
  if (!text || !width) return Value::null();
  std::u32string pad = U" ";
  if (args.size() > 2) {
    const auto given = textOf(args[2], s);
    if (!given) return Value::null();
    pad = decodeUtf8(*given);
  }
  if (!(*width >= 1)) return Value::null();
  // A VARCHAR2 result holds at most 4000 bytes: the server cuts a longer one without an error, so no
  // more than 4000 characters are ever needed.
  constexpr size_t kMaxBytes = 4000;
  const auto target = static_cast<size_t>(std::min(std::trunc(*width), static_cast<double>(kMaxBytes)));
  std::u32string chars = decodeUtf8(*text);
  std::string out;
  if (chars.size() >= target) {
    out = encodeUtf8(std::u32string_view(chars).substr(0, target));
  } else {
    std::u32string fill;
    while (fill.size() < target - chars.size()) fill += pad[fill.size() % pad.size()];
    out = encodeUtf8(left ? fill + chars : chars + fill);
  }
  if (out.size() > kMaxBytes) {
    size_t cut = kMaxBytes;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;  // whole characters only
    out.resize(cut);
  }
  return textValue(std::move(out));
}

Value oraLpad(Session& s, Args a) {
  return padWith(s, a, true);
}
Value oraRpad(Session& s, Args a) {
  return padWith(s, a, false);
}

Value oraReplace(Session& s, Args args) {
  const auto text = textOf(args[0], s);
  if (!text) return Value::null();
  const auto from = textOf(args[1], s);
  // Nothing to search for leaves the text as it is. It also keeps an empty search text out of the
  // loop, which would match at every step without advancing.
  if (!from) return Value::text(*text);
  // A missing or NULL replacement deletes the matches.
  const std::string to = args.size() > 2 ? textOf(args[2], s).value_or("") : "";
  std::string out;
  size_t at = 0;
  while (true) {
    const size_t found = text->find(*from, at);
    if (found == std::string::npos) break;
    out += text->substr(at, found - at) + to;
    // Continues after the match in the original text, so replaced text is not searched again.
    // Searching bytes is enough, because in valid UTF-8 one character's bytes cannot match in the
    // middle of another's.
    at = found + from->size();
  }
  out += text->substr(at);
  return textValue(std::move(out));
}

Value oraUpper(Session& s, Args args) {
  const auto text = textOf(args[0], s);
  if (!text) return Value::null();
  // QString folds letters beyond ASCII too, such as 'ç' to 'Ç', which a byte-wise toupper on UTF-8
  // would not.
  return textValue(QString::fromUtf8(*text).toUpper().toStdString());
}

Value oraLower(Session& s, Args args) {
  const auto text = textOf(args[0], s);
  if (!text) return Value::null();
  return textValue(QString::fromUtf8(*text).toLower().toStdString());
}

Value oraChr(Session& s, Args args) {
  const auto code = numberOf(args[0], s);
  if (!code) return Value::null();
  // The code is taken as a Unicode code point and written in UTF-8: 65 gives 'A', while 231 gives
  // the two bytes of 'ç'.
  return textValue(std::u32string(1, static_cast<char32_t>(std::trunc(*code))));
}

// TO_NUMBER(x, model): x as text (a number is first printed as the server prints it) read against
// the model with the session's decimal character and group separator, or the call's own.
Value oraToNumber(Session& s, Args args) {
  if (args.size() > 1 && !args[1].isNullOrEmpty()) {
    const auto text = textOf(args[0], s);
    const auto format = textOf(args[1], s);
    const auto characters = numericCharactersOfCall(s, args, 2);
    if (!text || !format || !characters) return Value::null();
    return numberValue(readNumberWithModel(*text, *format, characters->decimal, characters->group));
  }
  if (args.size() > 1) return Value::null();
  const auto n = decimalOf(args[0], s);
  if (!n) return Value::null();
  return exactNumberValue(*n);
}

// A format is a number model when it is made only of number-model elements: the single letters and
// marks below, and the words PR, RN and EEEE (R, N, P and E alone belong to date models).
bool isNumberModel(const std::string& format) {
  const auto word = [&format](size_t at, std::string_view w) {
    if (format.size() - at < w.size()) return false;
    for (size_t k = 0; k < w.size(); ++k)
      if (std::toupper(static_cast<unsigned char>(format[at + k])) != w[k]) return false;
    return true;
  };
  for (size_t i = 0; i < format.size();) {
    if (std::strchr("90DGdg.,FMfmSsIiXx$ ", format[i]) != nullptr && format[i] != '\0')
      ++i;
    else if (word(i, "PR") || word(i, "RN"))
      i += 2;
    else if (word(i, "EEEE"))
      i += 4;
    else
      return false;
  }
  return true;
}

int digitPlaces(const std::string& format) {
  return static_cast<int>(
      std::count_if(format.begin(), format.end(), [](char c) { return c == '9' || c == '0'; }));
}

Value oraToChar(Session& s, Args args) {
  if (args[0].isNullOrEmpty()) return Value::null();
  const auto format = args.size() > 1 ? textOf(args[1], s) : std::nullopt;
  if (!format) return textValue(textOf(args[0], s).value_or(""));
  if (!isNumberModel(*format)) {
    if (!numericCharactersOfCall(s, args, 2)) return Value::null();
    return textValue(formatDate(args[0].asDays(), *format));
  }
  const auto characters = numericCharactersOfCall(s, args, 2);
  if (!characters) return Value::null();
  // A double holds 15 digits: a model with places for more, or a value stored with more, is printed
  // from the exact decimal.
  if (args[0].kind() == Value::Kind::Blob || args[0].kind() == Value::Kind::Text ||
      digitPlaces(*format) > 15) {
    const auto exact = decimalOf(args[0], s);
    if (!exact) return Value::null();
    return textValue(formatNumberWithModel(*exact, *format, characters->decimal, characters->group));
  }
  const auto n = numberOf(args[0], s);
  return textValue(formatNumberWithModel(*n, *format, characters->decimal, characters->group));
}

Value oraDateToChar(Session& s, Args args) {
  if (args[0].isNullOrEmpty()) return Value::null();
  const auto format = args.size() > 1 ? textOf(args[1], s) : std::nullopt;
  const double days = args[0].kind() == Value::Kind::Text ? args[0].toDouble() : args[0].asDays();
  if (!numericCharactersOfCall(s, args, 2)) return Value::null();
  return textValue(formatDate(days, format.value_or(s.state().nls.dateFormat)));
}

// A format without a year or month takes them from SYSDATE, the server's clock.
double parseDateOrFail(Session& s, const std::string& text, const std::string& format) {
  return readDate(text, format, s.serverNow().days);
}

Value oraToDate(Session& s, Args args) {
  const auto text = textOf(args[0], s);
  if (!text) return Value::null();
  const auto format = args.size() > 1 ? textOf(args[1], s) : std::nullopt;
  return Value::dateTime(parseDateOrFail(s, *text, format.value_or(s.state().nls.dateFormat)));
}

// A value compared with a DATE: text is read with the session's date format.
Value oraAsDate(Session& s, Args args) {
  const Value& v = args[0];
  if (v.isNullOrEmpty()) return Value::null();
  if (v.kind() == Value::Kind::Text)
    return Value::dateTime(parseDateOrFail(s, v.toText(), s.state().nls.dateFormat));
  return Value::dateTime(v.asDays());
}

// The places argument of ROUND and TRUNC, cut to a whole number; past a few hundred it changes nothing.
long placesOf(double places) {
  return static_cast<long>(std::clamp(std::trunc(places), -400.0, 400.0));
}

Value oraRound(Session& s, Args args) {
  if (args[0].kind() == Value::Kind::Integer && args.size() < 2) return args[0];
  const auto n = decimalOf(args[0], s);
  if (!n) return Value::null();
  double places = 0;
  if (args.size() > 1) {
    const auto p = numberOf(args[1], s);
    if (!p) return Value::null();
    places = *p;
  }
  return exactNumberValue(n->roundedTo(placesOf(places)));
}

Value oraTruncNumber(Session& s, Args args) {
  const bool noPlaces = args.size() < 2 || args[1].isNull();
  if (args[0].kind() == Value::Kind::Integer && noPlaces) return args[0];
  const auto n = decimalOf(args[0], s);
  if (!n) return Value::null();
  const double places = noPlaces ? 0 : *numberOf(args[1], s);
  return exactNumberValue(n->truncatedTo(placesOf(places)));
}

Value oraTruncDate(Session& s, Args args) {
  if (args[0].isNullOrEmpty()) return Value::null();
  // Without a format, or with a NULL one, the unit is the day.
  const std::string format = args.size() > 1 ? textOf(args[1], s).value_or("DD") : "DD";
  return Value::dateTime(truncateDate(args[0].asDays(), format));
}

Value oraRoundDate(Session& s, Args args) {
  if (args[0].isNullOrEmpty()) return Value::null();
  const std::string format = args.size() > 1 ? textOf(args[1], s).value_or("DD") : "DD";
  return Value::dateTime(roundDate(args[0].asDays(), format));
}

Value oraAbs(Session& s, Args args) {
  if (args[0].kind() == Value::Kind::Integer) {
    const std::int64_t v = std::get<std::int64_t>(args[0].storage());
    if (v != std::numeric_limits<std::int64_t>::min()) return Value::integer(v < 0 ? -v : v);
  }
  const auto n = decimalOf(args[0], s);
  if (!n) return Value::null();
  return exactNumberValue(n->abs());
}

// The result of + - * as the server's decimal NUMBER would hold it.
Value oraDecimal(Session&, Args args) {
  if (args[0].kind() != Value::Kind::Float) return args[0];
  return Value::real(checkedNumber(roundToDecimal(std::get<double>(args[0].storage()))));
}

// One term of an exact sum; false for a NULL term, which makes the sum NULL. Text is read as a number
// (ORA-01722).
bool addTerm(DecimalSum& sum, const Value& term, bool minus, const Session& s) {
  if (term.kind() == Value::Kind::Integer) {
    const std::int64_t v = std::get<std::int64_t>(term.storage());
    minus ? sum.remove(v) : sum.add(v);
    return true;
  }
  const auto n = numberOf(term, s);
  if (!n) return false;
  minus ? sum.remove(*n) : sum.add(*n);
  return true;
}

// A sum of terms past what DecimalSum holds (an exact decimal among them, or more digits than its
// mantissa keeps), added as decimals.
Value decimalSum(Args terms, std::string_view signs, const Session& s) {
  Decimal sum;
  for (size_t i = 0; i < terms.size(); ++i) {
    const auto term = decimalOf(terms[i], s);
    if (!term) return Value::null();
    sum = i < signs.size() && signs[i] == '-' ? sum.minus(*term) : sum.plus(*term);
  }
  return exactNumberValue(sum);
}

bool anyExactDecimal(Args terms) {
  for (const Value& term : terms)
    if (term.kind() == Value::Kind::Blob) return true;
  return false;
}

Value sumOfTerms(Args terms, std::string_view signs, const Session& s) {
  if (anyExactDecimal(terms)) return decimalSum(terms, signs, s);
  DecimalSum sum{};
  for (size_t i = 0; i < terms.size(); ++i)
    if (!addTerm(sum, terms[i], i < signs.size() && signs[i] == '-', s)) return Value::null();
  if (sum.inexact) return decimalSum(terms, signs, s);
  return sum.result();
}

// ORA_ADD('+-+', a, b, c) = a - b + c as the server's decimal NUMBER adds: exactly. Text terms are read
// as numbers (ORA-01722); a NULL term makes the sum NULL.
Value oraAdd(Session& s, Args args) {
  const auto signs = textOf(args[0], s).value_or("");
  return sumOfTerms(args.subspan(1), signs, s);
}

// ---- chains that alternate + - and || ----------------------------------------------------------
// The server gives + - and || one precedence, left to right: 1 + 1 || 1 + 1 is ((1 + 1) || 1) + 1.
// Nesting one call per run would overflow SQLite's parser stack after a dozen runs, so the whole
// chain is one ORA_CHAIN('+|-', levels, x0, x1, ...) evaluated here. SQLite takes at most 127
// arguments: past a hundred operands they come in packs (ORA_CHAIN_PACK, a BLOB of its arguments),
// and packs of packs, `levels` deep, so the text nests with the logarithm of the chain's length.

enum PackedKind : std::uint8_t { kPackedNull, kPackedInteger, kPackedFloat, kPackedText, kPackedBlob };

void appendBytes(Blob& out, const void* data, size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out.insert(out.end(), bytes, bytes + size);
}

// Each argument as a kind byte, then 8 bytes of a number or a 4-byte length and the bytes of a text.
Value oraChainPack(Session&, Args args) {
  Blob out;
  for (const Value& a : args) {
    const auto& storage = a.storage();
    switch (a.kind()) {
      case Value::Kind::Integer:
        out.push_back(kPackedInteger);
        appendBytes(out, &std::get<std::int64_t>(storage), sizeof(std::int64_t));
        break;
      case Value::Kind::Float:
      case Value::Kind::DateTime: {
        const double v = a.kind() == Value::Kind::Float ? std::get<double>(storage) : a.asDays();
        out.push_back(kPackedFloat);
        appendBytes(out, &v, sizeof v);
        break;
      }
      case Value::Kind::Text:
      case Value::Kind::Blob: {
        const bool text = a.kind() == Value::Kind::Text;
        const std::string_view bytes =
            text ? std::string_view(std::get<std::string>(storage))
                 : std::string_view(reinterpret_cast<const char*>(std::get<Blob>(storage).data()),
                                    std::get<Blob>(storage).size());
        const auto size = static_cast<std::uint32_t>(bytes.size());
        out.push_back(text ? kPackedText : kPackedBlob);
        appendBytes(out, &size, sizeof size);
        appendBytes(out, bytes.data(), bytes.size());
        break;
      }
      case Value::Kind::Null:
        out.push_back(kPackedNull);
        break;
    }
  }
  return Value::blob(std::move(out));
}

[[noreturn]] void malformedChain() {
  throw OracleError(ora::kGeneric, "malformed operator chain");
}

// The operands of `item`, a pack `levels` deep, appended in order.
void unpack(const Value& item, long long levels, std::vector<Value>& out) {
  if (levels <= 0) {
    out.push_back(item);
    return;
  }
  if (item.kind() != Value::Kind::Blob) malformedChain();
  const Blob& bytes = item.asBlob();
  for (size_t at = 0; at < bytes.size();) {
    const std::uint8_t kind = bytes[at++];
    auto take = [&](void* target, size_t size) {
      if (bytes.size() - at < size) malformedChain();
      std::memcpy(target, bytes.data() + at, size);
      at += size;
    };
    switch (kind) {
      case kPackedNull:
        unpack(Value::null(), levels - 1, out);
        break;
      case kPackedInteger: {
        std::int64_t v;
        take(&v, sizeof v);
        unpack(Value::integer(v), levels - 1, out);
        break;
      }
      case kPackedFloat: {
        double v;
        take(&v, sizeof v);
        unpack(Value::real(v), levels - 1, out);
        break;
      }
      case kPackedText:
      case kPackedBlob: {
        std::uint32_t size;
        take(&size, sizeof size);
        if (bytes.size() - at < size) malformedChain();
        const auto* begin = bytes.data() + at;
        at += size;
        unpack(kind == kPackedText ? Value::text(std::string(reinterpret_cast<const char*>(begin), size))
                                   : Value::blob(Blob(begin, begin + size)),
               levels - 1, out);
        break;
      }
      default:
        malformedChain();
    }
  }
}

// Left to right, each run of one family as its own function computes it: a || run as ORA_CONCAT
// (NULL operands ignored, numbers printed with the session's decimal character), a + - run as ORA_ADD
// (one exact decimal sum, NULL if a term is NULL, text read as a number: ORA-01722).
Value oraChain(Session& s, Args args) {
  const std::string operators = textOf(args[0], s).value_or("");
  std::vector<Value> operands;
  operands.reserve(operators.size() + 1);
  const long long levels = args[1].toInt64();
  for (size_t i = 2; i < args.size(); ++i) unpack(args[i], levels, operands);
  if (operands.size() != operators.size() + 1) malformedChain();
  // Each run's result goes into the slot of its last operand, where the next run starts: a run is
  // then the operands from its first slot on, as the function of its family takes them.
  for (size_t k = 0; k < operators.size();) {
    const size_t first = k;
    if (operators[k] == '|') {
      while (k < operators.size() && operators[k] == '|') ++k;
      operands[k] = oraConcat(s, Args(operands).subspan(first, k - first + 1));
    } else {
      std::string signs = "+";
      for (; k < operators.size() && operators[k] != '|'; ++k) signs += operators[k];
      operands[k] = sumOfTerms(Args(operands).subspan(first, k - first + 1), signs, s);
    }
  }
  return std::move(operands.back());
}

// NVL with its second argument converted: unlike COALESCE, SQLite evaluates both arguments of a
// function, so a conversion that fails raises its error even when the first is not NULL.
Value oraNvl(Session&, Args args) {
  return args[0].isNullOrEmpty() ? args[1] : args[0];
}

// DATE ± n computed by SQLite's own arithmetic: the sum must still be a day of the server's calendar.
// The value goes on as SQLite computed it (an integer day stays an integer).
Value oraDateInRange(Session&, Args args) {
  if (!args[0].isNullOrEmpty()) checkedDate(args[0].asDays());
  return args[0];
}

// Errors the generated SQL raises where SQLite would go on silently.
Value oraRaise(Session& s, Args args) {
  const auto code = numberOf(args[0], s);
  if (code && *code == ora::kSingleRowSubquery)
    throw OracleError(ora::kSingleRowSubquery, "single-row subquery returns more than one row");
  if (code && *code == ora::kConnectByLoop)
    throw OracleError(ora::kConnectByLoop, "CONNECT BY loop in user data");
  if (code && *code == ora::kUnstableRows)
    throw OracleError(ora::kUnstableRows, "unable to get a stable set of rows in the source tables");
  throw OracleError(ora::kGeneric, "error occurred at recursive SQL level 1");
}

Value oraMod(Session& s, Args args) {
  if (args[0].kind() == Value::Kind::Integer && args[1].kind() == Value::Kind::Integer) {
    const std::int64_t a = std::get<std::int64_t>(args[0].storage()),
                       b = std::get<std::int64_t>(args[1].storage());
    if (b == 0) return args[0];
    if (b != -1) return Value::integer(a % b);
  }
  const auto a = decimalOf(args[0], s);
  const auto b = decimalOf(args[1], s);
  if (!a || !b) return Value::null();
  return exactNumberValue(a->modulo(*b));
}

Value oraSign(Session& s, Args args) {
  const auto a = numberOf(args[0], s);
  if (!a) return Value::null();
  return Value::integer(*a > 0 ? 1 : (*a < 0 ? -1 : 0));
}

// a against b as numbers: doubles while neither is an exact decimal (the doubles of decimals of up to
// 15 digits order as the decimals do), their digits otherwise.
int compareNumbers(const Value& a, const Value& b, const Session& s) {
  if (a.kind() == Value::Kind::Blob || b.kind() == Value::Kind::Blob)
    return decimalOf(a, s)->compare(*decimalOf(b, s));
  const double x = *numberOf(a, s), y = *numberOf(b, s);
  return x < y ? -1 : (x > y ? 1 : 0);
}

Value extreme(Session& s, Args args, bool greatest) {
  for (const Value& a : args)
    if (a.isNullOrEmpty()) return Value::null();
  const bool numeric = args[0].kind() != Value::Kind::Text;
  size_t best = 0;
  for (size_t i = 1; i < args.size(); ++i) {
    bool better;
    if (numeric)
      better = compareNumbers(args[i], args[best], s) * (greatest ? 1 : -1) > 0;
    else
      better = greatest ? *textOf(args[i], s) > *textOf(args[best], s)
                        : *textOf(args[i], s) < *textOf(args[best], s);
    if (better) best = i;
  }
  return args[best];
}

Value oraGreatest(Session& s, Args a) {
  return extreme(s, a, true);
}
Value oraLeast(Session& s, Args a) {
  return extreme(s, a, false);
}

Value oraAddMonths(Session& s, Args args) {
  if (args[0].isNullOrEmpty() || args[1].isNullOrEmpty()) return Value::null();
  const double days = args[0].asDays();
  const double time = days - std::floor(days);
  int y, m, d;
  civilFromDays(days, y, m, d);
  auto lastDay = [](int year, int month) {
    int ny = year + (month == 12), nm = month == 12 ? 1 : month + 1, yy, mm, dd;
    civilFromDays(daysFromCivil(ny, nm, 1) - 1, yy, mm, dd);
    return dd;
  };
  const bool wasLast = d == lastDay(y, m);
  const double months = std::trunc(*numberOf(args[1], s));
  // Past 9999 AD (or before 4712 BC) from any starting day; checked before it overflows an int.
  if (!(std::fabs(months) < 12.0 * 20000)) checkedDate(HUGE_VAL);
  const long long total = static_cast<long long>(y) * 12 + (m - 1) + static_cast<long long>(months);
  const long long yearOf = total >= 0 ? total / 12 : (total - 11) / 12;
  if (yearOf < -4712 || yearOf > 9999) checkedDate(HUGE_VAL);
  const int ny = static_cast<int>(yearOf), nm = static_cast<int>(total - yearOf * 12) + 1;
  const int nd = wasLast ? lastDay(ny, nm) : std::min(d, lastDay(ny, nm));
  return Value::dateTime(daysFromCivil(ny, nm, nd) + time);
}

Value oraLastDay(Session&, Args args) {
  if (args[0].isNullOrEmpty()) return Value::null();
  const double days = args[0].asDays();
  int y, m, d;
  civilFromDays(days, y, m, d);
  const int ny = y + (m == 12), nm = m == 12 ? 1 : m + 1;
  // One day before the first of the next month, with the time of day of the argument kept.
  return Value::dateTime(daysFromCivil(ny, nm, 1) - 1 + (days - std::floor(days)));
}

// DECODE's comparison: NULL matches NULL; otherwise both sides take the type of the first search
// value, so '05' matches 5 when the first search value is a number.
Value oraDecodeMatch(Session& s, Args args) {
  const Value &value = args[0], &search = args[1], &reference = args[2];
  if (value.isNullOrEmpty() || search.isNullOrEmpty())
    return Value::integer(value.isNullOrEmpty() && search.isNullOrEmpty() ? 1 : 0);
  const bool numeric = reference.kind() == Value::Kind::Integer || reference.kind() == Value::Kind::Float ||
                       (reference.kind() == Value::Kind::Blob && taggedDecimal(reference.asBlob()));
  if (numeric) return Value::integer(compareNumbers(value, search, s) == 0 ? 1 : 0);
  return Value::integer(*textOf(value, s) == *textOf(search, s) ? 1 : 0);
}

Value oraSystimestamp(Session& s, Args) {
  return Value::dateTime(s.serverNow().days);
}

Value oraSysdate(Session& s, Args) {
  // SYSDATE has whole seconds, cut rather than rounded: the server never reports a second that has
  // not begun (the launcher's clock check compares it with the computer's clock to the millisecond).
  // The small nudge keeps a whole second that the day fraction stores as x.9999... from losing it.
  return Value::dateTime(std::floor(s.serverNow().days * 86400.0 + 1e-6) / 86400.0);
}

Value oraUser(Session& s, Args) {
  return Value::text(s.state().user);
}

// ---- registration -----------------------------------------------------------------------------

// "Deterministic" lets SQLite evaluate a call on constants once per statement run; the functions
// that read the session's NLS settings are too, because the settings cannot change during a
// statement, and SYSDATE is, as on the server, one value for the whole statement.

constexpr OracleFunction kBuiltins[] = {
    {"ORA_CONCAT", -1, true, oraConcat, concatDirect},
    {"ORA_DIV", 2, true, oraDiv},
    {"ORA_MUL", -1, true, oraMul},
    {"ORA_NUMBER", 1, true, oraNumber},
    {"ORA_COMPARE", 2, true, oraCompare},
    {"ORA_ORDER_KEY", 1, true, oraOrderKey},
    {"ORA_KEY_NUMBER", 1, true, oraKeyNumber},
    {"ORA_SUBSTR", 2, true, oraSubstr, substrDirect},
    {"ORA_SUBSTR", 3, true, oraSubstr, substrDirect},
    {"ORA_INSTR", -1, true, oraInstr},
    {"ORA_LENGTH", 1, true, oraLength},
    {"ORA_TRIM", -1, true, oraTrim, trimDirect},
    {"ORA_LTRIM", -1, true, oraLtrim, ltrimDirect},
    {"ORA_RTRIM", -1, true, oraRtrim, rtrimDirect},
    {"ORA_LPAD", -1, true, oraLpad},
    {"ORA_RPAD", -1, true, oraRpad},
    {"ORA_REPLACE", -1, true, oraReplace},
    {"ORA_UPPER", 1, true, oraUpper},
    {"ORA_LOWER", 1, true, oraLower},
    {"ORA_CHR", 1, true, oraChr},
    {"ORA_TO_NUMBER", -1, true, oraToNumber},
    {"ORA_TO_CHAR", 2, true, oraToChar},
    {"ORA_TO_CHAR", 3, true, oraToChar},
    {"ORA_DATE_TO_CHAR", 2, true, oraDateToChar},
    {"ORA_DATE_TO_CHAR", 3, true, oraDateToChar},
    {"ORA_TO_DATE", -1, true, oraToDate},
    {"ORA_AS_DATE", 1, true, oraAsDate},
    {"ORA_ROUND", -1, true, oraRound},
    {"ORA_TRUNC_NUMBER", 2, true, oraTruncNumber},
    {"ORA_TRUNC_DATE", 2, true, oraTruncDate},
    {"ORA_MOD", 2, true, oraMod},
    {"ORA_SIGN", 1, true, oraSign},
    {"ORA_GREATEST", -1, true, oraGreatest},
    {"ORA_LEAST", -1, true, oraLeast},
    {"ORA_ADD_MONTHS", 2, true, oraAddMonths},
    {"ORA_LAST_DAY", 1, true, oraLastDay},
    {"ORA_DECODE_MATCH", 3, true, oraDecodeMatch},
    {"ORA_SYSDATE", 0, true, oraSysdate},
    {"ORA_USER", 0, true, oraUser},
    {"ORA_ROUND_DATE", 2, true, oraRoundDate},
    {"ORA_ABS", 1, true, oraAbs},
    {"ORA_DECIMAL", 1, true, oraDecimal},
    {"ORA_ADD", -1, true, oraAdd},
    {"ORA_CHAIN", -1, true, oraChain},
    {"ORA_CHAIN_PACK", -1, true, oraChainPack},
    {"ORA_DATE_IN_RANGE", 1, true, oraDateInRange},
    {"ORA_NVL", 2, true, oraNvl},
    {"ORA_SYSTIMESTAMP", 0, true, oraSystimestamp},
    // Never deterministic: SQLite would evaluate a constant call once before the first row.
    {"ORA_RAISE", 1, false, oraRaise},
};

// What SQLite hands back to invoke() on each call. Both pointers are borrowed: the session must
// outlive its registered functions, and the builtin has to sit in a table that lasts as long.
struct BoundBuiltin {
  Session* session;
  const OracleFunction* builtin;
};

void invoke(sqlite3_context* context, int argc, sqlite3_value** argv) {
  const auto* bound = static_cast<const BoundBuiltin*>(sqlite3_user_data(context));
  if (bound->builtin->direct && bound->builtin->direct(context, argc, argv)) return;
  // Most calls have a few arguments: they live on the stack, not the heap (a call per row).
  std::array<Value, 8> few;
  std::vector<Value> many;
  std::span<Value> args;
  if (argc <= static_cast<int>(few.size())) {
    args = std::span<Value>(few.data(), static_cast<size_t>(argc));
  } else {
    many.resize(static_cast<size_t>(argc));
    args = many;
  }
  for (int i = 0; i < argc; ++i) args[static_cast<size_t>(i)] = fromSqliteValue(argv[i]);
  try {
    const Value result = bound->builtin->call(*bound->session, args);
    // Every DATE a function hands back (ADD_MONTHS, NEXT_DAY, TRUNC, TO_DATE, ...) is a day of the
    // server's calendar or ORA-01841.
    if (result.kind() == Value::Kind::DateTime) checkedDate(result.asDays());
    setResult(context, result);
  } catch (const std::exception& e) {
    sqlite3_result_error(context, e.what(), -1);
  }
}

void destroyBound(void* p) {
  delete static_cast<BoundBuiltin*>(p);
}

// WM_CONCAT: the group's values joined by a comma, NULLs left out.
struct ConcatState {
  // A raw pointer, because SQLite supplies this memory zeroed and runs no constructor: null means
  // that no row has come yet. wmConcatFinal frees it.
  std::string* text;
  bool any;
};

void wmConcatStep(sqlite3_context* context, int, sqlite3_value** argv) {
  auto* state = static_cast<ConcatState*>(sqlite3_aggregate_context(context, sizeof(ConcatState)));
  if (!state) return sqlite3_result_error_nomem(context);
  if (!state->text) state->text = new std::string();
  const Session& session = *static_cast<Session*>(sqlite3_user_data(context));
  const auto text = textOf(fromSqliteValue(argv[0]), session);
  if (!text) return;
  // The comma goes before each value except the first one kept, so skipped NULLs leave no doubled
  // or trailing commas.
  if (state->any) *state->text += ',';
  *state->text += *text;
  state->any = true;
}

void wmConcatFinal(sqlite3_context* context) {
  auto* state = static_cast<ConcatState*>(sqlite3_aggregate_context(context, 0));
  if (!state || !state->text) return sqlite3_result_null(context);
  if (state->any)
    sqlite3_result_text(context, state->text->c_str(), static_cast<int>(state->text->size()),
                        SQLITE_TRANSIENT);
  else
    sqlite3_result_null(context);
  delete state->text;
  state->text = nullptr;
}

// SUM and AVG: exact decimal sums (also as analytic functions, with a sliding window).
struct DecimalAggregate {
  Session* session;
};

// SQLite hands out aggregate state zeroed but only 8-byte aligned, and the sum's 128-bit mantissa
// and long double need 16: ask for room to spare and use the aligned address inside it (the same
// one on every call, since SQLite returns the same block).
DecimalSum* sumState(sqlite3_context* context, bool create) {
  constexpr std::size_t kRoom = sizeof(DecimalSum) + alignof(DecimalSum) - 1;
  void* block = sqlite3_aggregate_context(context, create ? static_cast<int>(kRoom) : 0);
  if (!block) return nullptr;
  std::size_t room = kRoom;
  return static_cast<DecimalSum*>(std::align(alignof(DecimalSum), sizeof(DecimalSum), block, room));
}

void addBeyond(DecimalSum& sum, const Value& v, int sign, const Session& session) {
  if (!sum.beyond) sum.beyond = new Decimal(sum.exact());
  const Decimal term = *decimalOf(v, session);
  *sum.beyond = sign > 0 ? sum.beyond->plus(term) : sum.beyond->minus(term);
  sum.count += sign;
}

void addToSum(sqlite3_context* context, sqlite3_value* argument, int sign) {
  DecimalSum* sum = sumState(context, true);
  if (!sum) return sqlite3_result_error_nomem(context);
  const Value v = fromSqliteValue(argument);
  try {
    if (v.isNullOrEmpty()) return;
    const auto* session = static_cast<Session*>(sqlite3_user_data(context));
    if (sum->beyond || v.kind() == Value::Kind::Blob) return addBeyond(*sum, v, sign, *session);
    const DecimalSum before = *sum;
    if (v.kind() == Value::Kind::Integer) {
      const std::int64_t i = std::get<std::int64_t>(v.storage());
      sign > 0 ? sum->add(i) : sum->remove(i);
    } else {
      const double d = *numberOf(v, *session);
      sign > 0 ? sum->add(d) : sum->remove(d);
    }
    if (sum->inexact && !before.inexact) {
      *sum = before;
      addBeyond(*sum, v, sign, *session);
    }
  } catch (const std::exception& e) {
    sqlite3_result_error(context, e.what(), -1);
  }
}

void sumStep(sqlite3_context* context, int, sqlite3_value** argv) {
  addToSum(context, argv[0], 1);
}
void sumInverse(sqlite3_context* context, int, sqlite3_value** argv) {
  addToSum(context, argv[0], -1);
}

void sumValue(sqlite3_context* context) {
  const DecimalSum* sum = sumState(context, false);
  if (!sum || sum->count == 0) return sqlite3_result_null(context);
  if (auto whole = sum->integerValue(); whole && !sum->beyond) return sqlite3_result_int64(context, *whole);
  try {
    setResult(context, sum->beyond ? exactNumberValue(*sum->beyond) : sum->result());
  } catch (const std::exception& e) {
    sqlite3_result_error(context, e.what(), -1);
  }
}

// The exact sum divided by the count as the server divides (AVG of 1, 2, 2 is 1.666...67, 39 digits).
void averageValue(sqlite3_context* context) {
  const DecimalSum* sum = sumState(context, false);
  if (!sum || sum->count == 0) return sqlite3_result_null(context);
  try {
    const Decimal total = sum->beyond ? *sum->beyond : sum->exact();
    setResult(context, decimalValue(total.dividedBy(Decimal::fromInteger(sum->count))));
  } catch (const std::exception& e) {
    sqlite3_result_error(context, e.what(), -1);
  }
}

// SQLite's last call on a group or window: the answer, then the exact sum freed.
template <void (*Answer)(sqlite3_context*)>
void finalValue(sqlite3_context* context) {
  Answer(context);
  if (DecimalSum* sum = sumState(context, false)) {
    delete sum->beyond;
    sum->beyond = nullptr;
  }
}

}  // namespace

void registerOracleFunctions(Session& session) {
  sqlite3* db = session.handle();
  for (std::span<const OracleFunction> family :
       {std::span<const OracleFunction>(kBuiltins), numberFunctions(), textFunctions(), dateFunctions(),
        timestampFunctions(), writtenValueFunctions(), cyclePathFunctions()}) {
    for (const OracleFunction& b : family) {
      const int flags = SQLITE_UTF8 | (b.deterministic ? SQLITE_DETERMINISTIC : 0);
      sqlite3_create_function_v2(db, b.name, b.args, flags, new BoundBuiltin{&session, &b}, invoke, nullptr,
                                 nullptr, destroyBound);
    }
  }
  registerListagg(session);
  registerKeptRows(session);
  registerValueInFrame(session);
  sqlite3_create_function_v2(db, "ORA_WM_CONCAT", 1, SQLITE_UTF8, &session, nullptr, wmConcatStep,
                             wmConcatFinal, nullptr);
  sqlite3_create_window_function(db, "ORA_SUM", 1, SQLITE_UTF8, &session, sumStep, finalValue<sumValue>,
                                 sumValue, sumInverse, nullptr);
  sqlite3_create_window_function(db, "ORA_AVG", 1, SQLITE_UTF8, &session, sumStep, finalValue<averageValue>,
                                 averageValue, sumInverse, nullptr);
}

}  // namespace korva::sqlite
