/*
 * Drives a report from its events and rows to finished pages. A run stamps the date and resets the
 * counters, makes a page-counting pass first if two are wanted, then makes the pass whose pages
 * are kept. Within a pass, the body walk moves the pipeline row by row and sends bands, laid out
 * as slices, into a sink: the live page flow, a sub-report's columns, or a buffer while a group is
 * kept together. The flow calls back to print page headers and footers, so those callbacks share
 * the run's page number, open groups and sink pointers with the walk.
 */
#include "platform/report/layout_engine.h"

#include <algorithm>
#include <map>
#include <optional>

#include "platform/report/band_layout.h"
#include "platform/report/data_pipeline.h"
#include "platform/report/display_format.h"
#include "platform/report/report_error.h"
#include "platform/report/sink.h"
#include "platform/report/source_date_epoch.h"

namespace korva::report {

namespace {

// Slack for comparing positions, so that a component whose top equals a boundary except for
// rounding still falls on the right side of it.
constexpr double kEpsilon = 1e-6;

// Descends into regions but not into sub-reports: a child report's calcs belong to the child's own
// printBody, which resets and accumulates them.
void collectCalcs(const std::vector<std::unique_ptr<Component>>& list, std::vector<Calc*>& out) {
  for (const auto& c : list) {
    if (auto* calc = dynamic_cast<Calc*>(c.get())) out.push_back(calc);
    if (auto* region = dynamic_cast<Region*>(c.get())) collectCalcs(region->children, out);
  }
}

std::vector<Calc*> calcsOf(const Report& r) {
  std::vector<Calc*> out;
  for (const Band* b : {r.title(), r.columnHeader(), r.columnFooter(), r.summary()})
    if (b) collectCalcs(b->components, out);
  const Band& detail = const_cast<Report&>(r).detail();
  collectCalcs(detail.components, out);
  for (const auto& g : r.groups()) {
    collectCalcs(g->header.components, out);
    collectCalcs(g->footer.components, out);
  }
  return out;
}

// Reads the break fields on the pipeline's current row, so callers must take the values before
// moving on. The report must have a pipeline.
std::vector<QVariant> breakValues(const Report& r) {
  std::vector<QVariant> values;
  for (const auto& g : r.groups()) values.push_back(r.pipeline->value(g->breakField));
  return values;
}

// The first group level whose break value differs; groups().size() when none.
size_t firstChangedLevel(const std::vector<QVariant>& a, const std::vector<QVariant>& b) {
  // Outer levels come first: going from (North, 1) to (South, 1) gives 0, which closes the inner
  // group too although its own value is the same.
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return i;
  return a.size();
}

// Page numbers start at 1. This has to wait until the flow has ended, since the count is not known
// earlier.
void resolvePageVariables(std::vector<Page>& pages) {
  const int count = static_cast<int>(pages.size());
  for (int i = 0; i < count; ++i) resolvePageVariables(pages[static_cast<size_t>(i)], i + 1, count);
}

}  // namespace

// One production pass over a report.
class ReportRun {
 public:
  ReportRun(Report& root, TextMeasurer& measurer, const LayoutEngine::BandObserver* observer = nullptr)
      : root_(root), bands_(measurer), observer_(observer) {}

  // With a receiver, each page goes to it when complete and only an empty page stays behind (the
  // flow counts its pages); without, the pages come back with their page variables filled in.
  std::vector<Page> pass(const LayoutEngine::PageReceiver* receiver = nullptr) {
    std::vector<Page> pages;
    root_.pageNumber_ = 0;
    const PageSetup& ps = root_.page;
    // The footer's height is reserved even if its event later hides it, because the body is laid
    // out before that event runs. With paper 297 high, a bottom margin of 10 and a footer of 12,
    // the body ends at 275.
    const double footerHeight = root_.pageFooter() ? root_.pageFooter()->height : 0.0;
    const double bodyBottom = ps.paperHeight - ps.marginBottom - footerHeight;
    PageFlow flow(pages, ps.paperWidth, ps.paperHeight, ps.marginTop, bodyBottom, ps.marginLeft,
                  {[this] { startPage(); }, [this](Page& page) { finishPage(page); }, handOver(receiver)});
    // Both pointers refer to locals of this pass. startPage needs them, so they are set before the
    // first page begins and cleared before the locals go away.
    flow_ = &flow;
    LiveSink sink(flow);
    rootSink_ = &sink;
    // The first page header reads the first row, whatever an earlier production (the preview,
    // before printing) left current.
    if (root_.pipeline) root_.pipeline->first();
    flow.beginFirstPage();
    printBody(root_, sink, true);
    flow.endLastPage();
    flow_ = nullptr;
    rootSink_ = nullptr;
    resolvePageVariables(pages);
    return pages;
  }

 private:
  static std::function<void(Page&)> handOver(const LayoutEngine::PageReceiver* receiver) {
    if (!receiver) return {};
    // Keeps only the pointer, so the receiver must live until the pass ends. Assigning a new Page
    // leaves a well-defined empty one instead of a moved-from one.
    return [receiver](Page& page) {
      (*receiver)(std::move(page));
      page = Page{};
    };
  }

  // The number goes up before the header prints, so the header's event already sees the new page.
  // Open group headers follow from the outermost inwards, the order in which they were opened.
  void startPage() {
    ++root_.pageNumber_;
    inFurniture_ = true;
    if (Band* header = root_.pageHeader()) printBand(*header, *rootSink_);
    flow_->markPageHeaderEnd();
    for (Group* g : openMainGroups_)
      if (g->reprintHeader) printBand(g->header, *rootSink_);
    inFurniture_ = false;
  }

  // The outline entry a band starts, carried by its first slice so that it lands on the page the
  // band actually prints on.
  void markOutline(const Band& band, Slice& first) const {
    // Furniture is left out, so a group header repeated on later pages does not add its outline
    // entry again.
    if (band.outlineTitle && !inFurniture_) first.outline.push_back({band.outlineTitle(), 0.0});
  }

  // The footer bypasses the flow: it is laid out from 0 without stretching, which keeps it within
  // the reserved height, and its items are then moved to the fixed place above the bottom margin.
  void finishPage(Page& page) {
    Band* footer = root_.pageFooter();
    if (!footer) return;
    if (footer->beforePrint) footer->beforePrint();
    if (!footer->visible) return;
    Slice slice =
        bands_.layout(componentPointers(footer->components), 0.0, footer->height, false, footer->name);
    const PageSetup& ps = root_.page;
    const double top = ps.paperHeight - ps.marginBottom - footer->height;
    for (Item& item : slice.items) {
      translate(item, ps.marginLeft, top);
      page.items.push_back(std::move(item));
    }
  }

  // A band: its before-print event, then its components; sub-reports flow between the parts
  // of the band above and below them.
  void printBand(Band& band, Sink& sink) {
    // The event runs before the visibility test because it may show or hide the band. A hidden
    // band returns before the new-page request, so it causes no break.
    if (band.beforePrint) band.beforePrint();
    if (!band.visible) return;
    if (observer_ && *observer_) (*observer_)(band);
    std::vector<SubReport*> subs;
    std::vector<Component*> statics;
    for (const auto& c : band.components) {
      if (auto* sub = dynamic_cast<SubReport*>(c.get()))
        subs.push_back(sub);
      else
        statics.push_back(c.get());
    }
    if (band.newPage) sink.requestNewArea();
    if (subs.empty()) {
      Slice slice = bands_.layout(statics, 0.0, band.height, band.stretch, band.name);
      markOutline(band, slice);
      sink.put(std::move(slice));
      return;
    }
    printBandWithSubReports(band, statics, subs, sink);
  }

  // Works down the band's design from one sub-report to the next. With a sub-report from 10 to 30
  // and texts at 5 and 35, the text at 5 goes into a slice 10 high, the sub-report prints next,
  // and the text at 35 follows wherever the sub-report really ended. Components that stretch to
  // the parent go into a frame opened around it all.
  void printBandWithSubReports(Band& band, const std::vector<Component*>& statics,
                               std::vector<SubReport*> subs, Sink& sink) {
    std::stable_sort(subs.begin(), subs.end(), [](auto* a, auto* b) { return a->top < b->top; });
    std::vector<Component*> framed, loose;
    for (Component* c : statics) (c->stretchToParent ? framed : loose).push_back(c);
    const Sink::Mark bandStart = sink.mark();
    std::vector<Item> frameItems;
    Slice frame = bands_.layout(framed, 0.0, band.height, false, band.name, &frameItems);
    frame.kind = Slice::Kind::OpenFrame;
    frame.items = std::move(frameItems);
    sink.openFrame(std::move(frame));

    // How far down the design has been dealt with. It can differ from the sink's position, since
    // sub-reports print at their real length.
    double designTop = 0.0;
    for (SubReport* sub : subs) {
      if (sub->onPrint) sub->onPrint();
      std::vector<Component*> part;
      // Components beside the sub-report are taken here as well as those above it. The slice's
      // height stops at the sub-report's top, so both start level.
      for (Component* c : loose)
        if (c->top >= designTop - kEpsilon && c->top < sub->bottom() - kEpsilon) part.push_back(c);
      const Sink::Mark partStart = sink.mark();
      Slice above = bands_.layout(part, designTop, 0.0, false, band.name);
      double extent = 0.0;
      for (const Item& i : above.items) extent = std::max(extent, itemBottom(i));
      // In a stretching band, a hidden sub-report with nothing printed beside it takes no room,
      // not even the space above it.
      const bool collapses = band.stretch && !sub->visible && above.items.empty();
      // The lower bound of 0 covers a sub-report that starts above the bottom of an earlier one.
      above.height = collapses ? 0.0 : std::max(0.0, sub->top - designTop);
      if (sub == subs.front()) markOutline(band, above);
      sink.put(std::move(above));
      if (sub->visible) printSubReport(*sub, sink);
      // A component beside a short sub-report may reach further down than it, so the cursor is
      // moved past the lowest item before the next part.
      padTo(sink, partStart, extent);
      designTop = std::max(designTop, sub->bottom());
    }
    std::vector<Component*> below;
    for (Component* c : loose)
      if (c->top >= designTop - kEpsilon) below.push_back(c);
    sink.put(
        bands_.layout(below, designTop, std::max(0.0, band.height - designTop), band.stretch, band.name));
    const double freed =
        band.stretch ? hiddenTrailingSpace(componentPointers(band.components), 0.0, band.height) : 0.0;
    // Gives the band at least its design height, less what hidden components at its end free when
    // it stretches.
    padTo(sink, bandStart, band.height - freed);
    sink.closeFrame();
  }

  // Moves the cursor down to at least `extent` below a mark, when still on the mark's page.
  static void padTo(Sink& sink, const Sink::Mark& from, double extent) {
    // Heights on two different pages cannot be compared, so nothing is added once the content has
    // moved on to another page.
    const Sink::Mark now = sink.mark();
    if (now.page != from.page) return;
    const double gap = from.y + extent - now.y;
    if (gap > kEpsilon) {
      Slice spacer;
      spacer.height = gap;
      sink.put(std::move(spacer));
    }
  }

  // Prints the child's column header, column footer and body into columns placed at the
  // sub-report's left edge. Two down-then-across columns with no width or spacing set, in a
  // sub-report 180 wide, get a spacing and width of 90 each.
  void printSubReport(SubReport& sub, Sink& sink) {
    Report& r = *sub.child;
    ColumnGeometry geometry;
    geometry.x = sub.left;
    geometry.count = std::max(1, r.columns.count);
    const bool newspaper = geometry.count > 1 && r.columns.direction == Columns::Direction::DownThenAcross;
    // Across-then-down columns use one wide column here, because printDetail and flushAcrossRow
    // set the cells side by side themselves.
    if (!newspaper) geometry.count = 1;
    geometry.spacing = r.columns.spacing > 0 ? r.columns.spacing : sub.width / std::max(1, r.columns.count);
    geometry.width = r.columns.width > 0 ? r.columns.width : (newspaper ? geometry.spacing : sub.width);
    geometry.rowHeight = r.detail().visible ? r.detail().height : 0.0;
    // Both are laid out once, before printBody moves the child's pipeline, and the finished slices
    // are handed to the columns.
    std::optional<Slice> header = optionalBand(r.columnHeader());
    std::optional<Slice> footer = optionalBand(r.columnFooter());
    if (sub.keepTogether) {
      auto kept = sink.openKeptColumns(geometry, std::move(header), std::move(footer));
      printBody(r, *kept, false);
      kept->finish();
      return;
    }
    auto columns = sink.openColumns(geometry, std::move(header), std::move(footer));
    printBody(r, *columns, false);
    columns->finish();
  }

  std::optional<Slice> optionalBand(Band* band) {
    if (!band) return std::nullopt;
    if (band->beforePrint) band->beforePrint();
    if (!band->visible) return std::nullopt;
    if (observer_ && *observer_) (*observer_)(*band);
    return bands_.layout(componentPointers(band->components), 0.0, band->height, band->stretch, band->name);
  }

  // Title, groups and details over the pipeline, summary: the body of a report or sub-report.
  void printBody(Report& r, Sink& sink, bool isMain) {
    // Calcs are reset before the title prints, since a sub-report's body runs again for each
    // parent band and a second pass starts over. The list must outlive the walk, which only refers
    // to it.
    const std::vector<Calc*> calcs = calcsOf(r);
    for (Calc* c : calcs) c->reset();
    if (Band* title = r.title()) printBand(*title, sink);
    BodyWalk walk{r, isMain, calcs, {&sink}, {}, {}};
    // Without a pipeline the detail prints once, and no groups are opened.
    if (!r.pipeline) {
      printDetail(walk);
    } else {
      walkRows(walk);
    }
    // The last row of cells may be incomplete and must go out before the summary.
    flushAcrossRow(walk);
    if (Band* summary = r.summary()) printBand(*summary, sink);
  }

  struct BodyWalk {
    Report& report;
    bool isMain;
    const std::vector<Calc*>& calcs;
    std::vector<Sink*> sinks;  // top: where bands go now (a buffer while a group is kept together)
    // Owns the buffers that sinks points into. Holding them by pointer keeps their addresses valid
    // when nested kept groups add more.
    std::vector<std::unique_ptr<BufferSink>> buffers;
    std::vector<Slice> acrossRow;  // details waiting for their row (across-then-down columns)
    Sink& sink() { return *sinks.back(); }
  };

  // Levels below open are already running. For rows (N,1), (N,2), (S,2), the first opens both
  // levels, the second only reopens the inner one, and the third closes and reopens both; the end
  // closes everything.
  void walkRows(BodyWalk& walk) {
    Report& r = walk.report;
    DataPipeline& p = *r.pipeline;
    const size_t groupCount = r.groups().size();
    p.first();
    size_t open = 0;
    while (!p.eof()) {
      for (size_t level = open; level < groupCount; ++level) startGroup(walk, *r.groups()[level]);
      open = groupCount;
      // Comes after the groups start, so their resets do not wipe out this row, and before the
      // detail, so a running total includes the row it prints on. Calcs tied to another pipeline
      // are skipped.
      for (Calc* c : walk.calcs)
        if (!c->pipeline || c->pipeline == &p) c->accumulate();
      printDetail(walk);
      if (p.eof()) break;
      const int row = p.recordIndex();
      const std::vector<QVariant> current = breakValues(r);
      p.next();
      const size_t closeFrom = p.eof() ? 0 : firstChangedLevel(current, breakValues(r));
      if (closeFrom < groupCount) {
        const int resume = p.recordIndex();
        // Footers must read the last row of the closing group, not the first row of the next, so
        // the pipeline steps back for them and then returns.
        p.moveTo(row);
        // Closes from the innermost level outwards: with three groups and closeFrom 1, levels 2
        // and 1 end and level 0 stays open.
        for (size_t level = groupCount; level-- > closeFrom;) endGroup(walk, *r.groups()[level]);
        p.moveTo(resume);
        open = closeFrom;
      }
    }
    if (open > 0) {
      // A handler moved the pipeline to its end: close what is still open on the last row.
      p.moveTo(p.recordCount() - 1);
      for (size_t level = open; level-- > 0;) endGroup(walk, *r.groups()[level]);
      p.moveTo(p.recordCount());
    }
  }

  void startGroup(BodyWalk& walk, Group& g) {
    // Cells still waiting belong to the previous group and must print before this header.
    flushAcrossRow(walk);
    for (Calc* c : walk.calcs)
      if (c->resetGroup == &g) c->reset();
    // Asked of the outer sink before the group's own buffer goes on top, so the break comes before
    // the kept unit and not inside it.
    if (g.newPage) walk.sink().requestNewArea();
    if (g.keepTogether) {
      walk.buffers.push_back(std::make_unique<BufferSink>());
      walk.sinks.push_back(walk.buffers.back().get());
    }
    const Sink::Mark before = walk.sink().mark();
    printBand(g.header, walk.sink());
    if (walk.isMain) {
      // Added only after the header has printed, so a page started while printing it does not
      // repeat it.
      openMainGroups_.push_back(&g);
      const Sink::Mark after = walk.sink().mark();
      // The two marks give a height only on the same page of the live flow: from 40 to 52 is 12.
      // Inside a buffer or across a page break nothing is recorded.
      if (g.reprintHeader && walk.sinks.size() == 1 && after.page == before.page)
        repeatedHeights_[&g] = after.y - before.y;
      updateRepeatedHeight();
    }
  }

  // Further pages print the open groups' headers again: a block moved to a new page gets less room.
  void updateRepeatedHeight() {
    double height = 0.0;
    for (Group* g : openMainGroups_) {
      if (const auto it = repeatedHeights_.find(g); it != repeatedHeights_.end()) height += it->second;
    }
    flow_->setRepeatedHeight(height);
  }

  // The footer prints while the group is still open, so a page started for it repeats the header.
  // The group is then taken off the open list before its kept unit is put, because the unit
  // already carries its header.
  void endGroup(BodyWalk& walk, Group& g) {
    flushAcrossRow(walk);
    printBand(g.footer, walk.sink());
    if (walk.isMain) {
      std::erase(openMainGroups_, &g);
      repeatedHeights_.erase(&g);
      updateRepeatedHeight();
    }
    if (g.keepTogether) {
      // The slices are taken out before the buffer is destroyed. After the pop, sink() is the
      // enclosing one, which may itself be an outer group's buffer.
      std::vector<Slice> unit = walk.buffers.back()->take();
      walk.buffers.pop_back();
      walk.sinks.pop_back();
      walk.sink().putUnit(std::move(unit));
    }
  }

  bool acrossColumns(const Report& r) const {
    return r.columns.count > 1 && r.columns.direction == Columns::Direction::AcrossThenDown;
  }

  void printDetail(BodyWalk& walk) {
    Band& detail = walk.report.detail();
    if (!acrossColumns(walk.report)) {
      printBand(detail, walk.sink());
      return;
    }
    // The detail prints into a buffer of its own and its content slices are stacked into one cell:
    // slices 5 and 7 high give a cell of 12, with the second one's items moved down by 5.
    BufferSink cell;
    printBand(detail, cell);
    Slice merged;
    merged.owner = detail.name;
    for (Slice& s : cell.take()) {
      if (s.kind != Slice::Kind::Content) continue;
      for (Item& i : s.items) {
        translate(i, s.x, merged.height);
        merged.items.push_back(std::move(i));
      }
      merged.height += s.height;
    }
    walk.acrossRow.push_back(std::move(merged));
    if (static_cast<int>(walk.acrossRow.size()) >= walk.report.columns.count) flushAcrossRow(walk);
  }

  // Cell i moves right by i times the spacing, measured from left edge to left edge: at 60 the
  // third cell starts at 120. The row is as high as its tallest cell.
  void flushAcrossRow(BodyWalk& walk) {
    if (walk.acrossRow.empty()) return;
    const Columns& columns = walk.report.columns;
    Slice row;
    row.owner = walk.report.detail().name;
    for (size_t i = 0; i < walk.acrossRow.size(); ++i) {
      for (Item& item : walk.acrossRow[i].items) {
        translate(item, static_cast<double>(i) * columns.spacing, 0.0);
        row.items.push_back(std::move(item));
      }
      row.height = std::max(row.height, walk.acrossRow[i].height);
    }
    walk.acrossRow.clear();
    walk.sink().put(std::move(row));
  }

  Report& root_;
  BandLayout bands_;
  const LayoutEngine::BandObserver* observer_;
  PageFlow* flow_ = nullptr;
  Sink* rootSink_ = nullptr;
  // Outermost first; startPage repeats headers from this list. Only the main report's groups enter
  // it, not those of sub-reports.
  std::vector<Group*> openMainGroups_;
  std::map<const Group*, double> repeatedHeights_;
  bool inFurniture_ = false;  // printing a page's header and the group headers it repeats
};

std::vector<Page> LayoutEngine::run(Report& report) {
  start(report);
  // Read after start, so the report's beforePrint event can still decide on two passes. Each pass
  // gets a new ReportRun and carries over no open groups or heights.
  if (!report.twoPass) return ReportRun(report, measurer_, &observer_).pass();
  countPages(report);
  return ReportRun(report, measurer_, &observer_).pass();
}

int LayoutEngine::run(Report& report, const PageReceiver& receiver) {
  start(report);
  if (report.twoPass) countPages(report);
  // The vector still holds one empty page for each page handed over, so its size is the page
  // count.
  return static_cast<int>(ReportRun(report, measurer_, &observer_).pass(&receiver).size());
}

void LayoutEngine::start(Report& report) {
  // A fixed date wins over the source date epoch, and that over the clock. It is set once per run,
  // so both passes show the same time.
  report.printDateTime_ = report.fixedPrintDateTime_.isValid()
                              ? report.fixedPrintDateTime_
                              : sourceDateEpoch().value_or(QDateTime::currentDateTime());
  report.secondPass_ = false;
  report.pageCount_ = 0;
  if (report.beforePrint) report.beforePrint();
}

// The first of two passes only counts the pages: each is let go as soon as it is complete.
void LayoutEngine::countPages(Report& report) {
  const PageReceiver drop = [](Page&&) {};
  report.pageCount_ = static_cast<int>(ReportRun(report, measurer_).pass(&drop).size());
  // This event already sees the page count, while secondPass_ is still false.
  if (report.endFirstPass) report.endFirstPass();
  report.secondPass_ = true;
}

}  // namespace korva::report
