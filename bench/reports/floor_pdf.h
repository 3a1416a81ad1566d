#pragma once

#include <QByteArray>
#include <QSizeF>
#include <vector>

#include "platform/report/display_list.h"

// The floor the report benchmarks compare with: the texts of the same pages drawn straight onto a
// QPdfWriter (landscape, paper of `paperMm` in portrait), with no frames, fills or layout.
QByteArray floorPdf(const std::vector<korva::report::Page>& pages, QSizeF paperMm);
