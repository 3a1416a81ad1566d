/*
 * Shows a report's pages one at a time in a scroll area, with zoom, search marks, mouse selection,
 * printing and PDF output. The scale, the scroll bars and the page's origin all follow from the
 * page shown, the zoom mode and the viewport's size, and painting, mouse input and marks share
 * that one mapping between millimetres and pixels. Page changes go through showPage, which
 * recomputes the scroll ranges before it tells listeners. Printing and saving run the report again
 * and leave the pages on show as they are.
 */
#include "platform/report/page_viewer.h"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "platform/report/layout_engine.h"
#include "platform/report/page_renderer.h"
#include "platform/report/pdf_output.h"
#include "platform/report/report.h"
#include "platform/report/report_error.h"
#include "platform/report/text_measurer.h"
#include "platform/report/units.h"
#include "platform/toolkit/print_dialog.h"

namespace korva::report {

namespace {

// Pixels for each scroll bar step, which is also one line of the wheel: with three lines set on
// the desktop, a notch moves 60 pixels.
constexpr int kScrollIncrement = 20;

// The pages the printer was asked for (all of them unless a range was chosen).
std::vector<Page> chosenPages(std::vector<Page> pages, const QPrinter& printer) {
  const int count = static_cast<int>(pages.size());
  int from = 1, to = count;
  if (printer.printRange() != QPrinter::AllPages) {
    // A bound of 0 counts as not set: the range then starts at the first page or ends at the last.
    from = std::max(1, printer.fromPage());
    to = printer.toPage() > 0 ? std::min(printer.toPage(), count) : count;
  }
  // Reached when there are no pages or the range starts after the last one; the erases below would
  // then be out of bounds.
  if (from > to) return {};
  // The tail goes first, while the indexes still match the page numbers. For 3 to 5 of 10 pages,
  // this drops indexes 5 to 9, and the next line drops 0 and 1.
  pages.erase(pages.begin() + to, pages.end());
  pages.erase(pages.begin(), pages.begin() + (from - 1));
  return pages;
}

// A PDF without a file name goes to the file writer too, which refuses it by name, rather than to
// Qt's printing, which fails without saying why.
bool printsToPdfFile(const QPrinter& printer) {
  return printer.outputFormat() == QPrinter::PdfFormat;
}

}  // namespace

PageViewer::PageViewer(QWidget* parent)
    : QAbstractScrollArea(parent), measurer_(std::make_unique<QtTextMeasurer>()) {
  QPalette p = viewport()->palette();
  p.setColor(QPalette::Window, palette().color(QPalette::Dark));
  viewport()->setPalette(p);
  viewport()->setAutoFillBackground(true);
  horizontalScrollBar()->setSingleStep(kScrollIncrement);
  verticalScrollBar()->setSingleStep(kScrollIncrement);
  // The page is painted at an origin taken from the scroll bars, so any movement of them needs the
  // whole viewport painted again.
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
  connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
}

PageViewer::~PageViewer() = default;

void PageViewer::attachReport(Report* report) {
  // Only the pointer is kept, so the report must outlive its use here. The pages shown are
  // dropped, as they may belong to another report.
  report_ = report;
  setPages({});
}

void PageViewer::producePages() {
  if (!report_) throw ReportError(QStringLiteral("Nenhum relatório foi associado ao visualizador."));
  setStatus(QStringLiteral("Gerando páginas..."));
  std::vector<Page> pages;
  try {
    LayoutEngine engine(*measurer_);
    pages = engine.run(*report_);
  } catch (...) {
    // The old pages go before the error is passed on, so the viewer does not show them as the
    // result of the failed run. The status comes last, to be what remains on show.
    setPages({});
    setStatus(QStringLiteral("Falha ao gerar o relatório."));
    throw;
  }
  setPages(std::move(pages));
}

void PageViewer::setPages(std::vector<Page> pages) {
  pages_ = std::move(pages);
  // Zero means no page is shown yet. Without it, showPage(1) would return early when page 1 of the
  // old pages was on show.
  current_ = 0;
  hits_.clear();  // they marked the pages replaced
  currentHit_ = -1;
  selection_.clear();
  updateScrollBars();
  // Listeners are called while currentPage() is still 0; pageChanged follows with the actual page.
  emit pagesProduced();
  if (pages_.empty()) {
    viewport()->update();
    emit pageChanged(0);
    return;
  }
  showPage(1);
}

void PageViewer::showPage(int pageNumber) {
  if (pages_.empty()) return;
  // With 5 pages, a request for 9 goes to 5 and one for 0 goes to 1. This is why the navigation
  // methods can add or subtract one without checking the ends.
  const int target = std::clamp(pageNumber, 1, pageCount());
  // Staying on the same page keeps the selection and sends no signal.
  if (target == current_) return;
  current_ = target;
  selection_.clear();  // it marked the page left
  // Pages may differ in size, so the scroll ranges belong to the page shown. The scroll position
  // is kept as far as the new range allows.
  updateScrollBars();
  viewport()->update();
  emit pageChanged(current_);
  setStatus(QStringLiteral("Página %1 de %2").arg(current_).arg(pageCount()));
}

void PageViewer::firstPage() {
  showPage(1);
}
void PageViewer::priorPage() {
  showPage(current_ - 1);
}
void PageViewer::nextPage() {
  showPage(current_ + 1);
}
void PageViewer::lastPage() {
  showPage(pageCount());
}
void PageViewer::gotoPage(int pageNumber) {
  showPage(pageNumber);
}

void PageViewer::setZoomMode(ZoomMode mode) {
  zoomMode_ = mode;
  updateScrollBars();
  viewport()->update();
}

void PageViewer::setZoomPercent(int percent) {
  // At least 1, so the scale stays above zero; pagePoint divides by it.
  zoomPercent_ = std::max(1, percent);
  setZoomMode(ZoomMode::Percentage);
}

double PageViewer::pixelsPerMm() const {
  // Pixels per millimetre at 100%: about 3.78 on a 96 dpi screen.
  const double natural = logicalDpiX() / kMmPerInch;
  // Without pages there is nothing to fit, so the percentage applies in every mode.
  if (pages_.empty() || zoomMode_ == ZoomMode::Percentage) return natural * zoomPercent_ / 100.0;
  const Page& page = pages_[static_cast<size_t>(std::max(current_, 1) - 1)];
  // A viewport of 900 x 654 leaves 840 x 594 inside the margins. An A4 page of 210 x 297 mm then
  // gets 4 pixels per millimetre by width, but 2 as a whole page, the smaller of the two fits. The
  // minimum of 1 keeps the scale positive in a viewport narrower than its margins.
  const double availableWidth = std::max(1, viewport()->width() - 2 * kPageMargin);
  const double byWidth = availableWidth / page.widthMm;
  if (zoomMode_ == ZoomMode::PageWidth) return byWidth;
  const double availableHeight = std::max(1, viewport()->height() - 2 * kPageMargin);
  return std::min(byWidth, availableHeight / page.heightMm);
}

double PageViewer::effectiveZoomPercent() const {
  // Turns the scale back into a percentage, so the fitting modes have one too: 4 pixels per
  // millimetre at 96 dpi is about 105.8%.
  return pixelsPerMm() / (logicalDpiX() / kMmPerInch) * 100.0;
}

QSize PageViewer::contentSize() const {
  if (pages_.empty()) return {0, 0};
  // Pages just set have none shown yet (current_ 0): the first one gives the size.
  const Page& page = pages_[static_cast<size_t>(std::max(current_, 1) - 1)];
  const double scale = pixelsPerMm();
  // The paper plus a margin on both sides: 210 mm at 4 pixels per millimetre is 840 + 60 = 900
  // pixels.
  return QSize(qRound(page.widthMm * scale) + 2 * kPageMargin,
               qRound(page.heightMm * scale) + 2 * kPageMargin);
}

void PageViewer::updateScrollBars() {
  // To be called after every change of page, zoom or viewport size. The ranges hold only what does
  // not fit: content of 900 pixels in a viewport of 700 scrolls from 0 to 200.
  const QSize content = contentSize();
  // Page width zoom never needs a horizontal bar; the vertical bar takes its width first.
  horizontalScrollBar()->setRange(0, std::max(0, content.width() - viewport()->width()));
  horizontalScrollBar()->setPageStep(viewport()->width());
  verticalScrollBar()->setRange(0, std::max(0, content.height() - viewport()->height()));
  verticalScrollBar()->setPageStep(viewport()->height());
}

int PageViewer::horizontalPosition() const {
  return horizontalScrollBar()->value();
}
void PageViewer::setHorizontalPosition(int position) {
  horizontalScrollBar()->setValue(position);
}
int PageViewer::horizontalRange() const {
  // When the content is smaller than the viewport the maximum is 0, and the range equals the
  // visible width.
  return horizontalScrollBar()->maximum() + visibleWidth();
}
int PageViewer::horizontalIncrement() const {
  return horizontalScrollBar()->singleStep();
}
int PageViewer::verticalPosition() const {
  return verticalScrollBar()->value();
}
void PageViewer::setVerticalPosition(int position) {
  verticalScrollBar()->setValue(position);
}
int PageViewer::verticalRange() const {
  return verticalScrollBar()->maximum() + visibleHeight();
}
int PageViewer::verticalIncrement() const {
  return verticalScrollBar()->singleStep();
}
int PageViewer::visibleWidth() const {
  return viewport()->width();
}
int PageViewer::visibleHeight() const {
  return viewport()->height();
}

void PageViewer::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // The fitting modes take their scale from the viewport, so a new size changes the content's size
  // as well as the space for it.
  updateScrollBars();
}

// The viewport position of the paper's top left corner.
QPointF PageViewer::pageOrigin() const {
  const QSize content = contentSize();
  // Only a page narrower than the viewport is centred: 900 pixels of content in 1000 start at 50,
  // and the paper at 80 after the margin. Vertically the page starts at the top margin.
  const int centring = std::max(0, (viewport()->width() - content.width()) / 2);
  return QPointF(centring + kPageMargin - horizontalPosition(), kPageMargin - verticalPosition());
}

QRectF PageViewer::viewportRect(const QRectF& pageRectMm) const {
  // The opposite of pagePoint. It uses the scale and origin of the page shown, so boxes of another
  // page must wait until that page is shown.
  const double scale = pixelsPerMm();
  const QPointF origin = pageOrigin();
  return QRectF(origin.x() + pageRectMm.x() * scale, origin.y() + pageRectMm.y() * scale,
                pageRectMm.width() * scale, pageRectMm.height() * scale);
}

void PageViewer::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  // A purely horizontal wheel movement has no vertical delta and is left to the base class.
  if (delta == 0 || pages_.empty()) {
    QAbstractScrollArea::wheelEvent(event);
    return;
  }
  if (event->modifiers() & Qt::ControlModifier)
    zoomByWheel(delta);
  else
    scrollByWheel(delta);
  event->accept();
}

void PageViewer::scrollByWheel(int delta) {
  const int position = verticalPosition();
  const int bottom = verticalScrollBar()->maximum();
  // The page turns only when it is already at its edge, so the notch that reaches the bottom stops
  // there and the next one turns. A page that fits entirely has bottom 0 and turns at every notch.
  if (delta < 0 && position >= bottom && current_ < pageCount()) {
    showPage(current_ + 1);
    setVerticalPosition(0);
  } else if (delta > 0 && position <= 0 && current_ > 1) {
    showPage(current_ - 1);
    // Read after showPage, which has set the range for the page now shown; going back lands at its
    // bottom.
    setVerticalPosition(verticalScrollBar()->maximum());
  } else {
    // A notch (120 eighths of a degree) scrolls as many lines as the desktop's wheel setting.
    const int lines = QApplication::wheelScrollLines();
    // A delta of -120 with three lines of 20 pixels moves down 60 pixels.
    setVerticalPosition(std::clamp(position - delta * lines * verticalIncrement() / 120, 0, bottom));
  }
}

void PageViewer::zoomByWheel(int delta) {
  // From page width or whole page, the first notch goes to the next step beyond the zoom shown.
  const double shown = effectiveZoomPercent();
  // Fine-grained wheels and touchpads send less than 120 at a time, which still counts as one
  // notch.
  const int notches = std::max(1, std::abs(delta) / 120);
  // From 105.8%, one notch up gives 10 + 1 steps, 110%, and one down gives 11 - 1 steps, 100%. The
  // 1e-6 absorbs rounding: 110% computed as 109.9999999 would otherwise go up to 110 again and
  // stay stuck.
  int percent = delta > 0
                    ? (static_cast<int>(std::floor(shown / kWheelZoomStep + 1e-6)) + notches) * kWheelZoomStep
                    : (static_cast<int>(std::ceil(shown / kWheelZoomStep - 1e-6)) - notches) * kWheelZoomStep;
  setZoomPercent(std::clamp(percent, kMinimumZoom, kMaximumZoom));
  // Sent only from here; zoom set through the public methods gives no signal, as their caller
  // already knows it.
  emit zoomChanged(zoomPercent_);
}

void PageViewer::paintEvent(QPaintEvent*) {
  // Nothing to draw until showPage has chosen a page.
  if (pages_.empty() || current_ < 1) return;
  QPainter painter(viewport());
  const Page& page = pages_[static_cast<size_t>(current_ - 1)];
  const double scale = pixelsPerMm();
  const QPointF origin = pageOrigin();
  // The paper comes first, then its items, then the translucent marks over them. Items and marks
  // use the same scale and origin, so the marks land on their characters.
  painter.fillRect(QRectF(origin, QSizeF(page.widthMm * scale, page.heightMm * scale)),
                   palette().color(QPalette::Base));
  PageRenderer::render(page, painter, scale, origin);
  paintSearchHits(painter);
  paintSelection(painter);
}

// Translucent blue over the selected texts, as selected text looks elsewhere; the rectangle being
// dragged dotted.
void PageViewer::paintSelection(QPainter& painter) const {
  for (const SelectedText& text : selection_)
    painter.fillRect(viewportRect(text.rect).adjusted(-1, 0, 1, 0), QColor(0, 90, 220, 90));
  // A drag straight along a line has an empty rectangle: its texts are marked, but no dotted frame
  // is drawn.
  if (dragStart_ && !dragArea_.isEmpty()) {
    painter.setPen(QPen(QColor(0, 90, 220), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(viewportRect(dragArea_));
  }
}

QPointF PageViewer::pagePoint(const QPointF& viewportPoint) const {
  const double scale = pixelsPerMm();
  // With the paper's left edge at 80 and 4 pixels per millimetre, x = 480 gives 100 mm. Points
  // beside the paper give values outside the page, which a drag may use.
  return (viewportPoint - pageOrigin()) / scale;
}

void PageViewer::selectArea(const QRectF& pageRectMm) {
  if (pages_.empty() || current_ < 1) return;
  // Replaces the earlier selection rather than adding to it.
  selection_ = textsUnder(pages_[static_cast<size_t>(current_ - 1)], pageRectMm, *measurer_);
  viewport()->update();
  emit selectionChanged();
}

void PageViewer::clearSelection() {
  if (selection_.empty()) return;
  selection_.clear();
  viewport()->update();
  emit selectionChanged();
}

void PageViewer::copySelection() const {
  // Copying nothing leaves the clipboard as it was.
  if (selection_.empty()) return;
  QGuiApplication::clipboard()->setText(selectionText(selection_));
}

void PageViewer::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || pages_.empty()) return QAbstractScrollArea::mousePressEvent(event);
  // Kept in the page's millimetres, so the drag stays anchored to the same spot of the paper if
  // the view scrolls meanwhile.
  dragStart_ = pagePoint(event->position());
  dragArea_ = QRectF();
  clearSelection();
  event->accept();
}

void PageViewer::mouseMoveEvent(QMouseEvent* event) {
  if (!dragStart_) return QAbstractScrollArea::mouseMoveEvent(event);
  // Normalized, since the drag may go up or to the left.
  dragArea_ = QRectF(*dragStart_, pagePoint(event->position())).normalized();
  selectArea(dragArea_);
  event->accept();
}

void PageViewer::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragStart_) return QAbstractScrollArea::mouseReleaseEvent(event);
  dragArea_ = QRectF(*dragStart_, pagePoint(event->position())).normalized();
  // Reset before the last repaint, which then no longer draws the dotted frame.
  dragStart_.reset();
  // A click without a drag selects nothing.
  if (dragArea_.width() > 0 || dragArea_.height() > 0) selectArea(dragArea_);
  viewport()->update();
  event->accept();
}

// Over the text, translucent, so the marked characters stay legible: yellow, the current one orange.
void PageViewer::paintSearchHits(QPainter& painter) const {
  for (size_t i = 0; i < hits_.size(); ++i) {
    // Hits count pages from 0, current_ from 1.
    if (hits_[i].page != current_ - 1) continue;
    const bool current = int(i) == currentHit_;
    const QRectF box = viewportRect(hits_[i].rect).adjusted(-1, 0, 1, 0);
    painter.fillRect(box, current ? QColor(255, 140, 0, 120) : QColor(255, 230, 0, 110));
    if (current) painter.setPen(QPen(QColor(230, 90, 0), 1)), painter.drawRect(box);
  }
}

std::vector<SearchHit> PageViewer::findText(const QString& query) {
  // Only searches; nothing is marked until the hits are passed to setSearchHits.
  return findInPages(pages_, query, *measurer_);
}

void PageViewer::setSearchHits(std::vector<SearchHit> hits) {
  hits_ = std::move(hits);
  // No hit is current until showSearchHit picks one.
  currentHit_ = -1;
  viewport()->update();
}

void PageViewer::showSearchHit(int index) {
  if (index < 0 || index >= int(hits_.size())) return;
  currentHit_ = index;
  const SearchHit& hit = hits_[size_t(index)];
  // The page must be shown first, because viewportRect below works with the scale and scroll
  // position of the page on show.
  showPage(hit.page + 1);
  // Scrolled only as far as needed to have the hit in view, with some of the page around it.
  const QRectF box = viewportRect(hit.rect);
  constexpr int kRoom = 40;
  // Brings the box to the middle: at position 100, with its centre at 700 in a viewport of 600,
  // the new position is 100 + 700 - 300 = 500. The scroll bar limits this to its range.
  if (box.top() < kRoom || box.bottom() > visibleHeight() - kRoom)
    setVerticalPosition(verticalPosition() + int(box.center().y()) - visibleHeight() / 2);
  if (box.left() < 0 || box.right() > visibleWidth())
    setHorizontalPosition(horizontalPosition() + int(box.center().x()) - visibleWidth() / 2);
  // Needed when the hit is on the page already shown and nothing scrolled, as only the current
  // mark changes then.
  viewport()->update();
}

void PageViewer::setStatus(const QString& text) {
  status_ = text;
  emit statusChanged(text);
}

bool PageViewer::print() {
  if (!report_) throw ReportError(QStringLiteral("Nenhum relatório foi associado ao visualizador."));
  QPrinter printer(QPrinter::HighResolution);
  // Coordinates start at the paper's corner instead of the printer's margins, as the positions on
  // the pages do.
  printer.setFullPage(true);
  const PageSetup& setup = report_->page;
  // The size is given upright and the orientation turns it: paper of 297 x 210 mm becomes 210 x
  // 297 with Landscape.
  printer.setPageSize(QPageSize(
      QSizeF(std::min(setup.paperWidth, setup.paperHeight), std::max(setup.paperWidth, setup.paperHeight)),
      QPageSize::Millimeter));
  printer.setPageOrientation(setup.orientation() == PageSetup::Orientation::Landscape
                                 ? QPageLayout::Landscape
                                 : QPageLayout::Portrait);
  // Before any pages are produced the count is 0, and a range from 1 to 0 would not be valid.
  printer.setFromTo(1, std::max(1, pageCount()));
  printer.setDocName(report_->documentTitle);
  printer.setCreator(documentCreator());
  if (!toolkit::askPrinter(printer, this)) return false;
  setStatus(QStringLiteral("Gerando páginas para impressão..."));
  // Created after the dialog, so cancelling leaves the status alone. Every successful path must
  // dismiss it, or its destructor would replace the final message.
  StatusOnFailure failed(*this, QStringLiteral("A impressão não foi concluída."));
  LayoutEngine engine(*measurer_);
  const PdfOptions pdf{report_->documentTitle, report_->fixedPrintDateTime()};
  // The whole report goes straight from the engine to the file. A range needs the pages laid out
  // first, so that they can be cut.
  if (printsToPdfFile(printer) && printer.printRange() == QPrinter::AllPages) {
    const int count = writeReportPdf(engine, *report_, printer.outputFileName(), pdf);
    failed.dismiss();
    setStatus(QStringLiteral("Impressão concluída: %1 página(s).").arg(count));
    return true;
  }
  // The whole report is laid out even for a range, and the pages outside it are dropped
  // afterwards.
  const std::vector<Page> pages = chosenPages(engine.run(*report_), printer);
  if (printsToPdfFile(printer)) {
    writePdf(pages, printer.outputFileName(), pdf);
  } else {
    printPages(pages, printer);
  }
  failed.dismiss();
  setStatus(QStringLiteral("Impressão concluída: %1 página(s).").arg(pages.size()));
  return true;
}

int PageViewer::savePdf(const QString& path) {
  if (!report_) throw ReportError(QStringLiteral("Nenhum relatório foi associado ao visualizador."));
  setStatus(QStringLiteral("Gravando o PDF..."));
  StatusOnFailure failed(*this, QStringLiteral("O PDF não foi gravado."));
  LayoutEngine engine(*measurer_);
  const int count = writeReportPdf(engine, *report_, path,
                                   PdfOptions{report_->documentTitle, report_->fixedPrintDateTime()});
  failed.dismiss();
  setStatus(QStringLiteral("PDF gravado: %1 página(s).").arg(count));
  return count;
}

std::vector<PrintedSheet> PageViewer::printedRows() {
  if (!report_) throw ReportError(QStringLiteral("Nenhum relatório foi associado ao visualizador."));
  // Uses an engine of its own and leaves the pages shown and the status unchanged.
  LayoutEngine engine(*measurer_);
  return collectPrintedRows(engine, *report_);
}

void PageViewer::printPages(const std::vector<Page>& pages, QPrinter& printer) {
  QPainter painter;
  if (!painter.begin(&printer)) throw ReportError(QStringLiteral("Não foi possível iniciar a impressão."));
  // The printer's resolution is in dots per inch; at 600 dpi this is about 23.6 dots per
  // millimetre.
  PageRenderer renderer(painter, printer.resolution() / kMmPerInch);
  for (size_t i = 0; i < pages.size(); ++i) {
    // Starting the painter opens the first sheet, so a new one is asked for only between pages.
    if (i > 0) printer.newPage();
    renderer.draw(pages[i]);
  }
  painter.end();
}

}  // namespace korva::report
