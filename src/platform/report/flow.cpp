/*
 * Places slices down a page or column and decides when to move on, cut or give up. placeSlice asks
 * the flow for its room, and emitSlice shifts the items to absolute positions and advances the
 * cursor. Columns pass their items to the parent flow until a PageFlow appends them to its last
 * page. A break draws the open frames, ends the area, starts the next and then restarts the frames
 * there, in that order.
 */
#include "platform/report/flow.h"

#include <algorithm>

#include "platform/report/display_list.h"
#include "platform/report/report_error.h"

namespace korva::report {

namespace {
// Slack in mm for comparing sums of doubles, so a slice that exactly fills an area is not pushed
// out by rounding.
constexpr double kEpsilon = 1e-6;

// Mark positions are relative to the slice: a mark at 5 in a slice placed at 100 lands at 105. It
// must run before the cursor moves past the slice.
void emitOutline(Flow& flow, const Slice& slice) {
  for (OutlineMark mark : slice.outline) {
    mark.y += flow.y();
    flow.emitOutlineMark(std::move(mark));
  }
}

// Copies the items, so the same slice can be placed again, as column headers and footers are.
void emitSlice(Flow& flow, const Slice& slice) {
  const double x = flow.left() + slice.x;
  const double y = flow.y();
  emitOutline(flow, slice);
  for (const Item& item : slice.items) {
    Item placed = item;
    translate(placed, x, y);
    flow.emitItem(std::move(placed));
  }
  flow.setY(y + slice.height);
}

// The same for a slice placed once: its items move onto the page instead of being copied.
void emitSlice(Flow& flow, Slice&& slice) {
  const double x = flow.left() + slice.x;
  const double y = flow.y();
  emitOutline(flow, slice);
  for (Item& item : slice.items) {
    translate(item, x, y);
    flow.emitItem(std::move(item));
  }
  flow.setY(y + slice.height);
}

// Makes the parts of a frame reach the bottom of a segment.
Item stretchedTo(const Item& item, double height) {
  // Coordinates are still relative to the band, so the segment's height is also its bottom: a
  // rectangle from 0 to 20 in a segment of 35 ends at 35. Only vertical lines are stretched;
  // others keep their ends.
  Item out = item;
  if (auto* rect = std::get_if<RectItem>(&out)) rect->rect.setBottom(height);
  if (auto* line = std::get_if<LineItem>(&out))
    if (line->from.x() == line->to.x()) line->to.setY(height);
  return out;
}
}  // namespace

// Call it with the cursor at the band's top, since that becomes the top of the first segment.
// Frames nest: closeFrame ends the one opened last.
void Flow::openFrame(const Slice& frame) {
  frames_.push_back({frame.items, left() + frame.x, y()});
}

void Flow::closeFrame() {
  if (frames_.empty()) return;
  emitSegment(frames_.back());
  frames_.pop_back();
}

// The frames stay on the stack, because their bands continue in the next area.
void Flow::closeFrameSegments() {
  for (const OpenFrame& f : frames_) emitSegment(f);
}

void Flow::reopenFrameSegments() {
  for (OpenFrame& f : frames_) f.segmentTop = y();
}

void Flow::emitSegment(const OpenFrame& frame) {
  const double height = y() - frame.segmentTop;
  // A frame that has not advanced in this area leaves no flat box behind.
  if (height <= kEpsilon) return;
  for (const Item& item : frame.items) {
    Item placed = stretchedTo(item, height);
    translate(placed, frame.x, frame.segmentTop);
    emitItem(std::move(placed));
  }
}

// Each round tries the cheapest way first: whole, then without trailing space, then in a fresh
// area, then cut. With 30 left, a slice 40 high that draws only 28 is placed here.
void placeSlice(Flow& flow, Slice slice) {
  for (;;) {
    if (slice.height <= flow.remaining() + kEpsilon) {
      emitSlice(flow, std::move(slice));
      return;
    }
    const double drawn = drawnHeight(slice);
    if (drawn <= flow.remaining() + kEpsilon) {
      emitSlice(flow, std::move(slice));
      // emitSlice advanced by the full height, past the bottom; this drops the excess space and
      // leaves the area full.
      flow.setY(flow.bottom());
      return;
    }
    // Moves on only if a fresh area can take what is drawn. An empty area is left only when it
    // started low on its page; otherwise the next would offer no more room and the loop would not
    // end.
    if ((!flow.areaEmpty() || flow.emptyAreaCanMove()) && drawn <= flow.freshHeight() + kEpsilon) {
      flow.breakArea();
      continue;
    }
    const double cut = bestCut(slice, flow.remaining());
    // No usable cut here. An area with content is left for a fresh one, but in an empty area
    // another try would bring nothing new, so it is an error.
    if (cut <= kEpsilon) {
      if (flow.areaEmpty())
        throw ReportError(QStringLiteral("A banda '%1' é mais alta que a página e não pode ser dividida.")
                              .arg(slice.owner));
      flow.breakArea();
      continue;
    }
    auto [upper, lower] = splitSlice(slice, cut);
    emitSlice(flow, std::move(upper));
    flow.breakArea();
    // The rest goes round again and may be cut several times.
    slice = std::move(lower);
  }
}

double contentHeight(const std::vector<Slice>& slices) {
  double total = 0.0;
  for (const Slice& s : slices)
    if (s.kind == Slice::Kind::Content) total += s.height;
  return total;
}

// Slices of 10 and 20 where the second draws only 12 give 22, while contentHeight gives 30.
double drawnExtent(const std::vector<Slice>& slices) {
  double top = 0.0, extent = 0.0;
  for (const Slice& s : slices) {
    if (s.kind != Slice::Kind::Content) continue;
    extent = std::max(extent, top + drawnHeight(s));
    top += s.height;
  }
  return extent;
}

PageFlow::PageFlow(std::vector<Page>& pages, double paperWidth, double paperHeight, double marginTop,
                   double bodyBottom, double marginLeft, Callbacks callbacks)
    : pages_(pages),
      paperWidth_(paperWidth),
      paperHeight_(paperHeight),
      marginTop_(marginTop),
      bodyBottom_(bodyBottom),
      left_(marginLeft),
      callbacks_(std::move(callbacks)) {}

// Must come before anything is emitted, as items go to the last page of the vector.
void PageFlow::beginFirstPage() {
  startPage();
}

void PageFlow::endLastPage() {
  closeFrameSegments();
  finishPage();
}

void PageFlow::finishPage() {
  if (callbacks_.finishPage) callbacks_.finishPage(pages_.back());
  if (callbacks_.pageDone) callbacks_.pageDone(pages_.back());
}

void PageFlow::startPage() {
  pages_.push_back(Page{paperWidth_, paperHeight_, {}, {}});
  y_ = marginTop_;
  contentTop_ = y_;
  headerBottom_ = y_;
  // While the furniture prints, breakArea throws: a header too tall for the page would otherwise
  // start page after page from inside its own callback.
  inFurniture_ = true;
  if (callbacks_.startPage) callbacks_.startPage();
  inFurniture_ = false;
  // Content starts below the furniture, so a page with only headers still counts as empty.
  contentTop_ = y_;
  if (contentTop_ >= bodyBottom_ - kEpsilon)
    throw ReportError(QStringLiteral("O cabeçalho de página não deixa espaço para o conteúdo da página."));
}

void PageFlow::breakArea() {
  if (inFurniture_) throw ReportError(QStringLiteral("O cabeçalho de página não cabe em uma página."));
  // Frames need the old page and its cursor, so they are drawn before the footer runs and the new
  // page resets both.
  closeFrameSegments();
  finishPage();
  startPage();
  reopenFrameSegments();
}

void PageFlow::emitItem(Item item) {
  pages_.back().items.push_back(std::move(item));
}

void PageFlow::emitOutlineMark(OutlineMark mark) {
  pages_.back().outline.push_back(std::move(mark));
}

ColumnFlow::ColumnFlow(Flow& parent, ColumnGeometry geometry, std::optional<Slice> header,
                       std::optional<Slice> footer)
    : parent_(parent),
      geometry_(geometry),
      header_(std::move(header)),
      footer_(std::move(footer)),
      columnsLeft_(parent.left() + geometry.x) {
  if (geometry_.count < 1) geometry_.count = 1;
  columnsTop_ = parent_.y();
  y_ = columnsTop_;
  lowest_ = y_;
  startColumn();
}

double ColumnFlow::bottom() const {
  return parent_.bottom() - (footer_ ? footer_->height : 0.0);
}

double ColumnFlow::freshHeight() const {
  return parent_.freshHeight() - (header_ ? header_->height : 0.0) - (footer_ ? footer_->height : 0.0);
}

void ColumnFlow::startColumn() {
  if (header_) {
    // A header of 8 and a row of 5 with 10 left would strand the header, so the parent breaks
    // first. If the parent is already empty, breaking would gain nothing.
    if (header_->height + geometry_.rowHeight > bottom() - y_ + kEpsilon && !parent_.areaEmpty()) {
      parent_.breakArea();
      columnsTop_ = parent_.y();
      y_ = columnsTop_;
    }
    emitSlice(*this, *header_);
  }
  contentTop_ = y_;
  lowest_ = std::max(lowest_, y_);
}

void ColumnFlow::endColumn() {
  if (footer_) {
    // The footer counts towards the lowest point of the columns, but the column's own cursor
    // returns to where its content ended.
    const double saved = y_;
    emitSlice(*this, *footer_);
    lowest_ = std::max(lowest_, y_);
    y_ = saved;
  }
  lowest_ = std::max(lowest_, y_);
}

void ColumnFlow::breakArea() {
  closeFrameSegments();
  endColumn();
  if (column_ + 1 < geometry_.count) {
    ++column_;
    y_ = columnsTop_;
  } else {
    // The parent's open frames measure their height from the parent's cursor, so it must first
    // move below the tallest column.
    parent_.setY(lowest_);
    parent_.breakArea();
    column_ = 0;
    columnsTop_ = parent_.y();
    y_ = columnsTop_;
    lowest_ = y_;
  }
  startColumn();
  reopenFrameSegments();
}

void ColumnFlow::finish() {
  closeFrameSegments();
  endColumn();
  parent_.setY(std::max(lowest_, y_));
}

bool ColumnFlow::fits(const Flow& parent, const ColumnGeometry& geometry, std::span<const Slice> slices,
                      double headerHeight, double footerHeight, bool fresh) {
  Fit fit(parent, geometry, headerHeight, footerHeight, fresh);
  for (const Slice& s : slices)
    if (!fit.add(s)) return false;
  return true;
}

// Works out the top from the bottom when fresh: bottom 280, fresh height 250 and a header of 8
// give 38.
ColumnFlow::Fit::Fit(const Flow& parent, const ColumnGeometry& geometry, double headerHeight,
                     double footerHeight, bool fresh)
    : top_((fresh ? parent.bottom() - parent.freshHeight() : parent.y()) + headerHeight),
      bottom_(parent.bottom() - footerHeight),
      y_(top_),
      count_(std::max(1, geometry.count)) {}

// Replays the placement without emitting. Slices are not cut here, so one that draws more than a
// whole column answers false, and the answer stays false from then on.
bool ColumnFlow::Fit::add(const Slice& s) {
  if (!fits_) return false;
  // A break at the top of a column is ignored, so two in a row do not use up an empty column.
  if (s.kind == Slice::Kind::Break && y_ > top_ + kEpsilon) {
    ++column_;
    y_ = top_;
  }
  if (s.kind == Slice::Kind::Content) {
    const double drawn = drawnHeight(s);
    if (y_ + drawn > bottom_ + kEpsilon) {
      ++column_;
      y_ = top_;
      if (y_ + drawn > bottom_ + kEpsilon) fits_ = false;
    }
    if (column_ >= count_) fits_ = false;
    // Trailing space stops at the bottom, as in placeSlice, and does not use up the next column.
    y_ = std::min(y_ + s.height, bottom_);
  }
  if (column_ >= count_) fits_ = false;
  return fits_;
}

}  // namespace korva::report
