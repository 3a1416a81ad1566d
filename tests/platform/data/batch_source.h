#pragma once

#include <initializer_list>

#include "platform/data/client_dataset.h"

namespace korva::data::test {

// A record source over rows written in the test: what a query would deliver, without a database.
// Counts its fetches so tests can tell that reopening runs the statement again.
class BatchSource : public RecordSource {
 public:
  BatchSource(QList<FieldDef> fields, std::initializer_list<std::initializer_list<Variant>> rows)
      : fields_(std::move(fields)), rows_(int(fields_.size())) {
    for (const auto& row : rows) rows_.appendRow(row);
  }

  RecordBatch fetchAll() override {
    ++fetches;
    return RecordBatch{fields_, rows_.copy()};
  }

  void addRow(std::initializer_list<Variant> row) { rows_.appendRow(row); }

  int fetches = 0;

 private:
  QList<FieldDef> fields_;
  RowStore rows_;
};

inline Variant I(int v) {
  return Variant::fromInt32(v);
}
inline Variant F(double v) {
  return Variant::fromFloat64(v);
}
inline Variant S(const char* v) {
  return Variant::fromString(QString::fromUtf8(v));
}
inline Variant N() {
  return Variant::null();
}

}  // namespace korva::data::test
