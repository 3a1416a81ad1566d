#pragma once
// Reading laid-out pages in tests: how close each text's ink comes to the vertical rules and frame
// edges that cross its line (a value touching its cell's rule, a caption running over a frame).

#include <QString>
#include <utility>
#include <vector>

#include "platform/report/display_list.h"
#include "platform/report/text_measurer.h"

namespace korva::report::test {

struct CrowdedText {
  int page;  // 1-based
  QString text;
  double ruleX;  // the rule's position on the page, mm
  double gap;    // from the ink to the rule's near edge, mm; negative when the rule runs through it
};

void PrintTo(const CrowdedText& crowded, std::ostream* os);

// The left- and right-aligned texts whose ink (their measured width, placed by their alignment)
// comes closer than `clearance` to a vertical rule or a frame's side crossing the middle of their
// line.
std::vector<CrowdedText> textsCrowdingRules(const std::vector<Page>& pages, TextMeasurer& measurer,
                                            double clearance);

// Pairs of texts of a page, both with the middle of their line between top and bottom, whose inks
// overlap (a caption printed over another).
std::vector<std::pair<QString, QString>> overprintedTexts(const Page& page, TextMeasurer& measurer,
                                                          double top, double bottom);

}  // namespace korva::report::test
