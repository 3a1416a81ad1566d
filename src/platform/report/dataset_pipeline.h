#pragma once

#include "platform/report/data_pipeline.h"

namespace korva::data {
class ClientDataset;
class Variant;
}  // namespace korva::data

namespace korva::report {

// A report pipeline over an in-memory dataset of the data access layer. It walks the dataset's
// visible rows as they stand (filter, index order, master row) and moves the dataset's own
// cursor, so handlers and the report see the same current row.
class DatasetPipeline final : public DataPipeline {
 public:
  explicit DatasetPipeline(data::ClientDataset& dataset) : dataset_(dataset) {}

  QString name() const override;
  QStringList fieldNames() const override;
  int recordCount() const override;
  int recordIndex() const override;
  void moveTo(int index) override;
  QVariant value(const QString& field) const override;

  data::ClientDataset& dataset() const { return dataset_; }

 private:
  data::ClientDataset& dataset_;
};

// A data-layer value as the report engine formats it (dates as QDateTime, numbers as int or
// double, text as QString, null and empty as an invalid QVariant).
QVariant toQVariant(const data::Variant& value);

}  // namespace korva::report
