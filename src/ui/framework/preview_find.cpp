/*
 * Walks the hits of a search by index: start() stores the list that next(), previous() and
 * counterText() then work on.
 */
#include "ui/framework/preview_find.h"

#include <algorithm>

namespace korva::ui {

// The pages must be in ascending order for the binary search. With hits on pages 2, 5, 5 and 9,
// page 5 gives hit 1; page 10 lies past them all and wraps to hit 0.
int PreviewFind::start(std::vector<int> hitPages, int currentPage) {
  pages_ = std::move(hitPages);
  searched_ = true;
  if (pages_.empty()) return current_ = -1;
  const auto onOrAfter = std::lower_bound(pages_.begin(), pages_.end(), currentPage);
  current_ = onOrAfter == pages_.end() ? 0 : static_cast<int>(onOrAfter - pages_.begin());
  return current_;
}

int PreviewFind::next() {
  if (pages_.empty()) return -1;
  current_ = (current_ + 1) % count();
  return current_;
}

int PreviewFind::previous() {
  if (pages_.empty()) return -1;
  // Adding count() keeps the remainder from going negative: from hit 0 of 4, (0 + 4 - 1) % 4 is 3.
  current_ = (current_ + count() - 1) % count();
  return current_;
}

QString PreviewFind::counterText() const {
  if (!searched_) return {};
  if (pages_.empty()) return QStringLiteral("Nenhuma ocorrência");
  return QStringLiteral("%1 de %2").arg(current_ + 1).arg(count());
}

void PreviewFind::clear() {
  pages_.clear();
  current_ = -1;
  searched_ = false;
}

}  // namespace korva::ui
