/*
 * Presents an open dataset's cursor as the zero-based row index the report engine walks. It keeps
 * no position of its own, so each call reads or moves the dataset itself. A closed dataset counts
 * as having no rows and ignores moves, but reading a value from it throws.
 */
#include "platform/report/dataset_pipeline.h"

#include "platform/data/client_dataset.h"
#include "platform/report/report_error.h"

namespace korva::report {

QVariant toQVariant(const data::Variant& value) {
  using data::VariantType;
  switch (value.type()) {
    case VariantType::Empty:
    case VariantType::Null:
      return {};
    case VariantType::Int8:
    case VariantType::Int16:
    case VariantType::Int32:
    case VariantType::Int64:
    case VariantType::UInt8:
    case VariantType::UInt16:
    case VariantType::UInt32:
      return QVariant::fromValue<qlonglong>(value.toInt64());
    // The upper half of the unsigned 64-bit range does not fit a qlonglong, so this type goes out
    // as a double with the fractional ones.
    case VariantType::UInt64:
    case VariantType::Float32:
    case VariantType::Float64:
    case VariantType::Currency:
    case VariantType::Decimal:
      return value.toDouble();
    case VariantType::DateTime:
      return value.toDateTime().toQDateTime();
    case VariantType::Boolean:
      return value.toBool();
    case VariantType::ByteArray:
      return value.toBlob();
    case VariantType::OleStr:
    case VariantType::AnsiString:
    case VariantType::UnicodeString:
      return value.toString();
  }
  return value.toString();
}

QString DatasetPipeline::name() const {
  return dataset_.name();
}

QStringList DatasetPipeline::fieldNames() const {
  return dataset_.active() ? dataset_.fieldNames() : QStringList();
}

int DatasetPipeline::recordCount() const {
  return dataset_.active() ? dataset_.recordCount() : 0;
}

int DatasetPipeline::recordIndex() const {
  // End of data is reported as recordCount(), which is what makes the inherited eof() true.
  // Otherwise the 1-based record number drops by one: record 1 is index 0.
  if (!dataset_.active() || dataset_.isEmpty() || dataset_.eof()) return recordCount();
  return dataset_.recNo() - 1;
}

void DatasetPipeline::moveTo(int index) {
  if (!dataset_.active() || dataset_.isEmpty()) return;
  const int count = dataset_.recordCount();
  if (index >= count) {
    dataset_.last();  // leaves the dataset at its end, as a walk past the last row does
    return;
  }
  // Negative indexes land on the first row: moveTo(-3) goes to record 1, moveTo(4) to record 5.
  dataset_.moveToRecNo(std::max(index, 0) + 1);
}

QVariant DatasetPipeline::value(const QString& field) const {
  if (!dataset_.active())
    throw ReportError(
        QStringLiteral("O conjunto de dados '%1' do relatório está fechado.").arg(dataset_.name()));
  const data::Field* f = dataset_.findField(field);
  if (!f)
    throw ReportError(QStringLiteral("O pipeline '%1' não tem o campo '%2'.").arg(dataset_.name(), field));
  // Tested after the field lookup, so an unknown field name throws even when there are no rows.
  if (dataset_.isEmpty()) return {};
  return toQVariant(f->value());  // at its end the dataset still stands on its last row
}

}  // namespace korva::report
