#pragma once

#include <QPointF>
#include <memory>

#include "platform/report/display_list.h"

class QPainter;

namespace korva::report {

// Draws pages onto any QPainter (viewer, printer, PDF). The painter works in device pixels;
// scale is device pixels per millimetre and origin the device position of the paper's top left
// corner. Font sizes follow the scale, so a zoomed page keeps its proportions.
//
// One renderer draws the pages of one document on one painter: the fonts it sets up and the texts
// it shapes serve every page after, since a report repeats its codes, sides and lots page after
// page. The painter must outlive the renderer and keep its device.
class PageRenderer {
 public:
  PageRenderer(QPainter& painter, double scale);
  ~PageRenderer();
  PageRenderer(const PageRenderer&) = delete;
  PageRenderer& operator=(const PageRenderer&) = delete;

  void draw(const Page& page, QPointF origin = {});

  // One page on its own.
  static void render(const Page& page, QPainter& painter, double scale, QPointF origin = {});
  // Device pixels per millimetre of a painter's device at 100 %.
  static double naturalScale(const QPainter& painter);

 private:
  struct Cache;
  QPainter& painter_;
  double scale_;
  std::unique_ptr<Cache> cache_;
};

}  // namespace korva::report
