#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace korva::report {

// What the engine needs from a data source: rows walked in order, fields read by name. A
// pipeline is a view over a dataset as it stands (filtered, ordered, restricted to a master
// row); the engine never copies it. Print-time handlers may move the current row, and the
// layout continues from wherever they left it.
class DataPipeline {
 public:
  virtual ~DataPipeline() = default;

  virtual QString name() const = 0;
  virtual QStringList fieldNames() const = 0;
  virtual int recordCount() const = 0;
  // Index of the current row; recordCount() means past the last row (end of data).
  virtual int recordIndex() const = 0;
  // Moves to a row; an index at or past recordCount() means end of data.
  virtual void moveTo(int index) = 0;
  // The current row's value of a field (case-insensitive). At end of data the last row's value,
  // as a dataset walked to its end still shows it (a summary band reads the last row's totals);
  // a null QVariant when there are no rows. Throws ReportError when there is no such field.
  virtual QVariant value(const QString& field) const = 0;

  void first() { moveTo(0); }
  void next() { moveTo(recordIndex() + 1); }
  bool eof() const { return recordIndex() >= recordCount(); }
  bool hasField(const QString& field) const;
};

// A pipeline over rows held in memory: for tests, for tables a handler builds while the report
// prints, and for small lists of constants.
class TablePipeline final : public DataPipeline {
 public:
  TablePipeline(QString name, QStringList fields);

  void addRow(std::vector<QVariant> row);
  void clear();
  void setValue(int row, const QString& field, const QVariant& value);

  QString name() const override { return name_; }
  QStringList fieldNames() const override { return fields_; }
  int recordCount() const override { return static_cast<int>(rows_.size()); }
  int recordIndex() const override { return current_; }
  void moveTo(int index) override;
  QVariant value(const QString& field) const override;

 private:
  int column(const QString& field) const;

  QString name_;
  QStringList fields_;
  std::vector<std::vector<QVariant>> rows_;
  int current_ = 0;
};

}  // namespace korva::report
