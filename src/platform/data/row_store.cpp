/*
 * Adds rows to fixed-size blocks, and clears or deep-copies the store cell by cell.
 */
#include "platform/data/row_store.h"

#include <algorithm>

namespace korva::data {

Variant* RowStore::appendRow() {
  // A block is added only at rows 0, 256, 512 and so on.
  if ((rows_ & kBlockMask) == 0 && size_t(rows_ >> kBlockShift) == blocks_.size()) {
    blocks_.push_back(std::make_unique<Variant[]>(size_t(kBlockRows) * size_t(std::max(columns_, 1))));
  }
  return row(rows_++);
}

void RowStore::appendRow(std::initializer_list<Variant> values) {
  Variant* cells = appendRow();
  int column = 0;
  for (const Variant& value : values) {
    // Surplus values are dropped; with too few, the remaining cells stay Empty.
    if (column >= columns_) break;
    cells[column++] = value;
  }
}

void RowStore::clear() {
  blocks_.clear();
  rows_ = 0;
}

RowStore RowStore::copy() const {
  RowStore result(columns_);
  for (qint64 r = 0; r < rows_; ++r) std::copy_n(row(r), columns_, result.appendRow());
  return result;
}

}  // namespace korva::data
