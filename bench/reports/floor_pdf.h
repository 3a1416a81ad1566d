#pragma once

#include <QByteArray>
#include <QSizeF>
#include <vector>

#include "platform/report/display_list.h"

// The floor the report benchmarks compare with: every item of the same pages (texts in their own
// fonts, colours and alignment, frames, fills, lines, the logo) drawn straight onto a QPdfWriter
// (landscape, paper of `paperMm` in portrait), one painter call each, with no layout and nothing
// remembered between pages but the fonts.
QByteArray floorPdf(const std::vector<korva::report::Page>& pages, QSizeF paperMm);
