#pragma once

#include <memory>
#include <vector>

#include "platform/report/components.h"
#include "platform/report/slice.h"
#include "platform/report/text_measurer.h"

namespace korva::report {

// Lays out components that need no data walk (everything but sub-reports) into a slice. Each
// component's print event runs first; hidden components draw nothing and keep their space;
// a component that grows pushes down the components that start below its designed bottom, and
// a component pushed down pushes those below it in turn.
// A stretching slice also gives up the space that hidden components leave at its bottom.
// Components that stretch to their parent reach the slice's final height (or, with
// frameItems given, are returned there instead, to be drawn per page by the flow).
class BandLayout {
 public:
  explicit BandLayout(TextMeasurer& measurer) : measurer_(measurer) {}

  // designTop: components are taken relative to it (the part of a band below a sub-report).
  Slice layout(const std::vector<Component*>& components, double designTop, double designHeight, bool stretch,
               const QString& owner, std::vector<Item>* frameItems = nullptr);

 private:
  struct Laid {
    double designBottom;
    double bottomMoved;  // how far its bottom moved down: its own growth plus its shift
  };
  double layoutComponent(Component& c, double top, Slice& into, std::vector<Component*>& parentStretched);
  double layoutText(TextComponent& t, double top, Slice& into);
  double layoutRegion(Region& r, double top, Slice& into);
  void layoutImage(const Image& image, double top, Slice& into);
  void layoutStretched(Component& c, double top, double parentHeight, std::vector<Item>& into);

  TextMeasurer& measurer_;
};

std::vector<Component*> componentPointers(const std::vector<std::unique_ptr<Component>>& list);

// Design space at the bottom of a band (components taken relative to designTop, the band
// designHeight high) that only hidden components take up: from the lowest bottom of the visible
// components down to the lowest bottom of the hidden ones. Read once the print events have run.
double hiddenTrailingSpace(const std::vector<Component*>& components, double designTop, double designHeight);

}  // namespace korva::report
