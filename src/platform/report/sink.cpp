#include "platform/report/sink.h"

#include <algorithm>
#include <span>
#include <utility>

namespace korva::report {

namespace {

constexpr double kEpsilon = 1e-6;

Slice marker(Slice::Kind kind) {
  Slice s;
  s.kind = kind;
  return s;
}

// The slices of the recorded block that starts at slices[at] (a KeepStart), without its markers;
// `at` is left on its KeepEnd.
std::vector<Slice> takeKeptBlock(std::vector<Slice>& slices, size_t& at) {
  std::vector<Slice> block;
  int depth = 1;
  for (++at; at < slices.size(); ++at) {
    if (slices[at].kind == Slice::Kind::KeepStart) ++depth;
    if (slices[at].kind == Slice::Kind::KeepEnd && --depth == 0) break;
    block.push_back(std::move(slices[at]));
  }
  return block;
}

bool holdsKeptBlock(const std::vector<Slice>& slices) {
  return std::any_of(slices.begin(), slices.end(),
                     [](const Slice& s) { return s.kind == Slice::Kind::KeepStart; });
}

// The first of the parts putParts places: a recorded block kept together (its markers included), or
// the run of slices before the first one.
std::span<const Slice> firstPart(const std::vector<Slice>& slices) {
  if (!slices.empty() && slices.front().kind == Slice::Kind::KeepStart) {
    size_t end = 0;
    for (int depth = 0; end < slices.size(); ++end) {
      if (slices[end].kind == Slice::Kind::KeepStart) ++depth;
      if (slices[end].kind == Slice::Kind::KeepEnd && --depth == 0) break;
    }
    return std::span<const Slice>(slices).first(std::min(end + 1, slices.size()));
  }
  const auto kept = std::find_if(slices.begin(), slices.end(),
                                 [](const Slice& s) { return s.kind == Slice::Kind::KeepStart; });
  return std::span<const Slice>(slices).first(static_cast<size_t>(kept - slices.begin()));
}

// A block too tall to be kept together whole, as its parts: the runs of slices around the blocks
// kept together inside it, and those blocks, each kept together on its own.
void putParts(Sink& sink, std::vector<Slice> slices) {
  std::vector<Slice> run;
  auto putRun = [&] {
    if (!run.empty()) sink.putUnit(std::exchange(run, {}));
  };
  for (size_t i = 0; i < slices.size(); ++i) {
    if (slices[i].kind != Slice::Kind::KeepStart) {
      run.push_back(std::move(slices[i]));
      continue;
    }
    putRun();
    sink.putUnit(takeKeptBlock(slices, i));
  }
  putRun();
}

}  // namespace

void replay(Sink& sink, std::vector<Slice> slices) {
  for (size_t i = 0; i < slices.size(); ++i) {
    Slice& s = slices[i];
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
      case Slice::Kind::KeepStart:
        sink.putUnit(takeKeptBlock(slices, i));
        break;
      case Slice::Kind::KeepEnd:
        break;
    }
  }
}

LiveSink::LiveSink(std::unique_ptr<ColumnFlow> owned) : owned_(std::move(owned)), flow_(*owned_) {}

bool LiveSink::worthMoving(double needed) const {
  return !flow_.areaEmpty() && needed <= flow_.freshHeight() + kEpsilon;
}

void LiveSink::putUnit(std::vector<Slice> slices) {
  const double needed = drawnExtent(slices);
  if (needed <= flow_.remaining() + kEpsilon) {
    replay(*this, std::move(slices));
    return;
  }
  if (worthMoving(needed)) {
    flow_.breakArea();
    replay(*this, std::move(slices));
    return;
  }
  if (needed > flow_.freshHeight() + kEpsilon && holdsKeptBlock(slices))
    putParts(*this, std::move(slices));
  else
    replay(*this, std::move(slices));
}

void LiveSink::requestNewArea() {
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
  auto fits = [&](std::span<const Slice> part, bool fresh) {
    return ColumnFlow::fits(flow_, geometry, part, headerHeight, footerHeight, fresh);
  };
  const bool whole = fits(slices, false) || fits(slices, true);
  // A sub-report too tall to be kept whole starts where its first part is placed: the columns open
  // there, so the move (to a fresh page) is decided before they open.
  const std::span<const Slice> lead = whole ? std::span<const Slice>(slices) : firstPart(slices);
  if (!fits(lead, false) && fits(lead, true) && !flow_.areaEmpty()) flow_.breakArea();
  auto columns = openColumns(geometry, std::move(header), std::move(footer));
  if (whole)
    replay(*columns, std::move(slices));
  else
    putParts(*columns, std::move(slices));
  columns->finish();
}

void LiveSink::finish() {
  if (owned_) owned_->finish();
}

void BufferSink::record(Slice slice) {
  slice.x += x_;
  out_->push_back(std::move(slice));
}

void BufferSink::put(Slice slice) {
  record(std::move(slice));
}

void BufferSink::putUnit(std::vector<Slice> slices) {
  recordKept(std::move(slices));
}

// The block stays marked, so that the owner of the buffer can still keep it together when the
// buffer as a whole cannot be.
void BufferSink::recordKept(std::vector<Slice> slices) {
  record(marker(Slice::Kind::KeepStart));
  for (Slice& s : slices) record(std::move(s));
  record(marker(Slice::Kind::KeepEnd));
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
  return openChild(geometry, std::move(header), std::move(footer));
}

std::unique_ptr<BufferSink> BufferSink::openChild(const ColumnGeometry& geometry, std::optional<Slice> header,
                                                  std::optional<Slice> footer) {
  std::unique_ptr<BufferSink> child(new BufferSink(out_, x_ + geometry.x));
  if (header) child->put(std::move(*header));
  child->footer_ = std::move(footer);
  return child;
}

// The sub-report with its column header and footer is the block kept together.
void BufferSink::putColumnsUnit(const ColumnGeometry& geometry, std::optional<Slice> header,
                                std::optional<Slice> footer, std::vector<Slice> slices) {
  record(marker(Slice::Kind::KeepStart));
  auto child = openChild(geometry, std::move(header), std::move(footer));
  for (Slice& s : slices) child->record(std::move(s));
  child->finish();
  record(marker(Slice::Kind::KeepEnd));
}

void BufferSink::finish() {
  if (footer_) record(std::move(*footer_));
  footer_.reset();
}

}  // namespace korva::report
