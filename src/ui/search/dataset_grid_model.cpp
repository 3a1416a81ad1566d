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
  if (dataset_ && observerId_ >= 0) dataset_->removeObserver(observerId_);
}

void DatasetGridModel::setDataset(ClientDataset* dataset) {
  if (dataset_ && observerId_ >= 0) dataset_->removeObserver(observerId_);
  dataset_ = dataset;
  observerId_ = dataset_ ? dataset_->addObserver([this](DatasetEvent event) { onDatasetEvent(event); }) : -1;
  reload();
}

void DatasetGridModel::setBinding(int column, const QString& field) {
  bindings_[column] = field;
  resolveColumns();
  emit headerDataChanged(Qt::Horizontal, column, column);
  if (!rows_.empty()) emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

void DatasetGridModel::clearBindings() {
  for (int i = 0; i < bindings_.size(); ++i) {
    bindings_[i].clear();
    titles_[i].clear();
  }
  resolveColumns();
  emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void DatasetGridModel::setAutoColumns(bool on) {
  autoColumns_ = on;
  reload();
}

void DatasetGridModel::setTitle(int column, const QString& title) {
  titles_[column] = title;
  emit headerDataChanged(Qt::Horizontal, column, column);
}

void DatasetGridModel::setCheckColumn(int column) { checkColumn_ = column; }

void DatasetGridModel::onDatasetEvent(DatasetEvent event) {
  if (bulk_) return;
  switch (event) {
    case DatasetEvent::Destroyed:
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
  return dataset_->recNo() - 1;
}

std::vector<QString> DatasetGridModel::readCurrentRow() const {
  std::vector<QString> texts;
  texts.reserve(size_t(dataset_->fieldCount()));
  for (int f = 0; f < dataset_->fieldCount(); ++f) texts.push_back(valueText(dataset_->field(f).value()));
  return texts;
}

void DatasetGridModel::reload() {
  beginResetModel();
  rows_.clear();
  fieldNames_.clear();
  int current = -1;
  if (dataset_ && dataset_->active()) {
    fieldNames_ = dataset_->fieldNames();
    current = currentRow();
    rows_ = readAllRows();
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

std::vector<std::vector<QString>> DatasetGridModel::readAllRows() {
  std::vector<std::vector<QString>> rows;
  // Reading every row moves the cursor; the grid must not see those moves.
  const bool wasBulk = std::exchange(bulk_, true);
  const int keep = dataset_->recNo();
  rows.reserve(size_t(dataset_->recordCount()));
  for (dataset_->first(); !dataset_->eof(); dataset_->next()) rows.push_back(readCurrentRow());
  if (keep > 0) dataset_->moveToRecNo(keep);
  bulk_ = wasBulk;
  return rows;
}

void DatasetGridModel::refreshRows() {
  // Same structure and row count (a posted mark): new values in place, so the grid keeps its
  // current cell and scroll position.
  if (!dataset_ || !dataset_->active() || dataset_->fieldNames() != fieldNames_ ||
      size_t(dataset_->recordCount()) != rows_.size()) {
    reload();
    return;
  }
  rows_ = readAllRows();
  if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  emit currentRowChanged(currentRow());
}

void DatasetGridModel::refreshCurrentRow() {
  const int row = currentRow();
  if (row < 0 || size_t(row) >= rows_.size()) return;
  rows_[size_t(row)] = readCurrentRow();
  emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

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
  if (field < 0 || row < 0 || size_t(row) >= rows_.size()) return QString();
  return rows_[size_t(row)][size_t(field)];
}

QString DatasetGridModel::fieldText(int row, const QString& field) const {
  if (row < 0 || size_t(row) >= rows_.size()) return QString();
  for (int f = 0; f < fieldNames_.size(); ++f)
    if (fieldNames_.at(f).compare(field, Qt::CaseInsensitive) == 0) return rows_[size_t(row)][size_t(f)];
  return QString();
}

QString DatasetGridModel::markFieldName() const {
  const int field = fieldIndexOfColumn(checkColumn_);
  if (field < 0) throw korva::data::DataError(QStringLiteral("A grade não tem coluna de marcação."));
  return fieldNames_.at(field);
}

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
  const QString mark = markFieldName();
  const ClientDataset::Bookmark keep = dataset_->bookmark();
  bulk_ = true;
  try {
    for (dataset_->first(); !dataset_->eof(); dataset_->next()) {
      int value = action == MarkAction::MarkAll ? 1 : 0;
      if (action == MarkAction::Invert) value = dataset_->fieldByName(mark).asInteger() == 0 ? 1 : 0;
      writeMark(value);
    }
    if (dataset_->bookmarkValid(keep)) dataset_->gotoBookmark(keep);
  } catch (...) {
    bulk_ = false;
    refreshRows();
    throw;
  }
  bulk_ = false;
  refreshRows();
}

int DatasetGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(rows_.size());
}

int DatasetGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(bindings_.size());
}

QVariant DatasetGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return QVariant();
  const QString text = cellText(index.row(), index.column());
  if (index.column() == checkColumn_) {
    if (role == Qt::CheckStateRole) return text == QLatin1String("1") ? Qt::Checked : Qt::Unchecked;
    return QVariant();
  }
  if (role == Qt::DisplayRole) return text;
  return QVariant();
}

bool DatasetGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.column() != checkColumn_ || role != Qt::CheckStateRole) return false;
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
  if (role == Qt::DisplayRole) return titles_.at(section).isNull() ? bindings_.at(section) : titles_.at(section);
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
  return QVariant();
}

}  // namespace korva::search
