/*
 * Keeps a report's rows in memory with a cursor on the current one. Field names are matched
 * without regard to case and resolved to a column index at each access.
 */
#include "platform/report/data_pipeline.h"

#include <algorithm>

#include "platform/report/report_error.h"

namespace korva::report {

bool DataPipeline::hasField(const QString& field) const {
  return fieldNames().contains(field, Qt::CaseInsensitive);
}

TablePipeline::TablePipeline(QString name, QStringList fields)
    : name_(std::move(name)), fields_(std::move(fields)) {}

// Equal row widths are an invariant: value() indexes a row without checking.
void TablePipeline::addRow(std::vector<QVariant> row) {
  if (row.size() != static_cast<size_t>(fields_.size()))
    throw ReportError(QStringLiteral("Linha com %1 valores no pipeline '%2', que tem %3 campos.")
                          .arg(row.size())
                          .arg(name_)
                          .arg(fields_.size()));
  rows_.push_back(std::move(row));
}

void TablePipeline::clear() {
  rows_.clear();
  current_ = 0;
}

void TablePipeline::setValue(int row, const QString& field, const QVariant& value) {
  rows_.at(static_cast<size_t>(row)).at(static_cast<size_t>(column(field))) = value;
}

// The position just past the last row is allowed. With 3 rows, moveTo(7) stops at 3, where value()
// still reads the last row, index 2.
void TablePipeline::moveTo(int index) {
  current_ = std::clamp(index, 0, recordCount());
}

int TablePipeline::column(const QString& field) const {
  for (int i = 0; i < fields_.size(); ++i)
    if (fields_[i].compare(field, Qt::CaseInsensitive) == 0) return i;
  throw ReportError(QStringLiteral("O pipeline '%1' não tem o campo '%2'.").arg(name_, field));
}

QVariant TablePipeline::value(const QString& field) const {
  // Looked up before the empty test, so an unknown field throws even without rows.
  const int col = column(field);
  if (rows_.empty()) return {};
  const size_t row = static_cast<size_t>(std::min(current_, recordCount() - 1));
  return rows_[row][static_cast<size_t>(col)];
}

}  // namespace korva::report
