/*
 * Places the components of a band or region from top to bottom and turns them into drawing items,
 * in mm from the top of the slice. A first pass runs print events, sizes components and works out
 * how far each is pushed down; a second draws those that stretch to their parent, once the final
 * height is known. Regions go through the same layout recursively, and their items are then moved
 * to where the region stands.
 */
#include "platform/report/band_layout.h"

#include <algorithm>

#include "platform/report/text_wrap.h"
#include "platform/report/units.h"

namespace korva::report {

namespace {
// Lets a component designed to start exactly at another's bottom count as below it despite
// rounding in the sums.
constexpr double kEpsilon = 1e-6;

// Sorts its own copy; components with equal tops keep the order they were added in. layout() needs
// this order because a shift is taken only from components already laid.
std::vector<Component*> byTop(std::vector<Component*> list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const Component* a, const Component* b) { return a->top < b->top; });
  return list;
}

// Marks text that depends on the page it lands on. The print date-time does not, so it counts as
// ordinary text.
PageVariable pageVariableOf(const TextComponent& t) {
  const auto* sv = dynamic_cast<const SystemVariable*>(&t);
  if (!sv) return PageVariable::None;
  switch (sv->variable) {
    case SystemVariable::Variable::PageNumber:
      return PageVariable::PageNumber;
    case SystemVariable::Variable::PageCount:
      return PageVariable::PageCount;
    case SystemVariable::Variable::PageOfCount:
      return PageVariable::PageOfCount;
    case SystemVariable::Variable::PrintDateTime:
      return PageVariable::None;
  }
  return PageVariable::None;
}
}  // namespace

// The pointers do not own the components and hold only while the list keeps them.
std::vector<Component*> componentPointers(const std::vector<std::unique_ptr<Component>>& list) {
  std::vector<Component*> out;
  out.reserve(list.size());
  for (const auto& c : list) out.push_back(c.get());
  return out;
}

// Bottoms are cut off at the band's height. In a band 20 high with the lowest visible bottom at 8
// and the lowest hidden one at 15, the result is 7; it is 0 when a visible component reaches as
// low.
double hiddenTrailingSpace(const std::vector<Component*>& components, double designTop, double designHeight) {
  double visibleBottom = 0.0, hiddenBottom = 0.0;
  for (const Component* c : components) {
    double& lowest = c->visible ? visibleBottom : hiddenBottom;
    lowest = std::max(lowest, std::min(c->bottom() - designTop, designHeight));
  }
  return std::max(0.0, hiddenBottom - visibleBottom);
}

Slice BandLayout::layout(const std::vector<Component*>& components, double designTop, double designHeight,
                         bool stretch, const QString& owner, std::vector<Item>* frameItems) {
  Slice slice;
  slice.owner = owner;
  std::vector<Laid> laid;
  std::vector<std::pair<Component*, double>> stretched;
  double contentBottom = 0.0;
  for (Component* c : byTop(components)) {
    // Must come before the visible test and the geometry reads, since the handler may change
    // either.
    if (c->onPrint) c->onPrint();
    if (!c->visible) continue;
    const double relTop = c->top - designTop;
    double shift = 0.0;
    // Takes the largest move, not the sum, as each bottomMoved already includes the shift that
    // component received. If A (top 0, height 5) grows to 9, B designed at 5 moves by 4 to 9, and
    // C below B also moves by 4.
    for (const Laid& l : laid)
      if (l.designBottom <= relTop + kEpsilon) shift = std::max(shift, l.bottomMoved);
    const double top = relTop + shift;
    // Set aside without entering laid or contentBottom, so it neither pushes others down nor makes
    // the slice taller.
    if (c->stretchToParent) {
      stretched.emplace_back(c, top);
      continue;
    }
    std::vector<Component*> unused;
    const double height = layoutComponent(*c, top, slice, unused);
    // A region that gave up hidden space can make this move negative; shift starts at 0, so
    // nothing is pulled up.
    laid.push_back({relTop + c->height, shift + height - c->height});
    contentBottom = std::max(contentBottom, top + height);
  }
  // With a design height of 20 and 7 hidden at the bottom, content ending at 11 gives 13 and
  // content ending at 16 gives 16.
  slice.height = stretch ? std::max(designHeight - hiddenTrailingSpace(components, designTop, designHeight),
                                    contentBottom)
                         : designHeight;
  std::vector<Item>& target = frameItems ? *frameItems : slice.items;
  for (auto& [c, top] : stretched) layoutStretched(*c, top, slice.height, target);
  return slice;
}

// Returns the height really taken, from which layout() works out the growth.
double BandLayout::layoutComponent(Component& c, double top, Slice& into, std::vector<Component*>&) {
  switch (c.kind()) {
    case Component::Kind::Label:
    case Component::Kind::DataText:
    case Component::Kind::SystemVariable:
    case Component::Kind::Calc:
      return layoutText(static_cast<TextComponent&>(c), top, into);
    case Component::Kind::Region:
      return layoutRegion(static_cast<Region&>(c), top, into);
    case Component::Kind::Image:
      layoutImage(static_cast<Image&>(c), top, into);
      return c.height;
    case Component::Kind::Shape:
    case Component::Kind::Line: {
      std::vector<Item> items;
      // Passing top + c.height as the parent's bottom makes the height come out as designed, even
      // with stretchToParent set.
      layoutStretched(c, top, top + c.height, items);
      for (Item& i : items) into.items.push_back(std::move(i));
      return c.height;
    }
    case Component::Kind::SubReport:
      return c.height;  // printed by the report walker, never here
  }
  return c.height;
}

double BandLayout::layoutText(TextComponent& t, double top, Slice& into) {
  const QString text = t.text();
  const double lineHeight = measurer_.lineHeightMm(t.font);
  QStringList lines;
  if (t.wordWrap || t.wrapAnywhere)
    lines = wrapText(measurer_, t.font, text, t.width, t.wrapAnywhere);
  else
    lines << text;
  // Three lines of 4 mm need 12: a 10 mm box becomes 12 with stretch and stays 10 without.
  // Stretching never makes it shorter.
  const double needed = lineHeight * static_cast<double>(lines.size());
  const double height = t.stretch ? std::max(t.height, needed) : t.height;
  if (t.background.isValid())
    into.items.push_back(RectItem{QRectF(t.left, top, t.width, height), t.background});
  const PageVariable variable = pageVariableOf(t);
  for (int i = 0; i < lines.size(); ++i) {
    TextItem item;
    item.rect = QRectF(t.left, top + i * lineHeight, t.width, lineHeight);
    item.text = lines[i];
    item.font = t.font;
    item.color = t.color;
    item.alignment = t.alignment;
    item.variable = variable;
    into.items.push_back(std::move(item));
  }
  return height;
}

// Children are relative to the region, hence the design top of 0. The region's box goes in first,
// then the stretched frames, then the other content.
double BandLayout::layoutRegion(Region& r, double top, Slice& into) {
  std::vector<Item> frames;
  Slice inner = layout(componentPointers(r.children), 0.0, r.height, true, r.name, &frames);
  const double height = inner.height;
  if (r.fill.isValid() || r.penWidthPt > 0)
    into.items.push_back(
        RectItem{QRectF(r.left, top, r.width, height), r.fill, r.penColor, pointsToMm(r.penWidthPt)});
  for (Item& f : frames) {
    translate(f, r.left, top);
    into.items.push_back(std::move(f));
  }
  for (Item& i : inner.items) {
    translate(i, r.left, top);
    into.items.push_back(std::move(i));
  }
  if (r.keepTogether) into.keeps.emplace_back(top, top + height);
  return height;
}

void BandLayout::layoutImage(const Image& image, double top, Slice& into) {
  if (image.picture.isNull()) return;
  const QRectF box(image.left, top, image.width, image.height);
  QSizeF size = box.size();
  if (!image.stretch) {
    // A picture without a stored resolution is taken at 3780 dots per metre, so 378 pixels come to
    // 100 mm.
    const double dpmX = image.picture.dotsPerMeterX() > 0 ? image.picture.dotsPerMeterX() : 3780;
    const double dpmY = image.picture.dotsPerMeterY() > 0 ? image.picture.dotsPerMeterY() : 3780;
    size = QSizeF(image.picture.width() * 1000.0 / dpmX, image.picture.height() * 1000.0 / dpmY);
  } else if (image.keepAspect) {
    // A 200 x 100 picture in a 60 x 60 box becomes 60 x 30; centring then moves it down by 15.
    size = QSizeF(image.picture.size()).scaled(box.size(), Qt::KeepAspectRatio);
  }
  QPointF origin = box.topLeft();
  if (image.center) origin += QPointF((box.width() - size.width()) / 2, (box.height() - size.height()) / 2);
  into.items.push_back(ImageItem{QRectF(origin, size), image.picture});
}

void BandLayout::layoutStretched(Component& c, double top, double parentHeight, std::vector<Item>& into) {
  // Clamped to 0 for a component pushed below its parent's bottom.
  const double height = c.stretchToParent ? std::max(0.0, parentHeight - top) : c.height;
  if (auto* shape = dynamic_cast<Shape*>(&c)) {
    into.push_back(RectItem{QRectF(c.left, top, c.width, height), shape->fill, shape->penColor,
                            pointsToMm(shape->penWidthPt)});
  } else if (auto* line = dynamic_cast<Line*>(&c)) {
    if (line->direction == Line::Direction::Horizontal)
      into.push_back(LineItem{QPointF(c.left, top), QPointF(c.left + c.width, top), line->color,
                              pointsToMm(line->weightPt)});
    else
      into.push_back(LineItem{QPointF(c.left, top), QPointF(c.left, top + height), line->color,
                              pointsToMm(line->weightPt)});
  } else {
    std::vector<Component*> unused;
    Slice s;
    // The height is lent to the component for this one call and put back, so the next print starts
    // from its designed height. Shapes and lines are handled above, so this call cannot come back
    // here for the same component.
    const double saved = c.height;
    c.height = height;
    layoutComponent(c, top, s, unused);
    c.height = saved;
    for (Item& i : s.items) into.push_back(std::move(i));
  }
}

}  // namespace korva::report
