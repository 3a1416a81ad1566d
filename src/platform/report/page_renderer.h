#pragma once

#include <QPointF>

#include "platform/report/display_list.h"

class QPainter;

namespace korva::report {

// Draws a page onto any QPainter (viewer, printer, PDF). The painter works in device pixels;
// scale is device pixels per millimetre and origin the device position of the paper's top left
// corner. Font sizes follow the scale, so a zoomed page keeps its proportions.
class PageRenderer {
 public:
  static void render(const Page& page, QPainter& painter, double scale, QPointF origin = {});
  // Device pixels per millimetre of a painter's device at 100 %.
  static double naturalScale(const QPainter& painter);
};

}  // namespace korva::report
