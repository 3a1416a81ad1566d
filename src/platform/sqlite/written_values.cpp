// Values written into columns take the column's type, as the server converts them on INSERT and
// UPDATE: ORA_STORE_NUMBER(x, precision, scale) and ORA_STORE_TEXT(x, size, blankPadded, column),
// and the bound values whose type the translation cannot see.
#include "platform/sqlite/written_values.h"

#include <cmath>
#include <cstdint>
#include <span>

#include "platform/sqlite/function_arguments.h"
#include "platform/sqlite/oracle_error.h"
#include "platform/sqlite/session.h"
#include "platform/sqlite/sqlite_values.h"
#include "platform/sqlite/text_format.h"

namespace korva::sqlite {

namespace {

constexpr int kInconsistentTypes = 932;
constexpr int kPrecisionExceeded = 1438;
constexpr int kValueTooLarge = 12899;

// At most `digits` digits before the point, counted on the integer itself.
bool integerFits(std::int64_t value, std::int64_t digits) {
  if (digits >= 19) return true;
  if (digits <= 0) return value == 0;
  std::uint64_t limit = 1;
  for (std::int64_t i = 0; i < digits; ++i) limit *= 10;
  const std::uint64_t magnitude =
      value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
  return magnitude < limit;
}

// NUMBER(p,s): rounded to s places (left of the point when s is negative), then at most p - s digits
// before the point. Precision 0 is a NUMBER of any digits: the value as it is.
Value storeNumber(Session& s, Args args) {
  const auto n = numberOf(args[0], s);
  if (!n) return Value::null();
  const auto precision = args[1].toInt64();
  const auto scale = args[2].toInt64();
  // A whole number keeps all its digits (a double holds only 15 to 17 of them).
  const bool whole = args[0].kind() == Value::Kind::Integer && (precision <= 0 || scale >= 0);
  if (precision <= 0) return whole ? args[0] : numberValue(*n);
  const double rounded = whole ? *n : roundHalfAwayFromZero(*n, static_cast<int>(scale));
  const bool fits = whole ? integerFits(std::get<std::int64_t>(args[0].storage()), precision - scale)
                          : std::fabs(rounded) < std::pow(10.0, static_cast<double>(precision - scale));
  if (!fits)
    throw OracleError(kPrecisionExceeded, "value larger than specified precision allowed for this column");
  return whole ? args[0] : numberValue(rounded);
}

// VARCHAR2(n) and CHAR(n) hold n bytes (size 0: no limit); CHAR is padded with blanks to its size.
Value storeText(Session& s, Args args) {
  auto text = textOf(args[0], s);
  if (!text) return Value::null();
  const auto size = static_cast<size_t>(args[1].toInt64());
  if (size > 0 && text->size() > size)
    throw OracleError(kValueTooLarge, "value too large for column " + args[3].toText() +
                                          " (actual: " + std::to_string(text->size()) +
                                          ", maximum: " + std::to_string(size) + ")");
  if (args[2].toInt64() != 0 && text->size() < size) text->append(size - text->size(), ' ');
  return textValue(std::move(*text));
}

constexpr OracleFunction kFunctions[] = {
    {"ORA_STORE_NUMBER", 3, true, storeNumber},
    {"ORA_STORE_TEXT", 4, true, storeText},
};

bool isNumber(const Value& v) {
  return v.kind() == Value::Kind::Integer || v.kind() == Value::Kind::Float;
}

}  // namespace

std::span<const OracleFunction> writtenValueFunctions() {
  return kFunctions;
}

void bindWrittenValues(sqlite3_stmt* stmt, const std::vector<sql::WrittenBind>& written,
                       const std::map<std::string, Value>& binds, const NlsSettings& nls) {
  for (const sql::WrittenBind& w : written) {
    const auto found = binds.find(w.name);
    if (found == binds.end()) continue;
    const Value& value = found->second;
    if (w.column == sql::ValueType::Number && value.kind() == Value::Kind::DateTime)
      throw OracleError(kInconsistentTypes, "inconsistent datatypes: expected NUMBER got DATE");
    if (w.column == sql::ValueType::Date && isNumber(value))
      throw OracleError(kInconsistentTypes, "inconsistent datatypes: expected DATE got NUMBER");
    if (w.parameter.empty()) continue;
    const int index = sqlite3_bind_parameter_index(stmt, w.parameter.c_str());
    if (index <= 0) continue;
    if (value.kind() == Value::Kind::DateTime)
      bindValue(stmt, index, Value::text(formatDate(value.asDays(), nls.dateFormat)));
    else
      bindValue(stmt, index, value);
  }
}

}  // namespace korva::sqlite
