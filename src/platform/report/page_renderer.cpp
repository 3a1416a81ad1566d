#include "platform/report/page_renderer.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <deque>

#include "platform/report/units.h"

namespace korva::report {

namespace {

// The fonts of the text items of one rendering: a page uses a few fonts over and over, and building
// a font with its metrics for every item costs more than drawing it.
struct FontCache {
  struct Entry {
    FontSpec spec;
    QFont font;
    QFontMetricsF metrics;
    QHash<QString, double> widths;  // report texts repeat a lot (codes, sides, lots)
  };
  std::deque<Entry> entries;  // a deque: `current` stays valid as entries are added
  Entry* current = nullptr;
};

struct Drawer {
  QPainter& painter;
  double scale;
  QPointF origin;
  double zoom;  // scale relative to the device's own resolution
  FontCache& fonts;

  QPointF at(QPointF mm) const { return origin + mm * scale; }
  QRectF at(const QRectF& mm) const { return QRectF(at(mm.topLeft()), mm.size() * scale); }

  void operator()(const TextItem& t) const {
    if (t.text.isEmpty()) return;
    if (!fonts.current || !(fonts.current->spec == t.font)) {
      auto known = std::find_if(fonts.entries.begin(), fonts.entries.end(),
                                [&](const FontCache::Entry& e) { return e.spec == t.font; });
      if (known == fonts.entries.end()) {
        FontSpec scaled = t.font;
        scaled.pointSize *= zoom;
        const QFont font = toQFont(scaled);
        fonts.entries.push_back({t.font, font, QFontMetricsF(font, painter.device()), {}});
        known = std::prev(fonts.entries.end());
      }
      fonts.current = &*known;
      painter.setFont(known->font);
    }
    // Shapes and lines change the pen; the text's pen is set again after them.
    const QPen pen(t.color);
    if (painter.pen() != pen) painter.setPen(pen);
    const QFontMetricsF& metrics = fonts.current->metrics;
    const QRectF box = at(t.rect);
    double x = box.left();
    if (t.alignment != Alignment::Left) {
      auto known = fonts.current->widths.constFind(t.text);
      if (known == fonts.current->widths.constEnd())
        known = fonts.current->widths.insert(t.text, metrics.horizontalAdvance(t.text));
      const double width = *known;
      if (t.alignment == Alignment::Right)
        x = box.right() - width;
      else
        x = box.left() + (box.width() - width) / 2;
    }
    painter.drawText(QPointF(x, box.top() + metrics.ascent()), t.text);
  }
  void operator()(const RectItem& r) const {
    const QRectF box = at(r.rect);
    if (r.fill.isValid()) painter.fillRect(box, r.fill);
    if (r.penWidthMm > 0) {
      painter.setPen(QPen(r.pen, r.penWidthMm * scale));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(box);
    }
  }
  void operator()(const LineItem& l) const {
    painter.setPen(QPen(l.color, l.widthMm * scale, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(at(l.from), at(l.to));
  }
  void operator()(const ImageItem& i) const { painter.drawImage(at(i.rect), i.image); }
};

}  // namespace

double PageRenderer::naturalScale(const QPainter& painter) {
  return painter.device()->logicalDpiY() / kMmPerInch;
}

void PageRenderer::render(const Page& page, QPainter& painter, double scale, QPointF origin) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  FontCache fonts;
  const Drawer drawer{painter, scale, origin, scale / naturalScale(painter), fonts};
  for (const Item& item : page.items) std::visit(drawer, item);
  painter.restore();
}

}  // namespace korva::report
