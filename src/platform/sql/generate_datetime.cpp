// TIMESTAMP and INTERVAL values: INTERVAL literals read into days or months, EXTRACT's fields for
// each kind of source, the arithmetic of dates with month intervals, and their implicit text.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sql/generator.h"
#include "platform/sql/sql_error.h"

namespace korva::sql {

namespace {

enum class Field { Year, Month, Day, Hour, Minute, Second };

struct Qualifier {
  Field leading = Field::Day;
  Field trailing = Field::Day;
  int leadingDigits = 2;   // the server's default leading precision
  int fractionDigits = 6;  // the server's default fractional seconds precision
};

Field fieldNamed(std::string_view word) {
  static constexpr std::pair<std::string_view, Field> kFields[] = {
      {"YEAR", Field::Year}, {"MONTH", Field::Month},   {"DAY", Field::Day},
      {"HOUR", Field::Hour}, {"MINUTE", Field::Minute}, {"SECOND", Field::Second}};
  for (const auto& [name, field] : kFields)
    if (word == name) return field;
  return Field::Day;
}

// "DAY(3) TO SECOND(2)": the fields and their precisions; a lone SECOND(l, f) is not written here.
Qualifier qualifierOf(const std::string& text, int position) {
  Qualifier q;
  const size_t to = text.find(" TO ");
  const std::string first = text.substr(0, to);
  const std::string last = to == std::string::npos ? first : text.substr(to + 4);
  const auto precision = [](const std::string& field) {
    const size_t paren = field.find('(');
    return paren == std::string::npos ? -1 : std::atoi(field.c_str() + paren + 1);
  };
  q.leading = fieldNamed(first.substr(0, first.find('(')));
  q.trailing = fieldNamed(last.substr(0, last.find('(')));
  if (const int p = precision(first); p >= 0) q.leadingDigits = p;
  if (const int p = precision(last); p >= 0 && to != std::string::npos) q.fractionDigits = p;
  const bool yearMonth = q.leading <= Field::Month;
  if (q.trailing < q.leading || yearMonth != (q.trailing <= Field::Month) || q.leadingDigits > 9 ||
      q.fractionDigits > 9)
    throw SqlError(30089, "missing or invalid <datetime field>", position);
  if (q.trailing != Field::Second) q.fractionDigits = 0;
  return q;
}

[[noreturn]] void invalidInterval(int position) {
  throw SqlError(1867, "the interval is invalid", position);
}

// Reads the unsigned digits at `at` (and a fraction when `fraction` is given).
long long digitsAt(const std::string& text, size_t& at, int position, int* width = nullptr) {
  const size_t start = at;
  long long value = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < 18)
    value = value * 10 + (text[at++] - '0');
  if (at == start) invalidInterval(position);
  if (width) *width = static_cast<int>(at - start);
  return value;
}

// The separator each field after the leading one follows in the literal's text.
char separatorBefore(Field f) {
  switch (f) {
    case Field::Month:
      return '-';
    case Field::Hour:
      return ' ';
    default:
      return ':';
  }
}

std::string numberText(double value) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", value);
  return buf;
}

}  // namespace

// INTERVAL '3 04:05:06.5' DAY TO SECOND is 3.1702... days, INTERVAL '1-6' YEAR TO MONTH 18 months.
Fragment Generator::interval(const Expr& e) const {
  const int position = e.position;
  const Qualifier q = qualifierOf(e.text, position);
  const std::string& text = e.args[0]->text;
  size_t at = 0;
  const bool negative = at < text.size() && text[at] == '-';
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  // Each field in turn: the leading one any value its precision allows, the others within their unit.
  static constexpr long long kLimits[] = {0, 12, 0, 24, 60, 60};
  static constexpr int kErrors[] = {0, 1843, 0, 1850, 1851, 1852};
  double seconds = 0;
  long long months = 0;
  for (int f = static_cast<int>(q.leading); f <= static_cast<int>(q.trailing); ++f) {
    const Field field = static_cast<Field>(f);
    if (field != q.leading) {
      if (at >= text.size() || text[at] != separatorBefore(field)) invalidInterval(position);
      ++at;
    }
    int width = 0;
    const long long value = digitsAt(text, at, position, &width);
    if (field == q.leading && width > q.leadingDigits)
      throw SqlError(1873, "the leading precision of the interval is too small", position);
    if (field != q.leading && value >= kLimits[f])
      throw SqlError(kErrors[f], "the interval is invalid", position);
    double amount = static_cast<double>(value);
    if (field == Field::Second && at < text.size() && text[at] == '.') {
      ++at;
      const size_t start = at;
      double scale = 0.1;
      while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        amount += (text[at++] - '0') * scale;
        scale /= 10;
      }
      if (static_cast<int>(at - start) > 9) invalidInterval(position);
    }
    static constexpr double kSeconds[] = {0, 0, 86400, 3600, 60, 1};
    if (field == Field::Year)
      months += value * 12;
    else if (field == Field::Month)
      months += value;
    else
      seconds += amount * kSeconds[f];
  }
  if (at != text.size()) invalidInterval(position);
  Fragment out("", ValueType::Number);
  out.leadingDigits = q.leadingDigits;
  out.fractionDigits = q.fractionDigits;
  if (q.leading <= Field::Month) {
    out.time = TimeKind::YearMonth;
    out.sql = std::to_string(negative ? -months : months);
  } else {
    out.time = TimeKind::DaySecond;
    out.sql = numberText((negative ? -seconds : seconds) / 86400.0);
  }
  return out;
}

// EXTRACT(field FROM source): YEAR, MONTH and DAY of a DATE; every field of a TIMESTAMP (SECOND with
// its fraction); DAY to SECOND of an INTERVAL DAY TO SECOND, YEAR and MONTH of an INTERVAL YEAR TO
// MONTH. Any other pairing is ORA-30076: a time field of a DATE is refused by the binder, which
// knows the source's type; the interval kinds only the generator tells apart.
Fragment Generator::extract(const Expr& e, const Fragment& source) const {
  const Field field = fieldNamed(e.text);
  const bool invalid = (source.time == TimeKind::DaySecond && field <= Field::Month) ||
                       (source.time == TimeKind::YearMonth && field > Field::Month);
  if (invalid) throw SqlError(30076, "invalid extract field for extract source", e.position);
  const char* kind = source.time == TimeKind::Timestamp   ? "TS"
                     : source.time == TimeKind::DaySecond ? "DS"
                     : source.time == TimeKind::YearMonth ? "YM"
                                                          : nullptr;
  if (!kind)
    return {fn("ORA_EXTRACT") + "(" + quoteLiteral(e.text) + ", " + asDate(source) + ")", ValueType::Number};
  return {fn("ORA_EXTRACT_TIME") + "(" + quoteLiteral(e.text) + ", " + source.sql + ", '" + kind + "')",
          ValueType::Number};
}

// A + - run with an INTERVAL YEAR TO MONTH: a date moves by calendar months (ORA-01839 when the day
// is not in the month it lands in), month intervals add up as months; the rest of the run as days.
// TIMESTAMP - TIMESTAMP: the INTERVAL DAY TO SECOND between them, counted in whole microseconds.
Fragment Generator::temporalSum(Fragment acc, const std::vector<std::string>& ops, size_t from, size_t end,
                                std::vector<Fragment>& operands) const {
  const auto number = [this](const Fragment& f) {
    return f.type == ValueType::Text || !f.bindName.empty() ? fn("ORA_TO_NUMBER") + "(" + f.sql + ")" : f.sql;
  };
  for (size_t k = from; k < end; ++k) {
    Fragment& operand = operands[k + 1];
    const std::string& op = ops[k];
    const bool accDate = acc.type == ValueType::Date;
    const bool operandMonths = operand.time == TimeKind::YearMonth;
    if (accDate && operand.type == ValueType::Date && op == "-") {
      Fragment next(fn("ORA_TIMESTAMP_DIFF") + "(" + acc.sql + ", " + operand.sql + ")", ValueType::Number);
      next.time = TimeKind::DaySecond;
      acc = std::move(next);
    } else if (accDate && operandMonths) {
      const std::string months = op == "-" ? "-(" + operand.sql + ")" : operand.sql;
      Fragment next(fn("ORA_ADD_INTERVAL_MONTHS") + "(" + acc.sql + ", " + months + ")", ValueType::Date);
      next.time = acc.time;
      acc = std::move(next);
    } else if (acc.time == TimeKind::YearMonth && operand.type == ValueType::Date && op == "+") {
      Fragment next(fn("ORA_ADD_INTERVAL_MONTHS") + "(" + operand.sql + ", " + acc.sql + ")",
                    ValueType::Date);
      next.time = operand.time;
      acc = std::move(next);
    } else if (acc.time == TimeKind::YearMonth && operandMonths) {
      Fragment next("(" + acc.sql + " " + op + " " + operand.sql + ")", ValueType::Number);
      next.time = TimeKind::YearMonth;
      acc = std::move(next);
    } else if (accDate && operand.type != ValueType::Date && operand.time != TimeKind::YearMonth) {
      Fragment next(fn("ORA_DATE_IN_RANGE") + "(" + acc.sql + " " + op + " " + number(operand) + ")",
                    ValueType::Date);
      next.time = acc.time;
      acc = std::move(next);
    } else {
      throw SqlError(932, "inconsistent datatypes: expected DATE got INTERVAL YEAR TO MONTH", -1);
    }
  }
  return acc;
}

TimeKind additiveTimeKind(ValueType resultType, const std::vector<const Fragment*>& operands) {
  bool timestamp = false, daySecond = false, yearMonth = false, plainNumber = false;
  for (const Fragment* f : operands) {
    timestamp = timestamp || f->time == TimeKind::Timestamp;
    daySecond = daySecond || f->time == TimeKind::DaySecond;
    yearMonth = yearMonth || f->time == TimeKind::YearMonth;
    plainNumber = plainNumber || (f->time == TimeKind::None && f->type != ValueType::Date);
  }
  // TIMESTAMP + an interval is a TIMESTAMP; TIMESTAMP + a number of days is a DATE.
  if (resultType == ValueType::Date) return timestamp && !plainNumber ? TimeKind::Timestamp : TimeKind::None;
  if (timestamp || daySecond) return TimeKind::DaySecond;
  return yearMonth ? TimeKind::YearMonth : TimeKind::None;
}

bool needsTemporalSum(const std::vector<const Fragment*>& operands, const std::string& firstOp, size_t ops) {
  for (const Fragment* f : operands)
    if (f->time == TimeKind::YearMonth) return true;
  return ops == 1 && firstOp == "-" && operands[0]->type == ValueType::Date &&
         operands[1]->type == ValueType::Date &&
         (operands[0]->time == TimeKind::Timestamp || operands[1]->time == TimeKind::Timestamp);
}

TimeKind productTimeKind(const std::vector<const Fragment*>& operands) {
  for (const Fragment* f : operands)
    if (f->time == TimeKind::DaySecond || f->time == TimeKind::YearMonth) return f->time;
  return TimeKind::None;
}

std::string temporalText(const Generator& g, const Fragment& f) {
  switch (f.time) {
    case TimeKind::Timestamp:
      return g.fn("ORA_TIMESTAMP_TO_CHAR") + "(" + f.sql + ", NULL)";
    case TimeKind::DaySecond:
      return g.fn("ORA_INTERVAL_TEXT") + "(" + f.sql + ", 'DS', " + std::to_string(f.leadingDigits) + ", " +
             std::to_string(f.fractionDigits) + ")";
    case TimeKind::YearMonth:
      return g.fn("ORA_INTERVAL_TEXT") + "(" + f.sql + ", 'YM', " + std::to_string(f.leadingDigits) + ", 0)";
    case TimeKind::None:
      break;
  }
  return {};
}

}  // namespace korva::sql
