#include "platform/data/variant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/data/data_error.h"
#include "platform/data/field_type.h"

namespace korva::data {
namespace {

struct KindCase {
  const char* name;
  Variant value;
  // Plain integer rather than an enum, so that renumbering a kind breaks the test even if the
  // names still match.
  int typeCode;
};

// The type codes the selection-table routine tells values apart by.
const KindCase kKinds[] = {
    {"empty", Variant(), 0},
    {"null", Variant::null(), 1},
    {"int16", Variant::fromInt16(-7), 2},
    {"int32", Variant::fromInt32(70000), 3},
    {"float32", Variant::fromFloat32(1.5f), 4},
    {"float64", Variant::fromFloat64(2.25), 5},
    {"currency", Variant::fromCurrency(10.12345), 6},
    {"datetime", Variant::fromDateTime(DateTime(45721.5)), 7},
    {"boolean", Variant::fromBoolean(true), 11},
    {"int8", Variant::fromInt8(-3), 16},
    {"uint8", Variant::fromUInt8(200), 17},
    {"uint16", Variant::fromUInt16(60000), 18},
    {"uint32", Variant::fromUInt32(4000000000u), 19},
    {"int64", Variant::fromInt64(1LL << 40), 20},
    {"uint64", Variant::fromUInt64(1ULL << 63), 21},
    {"ansi_string", Variant::fromAnsiString(QStringLiteral("abc")), 256},
    {"unicode_string", Variant::fromString(QStringLiteral("Câmara")), 258},
    {"blob", Variant::fromBlob(QByteArray("\x00\x01", 2)), 0x2011},
};

class VariantKindTest : public testing::TestWithParam<KindCase> {};

TEST_P(VariantKindTest, CarriesItsTypeCode) {
  EXPECT_EQ(GetParam().value.typeCode(), GetParam().typeCode);
}

// A new row needs a name that is unique and made of letters, digits and underscores, because it
// becomes part of the test's name.
INSTANTIATE_TEST_SUITE_P(Kinds, VariantKindTest, testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// 4000000000 lies above the signed 32-bit maximum of 2147483647, so it shows that the unsigned
// value is widened without turning negative. Currency counts ten-thousandths: 10.12344 becomes
// 101234 units and reads back as 10.1234, 1.23456 rounds up to 12346 units, and -12345 units are
// -1.2345.
TEST(VariantTest, NumbersConvertBetweenWidths) {
  EXPECT_EQ(Variant::fromFloat64(12.0).toInt32(), 12);
  EXPECT_EQ(Variant::fromInt16(-7).toDouble(), -7.0);
  EXPECT_EQ(Variant::fromUInt32(4000000000u).toInt64(), 4000000000LL);
  EXPECT_DOUBLE_EQ(Variant::fromCurrency(10.12344).toDouble(), 10.1234) << "four decimals";
  EXPECT_DOUBLE_EQ(Variant::fromCurrency(1.23456).toDouble(), 1.2346);
  EXPECT_DOUBLE_EQ(Variant::fromCurrencyUnits(-12345).toDouble(), -1.2345);
}

// Rounding half away from zero would give 3, 4 and -3. Only the 2.5 and -2.5 cases tell the two
// rules apart; 3.5 gives 4 under both.
TEST(VariantTest, FloatsRoundHalfToEvenIntoIntegers) {
  EXPECT_EQ(Variant::fromFloat64(2.5).toInt32(), 2);
  EXPECT_EQ(Variant::fromFloat64(3.5).toInt32(), 4);
  EXPECT_EQ(Variant::fromFloat64(-2.5).toInt32(), -2);
}

// Surrounding blanks are ignored, and both comma and point work as the decimal mark.
TEST(VariantTest, TextConvertsToNumbersWhenItReadsAsOne) {
  EXPECT_EQ(Variant::fromString(QStringLiteral(" 12 ")).toInt32(), 12);
  EXPECT_DOUBLE_EQ(Variant::fromString(QStringLiteral("12,5")).toDouble(), 12.5);
  EXPECT_DOUBLE_EQ(Variant::fromAnsiString(QStringLiteral("12.5")).toDouble(), 12.5);
  EXPECT_EQ(Variant::fromString(QStringLiteral("9007199254740993")).toInt64(), 9007199254740993LL)
      << "whole numbers in text keep every digit";
}

TEST(VariantTest, ConversionsThatCannotWorkAreRefusedInPortuguese) {
  try {
    Variant::fromString(QStringLiteral("abc")).toInt32();
    // FAIL records the failure and returns from the test. It throws nothing here, so the catch
    // below sees only what the conversion raised.
    FAIL();
  } catch (const DataError& e) {
    EXPECT_EQ(e.message(), QStringLiteral("Não foi possível converter o texto 'abc' para Integer."));
  }
  // Null and empty values are refused rather than read as zero or as a default date, so callers
  // have to test for them before converting.
  EXPECT_THROW(Variant::null().toInt32(), DataError);
  EXPECT_THROW(Variant().toDouble(), DataError);
  EXPECT_THROW(Variant::null().toDateTime(), DataError);
  EXPECT_THROW(Variant::fromFloat64(3e9).toInt32(), DataError) << "out of 32-bit range";
  EXPECT_THROW(Variant::fromBlob(QByteArray("x")).toString(), DataError);
}

// The whole part of a DateTime counts days and the fraction is the time of day: 45721 is 5 March
// 2025 and .5 adds twelve hours. At midnight the time is left out. Null does not throw here,
// unlike in the numeric conversions.
TEST(VariantTest, ToStringWritesWholeNumbersPlainlyAndDatesInTheModuleForm) {
  EXPECT_EQ(Variant::fromFloat64(12.0).toString(), QStringLiteral("12"));
  EXPECT_EQ(Variant::fromDecimal(1234567890.0).toString(), QStringLiteral("1234567890"));
  EXPECT_EQ(Variant::fromFloat64(1.5).toString(), QStringLiteral("1.5"));
  EXPECT_EQ(Variant::fromDateTime(DateTime(45721.0)).toString(), QStringLiteral("05/03/2025"));
  EXPECT_EQ(Variant::fromDateTime(DateTime(45721.5)).toString(), QStringLiteral("05/03/2025 12:00:00"));
  EXPECT_EQ(Variant::null().toString(), QString());
}

// Text is read day first, in the form toString writes; the ISO order is refused instead of being
// guessed at.
TEST(VariantTest, TextReadsAsADateTime) {
  EXPECT_EQ(Variant::fromString(QStringLiteral("05/03/2025")).toDateTime(), DateTime(45721.0));
  EXPECT_THROW(Variant::fromString(QStringLiteral("2025-03-05")).toDateTime(), DataError);
}

TEST(VariantTest, EqualityNeedsTheSameKind) {
  EXPECT_EQ(Variant::fromInt32(12), Variant::fromInt32(12));
  EXPECT_FALSE(Variant::fromInt32(12) == Variant::fromInt16(12));
  EXPECT_FALSE(Variant::fromAnsiString(QStringLiteral("a")) == Variant::fromString(QStringLiteral("a")));
}

// A text value keeps its own characters, whatever kind of QString it was made from and whatever
// becomes of that QString, and so do its copies.
struct TextSource {
  const char* name;
  std::function<Variant(QString& source)> make;  // may leave `source` to be changed afterwards
  QString expected;
};

void PrintTo(const TextSource& c, std::ostream* os) {
  *os << c.name;
}

class VariantTextTest : public testing::TestWithParam<TextSource> {};

TEST_P(VariantTextTest, KeepsItsOwnCharacters) {
  const TextSource& c = GetParam();
  QString source;
  Variant value = c.make(source);
  source.fill(QLatin1Char('#'));
  source = QString();
  EXPECT_EQ(value.toString(), c.expected);
  const Variant copy = value;
  Variant moved = std::move(value);
  EXPECT_EQ(copy.toString(), c.expected);
  EXPECT_EQ(moved.toString(), c.expected);
  EXPECT_EQ(copy, moved);
  moved = Variant::fromInt32(7);
  EXPECT_EQ(copy.toString(), c.expected) << "the copy outlives the value it came from";
  Variant self = copy;
  self = *&self;
  EXPECT_EQ(self.toString(), c.expected);
}

const char16_t kRaw[] = u"cód. 12";

INSTANTIATE_TEST_SUITE_P(
    Sources, VariantTextTest,
    testing::Values(TextSource{"Literal",
                               [](QString&) { return Variant::fromString(QStringLiteral("Câmara 3")); },
                               QStringLiteral("Câmara 3")},
                    TextSource{"RawCharacters",
                               [](QString&) {
                                 QChar buffer[7];
                                 std::copy_n(kRaw, 7, reinterpret_cast<char16_t*>(buffer));
                                 const Variant v = Variant::fromString(QString::fromRawData(buffer, 7));
                                 std::fill_n(buffer, 7, QLatin1Char('x'));
                                 return v;
                               },
                               QStringLiteral("cód. 12")},
                    TextSource{"CharactersRemovedAtItsFront",
                               [](QString& source) {
                                 source = QString::fromUtf8("xxBR100007");
                                 source.remove(0, 2);
                                 return Variant::fromAnsiString(source);
                               },
                               QStringLiteral("BR100007")},
                    TextSource{"PrependedTo",
                               [](QString& source) {
                                 source = QString::fromUtf8("100007");
                                 source.prepend(QStringLiteral("BR"));
                                 return Variant::fromOleString(source);
                               },
                               QStringLiteral("BR100007")},
                    TextSource{"SharedWithAQStringChangedLater",
                               [](QString& source) {
                                 source = QString::fromUtf8("Liberado");
                                 const Variant v = Variant::fromString(source);
                                 source.append(QStringLiteral(" não"));
                                 return v;
                               },
                               QStringLiteral("Liberado")},
                    TextSource{"Long",
                               [](QString&) { return Variant::fromString(QString(70000, QChar(u'é'))); },
                               QString(70000, QChar(u'é'))},
                    TextSource{"Empty", [](QString&) { return Variant::fromString(QString()); }, QString()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VariantTest, TextsAndBlobsCompareByTheirContent) {
  const QString first = QString::fromUtf8("Câmara 3");
  const QString second = QStringLiteral("Câmara ") + QString::number(3);
  EXPECT_EQ(Variant::fromString(first), Variant::fromString(second)) << "two blocks, the same text";
  EXPECT_FALSE(Variant::fromString(first) == Variant::fromString(QStringLiteral("Câmara 4")));
  EXPECT_FALSE(Variant::fromString(first) == Variant::fromString(QStringLiteral("Câmara")));
  EXPECT_EQ(Variant::fromString(QString()), Variant::fromString(QStringLiteral("")));
  EXPECT_FALSE(Variant::fromString(QString()) == Variant::null());
  const QByteArray bytes("a\0b\0c", 5);
  const Variant blob = Variant::fromBlob(bytes);
  EXPECT_EQ(blob.toBlob(), bytes) << "a blob keeps its zero bytes";
  EXPECT_EQ(blob.toBlob().size(), 5);
  EXPECT_EQ(blob, Variant::fromBlob(QByteArray("a\0b\0c", 5)));
  EXPECT_FALSE(blob == Variant::fromBlob(QByteArray("a\0b\0d", 5)));
  EXPECT_EQ(Variant::fromBlob(QByteArray()).toBlob(), QByteArray());
}

// The result always has the kind of the field, not of the input: the double 12.0 becomes an Int32
// and the integer 7 becomes text. An empty Variant turns into null without an error. A value that
// does not fit is refused, not cut: 300 is above the Int8 maximum of 127.
TEST(FieldTypeTest, CoercionGivesTheFieldsOwnKindOrRefuses) {
  EXPECT_EQ(coerceToFieldType(Variant::fromFloat64(12.0), FieldType::Int32), Variant::fromInt32(12));
  EXPECT_EQ(coerceToFieldType(Variant::fromInt32(1), FieldType::FmtBcd), Variant::fromDecimal(1.0));
  EXPECT_EQ(coerceToFieldType(Variant::fromInt32(7), FieldType::String),
            Variant::fromString(QStringLiteral("7")));
  EXPECT_EQ(coerceToFieldType(Variant(), FieldType::Int32), Variant::null());
  EXPECT_EQ(coerceToFieldType(Variant::fromString(QStringLiteral("05/03/2025")), FieldType::TimeStamp),
            Variant::fromDateTime(DateTime(45721.0)));
  EXPECT_THROW(coerceToFieldType(Variant::fromInt32(300), FieldType::Int8), DataError);
  EXPECT_THROW(coerceToFieldType(Variant::fromString(QStringLiteral("x")), FieldType::Float64), DataError);
}

}  // namespace
}  // namespace korva::data
