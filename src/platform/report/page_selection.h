#pragma once

#include <QRectF>
#include <QString>
#include <vector>

#include "platform/report/display_list.h"

namespace korva::report {

class TextMeasurer;

// A text of a page picked by a selection: what it says and where its characters are drawn (mm).
struct SelectedText {
  QRectF rect;
  QString text;
};

// The texts of a page whose drawn characters the area (mm) touches, in reading order: line by line
// from the top, left to right on a line. Empty texts are left out.
std::vector<SelectedText> textsUnder(const Page& page, const QRectF& area, TextMeasurer& measurer);

// Selected texts as they are copied: one line per line of the page, a tab between the texts of a line.
// Texts stand on the same line when their middles lie within half the lower one's height.
QString selectionText(const std::vector<SelectedText>& texts);

}  // namespace korva::report
