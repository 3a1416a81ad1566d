/*
 * Translates zoom texts and key codes into calls on a page viewer. One table feeds the zoom
 * functions, so the texts offered, the index looked up and the zoom applied stay in step. The key
 * function handles page and scroll movement, turning the page when the view already stands at its
 * top or bottom edge. No state is kept here: each decision is made from the arguments and the
 * viewer's current position.
 */
#include "ui/framework/preview_navigation.h"

#include <iterator>
#include <stdexcept>

#include "platform/report/page_viewer.h"

namespace korva::ui {
namespace {

using korva::report::PageViewer;

struct ZoomItem {
  const char* text;
  PageViewer::ZoomMode mode;
  int percent;  // for ZoomMode::Percentage
};

// An item's position here is its index in the window's list. The window selects index 0 when it
// opens, to show page width, so that entry must stay first.
constexpr ZoomItem kZoomItems[] = {
    {"Largura da Página", PageViewer::ZoomMode::PageWidth, 0},
    {"Página Inteira", PageViewer::ZoomMode::WholePage, 0},
    {"Tamanho Normal", PageViewer::ZoomMode::Percentage, 100},
    {"10%", PageViewer::ZoomMode::Percentage, 10},
    {"25%", PageViewer::ZoomMode::Percentage, 25},
    {"50%", PageViewer::ZoomMode::Percentage, 50},
    {"75%", PageViewer::ZoomMode::Percentage, 75},
    {"100%", PageViewer::ZoomMode::Percentage, 100},
    {"150%", PageViewer::ZoomMode::Percentage, 150},
};

// The scroll position that shows the foot of the page: a range of 1200 with 800 visible gives 400.
int bottomOfPage(const PageViewer& viewer) {
  return viewer.verticalRange() - viewer.visibleHeight();
}

void pageUp(PageViewer& viewer) {
  if (viewer.verticalPosition() == 0) {
    viewer.priorPage();
    // Computed after priorPage(), so that it measures the page now shown and reading goes on
    // upwards from its foot.
    viewer.setVerticalPosition(bottomOfPage(viewer));
  } else {
    viewer.setVerticalPosition(viewer.verticalPosition() - 10 * viewer.verticalIncrement());
  }
}

void pageDown(PageViewer& viewer) {
  if (viewer.verticalPosition() == bottomOfPage(viewer)) {
    viewer.nextPage();
    viewer.setVerticalPosition(0);
  } else {
    // One press moves as far as ten presses of the Down arrow; the page turns on a press made when
    // the view is already at the bottom.
    viewer.setVerticalPosition(viewer.verticalPosition() + 10 * viewer.verticalIncrement());
  }
}

}  // namespace

QStringList previewZoomItems() {
  QStringList items;
  for (const ZoomItem& item : kZoomItems) items << QString::fromUtf8(item.text);
  return items;
}

int previewZoomIndex(int percent) {
  // The mode test keeps 0 from matching the two fitted zooms, whose percent is unused. 100 gives
  // index 2, "Tamanho Normal", because it stands before "100%".
  for (size_t i = 0; i < std::size(kZoomItems); ++i)
    if (kZoomItems[i].mode == PageViewer::ZoomMode::Percentage && kZoomItems[i].percent == percent)
      return static_cast<int>(i);
  return -1;
}

bool applyPreviewZoom(PageViewer& viewer, const QString& text) {
  for (const ZoomItem& item : kZoomItems) {
    if (text != QString::fromUtf8(item.text)) continue;
    if (item.mode == PageViewer::ZoomMode::Percentage)
      viewer.setZoomPercent(item.percent);
    else
      viewer.setZoomMode(item.mode);
    return true;
  }
  return false;
}

// Keys on the numeric keypad carry KeypadModifier, so it is masked out before the comparison and
// Ctrl+Home works from there too.
bool applyPreviewKey(PageViewer& viewer, int key, Qt::KeyboardModifiers modifiers) {
  // Only Ctrl alone turns Home and End into first and last page (Ctrl+Shift+Home scrolls).
  const bool ctrlOnly = (modifiers & ~Qt::KeypadModifier) == Qt::ControlModifier;
  switch (key) {
    case Qt::Key_PageUp:
      pageUp(viewer);
      return true;
    case Qt::Key_PageDown:
      pageDown(viewer);
      return true;
    case Qt::Key_Home:
      if (ctrlOnly)
        viewer.firstPage();
      else
        viewer.setVerticalPosition(0);
      return true;
    case Qt::Key_End:
      if (ctrlOnly)
        viewer.lastPage();
      else
        viewer.setVerticalPosition(bottomOfPage(viewer));
      return true;
    case Qt::Key_Left:
      viewer.setHorizontalPosition(viewer.horizontalPosition() - viewer.horizontalIncrement());
      return true;
    case Qt::Key_Right:
      viewer.setHorizontalPosition(viewer.horizontalPosition() + viewer.horizontalIncrement());
      return true;
    case Qt::Key_Up:
      viewer.setVerticalPosition(viewer.verticalPosition() - viewer.verticalIncrement());
      return true;
    case Qt::Key_Down:
      viewer.setVerticalPosition(viewer.verticalPosition() + viewer.verticalIncrement());
      return true;
    default:
      return false;
  }
}

int typedPageNumber(double value) {
  // Format 'f' with no decimals writes plain digits without an exponent: 12.0 becomes "12", while
  // 3000000000 is too large for an int, so toInt fails and the function throws.
  const QString written = QString::number(value, 'f', 0);
  bool fits = false;
  const int page = written.toInt(&fits);
  if (!fits) throw std::runtime_error(("'" + written + "' não é um valor inteiro válido.").toStdString());
  return page;
}

}  // namespace korva::ui
