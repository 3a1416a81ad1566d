#pragma once
// The table model of a search grid: a fixed number of grid columns, each bound by name to a
// field of an in-memory dataset (or unbound), over the dataset's visible rows.
//
// The model keeps a copy of the values of the visible rows, refreshed whenever the dataset opens, closes or
// changes its rows, so painting never moves the dataset's cursor. One column may be a check-box
// column (the marks): checking a cell edits and posts that field of that row in the dataset, never
// in the database.

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

#include "platform/data/client_dataset.h"

namespace korva::search {

class DatasetGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  DatasetGridModel(int columns, QObject* parent = nullptr);
  ~DatasetGridModel() override;

  // Not owned; the model stops watching when the dataset is destroyed.
  void setDataset(korva::data::ClientDataset* dataset);
  korva::data::ClientDataset* dataset() const { return dataset_; }

  // Binds grid column `column` to the dataset field named `field` (any letter case); empty: unbound.
  void setBinding(int column, const QString& field);
  QString binding(int column) const { return bindings_.at(column); }
  void clearBindings();
  // One grid column per dataset field, in field order, rebound whenever the dataset opens.
  void setAutoColumns(bool on);
  // The column title; by default the bound field's name.
  void setTitle(int column, const QString& title);
  // The check-box column (ticked value 1, clear value 0); -1: none.
  void setCheckColumn(int column);
  int checkColumn() const { return checkColumn_; }

  // The text of a cell (empty for an unbound column or a null value).
  QString cellText(int row, int column) const;
  // The text of a field of a visible row, by field name; empty when there is no such field.
  QString fieldText(int row, const QString& field) const;

  // Sets the mark of every visible row (value 1 or 0, or each row's opposite) in one pass,
  // in display order, the dataset's cursor returning to its row afterwards.
  enum class MarkAction { MarkAll, ClearAll, Invert };
  void applyMarks(MarkAction action);
  // Ticks or clears one row's mark.
  void setMark(int row, bool marked);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 signals:
  // The dataset's cursor moved to `row` (0-based among the visible rows; -1 when none).
  void currentRowChanged(int row);

 private:
  void onDatasetEvent(korva::data::DatasetEvent event);
  void watch();
  void unwatch();
  void reload();
  void refreshRows();
  void readAllRows();
  void refreshCurrentRow();
  void readCurrentRow(korva::data::Variant* into) const;
  int fieldIndexOfColumn(int column) const;
  void resolveColumns();
  int currentRow() const;
  QString markFieldName() const;
  void writeMark(int value);

  korva::data::ClientDataset* dataset_ = nullptr;
  int observerId_ = -1;
  QStringList bindings_;
  QStringList titles_;
  int checkColumn_ = -1;
  bool autoColumns_ = false;
  std::vector<int> fieldOfColumn_;           // dataset field index per grid column, -1 unbound
  std::vector<korva::data::Variant> cells_;  // every field of every visible row, row after row
  int rowCount_ = 0;
  int width_ = 0;  // fields per row in cells_
  QStringList fieldNames_;
};

}  // namespace korva::search
