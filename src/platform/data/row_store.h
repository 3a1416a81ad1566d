#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/data/variant.h"

namespace korva::data {

// The values of a result, row after row, kept in blocks of a fixed number of rows: appending never
// moves the rows already stored (a whole result is fetched without copying it over and over while
// it grows), and a row's cells stay where they are.
class RowStore {
 public:
  explicit RowStore(int columnCount = 0) : columns_(columnCount) {}
  RowStore(RowStore&&) noexcept = default;
  RowStore& operator=(RowStore&&) noexcept = default;

  int columnCount() const { return columns_; }
  qint64 rowCount() const { return rows_; }

  // A new row at the end; its cells are Empty until written. Returns its first cell.
  Variant* appendRow();
  void appendRow(std::initializer_list<Variant> values);

  Variant* row(qint64 index) {
    return &blocks_[size_t(index >> kBlockShift)][size_t(index & kBlockMask) * size_t(columns_)];
  }
  const Variant* row(qint64 index) const { return const_cast<RowStore*>(this)->row(index); }
  const Variant& cell(qint64 rowIndex, int column) const { return row(rowIndex)[column]; }

  void clear();
  RowStore copy() const;

 private:
  static constexpr int kBlockShift = 8;  // 256 rows per block
  static constexpr qint64 kBlockRows = qint64(1) << kBlockShift;
  static constexpr qint64 kBlockMask = kBlockRows - 1;

  int columns_ = 0;
  qint64 rows_ = 0;
  std::vector<std::unique_ptr<Variant[]>> blocks_;
};

}  // namespace korva::data
