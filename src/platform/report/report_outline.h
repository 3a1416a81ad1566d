#pragma once

#include <QString>
#include <vector>

#include "platform/report/display_list.h"

namespace korva::report {

// An entry of a laid-out document's outline: a group, the summary or a legend, with the page it
// starts on.
struct OutlineEntry {
  QString title;
  int page = 0;    // from 1
  double y = 0.0;  // mm from the paper's top edge
};

// The entries of the pages' outline marks, in page order.
std::vector<OutlineEntry> documentOutline(const std::vector<Page>& pages);

}  // namespace korva::report
