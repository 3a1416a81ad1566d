#pragma once

#include <QAbstractScrollArea>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/report/display_list.h"
#include "platform/report/page_search.h"
#include "platform/report/page_selection.h"
#include "platform/report/printed_rows.h"

class QPrinter;

namespace korva::report {

class Report;
class TextMeasurer;

// The page viewer of the preview window: shows the pages of a report one at a time, on a dark
// background with 30 pixels of space around the page, zoomed to the page width, the whole page
// or a percentage; navigation by absolute page number; prints through the toolkit's print
// dialog (platform/toolkit/print_dialog.h, whose test seam answers it in tests).
//
// The viewer does not own the report. Producing pages runs the report (its events, and the
// queries its handlers make); errors propagate to the caller, leaving no pages.
class PageViewer : public QAbstractScrollArea {
  Q_OBJECT

 public:
  enum class ZoomMode { PageWidth, WholePage, Percentage };
  static constexpr int kPageMargin = 30;
  static constexpr int kWheelZoomStep = 10;  // per cent, for each notch of Ctrl+wheel
  static constexpr int kMinimumZoom = 10;
  static constexpr int kMaximumZoom = 500;

  explicit PageViewer(QWidget* parent = nullptr);
  ~PageViewer() override;

  void attachReport(Report* report);
  Report* report() const { return report_; }
  // Runs the attached report and shows its first page.
  void producePages();
  // Shows pages made elsewhere.
  void setPages(std::vector<Page> pages);
  const std::vector<Page>& pages() const { return pages_; }
  int pageCount() const { return static_cast<int>(pages_.size()); }
  // Absolute number of the page shown, from 1; 0 when there are no pages.
  int currentPage() const { return current_; }

  void firstPage();
  void priorPage();
  void nextPage();
  void lastPage();
  // Numbers outside 1..pageCount() go to the nearest page.
  void gotoPage(int pageNumber);

  void setZoomMode(ZoomMode mode);
  void setZoomPercent(int percent);  // also sets the mode to Percentage
  ZoomMode zoomMode() const { return zoomMode_; }
  // The zoom in effect, in per cent of the paper's real size.
  double effectiveZoomPercent() const;

  // The scroll area in viewport pixels. The range is the size of the content, so the last
  // position is range - visible size.
  int horizontalPosition() const;
  void setHorizontalPosition(int position);
  int horizontalRange() const;
  int horizontalIncrement() const;
  int verticalPosition() const;
  void setVerticalPosition(int position);
  int verticalRange() const;
  int verticalIncrement() const;
  int visibleWidth() const;
  int visibleHeight() const;

  // Asks the print dialog for a printer set up for the report's paper, produces the report
  // again for it (its events run again) and prints the chosen pages. A PDF file chosen in the
  // dialog is written as the engine writes PDFs (title, creator, creation date; reproducible
  // with SOURCE_DATE_EPOCH). False when the dialog is cancelled.
  bool print();
  // Writes the report to a PDF file exactly as printing to a PDF file does (the batch command's
  // file): produced again, the same title and dates, the whole file or none. Returns the pages.
  int savePdf(const QString& path);
  // The report's rows as it prints them (printed_rows.h), produced again like printing.
  std::vector<PrintedSheet> printedRows();

  QString statusText() const { return status_; }

  // Finding text in the pages shown (their display lists: the report does not run again). The hits
  // are marked on their pages; the current one stands out and showSearchHit brings it into view.
  std::vector<SearchHit> findText(const QString& query);
  void setSearchHits(std::vector<SearchHit> hits);
  const std::vector<SearchHit>& searchHits() const { return hits_; }
  void showSearchHit(int index);
  int currentSearchHit() const { return currentHit_; }
  // Where a box of a page (in millimetres) is drawn in the viewport now, when that page is shown.
  QRectF viewportRect(const QRectF& pageRectMm) const;
  // The point of the page shown (in millimetres) under a point of the viewport.
  QPointF pagePoint(const QPointF& viewportPoint) const;

  // Selecting text: dragging the mouse over the page selects the texts the dragged rectangle
  // touches, marked on the page until another page is shown; copySelection puts them on the
  // clipboard, one line per line of the page, a tab between the texts of a line.
  void selectArea(const QRectF& pageRectMm);
  void clearSelection();
  const std::vector<SelectedText>& selection() const { return selection_; }
  bool hasSelection() const { return !selection_.empty(); }
  void copySelection() const;

 signals:
  void pageChanged(int pageNumber);
  void statusChanged(const QString& text);
  // Ctrl+wheel set this zoom, in per cent.
  void zoomChanged(int percent);
  // Texts were selected with the mouse (or the selection was cleared).
  void selectionChanged();
  // New pages are shown (produced, or set from elsewhere).
  void pagesProduced();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // The wheel scrolls the page and, past its bottom or top, turns to the next or previous page;
  // Ctrl+wheel zooms in or out by ten per cent of the paper's size.
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  double pixelsPerMm() const;
  QSize contentSize() const;
  QPointF pageOrigin() const;
  void paintSearchHits(QPainter& painter) const;
  void paintSelection(QPainter& painter) const;
  void updateScrollBars();
  void setStatus(const QString& text);
  // While alive, a failure leaves `text` in the status line instead of the step that was under way.
  class StatusOnFailure {
   public:
    StatusOnFailure(PageViewer& viewer, QString text) : viewer_(viewer), text_(std::move(text)) {}
    ~StatusOnFailure() {
      if (armed_) viewer_.setStatus(text_);
    }
    void dismiss() { armed_ = false; }

   private:
    PageViewer& viewer_;
    QString text_;
    bool armed_ = true;
  };
  void showPage(int pageNumber);
  void scrollByWheel(int delta);
  void zoomByWheel(int delta);
  static void printPages(const std::vector<Page>& pages, QPrinter& printer);

  Report* report_ = nullptr;
  std::unique_ptr<TextMeasurer> measurer_;
  std::vector<Page> pages_;
  int current_ = 0;
  ZoomMode zoomMode_ = ZoomMode::PageWidth;
  int zoomPercent_ = 100;
  QString status_;
  std::vector<SearchHit> hits_;
  int currentHit_ = -1;
  std::vector<SelectedText> selection_;
  std::optional<QPointF> dragStart_;  // in the page's millimetres, while the left button is down
  QRectF dragArea_;
};

}  // namespace korva::report
