/*
 * A field stores no value of its own: reads fetch the current row's value from the dataset by
 * column index, and writes go back through the dataset.
 */
#include "platform/data/field.h"

#include "platform/data/client_dataset.h"

namespace korva::data {

const Variant& Field::value() const {
  return dataset_->currentValue(index_);
}

QString Field::asString() const {
  return value().toString();
}

// Null is tested before converting, so the neutral 0 does not depend on how the variant converts a
// null. asString and asBlob leave that case to the variant.
std::int32_t Field::asInteger() const {
  const Variant& v = value();
  return v.isEmptyOrNull() ? 0 : v.toInt32();
}

std::int64_t Field::asLargeInt() const {
  const Variant& v = value();
  return v.isEmptyOrNull() ? 0 : v.toInt64();
}

double Field::asFloat() const {
  const Variant& v = value();
  return v.isEmptyOrNull() ? 0.0 : v.toDouble();
}

DateTime Field::asDateTime() const {
  const Variant& v = value();
  return v.isEmptyOrNull() ? DateTime() : v.toDateTime();
}

bool Field::asBoolean() const {
  const Variant& v = value();
  return v.isEmptyOrNull() ? false : v.toBool();
}

QByteArray Field::asBlob() const {
  return value().toBlob();
}

void Field::setValue(const Variant& value) {
  dataset_->setFieldValue(index_, value);
}

}  // namespace korva::data
