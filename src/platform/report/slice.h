#pragma once

#include <QString>
#include <utility>
#include <vector>

#include "platform/report/display_list.h"

namespace korva::report {

// The unit the layout places: the laid-out content of one band (or of part of a band), with
// positions relative to its own top left corner. A slice is placed whole when it fits; a slice
// taller than a page is cut between its texts and images (never through one, never through a
// kept-together range).
struct Slice {
  enum class Kind {
    Content,     // items and an advance
    OpenFrame,   // frames of a band that holds sub-reports: drawn per page once its extent is known
    CloseFrame,  // end of the innermost open frame
    Break,       // a group that starts on a new page (or column)
    KeepStart,   // a block kept together inside a recorded block: its slices follow,
    KeepEnd      // up to the matching end
  };

  Kind kind = Kind::Content;
  std::vector<Item> items;
  double x = 0.0;                                // offset from the left edge of the area it is placed in
  double height = 0.0;                           // how far the cursor moves
  QString owner;                                 // band name, for error messages
  std::vector<std::pair<double, double>> keeps;  // ranges (top, bottom) never cut
  // Outline entries starting in this slice, relative to its top: they go to the page the slice's
  // top is placed on, wherever a kept-together block moves it.
  std::vector<OutlineMark> outline;
};

// Height of the part of a slice that draws something (its items and kept ranges), at most its
// height. Below it the slice is empty space, which never starts a page or a column.
double drawnHeight(const Slice& slice);

// Largest cut position in (0, limit] that passes through no text, image or kept range; 0 when
// there is none.
double bestCut(const Slice& slice, double limit);

// Splits a content slice at a cut: texts and images go to the side they are on, frames and
// rules crossing the cut are clipped into both.
std::pair<Slice, Slice> splitSlice(const Slice& slice, double cut);

}  // namespace korva::report
