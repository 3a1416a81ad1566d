#include "platform/data/variant.h"

#include <cmath>
#include <limits>

#include "platform/data/data_error.h"

namespace korva::data {

namespace {

// Currency is held as a whole count of ten-thousandths: 1.5 is stored as 15000.
constexpr double kCurrencyScale = 10000.0;

// Rounds half to even, as the host platform rounds floats into integers.
double roundHalfEven(double value) {
  // nearbyint follows the current rounding mode, which by default sends ties to the even
  // neighbour: 2.5 gives 2 and 3.5 gives 4.
  return std::nearbyint(value);
}

// Whole numbers print without exponent or decimals ("12", not "1.2e+01"): report code builds
// filter texts and id lists from them.
QString numberText(double value, int significantDigits) {
  // The limit also keeps the cast within the range of qint64, and sends infinities to the general
  // format below.
  if (std::trunc(value) == value && std::fabs(value) < 1e15) return QString::number(qint64(value));
  return QString::number(value, 'g', significantDigits);
}

}  // namespace

Variant Variant::null() {
  // Null stores nothing, just like Empty; only the tag tells them apart, so the two are not equal
  // under operator==.
  return Variant(VariantType::Null, std::monostate{});
}
Variant Variant::fromInt8(std::int8_t v) {
  // Signed integers of every width and unsigned ones up to 32 bits fit a signed 64-bit number and
  // share that alternative.
  return Variant(VariantType::Int8, std::int64_t(v));
}
Variant Variant::fromInt16(std::int16_t v) {
  return Variant(VariantType::Int16, std::int64_t(v));
}
Variant Variant::fromInt32(std::int32_t v) {
  return Variant(VariantType::Int32, std::int64_t(v));
}
Variant Variant::fromInt64(std::int64_t v) {
  return Variant(VariantType::Int64, v);
}
Variant Variant::fromUInt8(std::uint8_t v) {
  return Variant(VariantType::UInt8, std::int64_t(v));
}
Variant Variant::fromUInt16(std::uint16_t v) {
  return Variant(VariantType::UInt16, std::int64_t(v));
}
Variant Variant::fromUInt32(std::uint32_t v) {
  return Variant(VariantType::UInt32, std::int64_t(v));
}
Variant Variant::fromUInt64(std::uint64_t v) {
  // Has its own alternative because values above the signed 64-bit maximum would not fit the
  // shared one.
  return Variant(VariantType::UInt64, v);
}
Variant Variant::fromFloat32(float v) {
  return Variant(VariantType::Float32, double(v));
}
Variant Variant::fromFloat64(double v) {
  return Variant(VariantType::Float64, v);
}
Variant Variant::fromDecimal(double v) {
  return Variant(VariantType::Decimal, v);
}
Variant Variant::fromCurrency(double v) {
  // 1.23456 scales to 12345.6 and is rounded to 12346 units, which reads back as 1.2346.
  return fromCurrencyUnits(std::int64_t(roundHalfEven(v * kCurrencyScale)));
}
Variant Variant::fromCurrencyUnits(std::int64_t units) {
  return Variant(VariantType::Currency, units);
}
Variant Variant::fromBoolean(bool v) {
  return Variant(VariantType::Boolean, std::int64_t(v ? 1 : 0));
}
Variant Variant::fromDateTime(DateTime v) {
  return Variant(VariantType::DateTime, v.days());
}
Variant Variant::fromAnsiString(const QString& v) {
  return Variant(VariantType::AnsiString, v);
}
Variant Variant::fromString(const QString& v) {
  return Variant(VariantType::UnicodeString, v);
}
Variant Variant::fromOleString(const QString& v) {
  return Variant(VariantType::OleStr, v);
}
Variant Variant::fromBlob(const QByteArray& bytes) {
  return Variant(VariantType::ByteArray, bytes);
}

bool Variant::isNumeric() const {
  switch (type_) {
    case VariantType::Int8:
    case VariantType::Int16:
    case VariantType::Int32:
    case VariantType::Int64:
    case VariantType::UInt8:
    case VariantType::UInt16:
    case VariantType::UInt32:
    case VariantType::UInt64:
    case VariantType::Float32:
    case VariantType::Float64:
    case VariantType::Currency:
    case VariantType::Decimal:
      return true;
    default:
      return false;
  }
}

bool Variant::isText() const {
  return type_ == VariantType::AnsiString || type_ == VariantType::UnicodeString ||
         type_ == VariantType::OleStr;
}

QString Variant::typeName(VariantType type) {
  switch (type) {
    case VariantType::Empty:
      return QStringLiteral("Empty");
    case VariantType::Null:
      return QStringLiteral("Null");
    case VariantType::Int16:
      return QStringLiteral("Smallint");
    case VariantType::Int32:
      return QStringLiteral("Integer");
    case VariantType::Float32:
      return QStringLiteral("Single");
    case VariantType::Float64:
      return QStringLiteral("Double");
    case VariantType::Currency:
      return QStringLiteral("Currency");
    case VariantType::DateTime:
      return QStringLiteral("Date");
    case VariantType::OleStr:
      return QStringLiteral("OleStr");
    case VariantType::Boolean:
      return QStringLiteral("Boolean");
    case VariantType::Decimal:
      return QStringLiteral("Decimal");
    case VariantType::Int8:
      return QStringLiteral("ShortInt");
    case VariantType::UInt8:
      return QStringLiteral("Byte");
    case VariantType::UInt16:
      return QStringLiteral("Word");
    case VariantType::UInt32:
      return QStringLiteral("LongWord");
    case VariantType::Int64:
      return QStringLiteral("Int64");
    case VariantType::UInt64:
      return QStringLiteral("UInt64");
    case VariantType::AnsiString:
      return QStringLiteral("String");
    case VariantType::UnicodeString:
      return QStringLiteral("UnicodeString");
    case VariantType::ByteArray:
      return QStringLiteral("Array Byte");
  }
  return QStringLiteral("Unknown");
}

// Never returns. For text the message quotes the content, for other kinds it gives the kind's
// name.
void Variant::cannotConvert(const QString& targetName) const {
  if (isText()) {
    throw DataError(QStringLiteral("Não foi possível converter o texto '%1' para %2.")
                        .arg(std::get<QString>(data_), targetName));
  }
  throw DataError(QStringLiteral("Não foi possível converter um valor do tipo (%1) para o tipo (%2).")
                      .arg(typeName(type_), targetName));
}

double Variant::numberFromText(const QString& targetName) const {
  // A comma is taken as the decimal separator, so " 12,5 " reads as 12.5. Thousands separators are
  // not understood: "1.234,5" turns into "1.234.5" and is refused.
  QString text = std::get<QString>(data_).trimmed();
  text.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double value = text.toDouble(&ok);
  // Qt reads words such as "inf" and "nan" as numbers, so a successful parse alone is not enough.
  if (!ok || !std::isfinite(value)) cannotConvert(targetName);
  return value;
}

double Variant::toDouble() const {
  return toDoubleFor(QStringLiteral("Double"));
}

double Variant::toDoubleFor(const QString& targetName) const {
  switch (type_) {
    case VariantType::Int8:
    case VariantType::Int16:
    case VariantType::Int32:
    case VariantType::Int64:
    case VariantType::UInt8:
    case VariantType::UInt16:
    case VariantType::UInt32:
    case VariantType::Boolean:
      return double(std::get<std::int64_t>(data_));
    case VariantType::UInt64:
      return double(std::get<std::uint64_t>(data_));
    case VariantType::Currency:
      // The stored units are scaled back here; any code that reads the storage directly would see
      // a number 10000 times too large.
      return double(std::get<std::int64_t>(data_)) / kCurrencyScale;
    case VariantType::Float32:
    case VariantType::Float64:
    case VariantType::Decimal:
    case VariantType::DateTime:
      return std::get<double>(data_);
    case VariantType::AnsiString:
    case VariantType::UnicodeString:
    case VariantType::OleStr:
      return numberFromText(targetName);
    default:
      // Empty, Null and blobs end here, so a missing value is an error and never becomes 0.
      cannotConvert(targetName);
  }
}

std::int64_t Variant::toInt64() const {
  return toInt64For(QStringLiteral("Int64"));
}

std::int64_t Variant::toInt64For(const QString& targetName) const {
  switch (type_) {
    case VariantType::Int8:
    case VariantType::Int16:
    case VariantType::Int32:
    case VariantType::Int64:
    case VariantType::UInt8:
    case VariantType::UInt16:
    case VariantType::UInt32:
    case VariantType::Boolean:
      return std::get<std::int64_t>(data_);
    case VariantType::UInt64: {
      const std::uint64_t v = std::get<std::uint64_t>(data_);
      // Refused rather than wrapped to a negative number.
      if (v > std::uint64_t(std::numeric_limits<std::int64_t>::max())) cannotConvert(targetName);
      return std::int64_t(v);
    }
    default: {
      // Whole-number text is parsed directly, because going through double would lose digits above
      // 2^53: "9007199254740993" stays exact. Other text, such as "12,5", falls through and is
      // rounded to 12.
      if (isText()) {
        bool ok = false;
        const qint64 whole = std::get<QString>(data_).trimmed().toLongLong(&ok);
        if (ok) return whole;
      }
      const double value = roundHalfEven(toDoubleFor(targetName));
      // The bounds are -2^63, which fits, and 2^63, which does not, hence the exclusive upper end.
      // Written as a negated condition, the test also refuses NaN.
      if (!(value >= -9.2233720368547758e18 && value < 9.2233720368547758e18)) cannotConvert(targetName);
      return std::int64_t(value);
    }
  }
}

std::int32_t Variant::toInt32() const {
  if (type_ == VariantType::Empty || type_ == VariantType::Null || type_ == VariantType::ByteArray) {
    cannotConvert(QStringLiteral("Integer"));
  }
  const std::int64_t value = toInt64For(QStringLiteral("Integer"));
  // The range is checked after rounding, so 2147483647.4 still converts while 2147483648 throws.
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    throw DataError(QStringLiteral("O valor %1 está fora do intervalo de um número inteiro.").arg(value));
  }
  return std::int32_t(value);
}

// The words are matched first, ignoring case and surrounding blanks. Other text must read as a
// number, where "0" is false and "2" is true; "abc" throws, and so do Null and Empty.
bool Variant::toBool() const {
  if (isText()) {
    const QString text = std::get<QString>(data_).trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
  }
  return toDouble() != 0.0;
}

DateTime Variant::toDateTime() const {
  if (isText()) return DateTime::parseDateTime(std::get<QString>(data_));
  if (type_ == VariantType::Empty || type_ == VariantType::Null || type_ == VariantType::ByteArray) {
    cannotConvert(QStringLiteral("Date"));
  }
  // Numbers, currency and booleans are taken as a day count, the same unit fromDateTime() stores.
  return DateTime(toDouble());
}

QString Variant::toString() const {
  switch (type_) {
    case VariantType::Empty:
    case VariantType::Null:
      return QString();
    case VariantType::AnsiString:
    case VariantType::UnicodeString:
    case VariantType::OleStr:
      return std::get<QString>(data_);
    case VariantType::Boolean:
      return std::get<std::int64_t>(data_) ? QStringLiteral("True") : QStringLiteral("False");
    case VariantType::UInt64:
      return QString::number(std::get<std::uint64_t>(data_));
    case VariantType::DateTime: {
      const DateTime dt(std::get<double>(data_));
      // A value at midnight prints as the date alone, so a time of exactly 00:00 does not show in
      // the text.
      return dt.time() == QTime(0, 0) ? dt.toDateString() : dt.toDateTimeString();
    }
    case VariantType::Float32:
      // A 32-bit float was widened to double when stored; seven digits hide the noise this
      // exposes, so 0.1 prints as "0.1" and not as 0.100000001490116.
      return numberText(std::get<double>(data_), 7);
    case VariantType::Float64:
    case VariantType::Decimal:
      return numberText(std::get<double>(data_), 15);
    case VariantType::Currency:
      return numberText(toDouble(), 19);
    case VariantType::ByteArray:
      cannotConvert(QStringLiteral("String"));
    default:
      // The kinds left are the integers held in the shared signed 64-bit alternative; a new kind
      // with other storage needs its own case above.
      return QString::number(std::get<std::int64_t>(data_));
  }
}

QByteArray Variant::toBlob() const {
  if (type_ == VariantType::ByteArray) return std::get<QByteArray>(data_);
  // Null and an empty blob give the same empty array, so a caller that must tell them apart has to
  // test the kind first.
  if (type_ == VariantType::Empty || type_ == VariantType::Null) return QByteArray();
  // Text is encoded in the locale's 8-bit encoding, so the bytes can differ between machines.
  if (isText()) return std::get<QString>(data_).toLocal8Bit();
  cannotConvert(QStringLiteral("Array Byte"));
}

}  // namespace korva::data
