#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <variant>
#include <vector>

#include "platform/report/font_style.h"

namespace korva::report {

// A page is plain data: positioned items in millimetres from the paper's top left corner.
// Layout produces it; renderers replay it; tests read its text dump.

// Texts whose value is only known when the whole document is laid out.
enum class PageVariable { None, PageNumber, PageCount, PageOfCount };

struct TextItem {
  QRectF rect;  // one line of text; drawn from rect.top() with the font's ascent
  QString text;
  FontStyle font;
  QColor color = Qt::black;
  Alignment alignment = Alignment::Left;
  PageVariable variable = PageVariable::None;
  QString format;  // display format of a page variable
};

struct RectItem {
  QRectF rect;
  QColor fill;             // invalid: not filled
  QColor pen = Qt::black;  // used when penWidthMm > 0
  double penWidthMm = 0.0;
};

struct LineItem {
  QPointF from, to;
  QColor color = Qt::black;
  double widthMm = 0.2646;  // 0.75 pt
};

struct ImageItem {
  QRectF rect;  // where the picture is drawn, already fitted to its box
  QImage image;
};

using Item = std::variant<TextItem, RectItem, LineItem, ImageItem>;

// Where an entry of the document's outline (a group, the summary, a legend) starts: its title and
// how far down its page, in mm.
struct OutlineMark {
  QString title;
  double y = 0.0;
};

struct Page {
  double widthMm = 0.0;
  double heightMm = 0.0;
  std::vector<Item> items;
  std::vector<OutlineMark> outline;  // in the order they were placed
};

// The text of a page variable, once the page's number and the document's page count are known;
// any other text as it is.
QString pageVariableText(const TextItem& text, int page, int count);
void resolvePageVariables(Page& page, int pageNumber, int count);

// Moves an item by (dx, dy).
void translate(Item& item, double dx, double dy);
// Top and bottom of an item.
double itemTop(const Item& item);
double itemBottom(const Item& item);

// One line per item, positions in mm with one decimal, for tests and diagnostics:
//   === page 1 (297.0 x 210.0)
//   text 6.4,12.0 40.0x3.5 L "Data do Abate:" Arial 8 bold
QString dumpPage(const Page& page, int pageNumber);
QString dumpPages(const std::vector<Page>& pages);

}  // namespace korva::report
