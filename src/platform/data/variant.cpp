#include "platform/data/variant.h"

#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

#include "platform/data/data_error.h"

namespace korva::data {

namespace {

// A currency is a whole count of ten-thousandths: 12.5 is held as 125000.
constexpr double kCurrencyScale = 10000.0;

// Rounds half to even, as the host platform rounds floats into integers.
double roundHalfEven(double value) {
  // Relies on the floating-point environment being in its default rounding mode: 2.5 gives 2 and
  // 3.5 gives 4.
  return std::nearbyint(value);
}

// Whole numbers print without exponent or decimals ("12", not "1.2e+01"): report code builds
// filter texts and id lists from them.
QString numberText(double value, int significantDigits) {
  // Below 1e15 a whole double fits qint64 exactly, so the cast loses nothing. Larger whole
  // numbers, fractions, infinities and NaN take the general format below.
  if (std::trunc(value) == value && std::fabs(value) < 1e15) return QString::number(qint64(value));
  return QString::number(value, 'g', significantDigits);
}

// The character type is deduced from Qt's own data pointer: char16_t for QString, char for
// QByteArray. One set of helpers then serves both texts and blobs.
template <typename String>
using BlockChar = std::remove_pointer_t<decltype(std::declval<typename String::DataPointer&>().data())>;
template <typename String>
using Block = QTypedArrayData<BlockChar<String>>;

// The characters follow the block's header at an aligned offset. Only the block is stored, so this
// address must be where the text really begins, which keepBlock ensures.
template <typename String>
BlockChar<String>* blockStart(QArrayData* block) {
  return Block<String>::dataStart(block, alignof(typename Block<String>::AlignmentDummy));
}

// Takes a reference on the character block of a text for a cell; an empty text holds none.
template <typename String>
QArrayData* keepBlock(String text, std::uint32_t& size) {
  // Cleared first, so an empty text leaves a null block with length 0, the pair that sharedString
  // and blockView read as empty.
  size = 0;
  if (text.isEmpty()) return nullptr;
  if (text.size() > qsizetype(std::numeric_limits<std::uint32_t>::max()))
    throw DataError(
        QStringLiteral("O texto de %1 caracteres é longo demais para um valor.").arg(text.size()));
  // A literal has no block, and a text may start further into its block: such a text gets a block
  // of its own, so that the block and the length alone give it back.
  if (!text.data_ptr().d_ptr() || text.data_ptr().freeSpaceAtBegin() != 0)
    text = String(text.constData(), text.size());
  // The parameter `text` holds a reference that ends with this function. The extra one taken here
  // belongs to the cell and is given back by dropBlock.
  QArrayData* block = text.data_ptr().d_ptr();
  block->ref();
  size = std::uint32_t(text.size());
  return block;
}

// Rebuilds a Qt string over the cell's block without copying characters. The string's data pointer
// adopts a reference rather than taking one, so the count is raised first; otherwise destroying
// the string would free the block under the cell. As the block is then shared, a caller that
// changes the string gets its own copy.
template <typename String>
String sharedString(QArrayData* block, std::uint32_t size) {
  if (!block) return String();
  block->ref();
  return String(
      typename String::DataPointer(static_cast<Block<String>*>(block), blockStart<String>(block), size));
}

// Gives back one reference; deref() is false when it was the last, and only then is the block
// freed. `String` must be the type the block was made for.
template <typename String>
void dropBlock(QArrayData* block) noexcept {
  if (block && !block->deref()) Block<String>::deallocate(block);
}

// A view for comparing without touching the reference count, valid only while the cell keeps its
// block.
template <typename String>
std::basic_string_view<BlockChar<String>> blockView(QArrayData* block, std::uint32_t size) {
  if (!block) return {};
  return {blockStart<String>(block), size};
}

// Which member of the union a kind uses. None means that the value lies in the kind alone.
enum class Storage { None, Integer, Unsigned, Real, Text, Bytes };

// Every factory must fill the member given here for its kind, since copying, equality and release
// trust it to decide whether the eight bytes are a pointer.
Storage storageOf(VariantType type) {
  switch (type) {
    case VariantType::Empty:
    case VariantType::Null:
      return Storage::None;
    case VariantType::UInt64:
      return Storage::Unsigned;
    case VariantType::Float32:
    case VariantType::Float64:
    case VariantType::Decimal:
    case VariantType::DateTime:
      return Storage::Real;
    case VariantType::AnsiString:
    case VariantType::UnicodeString:
    case VariantType::OleStr:
      return Storage::Text;
    case VariantType::ByteArray:
      return Storage::Bytes;
    // The signed integers, the unsigned ones up to 32 bits, which fit a signed 64-bit number
    // unchanged, Boolean as 0 or 1, and Currency as its units.
    default:
      return Storage::Integer;
  }
}

}  // namespace

// Two bytes of kind, two of padding, four of length and eight for the union; another data member
// would break this.
static_assert(sizeof(Variant) == 16, "a result keeps one value for every cell");

// The bits are copied whatever the kind, then a block gains a reference for the new owner. An
// empty text has no block to count.
Variant::Variant(const Variant& other) : type_(other.type_), size_(other.size_), value_(other.value_) {
  const Storage storage = storageOf(type_);
  if ((storage == Storage::Text || storage == Storage::Bytes) && value_.block) value_.block->ref();
}

// The reference passes over without a change of count. The source becomes Empty, so its destructor
// releases nothing.
Variant::Variant(Variant&& other) noexcept : type_(other.type_), size_(other.size_), value_(other.value_) {
  other.type_ = VariantType::Empty;
  other.size_ = 0;
  other.value_.integer = 0;
}

Variant& Variant::operator=(const Variant& other) {
  // The temporary takes its reference before the move assignment releases the old block, so
  // assigning between two values that share a block is sound.
  if (this != &other) *this = Variant(other);
  return *this;
}

Variant& Variant::operator=(Variant&& other) noexcept {
  if (this == &other) return *this;
  // Must come before type_ and value_ are overwritten, as it reads both to find the block. The
  // self-assignment test above is needed because this would drop the very block about to be taken.
  release();
  type_ = std::exchange(other.type_, VariantType::Empty);
  size_ = std::exchange(other.size_, 0);
  value_ = other.value_;
  other.value_.integer = 0;
  return *this;
}

// Leaves the members as they were, so the caller must overwrite them at once or be the destructor;
// a second call would drop the reference twice.
void Variant::release() noexcept {
  const Storage storage = storageOf(type_);
  if (storage == Storage::Text) dropBlock<QString>(value_.block);
  if (storage == Storage::Bytes) dropBlock<QByteArray>(value_.block);
}

bool operator==(const Variant& a, const Variant& b) {
  // Kinds are not reconciled: the Int32 12 differs from the Float64 12.0, and Empty from Null.
  // compareValues and sameValue are the ones that compare across kinds.
  if (a.type_ != b.type_) return false;
  switch (storageOf(a.type_)) {
    case Storage::None:
      return true;
    case Storage::Integer:
      return a.value_.integer == b.value_.integer;
    case Storage::Unsigned:
      return a.value_.unsignedInteger == b.value_.unsignedInteger;
    case Storage::Real:
      return a.value_.real == b.value_.real;
    case Storage::Text:
      // Compares code units, so case and accents count, and two empty texts are equal through
      // their empty views.
      return blockView<QString>(a.value_.block, a.size_) == blockView<QString>(b.value_.block, b.size_);
    case Storage::Bytes:
      return blockView<QByteArray>(a.value_.block, a.size_) == blockView<QByteArray>(b.value_.block, b.size_);
  }
  return false;
}

// `type` must be one that storageOf maps to Integer; nothing here checks it. The same pairing
// holds for ofUnsigned and ofReal.
Variant Variant::ofInteger(VariantType type, std::int64_t value) {
  Variant v;
  v.type_ = type;
  v.value_.integer = value;
  return v;
}

Variant Variant::ofUnsigned(VariantType type, std::uint64_t value) {
  Variant v;
  v.type_ = type;
  v.value_.unsignedInteger = value;
  return v;
}

Variant Variant::ofReal(VariantType type, double value) {
  Variant v;
  v.type_ = type;
  v.value_.real = value;
  return v;
}

Variant Variant::ofText(VariantType type, const QString& value) {
  Variant v;
  // The kind is set only after keepBlock succeeds: if the text is too long and it throws, `v` is
  // still Empty.
  v.value_.block = keepBlock(value, v.size_);
  v.type_ = type;
  return v;
}

// Valid only for the text kinds, since it reads the union as a block of UTF-16 characters; callers
// test the kind first.
QString Variant::textValue() const {
  return sharedString<QString>(value_.block, size_);
}

Variant Variant::null() {
  Variant v;
  v.type_ = VariantType::Null;
  return v;
}
Variant Variant::fromInt8(std::int8_t v) {
  return ofInteger(VariantType::Int8, std::int64_t(v));
}
Variant Variant::fromInt16(std::int16_t v) {
  return ofInteger(VariantType::Int16, std::int64_t(v));
}
Variant Variant::fromInt32(std::int32_t v) {
  return ofInteger(VariantType::Int32, std::int64_t(v));
}
Variant Variant::fromInt64(std::int64_t v) {
  return ofInteger(VariantType::Int64, v);
}
Variant Variant::fromUInt8(std::uint8_t v) {
  return ofInteger(VariantType::UInt8, std::int64_t(v));
}
Variant Variant::fromUInt16(std::uint16_t v) {
  return ofInteger(VariantType::UInt16, std::int64_t(v));
}
Variant Variant::fromUInt32(std::uint32_t v) {
  return ofInteger(VariantType::UInt32, std::int64_t(v));
}
Variant Variant::fromUInt64(std::uint64_t v) {
  return ofUnsigned(VariantType::UInt64, v);
}
// Widening is exact, so 0.1f is held as 0.100000001490116...; toString prints seven digits for
// this kind to give "0.1" back.
Variant Variant::fromFloat32(float v) {
  return ofReal(VariantType::Float32, double(v));
}
Variant Variant::fromFloat64(double v) {
  return ofReal(VariantType::Float64, v);
}
// Held as a double, so digits beyond a double's precision are not kept.
Variant Variant::fromDecimal(double v) {
  return ofReal(VariantType::Decimal, v);
}
// Scales, then rounds half to even: 0.03125 becomes 312.5, then 312 units, which reads back as
// 0.0312.
Variant Variant::fromCurrency(double v) {
  return fromCurrencyUnits(std::int64_t(roundHalfEven(v * kCurrencyScale)));
}
Variant Variant::fromCurrencyUnits(std::int64_t units) {
  return ofInteger(VariantType::Currency, units);
}
Variant Variant::fromBoolean(bool v) {
  return ofInteger(VariantType::Boolean, std::int64_t(v ? 1 : 0));
}
Variant Variant::fromDateTime(DateTime v) {
  return ofReal(VariantType::DateTime, v.days());
}
// The characters stay UTF-16 as in the other text kinds; only the code marks the value as 8-bit
// text, and nothing is encoded here.
Variant Variant::fromAnsiString(const QString& v) {
  return ofText(VariantType::AnsiString, v);
}
Variant Variant::fromString(const QString& v) {
  return ofText(VariantType::UnicodeString, v);
}
Variant Variant::fromOleString(const QString& v) {
  return ofText(VariantType::OleStr, v);
}
Variant Variant::fromBlob(const QByteArray& bytes) {
  Variant v;
  v.type_ = VariantType::ByteArray;
  v.value_.block = keepBlock(bytes, v.size_);
  return v;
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
  // Reached only by a code that matches none of the listed kinds.
  return QStringLiteral("Unknown");
}

void Variant::cannotConvert(const QString& targetName) const {
  if (isText()) {
    // Both arguments are substituted in one call, so a "%2" inside the quoted text is not taken
    // for a placeholder.
    throw DataError(
        QStringLiteral("Não foi possível converter o texto '%1' para %2.").arg(textValue(), targetName));
  }
  throw DataError(QStringLiteral("Não foi possível converter um valor do tipo (%1) para o tipo (%2).")
                      .arg(typeName(type_), targetName));
}

double Variant::numberFromText(const QString& targetName) const {
  QString text = textValue().trimmed();
  text.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double value = text.toDouble(&ok);
  // The finite test is needed because Qt accepts "inf" and "nan" as numbers. Blank text fails
  // through `ok`.
  if (!ok || !std::isfinite(value)) cannotConvert(targetName);
  return value;
}

double Variant::toDouble() const {
  return toDoubleFor(QStringLiteral("Double"));
}

// `targetName` serves only the error message. 64-bit integers beyond 2^53 may lose their last
// digits here, which is why toInt64For reads integers without coming this way.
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
      return double(value_.integer);
    case VariantType::UInt64:
      return double(value_.unsignedInteger);
    case VariantType::Currency:
      return double(value_.integer) / kCurrencyScale;
    case VariantType::Float32:
    case VariantType::Float64:
    case VariantType::Decimal:
    case VariantType::DateTime:
      return value_.real;
    case VariantType::AnsiString:
    case VariantType::UnicodeString:
    case VariantType::OleStr:
      return numberFromText(targetName);
    // Empty, Null and blobs have no number; cannotConvert does not return.
    default:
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
      return value_.integer;
    case VariantType::UInt64: {
      const std::uint64_t v = value_.unsignedInteger;
      // The upper half of the unsigned range would turn negative in the cast.
      if (v > std::uint64_t(std::numeric_limits<std::int64_t>::max())) cannotConvert(targetName);
      return std::int64_t(v);
    }
    default: {
      // Whole text is read as an integer first to keep every digit: "9007199254740993" would come
      // back from a double ending in 2. Text such as "12,5" fails here and goes on as 12.5,
      // rounded to 12.
      if (isText()) {
        bool ok = false;
        const qint64 whole = textValue().trimmed().toLongLong(&ok);
        if (ok) return whole;
      }
      const double value = roundHalfEven(toDoubleFor(targetName));
      // The limit is 2^63, which a double holds exactly but int64 does not, hence `<` above and
      // `>=` below. Written as a negation, the test also rejects NaN, for which both comparisons
      // are false.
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
  // Checked on the 64-bit result, after rounding: 2147483647.4 passes as 2147483647, while
  // 2147483648 is refused with its own message.
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    throw DataError(QStringLiteral("O valor %1 está fora do intervalo de um número inteiro.").arg(value));
  }
  return std::int32_t(value);
}

// Text other than the two words must read as a number: "0" is false, "2,5" is true and "abc"
// throws. Null and Empty throw as well, rather than counting as false.
bool Variant::toBool() const {
  if (isText()) {
    const QString text = textValue().trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
  }
  return toDouble() != 0.0;
}

DateTime Variant::toDateTime() const {
  if (isText()) return DateTime::parseDateTime(textValue());
  if (type_ == VariantType::Empty || type_ == VariantType::Null || type_ == VariantType::ByteArray) {
    cannotConvert(QStringLiteral("Date"));
  }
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
      return textValue();
    case VariantType::Boolean:
      return value_.integer ? QStringLiteral("True") : QStringLiteral("False");
    case VariantType::UInt64:
      return QString::number(value_.unsignedInteger);
    case VariantType::DateTime: {
      const DateTime dt(value_.real);
      // A time of midnight is left out, so a date-time at exactly 00:00:00 prints the same as a
      // plain date.
      return dt.time() == QTime(0, 0) ? dt.toDateString() : dt.toDateTimeString();
    }
    case VariantType::Float32:
      return numberText(value_.real, 7);
    case VariantType::Float64:
    case VariantType::Decimal:
      return numberText(value_.real, 15);
    case VariantType::Currency:
      return numberText(toDouble(), 19);
    case VariantType::ByteArray:
      // Does not return, so a blob cannot fall into the default branch and print its pointer as a
      // number.
      cannotConvert(QStringLiteral("String"));
    default:
      return QString::number(value_.integer);
  }
}

QByteArray Variant::toBlob() const {
  if (type_ == VariantType::ByteArray) return sharedString<QByteArray>(value_.block, size_);
  if (type_ == VariantType::Empty || type_ == VariantType::Null) return QByteArray();
  // Encoded in the process's locale, so characters that encoding lacks do not survive. Numbers,
  // Booleans and dates have no byte form and reach the error below.
  if (isText()) return textValue().toLocal8Bit();
  cannotConvert(QStringLiteral("Array Byte"));
}

}  // namespace korva::data
