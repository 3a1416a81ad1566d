/*
 * Flattens the outline marks of laid-out pages into one list, turning page index 0 into page 1.
 */
#include "platform/report/report_outline.h"

namespace korva::report {

std::vector<OutlineEntry> documentOutline(const std::vector<Page>& pages) {
  std::vector<OutlineEntry> entries;
  for (size_t i = 0; i < pages.size(); ++i)
    for (const OutlineMark& mark : pages[i].outline)
      entries.push_back({mark.title, static_cast<int>(i) + 1, mark.y});
  return entries;
}

}  // namespace korva::report
