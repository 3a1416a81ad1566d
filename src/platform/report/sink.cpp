/*
 * Carries laid-out slices either straight into a flow or into a list that is replayed later. The
 * live sink weighs the room left and breaks the area first when that keeps a block whole; the
 * buffer makes no such choice and only records content, frames and breaks in order. A sink from
 * openColumns must be finished before its parent receives more, since a buffered column footer is
 * recorded only then.
 */
#include "platform/report/sink.h"

namespace korva::report {

void replay(Sink& sink, std::vector<Slice> slices) {
  for (Slice& s : slices) {
    switch (s.kind) {
      case Slice::Kind::Content:
        sink.put(std::move(s));
        break;
      case Slice::Kind::OpenFrame:
        sink.openFrame(std::move(s));
        break;
      case Slice::Kind::CloseFrame:
        sink.closeFrame();
        break;
      case Slice::Kind::Break:
        sink.requestNewArea();
        break;
    }
  }
}

// flow_ refers to what owned_ holds, so owned_ must stay declared before it in the class.
LiveSink::LiveSink(std::unique_ptr<ColumnFlow> owned) : owned_(std::move(owned)), flow_(*owned_) {}

void LiveSink::putUnit(std::vector<Slice> slices) {
  const double needed = drawnExtent(slices);
  // With 40 left and 250 in a fresh area, a block of 60 breaks first, while one of 300 starts here
  // because a break would not make it fit. The small tolerance absorbs rounding.
  if (needed > flow_.remaining() + 1e-6 && !flow_.areaEmpty() && needed <= flow_.freshHeight() + 1e-6)
    flow_.breakArea();
  replay(*this, std::move(slices));
}

void LiveSink::requestNewArea() {
  // An empty area already serves as the new one; another break would leave it blank.
  if (!flow_.areaEmpty()) flow_.breakArea();
}

std::unique_ptr<Sink> LiveSink::openColumns(const ColumnGeometry& geometry, std::optional<Slice> header,
                                            std::optional<Slice> footer) {
  return std::make_unique<LiveSink>(
      std::make_unique<ColumnFlow>(flow_, geometry, std::move(header), std::move(footer)));
}

void LiveSink::putColumnsUnit(const ColumnGeometry& geometry, std::optional<Slice> header,
                              std::optional<Slice> footer, std::vector<Slice> slices) {
  const double headerHeight = header ? header->height : 0.0;
  const double footerHeight = footer ? footer->height : 0.0;
  if (!ColumnFlow::fits(flow_, geometry, slices, headerHeight, footerHeight, false) && !flow_.areaEmpty() &&
      ColumnFlow::fits(flow_, geometry, slices, headerHeight, footerHeight, true))
    flow_.breakArea();
  // Opened after the possible break, so that the columns start in the area just chosen.
  auto columns = openColumns(geometry, std::move(header), std::move(footer));
  replay(*columns, std::move(slices));
  columns->finish();
}

void LiveSink::finish() {
  // Only a sink that owns its column flow has something to end.
  if (owned_) owned_->finish();
}

void BufferSink::record(Slice slice) {
  // Offsets add up through nesting: a child opened at 20 inside one at 10 has x_ 30, and its slice
  // at 5 is recorded at 35.
  slice.x += x_;
  out_->push_back(std::move(slice));
}

void BufferSink::put(Slice slice) { record(std::move(slice)); }

void BufferSink::putUnit(std::vector<Slice> slices) {
  for (Slice& s : slices) record(std::move(s));
}

void BufferSink::requestNewArea() {
  Slice s;
  s.kind = Slice::Kind::Break;
  record(std::move(s));
}

void BufferSink::openFrame(Slice frame) {
  frame.kind = Slice::Kind::OpenFrame;
  record(std::move(frame));
}

void BufferSink::closeFrame() {
  Slice s;
  s.kind = Slice::Kind::CloseFrame;
  record(std::move(s));
}

// Inside a buffer the columns of a nested sub-report become one column: the buffer's owner
// places the whole block, with one column header above it and one column footer below it.
std::unique_ptr<Sink> BufferSink::openColumns(const ColumnGeometry& geometry, std::optional<Slice> header,
                                              std::optional<Slice> footer) {
  // The child appends to the same list as its parent, which keeps the order of slices. Plain new
  // is used because make_unique cannot reach the private constructor.
  std::unique_ptr<BufferSink> child(new BufferSink(out_, x_ + geometry.x));
  if (header) child->put(std::move(*header));
  child->footer_ = std::move(footer);
  return child;
}

void BufferSink::putColumnsUnit(const ColumnGeometry& geometry, std::optional<Slice> header,
                                std::optional<Slice> footer, std::vector<Slice> slices) {
  auto child = openColumns(geometry, std::move(header), std::move(footer));
  child->putUnit(std::move(slices));
  child->finish();
}

void BufferSink::finish() {
  if (footer_) record(std::move(*footer_));
  // A moved-from optional still counts as filled, so without the reset a second finish would
  // record the footer again.
  footer_.reset();
}

}  // namespace korva::report
