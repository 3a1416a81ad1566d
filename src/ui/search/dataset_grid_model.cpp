/*
 * Presents a dataset as a table for a grid, drawing from a copy of its rows in cells_ so that
 * painting never moves the dataset's cursor. Columns are bound to fields by name, and
 * resolveColumns turns the names into indexes into that copy. Dataset events lead to a full reset,
 * a refresh in place, a single row read again or a change of current row. Marks go the other way,
 * into the dataset. Code that walks all the rows stops watching first, so its own cursor moves are
 * not taken for events.
 */
#include "ui/search/dataset_grid_model.h"

#include <utility>

#include "platform/data/data_error.h"

namespace korva::search {

using korva::data::ClientDataset;
using korva::data::DatasetEvent;
using korva::data::Variant;

namespace {

QString valueText(const Variant& value) {
  if (value.type() == korva::data::VariantType::ByteArray) return QStringLiteral("(BLOB)");
  return value.toString();
}

}  // namespace

DatasetGridModel::DatasetGridModel(int columns, QObject* parent) : QAbstractTableModel(parent) {
  for (int i = 0; i < columns; ++i) {
    bindings_ << QString();
    titles_ << QString();
  }
  fieldOfColumn_.assign(size_t(columns), -1);
}

DatasetGridModel::~DatasetGridModel() {
  unwatch();
}

// The old dataset is unwatched before the pointer is replaced, since unwatch removes the observer
// from whatever dataset_ points to.
void DatasetGridModel::setDataset(ClientDataset* dataset) {
  unwatch();
  dataset_ = dataset;
  watch();
  reload();
}

void DatasetGridModel::watch() {
  if (dataset_ && observerId_ < 0)
    observerId_ = dataset_->addObserver([this](DatasetEvent event) { onDatasetEvent(event); });
}

void DatasetGridModel::unwatch() {
  if (dataset_ && observerId_ >= 0) dataset_->removeObserver(observerId_);
  observerId_ = -1;
}

void DatasetGridModel::setBinding(int column, const QString& field) {
  bindings_[column] = field;
  resolveColumns();
  emit headerDataChanged(Qt::Horizontal, column, column);
  if (rowCount() > 0) emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

void DatasetGridModel::clearBindings() {
  for (int i = 0; i < bindings_.size(); ++i) {
    bindings_[i].clear();
    titles_[i].clear();
  }
  resolveColumns();
  emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

// While on, each reload with an open dataset replaces the bindings and drops the titles; switching
// it off keeps the columns last set.
void DatasetGridModel::setAutoColumns(bool on) {
  autoColumns_ = on;
  reload();
}

void DatasetGridModel::setTitle(int column, const QString& title) {
  titles_[column] = title;
  emit headerDataChanged(Qt::Horizontal, column, column);
}

void DatasetGridModel::setCheckColumn(int column) {
  checkColumn_ = column;
}

void DatasetGridModel::onDatasetEvent(DatasetEvent event) {
  switch (event) {
    case DatasetEvent::Destroyed:
      // Forgotten before reload, so that nothing calls the dying dataset again; the grid ends up
      // without rows.
      dataset_ = nullptr;
      observerId_ = -1;
      reload();
      break;
    case DatasetEvent::Opened:
    case DatasetEvent::Closed:
      reload();
      break;
    case DatasetEvent::RowsChanged:
      refreshRows();
      break;
    case DatasetEvent::ValueChanged:
      refreshCurrentRow();
      break;
    case DatasetEvent::Scrolled:
      emit currentRowChanged(currentRow());
      break;
  }
}

int DatasetGridModel::currentRow() const {
  if (!dataset_ || !dataset_->active() || dataset_->isEmpty()) return -1;
  // Record numbers count from 1 and rows from 0: record 1 is row 0, and -1 means no current row.
  return dataset_->recNo() - 1;
}

void DatasetGridModel::readCurrentRow(Variant* into) const {
  for (int f = 0; f < width_; ++f) into[f] = dataset_->field(f).value();
}

void DatasetGridModel::reload() {
  beginResetModel();
  cells_.clear();
  rowCount_ = 0;
  fieldNames_.clear();
  int current = -1;
  if (dataset_ && dataset_->active()) {
    fieldNames_ = dataset_->fieldNames();
    current = currentRow();
    readAllRows();
  }
  if (autoColumns_ && (dataset_ && dataset_->active())) {
    bindings_ = fieldNames_;
    titles_ = QStringList();
    for (qsizetype i = 0; i < bindings_.size(); ++i) titles_ << QString();
    fieldOfColumn_.assign(size_t(bindings_.size()), -1);
  }
  resolveColumns();
  endResetModel();
  emit currentRowChanged(current);
}

void DatasetGridModel::readAllRows() {
  // Reading every row moves the cursor; the grid must not see those moves.
  const bool watching = observerId_ >= 0;
  unwatch();
  // Cells lie row after row, width_ to a row: with 5 fields, field 3 of row 2 is at 2 * 5 + 3 =
  // 13.
  width_ = dataset_->fieldCount();
  rowCount_ = dataset_->recordCount();
  // Values, not texts: a number costs no allocation and a text is shared, not copied.
  cells_.assign(size_t(rowCount_) * size_t(width_), Variant());
  const int keep = dataset_->recNo();
  Variant* row = cells_.data();
  for (dataset_->first(); !dataset_->eof(); dataset_->next(), row += width_) readCurrentRow(row);
  if (keep > 0) dataset_->moveToRecNo(keep);
  if (watching) watch();
}

void DatasetGridModel::refreshRows() {
  // Same structure and row count (a posted mark): new values in place, so the grid keeps its
  // current cell and scroll position.
  if (!dataset_ || !dataset_->active() || dataset_->fieldNames() != fieldNames_ ||
      dataset_->recordCount() != rowCount_) {
    reload();
    return;
  }
  readAllRows();
  if (rowCount_ > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  emit currentRowChanged(currentRow());
}

void DatasetGridModel::refreshCurrentRow() {
  const int row = currentRow();
  // A row beyond the copy has no cells to refresh; writing it would run past the end of cells_.
  if (row < 0 || row >= rowCount_) return;
  readCurrentRow(&cells_[size_t(row) * size_t(width_)]);
  emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

// Must run after every change to bindings_ or fieldNames_. Names match without regard to case and
// the first match wins: with fields ID and NOME, "nome" gives 1, while an empty or unknown name
// gives -1 and a blank column.
void DatasetGridModel::resolveColumns() {
  for (int c = 0; c < bindings_.size(); ++c) {
    int found = -1;
    if (!bindings_.at(c).isEmpty())
      for (int f = 0; f < fieldNames_.size(); ++f)
        if (fieldNames_.at(f).compare(bindings_.at(c), Qt::CaseInsensitive) == 0) {
          found = f;
          break;
        }
    fieldOfColumn_[size_t(c)] = found;
  }
}

int DatasetGridModel::fieldIndexOfColumn(int column) const {
  if (column < 0 || size_t(column) >= fieldOfColumn_.size()) return -1;
  return fieldOfColumn_[size_t(column)];
}

QString DatasetGridModel::cellText(int row, int column) const {
  const int field = fieldIndexOfColumn(column);
  if (field < 0 || row < 0 || row >= rowCount_) return QString();
  return valueText(cells_[size_t(row) * size_t(width_) + size_t(field)]);
}

// Searches all the dataset's fields, bound to a column or not, so a hidden field can be read for a
// row without moving the cursor.
QString DatasetGridModel::fieldText(int row, const QString& field) const {
  if (row < 0 || row >= rowCount_) return QString();
  for (int f = 0; f < fieldNames_.size(); ++f)
    if (fieldNames_.at(f).compare(field, Qt::CaseInsensitive) == 0)
      return valueText(cells_[size_t(row) * size_t(width_) + size_t(f)]);
  return QString();
}

QString DatasetGridModel::markFieldName() const {
  const int field = fieldIndexOfColumn(checkColumn_);
  if (field < 0) throw korva::data::DataError(QStringLiteral("A grade não tem coluna de marcação."));
  return fieldNames_.at(field);
}

// Writes to the dataset's current record, so the caller must have moved there first.
void DatasetGridModel::writeMark(int value) {
  dataset_->edit();
  dataset_->fieldByName(markFieldName()).setValue(Variant::fromInt32(value));
  dataset_->post();
}

void DatasetGridModel::setMark(int row, bool marked) {
  if (!dataset_ || row < 0 || row >= rowCount()) return;
  dataset_->moveToRecNo(row + 1);
  writeMark(marked ? 1 : 0);
}

void DatasetGridModel::applyMarks(MarkAction action) {
  if (!dataset_ || !dataset_->active() || dataset_->isEmpty()) return;
  // Looked up before unwatch, so that a missing mark column throws while the observer is still in
  // place. The one Field reference serves the whole walk, giving the value of the record under the
  // cursor.
  korva::data::Field& mark = dataset_->fieldByName(markFieldName());
  const ClientDataset::Bookmark keep = dataset_->bookmark();
  const Variant one = Variant::fromInt32(1);
  const Variant zero = Variant::fromInt32(0);
  // One refresh of the grid at the end, not one per row: nobody watches the dataset meanwhile.
  const bool watching = observerId_ >= 0;
  unwatch();
  try {
    for (dataset_->first(); !dataset_->eof(); dataset_->next()) {
      bool marked = action == MarkAction::MarkAll;
      // Any value but 0 counts as marked here: 0 becomes 1, while 1 and 7 both become 0.
      if (action == MarkAction::Invert) marked = mark.asInteger() == 0;
      dataset_->edit();
      mark.setValue(marked ? one : zero);
      dataset_->post();
    }
    if (dataset_->bookmarkValid(keep)) dataset_->gotoBookmark(keep);
  } catch (...) {
    // Rows posted before the failure may hold new marks, so the copy is read again before the
    // error goes on; the cursor is not put back to the bookmark.
    if (watching) watch();
    refreshRows();
    throw;
  }
  if (watching) watch();
  refreshRows();
}

int DatasetGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rowCount_;
}

int DatasetGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(bindings_.size());
}

QVariant DatasetGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return QVariant();
  const QString text = cellText(index.row(), index.column());
  if (index.column() == checkColumn_) {
    // Only the exact text "1" is checked; the other roles stay empty, so no digit appears beside
    // the box.
    if (role == Qt::CheckStateRole) return text == QLatin1String("1") ? Qt::Checked : Qt::Unchecked;
    return QVariant();
  }
  if (role == Qt::DisplayRole) return text;
  return QVariant();
}

bool DatasetGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.column() != checkColumn_ || role != Qt::CheckStateRole) return false;
  // Qt::Checked is 2, so a partially checked 1 is written as unmarked. No signal is emitted here:
  // the repaint comes from the dataset's events.
  setMark(index.row(), value.toInt() == Qt::Checked);
  return true;
}

Qt::ItemFlags DatasetGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (index.column() == checkColumn_) flags |= Qt::ItemIsUserCheckable;
  return flags;
}

QVariant DatasetGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical) return QAbstractTableModel::headerData(section, orientation, role);
  if (section < 0 || section >= bindings_.size()) return QVariant();
  // A null title means none was set and shows the field name; an empty but non-null one gives a
  // blank header.
  if (role == Qt::DisplayRole)
    return titles_.at(section).isNull() ? bindings_.at(section) : titles_.at(section);
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
  return QVariant();
}

}  // namespace korva::search
