#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "platform/data/date_time.h"

namespace korva::data {

// The kinds of value a Variant holds, numbered by the type codes of the OLE variant that the
// module's routines test (InsereClausulaIn picks its column by them), plus the two text codes of
// the toolkit (256: 8-bit text, 258: UTF-16 text) and the byte array that carries a blob.
enum class VariantType : std::uint16_t {
  Empty = 0,
  Null = 1,
  Int16 = 2,
  Int32 = 3,
  Float32 = 4,
  Float64 = 5,
  Currency = 6,  // fixed point with four decimals
  DateTime = 7,
  OleStr = 8,
  Boolean = 11,
  Decimal = 14,  // a decimal number as the driver delivers it (no mapping rule applied)
  Int8 = 16,
  UInt8 = 17,
  UInt16 = 18,
  UInt32 = 19,
  Int64 = 20,
  UInt64 = 21,
  AnsiString = 256,     // 8-bit text in the process's locale encoding
  UnicodeString = 258,  // UTF-16 text
  ByteArray = 0x2011,   // array of 8-bit unsigned integers: a blob
};

// One value of variable type, used everywhere in the module: parameter values, field values,
// selection-table values. Numbers keep the kind they were made with; conversions between kinds
// are explicit (toInt32, toDouble, ...) and throw DataError with a Portuguese message when the
// value cannot be converted (for instance Null to a number, or the text "abc" to a number).
class Variant {
 public:
  Variant() = default;  // Empty
  Variant(const Variant& other);
  Variant(Variant&& other) noexcept;
  Variant& operator=(const Variant& other);
  Variant& operator=(Variant&& other) noexcept;
  ~Variant() { release(); }

  static Variant null();
  static Variant fromInt8(std::int8_t value);
  static Variant fromInt16(std::int16_t value);
  static Variant fromInt32(std::int32_t value);
  static Variant fromInt64(std::int64_t value);
  static Variant fromUInt8(std::uint8_t value);
  static Variant fromUInt16(std::uint16_t value);
  static Variant fromUInt32(std::uint32_t value);
  static Variant fromUInt64(std::uint64_t value);
  static Variant fromFloat32(float value);
  static Variant fromFloat64(double value);
  static Variant fromDecimal(double value);
  // Rounded to four decimals, as the fixed-point currency kind holds it.
  static Variant fromCurrency(double value);
  static Variant fromCurrencyUnits(std::int64_t tenThousandths);
  static Variant fromBoolean(bool value);
  static Variant fromDateTime(DateTime value);
  static Variant fromAnsiString(const QString& value);
  static Variant fromString(const QString& value);  // UTF-16 text (UnicodeString)
  static Variant fromOleString(const QString& value);
  static Variant fromBlob(const QByteArray& bytes);

  VariantType type() const { return type_; }
  int typeCode() const { return static_cast<int>(type_); }
  bool isEmpty() const { return type_ == VariantType::Empty; }
  bool isNull() const { return type_ == VariantType::Null; }
  bool isEmptyOrNull() const { return isEmpty() || isNull(); }
  bool isNumeric() const;  // integers of every width, floats, currency, decimal
  bool isText() const;     // 8-bit, UTF-16 and OLE text

  // Conversions. Text converts to numbers when it reads as one (blanks around are allowed, the
  // decimal separator is the point or the comma); a date-time converts to its day count.
  std::int32_t toInt32() const;
  std::int64_t toInt64() const;
  double toDouble() const;
  bool toBool() const;
  DateTime toDateTime() const;  // text is read as "dd/mm/yyyy[ hh:mm:ss]"
  QString toString() const;     // Null and Empty give the empty text
  QByteArray toBlob() const;

  // Exact equality of kind and value (used by tests and by exact lookups).
  friend bool operator==(const Variant& a, const Variant& b);

  // Name of the kind, for messages: "Integer", "Double", "String", ...
  static QString typeName(VariantType type);

 private:
  [[noreturn]] void cannotConvert(const QString& targetName) const;
  double numberFromText(const QString& targetName) const;
  double toDoubleFor(const QString& targetName) const;
  std::int64_t toInt64For(const QString& targetName) const;
  static Variant ofInteger(VariantType type, std::int64_t value);
  static Variant ofUnsigned(VariantType type, std::uint64_t value);
  static Variant ofReal(VariantType type, double value);
  static Variant ofText(VariantType type, const QString& value);
  QString textValue() const;
  void release() noexcept;

  // Sixteen bytes, as a result keeps one for every cell: the kind, the length of a text or blob,
  // and the number or the character block the value's QString (or QByteArray) was holding.
  VariantType type_ = VariantType::Empty;
  std::uint32_t size_ = 0;
  union {
    std::int64_t integer;
    std::uint64_t unsignedInteger;
    double real;
    QArrayData* block;
  } value_{0};
};

}  // namespace korva::data
