#include "floor_pdf.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <deque>
#include <variant>

#include "platform/report/font_style.h"
#include "platform/report/units.h"

namespace {

using namespace korva::report;

struct FloorFont {
  FontStyle style;
  QFont font;
  QFontMetricsF metrics;
};

// Draws each item with the plainest painter call that gives what the report shows. Aligned texts
// need their width, so each font keeps its metrics; the painter gets a font or a pen only when the
// item's differs from the last.
struct FloorDrawer {
  QPainter& painter;
  double scale;
  std::deque<FloorFont>& fonts;
  const FloorFont* current = nullptr;

  QPointF at(QPointF mm) const { return mm * scale; }
  QRectF at(const QRectF& mm) const { return QRectF(mm.topLeft() * scale, mm.size() * scale); }

  const FloorFont& fontFor(const FontStyle& style) {
    for (const FloorFont& f : fonts)
      if (f.style == style) return f;
    const QFont font = toQFont(style);
    fonts.push_back({style, font, QFontMetricsF(font, painter.device())});
    return fonts.back();
  }

  void operator()(const TextItem& t) {
    if (t.text.isEmpty()) return;
    const FloorFont& font = fontFor(t.font);
    if (current != &font) {
      painter.setFont(font.font);
      current = &font;
    }
    if (painter.pen().color() != t.color || painter.pen().widthF() != 0) painter.setPen(QPen(t.color, 0));
    const QRectF box = at(t.rect);
    double left = box.left();
    if (t.alignment != Alignment::Left) {
      const double width = font.metrics.horizontalAdvance(t.text);
      left = t.alignment == Alignment::Right ? box.right() - width : box.left() + (box.width() - width) / 2;
    }
    painter.drawText(QPointF(left, box.top() + font.metrics.ascent()), t.text);
  }
  void operator()(const RectItem& r) {
    const QRectF box = at(r.rect);
    if (r.fill.isValid()) painter.fillRect(box, r.fill);
    if (r.penWidthMm > 0) {
      painter.setPen(QPen(r.pen, r.penWidthMm * scale));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(box);
    }
  }
  void operator()(const LineItem& l) {
    painter.setPen(QPen(l.color, l.widthMm * scale, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(at(l.from), at(l.to));
  }
  void operator()(const ImageItem& i) { painter.drawImage(at(i.rect), i.image); }
};

}  // namespace

QByteArray floorPdf(const std::vector<Page>& pages, QSizeF paperMm) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(1200);
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  writer.setPageSize(QPageSize(paperMm, QPageSize::Millimeter));
  writer.setPageOrientation(QPageLayout::Landscape);
  QPainter painter(&writer);
  std::deque<FloorFont> fonts;
  for (size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) writer.newPage();
    FloorDrawer drawer{painter, 1200 / kMmPerInch, fonts};
    for (const Item& item : pages[i].items) std::visit(drawer, item);
  }
  painter.end();
  return buffer.data();
}
