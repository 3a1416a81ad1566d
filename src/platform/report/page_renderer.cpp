#include "platform/report/page_renderer.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include "platform/report/units.h"

namespace korva::report {

namespace {

struct Drawer {
  QPainter& painter;
  double scale;
  QPointF origin;
  double zoom;  // scale relative to the device's own resolution

  QPointF at(QPointF mm) const { return origin + mm * scale; }
  QRectF at(const QRectF& mm) const { return QRectF(at(mm.topLeft()), mm.size() * scale); }

  void operator()(const TextItem& t) const {
    if (t.text.isEmpty()) return;
    FontSpec scaled = t.font;
    scaled.pointSize *= zoom;
    const QFont font = toQFont(scaled);
    painter.setFont(font);
    painter.setPen(t.color);
    const QFontMetricsF metrics(font, painter.device());
    const QRectF box = at(t.rect);
    const double width = metrics.horizontalAdvance(t.text);
    double x = box.left();
    if (t.alignment == Alignment::Right) x = box.right() - width;
    else if (t.alignment == Alignment::Center) x = box.left() + (box.width() - width) / 2;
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
  const Drawer drawer{painter, scale, origin, scale / naturalScale(painter)};
  for (const Item& item : page.items) std::visit(drawer, item);
  painter.restore();
}

}  // namespace korva::report
