#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace korva::sqlite {

// A point in time as the plant database stores it: days since 1899-12-30, the fraction being the
// time of day.
struct DateTime {
  double days = 0;
  friend bool operator==(const DateTime&, const DateTime&) = default;
};

using Blob = std::vector<std::uint8_t>;

// One value crossing the engine's boundary: a bound parameter, a column value, a function argument.
// Oracle has no empty text: an empty string given as a value is treated as NULL where it matters
// (binding, function results), so callers may pass "" for NULL.
class Value {
 public:
  enum class Kind { Null, Integer, Float, Text, Blob, DateTime };

  Value() = default;
  static Value null() { return Value(); }
  static Value integer(std::int64_t v) { return Value(Storage(v)); }
  static Value real(double v) { return Value(Storage(v)); }
  static Value text(std::string v) { return Value(Storage(std::move(v))); }
  static Value blob(Blob v) { return Value(Storage(std::move(v))); }
  static Value dateTime(double days) { return Value(Storage(DateTime{days})); }

  Kind kind() const { return static_cast<Kind>(storage_.index()); }
  bool isNull() const { return kind() == Kind::Null; }
  // Null, or a text that is empty (Oracle makes no difference).
  bool isNullOrEmpty() const;

  // Conversions in the way Oracle converts implicitly; text that is no number throws ORA-01722.
  std::int64_t toInt64() const;
  double toDouble() const;
  // Numbers print without trailing zeros ("1.5", "2"), dates as "dd/mm/yyyy hh:mm:ss".
  std::string toText() const;
  const Blob& asBlob() const;
  double asDays() const;  // DateTime, or a number of days

  const auto& storage() const { return storage_; }
  friend bool operator==(const Value&, const Value&) = default;

 private:
  using Storage = std::variant<std::monostate, std::int64_t, double, std::string, Blob, DateTime>;
  explicit Value(Storage s) : storage_(std::move(s)) {}
  Storage storage_;
};

}  // namespace korva::sqlite
