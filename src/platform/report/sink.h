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
  // Slices kept together: moved whole to the next column or page when they fit there.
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
  // Ends a sink returned by openColumns.
  virtual void finish() {}
};

// Sends recorded slices on (frames, breaks and content alike).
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
  void putColumnsUnit(const ColumnGeometry& geometry, std::optional<Slice> header, std::optional<Slice> footer,
                      std::vector<Slice> slices) override;
  void finish() override;

 private:
  std::unique_ptr<ColumnFlow> owned_;
  Flow& flow_;
};

class BufferSink final : public Sink {
 public:
  BufferSink() : out_(std::make_shared<std::vector<Slice>>()) {}

  void put(Slice slice) override;
  void putUnit(std::vector<Slice> slices) override;
  void requestNewArea() override;
  void openFrame(Slice frame) override;
  void closeFrame() override;
  Mark mark() const override { return {0, contentHeight(*out_)}; }
  std::unique_ptr<Sink> openColumns(const ColumnGeometry& geometry, std::optional<Slice> header,
                                    std::optional<Slice> footer) override;
  void putColumnsUnit(const ColumnGeometry& geometry, std::optional<Slice> header, std::optional<Slice> footer,
                      std::vector<Slice> slices) override;

  // Closes a nested sub-report's single column with its column footer.
  void finish() override;

  std::vector<Slice> take() { return std::move(*out_); }

 private:
  BufferSink(std::shared_ptr<std::vector<Slice>> out, double x) : out_(std::move(out)), x_(x) {}
  void record(Slice slice);

  std::shared_ptr<std::vector<Slice>> out_;
  double x_ = 0.0;
  std::optional<Slice> footer_;
};

}  // namespace korva::report
