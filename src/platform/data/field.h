#pragma once

#include <QString>

#include "platform/data/date_time.h"
#include "platform/data/field_type.h"
#include "platform/data/variant.h"

namespace korva::data {

// The definition of one dataset column.
struct FieldDef {
  QString name;
  FieldType type = FieldType::String;
  int size = 0;  // maximum characters of a text field (kept for layout; values are never cut)
  int precision = 0;
  int scale = 0;
};

class ClientDataset;

// One column of a dataset, read and written on the dataset's current row. Fields belong to
// their dataset and stay valid while its structure is unchanged (until it is reopened with a
// different statement or its definitions are cleared).
//
// The as...() readers give the neutral value for a null (empty text, 0, day 0), as report code
// expects; value() tells null apart.
class Field {
 public:
  Field(ClientDataset& dataset, int index, FieldDef def)
      : dataset_(&dataset), index_(index), def_(std::move(def)) {}

  const QString& name() const { return def_.name; }
  FieldType type() const { return def_.type; }
  int size() const { return def_.size; }
  int precision() const { return def_.precision; }
  int scale() const { return def_.scale; }
  int index() const { return index_; }
  const FieldDef& def() const { return def_; }

  // The value on the current row; Null when the dataset has no current row.
  const Variant& value() const;
  bool isNull() const { return value().isEmptyOrNull(); }

  QString asString() const;
  std::int32_t asInteger() const;
  std::int64_t asLargeInt() const;
  double asFloat() const;
  DateTime asDateTime() const;
  bool asBoolean() const;
  QByteArray asBlob() const;

  // Writes the current row's value, converted to the field's type. The dataset must be in
  // edit or insert state (see ClientDataset::edit / append); throws DataError otherwise or when
  // the value does not convert.
  void setValue(const Variant& value);
  void clear() { setValue(Variant::null()); }

 private:
  ClientDataset* dataset_;
  int index_;
  FieldDef def_;
};

}  // namespace korva::data
