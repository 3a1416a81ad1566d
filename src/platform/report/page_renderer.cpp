#include "platform/report/page_renderer.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QSet>
#include <QTextLayout>
#include <algorithm>
#include <deque>

#include "platform/report/units.h"

namespace korva::report {

namespace {

// A text shaped once for the painter's device: its glyph runs, on a baseline at y = 0 from x = 0,
// and its advance.
struct ShapedText {
  QList<QGlyphRun> runs;
  double width = 0.0;
};

struct FontEntry {
  FontStyle style;
  QFont font;  // at the renderer's zoom
  QFontMetricsF metrics;
  double ascent = 0.0;
  // Most texts of a report come back again and again (codes, sides, lots, headings) and are shaped
  // once, the second time they come; the others (serial numbers, times) are left to the painter,
  // which shapes as it draws, and only remembered as seen.
  QSet<QString> seenOnce;
  QHash<QString, ShapedText> shaped;
};

// Line and paragraph breaks, tabs and other control characters: the painter gives these its own
// treatment on a single line, so such texts are left to it.
bool shapesOnOneLine(const QString& text) {
  return std::none_of(text.begin(), text.end(), [](QChar c) {
    const QChar::Category category = c.category();
    return category == QChar::Other_Control || category == QChar::Separator_Line ||
           category == QChar::Separator_Paragraph;
  });
}

// The glyphs QPainter::drawText would place for the text, shaped once.
ShapedText shape(const QString& text, const QFont& font, QPaintDevice* device,
                 Qt::LayoutDirection direction) {
  QTextLayout layout(text, font, device);
  QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
  option.setTextDirection(direction);
  layout.setTextOption(option);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  ShapedText shaped;
  shaped.width = line.horizontalAdvance();
  const QPointF toBaseline(-line.x(), -(line.y() + line.ascent()));
  shaped.runs = line.glyphRuns();
  for (QGlyphRun& run : shaped.runs) {
    QList<QPointF> positions = run.positions();
    for (QPointF& p : positions) p += toBaseline;
    run.setPositions(positions);
  }
  return shaped;
}

double alignedLeft(const QRectF& box, double width, Alignment alignment) {
  switch (alignment) {
    case Alignment::Left:
      break;
    case Alignment::Right:
      return box.right() - width;
    case Alignment::Center:
      return box.left() + (box.width() - width) / 2;
  }
  return box.left();
}

struct FontCache {
  std::deque<FontEntry> fonts;             // a deque: entries stay put as fonts are added
  const FontEntry* painterFont = nullptr;  // the font last given to the painter on this page
  Qt::LayoutDirection direction;           // the painter's, which the shaped texts follow
};

struct Drawer {
  QPainter& painter;
  double scale;
  QPointF origin;
  double zoom;  // scale relative to the device's own resolution
  FontCache& cache;

  QPointF at(QPointF mm) const { return origin + mm * scale; }
  QRectF at(const QRectF& mm) const { return QRectF(at(mm.topLeft()), mm.size() * scale); }

  FontEntry& fontFor(const FontStyle& style) const;

  // A text is painted with the pen's colour only; a frame's or a line's pen of the same colour
  // serves as it is, so the painter is not sent back and forth between pens.
  void useTextColour(const QColor& colour) const {
    const QPen& pen = painter.pen();
    if (pen.style() == Qt::SolidLine && pen.brush().style() == Qt::SolidPattern && pen.color() == colour)
      return;
    painter.setPen(QPen(colour));
  }

  // The text's shaped glyphs when it has been met before; null when the painter is to draw it.
  const ShapedText* shapedText(FontEntry& font, const QString& text) const {
    const auto known = font.shaped.constFind(text);
    if (known != font.shaped.constEnd()) return &*known;
    if (!shapesOnOneLine(text) || painter.layoutDirection() != cache.direction) return nullptr;
    if (!font.seenOnce.contains(text)) {
      font.seenOnce.insert(text);
      return nullptr;
    }
    font.seenOnce.remove(text);
    return &*font.shaped.insert(text, shape(text, font.font, painter.device(), cache.direction));
  }

  void operator()(const TextItem& t) const {
    if (t.text.isEmpty()) return;
    FontEntry& font = fontFor(t.font);
    useTextColour(t.color);
    const QRectF box = at(t.rect);
    const double baseline = box.top() + font.ascent;
    if (const ShapedText* shaped = shapedText(font, t.text)) {
      const QPointF start(alignedLeft(box, shaped->width, t.alignment), baseline);
      for (const QGlyphRun& run : shaped->runs) painter.drawGlyphRun(start, run);
      return;
    }
    if (cache.painterFont != &font) {
      painter.setFont(font.font);
      cache.painterFont = &font;
    }
    const double width = t.alignment == Alignment::Left ? 0.0 : font.metrics.horizontalAdvance(t.text);
    painter.drawText(QPointF(alignedLeft(box, width, t.alignment), baseline), t.text);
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

FontEntry& Drawer::fontFor(const FontStyle& style) const {
  auto known = std::find_if(cache.fonts.begin(), cache.fonts.end(),
                            [&](const FontEntry& e) { return e.style == style; });
  if (known != cache.fonts.end()) return *known;
  FontStyle scaled = style;
  scaled.pointSize *= zoom;
  const QFont font = toQFont(scaled);
  const QFontMetricsF metrics(font, painter.device());
  cache.fonts.push_back({style, font, metrics, metrics.ascent(), {}, {}});
  return cache.fonts.back();
}

}  // namespace

struct PageRenderer::Cache {
  FontCache fonts;
};

PageRenderer::PageRenderer(QPainter& painter, double scale)
    : painter_(painter), scale_(scale), cache_(std::make_unique<Cache>()) {
  cache_->fonts.direction = painter.layoutDirection();
}

PageRenderer::~PageRenderer() = default;

double PageRenderer::naturalScale(const QPainter& painter) {
  return painter.device()->logicalDpiY() / kMmPerInch;
}

void PageRenderer::draw(const Page& page, QPointF origin) {
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing, true);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
  cache_->fonts.painterFont = nullptr;
  const Drawer drawer{painter_, scale_, origin, scale_ / naturalScale(painter_), cache_->fonts};
  for (const Item& item : page.items) std::visit(drawer, item);
  painter_.restore();
}

void PageRenderer::render(const Page& page, QPainter& painter, double scale, QPointF origin) {
  PageRenderer(painter, scale).draw(page, origin);
}

}  // namespace korva::report
