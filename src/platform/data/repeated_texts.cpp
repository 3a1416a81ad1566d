/*
 * Swaps a cell's text for an equal value already held for its column, until the column proves too
 * varied.
 */
#include "platform/data/repeated_texts.h"

namespace korva::data {

void RepeatedTexts::share(int column, Variant& value) {
  if (!value.isText()) return;
  Column& c = columns_[size_t(column)];
  if (c.varied) return;
  const QString text = value.toString();
  if (text.isEmpty()) return;
  const auto found = c.seen.constFind(text);
  if (found == c.seen.cend()) {
    if (c.seen.size() >= kMostDistinct) {
      c.varied = true;
      c.seen.clear();
      c.seen.squeeze();
      return;
    }
    c.seen.insert(text, value);
    return;
  }
  // Equal characters under another variant type are left alone, so a cell keeps its type.
  if (found->type() == value.type()) value = *found;
}

}  // namespace korva::data
