#pragma once

#include <functional>
#include <vector>

#include "platform/report/display_list.h"
#include "platform/report/report.h"
#include "platform/report/text_measurer.h"

namespace korva::report {

// Produces the pages of a report: runs its events, walks its pipelines and lays its bands out
// into display lists. One pass, or two when the report asks for it (the first counts the
// pages; every event runs in both). Pages are laid out one after the other, never revisited,
// except that page numbers and counts are filled in once the count is known.
class LayoutEngine {
 public:
  explicit LayoutEngine(TextMeasurer& measurer) : measurer_(measurer) {}

  std::vector<Page> run(Report& report);

  // The same, each page handed over as soon as it is complete, so a long report is never held
  // whole in memory. Page variables (numbers, counts) are left for the receiver to fill in with
  // pageVariableText once it has the count this returns. With two passes only the second pass's
  // pages are handed over.
  using PageReceiver = std::function<void(Page&& page)>;
  int run(Report& report, const PageReceiver& receiver);

  // Called for each band that prints, in the pass whose pages are kept (not while counting the
  // pages), after its before-print event, when its components hold what it prints.
  using BandObserver = std::function<void(const Band& band)>;
  void setBandObserver(BandObserver observer) { observer_ = std::move(observer); }

 private:
  static void start(Report& report);
  void countPages(Report& report);

  TextMeasurer& measurer_;
  BandObserver observer_;
};

}  // namespace korva::report
