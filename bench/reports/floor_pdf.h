#pragma once

#include <QByteArray>
#include <vector>

#include "platform/report/display_list.h"

// The floor the report benchmarks compare with: every item of the same pages (texts in their own
// fonts, colours and alignment, frames, fills, lines, the logo) written straight by the PDF writer
// the reports use, one operator each, with no layout, no data and nothing of the report's own.
QByteArray floorPdf(const std::vector<korva::report::Page>& pages);
