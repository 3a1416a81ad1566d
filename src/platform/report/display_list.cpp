/*
 * Works on the items of laid-out pages: fills in page numbers, moves items, measures their extent
 * and writes pages as text. Items are a variant, so the geometry functions visit them and treat
 * lines, which have two end points, apart from the kinds that have a rectangle. Page variables are
 * filled in place once the page count is known, so a dump taken earlier shows their earlier text.
 */
#include "platform/report/display_list.h"

#include <QStringList>
#include <algorithm>

namespace korva::report {

namespace {

// One decimal keeps dumps steady against tiny layout differences: 12.04 and 12.01 both print
// "12.0".
QString mm(double v) {
  return QString::number(v, 'f', 1);
}

QString alignmentCode(Alignment a) {
  switch (a) {
    case Alignment::Left:
      return QStringLiteral("L");
    case Alignment::Center:
      return QStringLiteral("C");
    case Alignment::Right:
      return QStringLiteral("R");
  }
  return {};
}

QString colorText(const QColor& c) {
  return c.isValid() ? c.name() : QStringLiteral("none");
}

QString fontText(const FontStyle& f) {
  QString text = QStringLiteral("%1 %2").arg(f.family).arg(f.pointSize);
  if (f.bold) text += QStringLiteral(" bold");
  if (f.italic) text += QStringLiteral(" italic");
  return text;
}

// Has one overload for each alternative of Item. A new alternative needs its own here, or the
// std::visit in dumpPage does not compile.
struct Dumper {
  QString operator()(const TextItem& t) const {
    // All the values go into a single arg() call, which replaces the markers in one pass. Chained
    // calls would also replace a "%1" that happened to be in the item's text.
    QString line = QStringLiteral("text %1,%2 %3x%4 %5 \"%6\" %7")
                       .arg(mm(t.rect.left()), mm(t.rect.top()), mm(t.rect.width()), mm(t.rect.height()),
                            alignmentCode(t.alignment), t.text, fontText(t.font));
    // Black is the default colour and is left out; another colour is appended at the end of the
    // line.
    if (t.color != QColor(Qt::black)) line += QStringLiteral(" color=") + t.color.name();
    return line;
  }
  QString operator()(const RectItem& r) const {
    return QStringLiteral("rect %1,%2 %3x%4 fill=%5 pen=%6")
        .arg(mm(r.rect.left()), mm(r.rect.top()), mm(r.rect.width()), mm(r.rect.height()), colorText(r.fill),
             r.penWidthMm > 0 ? mm(r.penWidthMm) : QStringLiteral("none"));
  }
  QString operator()(const LineItem& l) const {
    return QStringLiteral("line %1,%2 -> %3,%4")
        .arg(mm(l.from.x()), mm(l.from.y()), mm(l.to.x()), mm(l.to.y()));
  }
  QString operator()(const ImageItem& i) const {
    // The first call fills %1 to %4; each later one fills the lowest marker left, so width must
    // come before height.
    return QStringLiteral("image %1,%2 %3x%4 (%5x%6 px)")
        .arg(mm(i.rect.left()), mm(i.rect.top()), mm(i.rect.width()), mm(i.rect.height()))
        .arg(i.image.width())
        .arg(i.image.height());
  }
};

}  // namespace

// Text of the page variables, once the page and the count are known.
QString pageVariableText(const TextItem& t, int page, int count) {
  switch (t.variable) {
    case PageVariable::PageNumber:
      return QString::number(page);
    case PageVariable::PageCount:
      return QString::number(count);
    case PageVariable::PageOfCount:
      return QStringLiteral("Página %1 de %2").arg(page).arg(count);
    case PageVariable::None:
      break;
  }
  return t.text;
}

// Overwrites the text but keeps the variable mark, so the page can be resolved again with another
// number or count.
void resolvePageVariables(Page& page, int pageNumber, int count) {
  for (Item& item : page.items)
    if (auto* t = std::get_if<TextItem>(&item))
      if (t->variable != PageVariable::None) t->text = pageVariableText(*t, pageNumber, count);
}

void translate(Item& item, double dx, double dy) {
  std::visit(
      [&](auto& it) {
        using T = std::decay_t<decltype(it)>;
        // Both ends move by the same amount, which keeps the line's length and slope.
        if constexpr (std::is_same_v<T, LineItem>) {
          it.from += QPointF(dx, dy);
          it.to += QPointF(dx, dy);
        } else {
          it.rect.translate(dx, dy);
        }
      },
      item);
}

double itemTop(const Item& item) {
  return std::visit(
      [](const auto& it) -> double {
        using T = std::decay_t<decltype(it)>;
        // A line may run upwards, so its top is the smaller y: from 30 to 10 it is 10.
        if constexpr (std::is_same_v<T, LineItem>)
          return std::min(it.from.y(), it.to.y());
        else
          return it.rect.top();
      },
      item);
}

// Mirrors itemTop with the larger y. Pen and line widths are not added to the extent.
double itemBottom(const Item& item) {
  return std::visit(
      [](const auto& it) -> double {
        using T = std::decay_t<decltype(it)>;
        if constexpr (std::is_same_v<T, LineItem>)
          return std::max(it.from.y(), it.to.y());
        else
          return it.rect.bottom();
      },
      item);
}

// Lists items in stored order and ends with a line break, so dumpPages can join pages directly.
// Outline marks are not listed.
QString dumpPage(const Page& page, int pageNumber) {
  QStringList lines;
  lines << QStringLiteral("=== page %1 (%2 x %3)").arg(pageNumber).arg(mm(page.widthMm), mm(page.heightMm));
  for (const Item& item : page.items) lines << std::visit(Dumper{}, item);
  return lines.join(u'\n') + u'\n';
}

QString dumpPages(const std::vector<Page>& pages) {
  QString out;
  // Page numbers in the dump start at 1, while the vector index starts at 0.
  for (size_t i = 0; i < pages.size(); ++i) out += dumpPage(pages[i], static_cast<int>(i) + 1);
  return out;
}

}  // namespace korva::report
