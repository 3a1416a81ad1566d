#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/report/flow.h"
#include "platform/report/slice.h"

namespace korva::report {

// Where the report walker sends laid-out bands: straight onto the pages (LiveSink), or into a
// buffer when a block must be kept together and is placed only once complete (BufferSink).
class Sink {
 public:
  struct Mark {
    int page = 0;
    double y = 0.0;
  };

  virtual ~Sink() = default;
  virtual void put(Slice slice) = 0;
  // Slices kept together. A block that fits on a fresh column or page moves there whole when it
  // does not fit where it is. A block taller than a fresh column or page is placed as its parts
  // (each run of slices before, between and after the blocks kept together inside it, and those
  // blocks), each part kept together by the same rule: moving the whole block on would only leave
  // the rest of the area empty and split it anyway, while its parts (a table with its title, each
  // legend) still stay whole where they can. A part that fits nowhere whole starts where it is and
  // breaks between its bands.
  virtual void putUnit(std::vector<Slice> slices) = 0;
  // A group starting on a new page (or column).
  virtual void requestNewArea() = 0;
  virtual void openFrame(Slice frame) = 0;
  virtual void closeFrame() = 0;
  virtual Mark mark() const = 0;
  // The sink for a sub-report's bands, in its columns.
  virtual std::unique_ptr<Sink> openColumns(const ColumnGeometry& geometry, std::optional<Slice> header,
                                            std::optional<Slice> footer) = 0;
  // A whole sub-report, kept together, in its columns.
  virtual void putColumnsUnit(const ColumnGeometry& geometry, std::optional<Slice> header,
                              std::optional<Slice> footer, std::vector<Slice> slices) = 0;
  // The sink for a sub-report kept together, as putColumnsUnit places it once its sink is finished:
  // by default it records the whole sub-report first.
  virtual std::unique_ptr<Sink> openKeptColumns(const ColumnGeometry& geometry, std::optional<Slice> header,
                                                std::optional<Slice> footer);
  // Ends a sink returned by openColumns.
  virtual void finish() {}
};

// Sends recorded slices on (frames, breaks and content alike); a recorded block kept together
// (KeepStart to KeepEnd) goes on as a unit.
void replay(Sink& sink, std::vector<Slice> slices);

class LiveSink final : public Sink {
 public:
  explicit LiveSink(Flow& flow) : flow_(flow) {}
  LiveSink(std::unique_ptr<ColumnFlow> owned);

  void put(Slice slice) override { placeSlice(flow_, std::move(slice)); }
  void putUnit(std::vector<Slice> slices) override;
  void requestNewArea() override;
  void openFrame(Slice frame) override { flow_.openFrame(frame); }
  void closeFrame() override { flow_.closeFrame(); }
  Mark mark() const override { return {flow_.pageIndex(), flow_.y()}; }
  std::unique_ptr<Sink> openColumns(const ColumnGeometry& geometry, std::optional<Slice> header,
                                    std::optional<Slice> footer) override;
  void putColumnsUnit(const ColumnGeometry& geometry, std::optional<Slice> header,
                      std::optional<Slice> footer, std::vector<Slice> slices) override;
  std::unique_ptr<Sink> openKeptColumns(const ColumnGeometry& geometry, std::optional<Slice> header,
                                        std::optional<Slice> footer) override;
  void finish() override;

  Flow& flow() { return flow_; }
  // Whether a block that does not fit here fits on a fresh area (moving on then helps).
  bool worthMoving(double needed) const;

 private:
  std::unique_ptr<ColumnFlow> owned_;
  Flow& flow_;
};

class BufferSink final : public Sink {
 public:
  BufferSink() : out_(std::make_shared<Recorded>()) {}

  void put(Slice slice) override;
  void putUnit(std::vector<Slice> slices) override;
  void requestNewArea() override;
  void openFrame(Slice frame) override;
  void closeFrame() override;
  Mark mark() const override { return {0, out_->takenHeight + contentHeight(out_->slices)}; }
  std::unique_ptr<Sink> openColumns(const ColumnGeometry& geometry, std::optional<Slice> header,
                                    std::optional<Slice> footer) override;
  void putColumnsUnit(const ColumnGeometry& geometry, std::optional<Slice> header,
                      std::optional<Slice> footer, std::vector<Slice> slices) override;

  // Closes a nested sub-report's single column with its column footer.
  void finish() override;

  std::vector<Slice> take() { return std::move(out_->slices); }
  // What has been recorded and not yet taken.
  std::vector<Slice>& recorded() { return out_->slices; }
  // Forgets the first recorded slices once they have been taken out of recorded() and placed;
  // marks keep counting from the top of the whole block.
  void dropFront(size_t count);

 private:
  struct Recorded {
    std::vector<Slice> slices;
    double takenHeight = 0.0;
  };
  BufferSink(std::shared_ptr<Recorded> out, double x) : out_(std::move(out)), x_(x) {}
  std::unique_ptr<BufferSink> openChild(const ColumnGeometry& geometry, std::optional<Slice> header,
                                        std::optional<Slice> footer);
  void record(Slice slice);
  void recordKept(std::vector<Slice> slices);

  std::shared_ptr<Recorded> out_;
  double x_ = 0.0;
  std::optional<Slice> footer_;
};

}  // namespace korva::report
