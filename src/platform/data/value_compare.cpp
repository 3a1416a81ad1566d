/*
 * Orders and matches two values of possibly different kinds. Each value is first reduced to a
 * broad class, and the pair of classes picks the comparison: by number, by collated text or by
 * bytes. Equality shares this path except between two texts, which it compares without the
 * collation.
 */
#include "platform/data/value_compare.h"

#include <QCollator>
#include <QLocale>

#include "platform/data/data_error.h"

namespace korva::data {

namespace {

enum class ValueClass { Null, Number, Text, Blob };

ValueClass classOf(const Variant& v) {
  if (v.isEmptyOrNull()) return ValueClass::Null;
  if (v.isText()) return ValueClass::Text;
  if (v.type() == VariantType::ByteArray) return ValueClass::Blob;
  return ValueClass::Number;  // numbers, currency, booleans and date-times all compare by value
}

// Each thread builds its own pair of collators on first use and keeps them, so sorting does not
// construct one per comparison.
const QCollator& collator(TextCase textCase) {
  thread_local QCollator sensitive = [] {
    QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
    c.setCaseSensitivity(Qt::CaseSensitive);
    return c;
  }();
  thread_local QCollator insensitive = [] {
    QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
  }();
  return textCase == TextCase::Sensitive ? sensitive : insensitive;
}

int compareNumbers(double a, double b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

int compareText(const QString& a, const QString& b, TextCase textCase) {
  const int byCollation = collator(textCase).compare(a, b);
  if (byCollation != 0 || textCase == TextCase::Insensitive) return byCollation;
  return a.compare(b);  // a stable order for texts the collation holds equal
}

// Turns the conversion error into a plain answer; number is left untouched when the text does not
// read as one.
bool readsAsNumber(const Variant& text, double& number) {
  try {
    number = text.toDouble();
    return true;
  } catch (const DataError&) {
    return false;
  }
}

}  // namespace

int compareValues(const Variant& a, const Variant& b, TextCase textCase) {
  const ValueClass ca = classOf(a);
  const ValueClass cb = classOf(b);
  // Null against a value gives 0 - 1 = -1, a value against Null gives 1, and two Nulls give 0.
  if (ca == ValueClass::Null || cb == ValueClass::Null)
    return int(cb == ValueClass::Null) - int(ca == ValueClass::Null);
  if (ca == ValueClass::Number && cb == ValueClass::Number) return compareNumbers(a.toDouble(), b.toDouble());
  if (ca == ValueClass::Text && cb == ValueClass::Text)
    return compareText(a.toString(), b.toString(), textCase);
  // Bytes are compared in order. A text on the other side takes part as its local 8-bit bytes,
  // while a number there makes toBlob() throw.
  if (ca == ValueClass::Blob || cb == ValueClass::Blob) {
    const QByteArray x = a.toBlob();
    const QByteArray y = b.toBlob();
    return x < y ? -1 : (y < x ? 1 : 0);
  }
  // One number, one text.
  double number = 0;
  const Variant& text = ca == ValueClass::Text ? a : b;
  if (readsAsNumber(text, number)) {
    // The operands keep their order, so the sign still describes a against b: text "12,5" against
    // number 12 compares 12.5 with 12 and gives 1.
    return ca == ValueClass::Number ? compareNumbers(a.toDouble(), number)
                                    : compareNumbers(number, b.toDouble());
  }
  return compareText(a.toString(), b.toString(), textCase);
}

bool sameValue(const Variant& a, const Variant& b, TextCase textCase) {
  // Mixed kinds go on to compareValues(), so the text "12,0" equals the number 12.
  if (a.isText() && b.isText()) {
    return QString::compare(a.toString(), b.toString(),
                            textCase == TextCase::Sensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
  }
  return compareValues(a, b, textCase) == 0;
}

}  // namespace korva::data
