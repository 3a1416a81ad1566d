#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "platform/report/slice.h"

namespace korva::report {

struct Page;

// An area that content fills from top to bottom: the body of a page, or a column of a
// sub-report inside it. Coordinates are absolute on the page, in mm.
class Flow {
 public:
  virtual ~Flow() = default;

  virtual double left() const = 0;
  virtual double y() const = 0;
  virtual void setY(double y) = 0;
  virtual double bottom() const = 0;
  virtual bool areaEmpty() const = 0;
  // Height an empty area offers (for deciding whether moving a block on helps).
  virtual double freshHeight() const = 0;
  // Whether an empty area lies below other content of its page (columns started low on a page),
  // so that the next area may offer more room than this one.
  virtual bool emptyAreaCanMove() const { return false; }
  // Next column, or next page.
  virtual void breakArea() = 0;
  virtual int pageIndex() const = 0;
  virtual void emitItem(Item item) = 0;
  // An outline entry starting here (y absolute on the page).
  virtual void emitOutlineMark(OutlineMark mark) = 0;

  double remaining() const { return bottom() - y(); }

  // Frames of a band whose extent is known only once its sub-reports have flowed: drawn on
  // each page (or column) from where the band starts there to where it ends there.
  void openFrame(const Slice& frame);
  void closeFrame();

 protected:
  // Called by subclasses around a break.
  void closeFrameSegments();
  void reopenFrameSegments();

 private:
  struct OpenFrame {
    std::vector<Item> items;  // relative to the band's top left
    double x;                 // absolute left
    double segmentTop;        // absolute top of the current segment
  };
  void emitSegment(const OpenFrame& frame);
  std::vector<OpenFrame> frames_;
};

// Places a slice: whole when it fits; otherwise on the next area when it fits there (also from an
// empty column that started low on its page); cut where it can when it is taller than an empty
// area. Only what the slice draws has to fit: its
// empty trailing space is dropped at the bottom of an area (the area then ends there) and never
// starts a new one. Throws ReportError naming the band when it can be neither placed nor cut.
void placeSlice(Flow& flow, Slice slice);
// Sum of the advances of the content slices.
double contentHeight(const std::vector<Slice>& slices);
// How far down from their top the content slices draw: the room they need in one area.
double drawnExtent(const std::vector<Slice>& slices);

// The body of the pages of the main report. Starting a page runs the page furniture callback
// (page header, reprinted group headers); ending one runs the page footer callback.
class PageFlow final : public Flow {
 public:
  struct Callbacks {
    std::function<void()> startPage;  // prints the furniture through this flow
    std::function<void(Page&)> finishPage;
    // The page is complete (its footer printed): nothing is added to it after this.
    std::function<void(Page&)> pageDone;
  };
  PageFlow(std::vector<Page>& pages, double paperWidth, double paperHeight, double marginTop,
           double bodyBottom, double marginLeft, Callbacks callbacks);

  void beginFirstPage();
  void endLastPage();

  double left() const override { return left_; }
  double y() const override { return y_; }
  void setY(double y) override { y_ = y; }
  double bottom() const override { return bodyBottom_; }
  bool areaEmpty() const override { return y_ <= contentTop_ + 1e-6; }
  // A new page repeats the page header and the group headers printed again on every page; a group
  // header printed as content on this page is not part of its furniture yet.
  double freshHeight() const override {
    return bodyBottom_ - std::max(contentTop_, headerBottom_ + repeatedHeight_);
  }
  void breakArea() override;
  // Where the page header of the current page ends (before any group header printed again).
  void markPageHeaderEnd() { headerBottom_ = y_; }
  // Height of the group headers that every further page prints again.
  void setRepeatedHeight(double height) { repeatedHeight_ = height; }
  int pageIndex() const override { return static_cast<int>(pages_.size()) - 1; }
  void emitItem(Item item) override;
  void emitOutlineMark(OutlineMark mark) override;

 private:
  void startPage();
  void finishPage();

  std::vector<Page>& pages_;
  double paperWidth_, paperHeight_, marginTop_, bodyBottom_, left_;
  Callbacks callbacks_;
  double y_ = 0.0;
  double contentTop_ = 0.0;
  double headerBottom_ = 0.0;
  double repeatedHeight_ = 0.0;
  bool inFurniture_ = false;
};

struct ColumnGeometry {
  double x = 0.0;  // from the parent area's left edge
  double width = 0.0;
  double spacing = 0.0;
  int count = 1;
  // The designed height of one row: a column header is never placed without room for a row.
  double rowHeight = 0.0;
};

// Newspaper columns inside a parent flow, filled down then across; a column header is repeated
// at the top of every column and a column footer closes every column.
class ColumnFlow final : public Flow {
 public:
  ColumnFlow(Flow& parent, ColumnGeometry geometry, std::optional<Slice> header, std::optional<Slice> footer);

  // Leaves the parent cursor under the tallest column.
  void finish();

  double left() const override { return columnsLeft_ + column_ * geometry_.spacing; }
  double y() const override { return y_; }
  void setY(double y) override { y_ = y; }
  double bottom() const override;
  bool areaEmpty() const override { return y_ <= contentTop_ + 1e-6; }
  double freshHeight() const override;
  bool emptyAreaCanMove() const override { return !parent_.areaEmpty(); }
  void breakArea() override;
  int pageIndex() const override { return parent_.pageIndex(); }
  void emitItem(Item item) override { parent_.emitItem(std::move(item)); }
  void emitOutlineMark(OutlineMark mark) override { parent_.emitOutlineMark(std::move(mark)); }

  // Whether slices fit in the columns from the parent's current position (or from the top of an
  // empty parent area when fresh is true), without a page break.
  static bool fits(const Flow& parent, const ColumnGeometry& geometry, std::span<const Slice> slices,
                   double headerHeight, double footerHeight, bool fresh);

  // The same question asked slice by slice, for slices that are still being laid out.
  class Fit {
   public:
    Fit(const Flow& parent, const ColumnGeometry& geometry, double headerHeight, double footerHeight,
        bool fresh);
    // False from the first slice that does not fit on.
    bool add(const Slice& slice);
    bool fits() const { return fits_; }

   private:
    double top_, bottom_, y_;
    int column_ = 0;
    int count_;
    bool fits_ = true;
  };

 private:
  void startColumn();
  void endColumn();

  Flow& parent_;
  ColumnGeometry geometry_;
  std::optional<Slice> header_, footer_;
  double columnsLeft_;
  int column_ = 0;
  double columnsTop_ = 0.0;
  double contentTop_ = 0.0;
  double y_ = 0.0;
  double lowest_ = 0.0;
};

}  // namespace korva::report
