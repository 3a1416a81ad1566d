#pragma once

#include <QHash>
#include <QString>
#include <vector>

#include "platform/data/variant.h"

namespace korva::data {

// The texts of a result met so far, column by column, so that a text repeated on many rows (a
// status, a code, a name) is kept once for the whole result instead of once a row. A column whose
// texts keep differing (ear tags, times) is let go once it has shown more distinct texts than a
// column of codes has, so that it costs nothing further.
class RepeatedTexts {
 public:
  explicit RepeatedTexts(int columnCount) : columns_(size_t(columnCount)) {}

  // Makes a text value share the characters of an equal one met before in its column.
  void share(int column, Variant& value);

 private:
  static constexpr qsizetype kMostDistinct = 1024;
  struct Column {
    QHash<QString, Variant> seen;
    bool varied = false;
  };
  std::vector<Column> columns_;
};

}  // namespace korva::data
