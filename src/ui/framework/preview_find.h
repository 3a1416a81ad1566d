#pragma once
// Which search hit the preview shows: the first one on or after the page being read when a search
// starts, then the next or the previous one, round the end of the report. Plain rules, tested
// without a window.

#include <QString>
#include <vector>

namespace korva::ui {

class PreviewFind {
 public:
  // A new search: the pages (from 0) of its hits in report order, and the page shown (from 0).
  // Returns the hit to show, or -1 when there is none.
  int start(std::vector<int> hitPages, int currentPage);
  int next();
  int previous();
  int current() const { return current_; }
  int count() const { return static_cast<int>(pages_.size()); }
  // "3 de 12"; "Nenhuma ocorrência" after a search that found nothing; empty before any search.
  QString counterText() const;
  void clear();

 private:
  std::vector<int> pages_;
  int current_ = -1;
  bool searched_ = false;
};

}  // namespace korva::ui
