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

// Records the bands of a sub-report kept together; each recording step is followed by
// `recorded()`, where a subclass may place what is already decided.
class RecordingSink : public Sink {
 public:
  void put(Slice slice) override {
    step([&] { buffer_.put(std::move(slice)); });
  }
  void putUnit(std::vector<Slice> slices) override {
    step([&] { buffer_.putUnit(std::move(slices)); });
  }
  void requestNewArea() override {
    step([&] { buffer_.requestNewArea(); });
  }
  void openFrame(Slice frame) override {
    step([&] { buffer_.openFrame(std::move(frame)); });
  }
  void closeFrame() override {
    step([&] { buffer_.closeFrame(); });
  }
  Mark mark() const override { return buffer_.mark(); }
  std::unique_ptr<Sink> openColumns(const ColumnGeometry& geometry, std::optional<Slice> header,
                                    std::optional<Slice> footer) override {
    return buffer_.openColumns(geometry, std::move(header), std::move(footer));
  }
  void putColumnsUnit(const ColumnGeometry& geometry, std::optional<Slice> header,
                      std::optional<Slice> footer, std::vector<Slice> slices) override {
    step([&] { buffer_.putColumnsUnit(geometry, std::move(header), std::move(footer), std::move(slices)); });
  }

 protected:
  virtual void recorded() {}
  BufferSink buffer_;

 private:
  template <typename F>
  void step(F&& record) {
    record();
    recorded();
  }
};

// The default: the whole sub-report recorded, then given to its owner's putColumnsUnit.
class WholeColumnsUnit final : public RecordingSink {
 public:
  WholeColumnsUnit(Sink& owner, const ColumnGeometry& geometry, std::optional<Slice> header,
                   std::optional<Slice> footer)
      : owner_(owner), geometry_(geometry), header_(std::move(header)), footer_(std::move(footer)) {}
  void finish() override {
    owner_.putColumnsUnit(geometry_, std::move(header_), std::move(footer_), buffer_.take());
  }

 private:
  Sink& owner_;
  ColumnGeometry geometry_;
  std::optional<Slice> header_, footer_;
};

// A sub-report kept together on the pages themselves, placed exactly as LiveSink::putColumnsUnit
// places it whole, but as soon as each decision is known: once what is recorded can no longer fit
// whole, the columns open (on a fresh page when its first part moves there), and each part goes
// to them when it is complete, or, for a run of bands already taller than a fresh column, band by
// band. So a long table is not held until its last row is laid out.
class LiveColumnsUnit final : public RecordingSink {
 public:
  LiveColumnsUnit(LiveSink& owner, const ColumnGeometry& geometry, std::optional<Slice> header,
                  std::optional<Slice> footer)
      : owner_(owner),
        geometry_(geometry),
        header_(std::move(header)),
        footer_(std::move(footer)),
        here_(fit(false)),
        fresh_(fit(true)),
        leadHere_(fit(false)),
        leadFresh_(fit(true)) {}

  void finish() override {
    if (!columns_) {
      owner_.putColumnsUnit(geometry_, std::move(header_), std::move(footer_), buffer_.take());
      return;
    }
    placeParts(true);
    putRun();
    columns_->finish();
  }

 protected:
  void recorded() override {
    if (!columns_ && !decideStart()) return;
    placeParts(false);
  }

 private:
  ColumnFlow::Fit fit(bool fresh) const {
    return ColumnFlow::Fit(owner_.flow(), geometry_, header_ ? header_->height : 0.0,
                           footer_ ? footer_->height : 0.0, fresh);
  }

  // Follows LiveSink::putColumnsUnit: whether the whole fits, then where its first part starts.
  // Returns whether the columns are open.
  bool decideStart() {
    const std::vector<Slice>& slices = buffer_.recorded();
    for (; walked_ < slices.size(); ++walked_) {
      const Slice& s = slices[walked_];
      here_.add(s);
      fresh_.add(s);
      if (!leadDone_) followLead(s);
    }
    if (here_.fits() || fresh_.fits()) return false;
    // The first part is decided once it is complete, or once what there is of it no longer fits
    // even a fresh page (then it starts where it is).
    if (!leadDone_ && leadFresh_.fits()) return false;
    const bool moves = !leadHere_.fits() && leadFresh_.fits() && !owner_.flow().areaEmpty();
    if (moves) owner_.flow().breakArea();
    columns_ = owner_.openColumns(geometry_, std::move(header_), std::move(footer_));
    columnsFlow_ = &static_cast<LiveSink&>(*columns_).flow();
    return true;
  }

  void followLead(const Slice& s) {
    if (walked_ == 0) leadIsBlock_ = s.kind == Slice::Kind::KeepStart;
    if (!leadIsBlock_ && s.kind == Slice::Kind::KeepStart) {
      leadDone_ = true;
      return;
    }
    leadHere_.add(s);
    leadFresh_.add(s);
    if (s.kind == Slice::Kind::KeepStart) ++leadDepth_;
    if (s.kind == Slice::Kind::KeepEnd && --leadDepth_ == 0) leadDone_ = true;
  }

  // putParts, as far as the recorded slices go: the runs between the blocks kept together inside
  // the sub-report, and those blocks, each placed once complete; a run already taller than a fresh
  // column (and than the room left) is placed as it comes, as putUnit would place it.
  void placeParts(bool all) {
    std::vector<Slice>& slices = buffer_.recorded();
    size_t used = 0;
    while (used < slices.size()) {
      if (slices[used].kind == Slice::Kind::KeepStart) {
        if (blockEnd(slices, used) == slices.size() && !all) break;
        putRun();
        size_t at = used;
        columns_->putUnit(takeKeptBlock(slices, at));
        used = std::min(at + 1, slices.size());
        continue;
      }
      Slice& s = slices[used++];
      if (streaming_) {
        replay(*columns_, single(std::move(s)));
        continue;
      }
      if (s.kind == Slice::Kind::Content) {
        runExtent_ = std::max(runExtent_, runTop_ + drawnHeight(s));
        runTop_ += s.height;
      }
      run_.push_back(std::move(s));
      if (runExtent_ > columnsFlow_->remaining() + kEpsilon &&
          runExtent_ > columnsFlow_->freshHeight() + kEpsilon) {
        streaming_ = true;
        replay(*columns_, std::exchange(run_, {}));
      }
    }
    buffer_.dropFront(used);
  }

  static std::vector<Slice> single(Slice s) {
    std::vector<Slice> one;
    one.push_back(std::move(s));
    return one;
  }

  static size_t blockEnd(const std::vector<Slice>& slices, size_t start) {
    int depth = 0;
    for (size_t i = start; i < slices.size(); ++i) {
      if (slices[i].kind == Slice::Kind::KeepStart) ++depth;
      if (slices[i].kind == Slice::Kind::KeepEnd && --depth == 0) return i;
    }
    return slices.size();
  }

  void putRun() {
    if (!streaming_ && !run_.empty()) columns_->putUnit(std::exchange(run_, {}));
    run_.clear();
    streaming_ = false;
    runTop_ = runExtent_ = 0.0;
  }

  LiveSink& owner_;
  ColumnGeometry geometry_;
  std::optional<Slice> header_, footer_;
  ColumnFlow::Fit here_, fresh_, leadHere_, leadFresh_;
  size_t walked_ = 0;
  bool leadIsBlock_ = false, leadDone_ = false;
  int leadDepth_ = 0;
  std::unique_ptr<Sink> columns_;
  Flow* columnsFlow_ = nullptr;
  std::vector<Slice> run_;
  bool streaming_ = false;
  double runTop_ = 0.0, runExtent_ = 0.0;
};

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

// flow_ refers to what owned_ holds, so owned_ must stay declared before it in the class.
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

std::unique_ptr<Sink> Sink::openKeptColumns(const ColumnGeometry& geometry, std::optional<Slice> header,
                                            std::optional<Slice> footer) {
  return std::make_unique<WholeColumnsUnit>(*this, geometry, std::move(header), std::move(footer));
}

std::unique_ptr<Sink> LiveSink::openKeptColumns(const ColumnGeometry& geometry, std::optional<Slice> header,
                                                std::optional<Slice> footer) {
  return std::make_unique<LiveColumnsUnit>(*this, geometry, std::move(header), std::move(footer));
}

void LiveSink::finish() {
  // Only a sink that owns its column flow has something to end.
  if (owned_) owned_->finish();
}

void BufferSink::record(Slice slice) {
  slice.x += x_;
  out_->slices.push_back(std::move(slice));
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

void BufferSink::dropFront(size_t count) {
  std::vector<Slice>& slices = out_->slices;
  count = std::min(count, slices.size());
  const auto end = slices.begin() + std::ptrdiff_t(count);
  for (auto it = slices.begin(); it != end; ++it)
    if (it->kind == Slice::Kind::Content) out_->takenHeight += it->height;
  slices.erase(slices.begin(), end);
}

void BufferSink::finish() {
  if (footer_) record(std::move(*footer_));
  // A moved-from optional still counts as filled, so without the reset a second finish would
  // record the footer again.
  footer_.reset();
}

}  // namespace korva::report
