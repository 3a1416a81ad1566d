#include "floor_pdf.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <variant>

#include "platform/report/font_style.h"
#include "platform/report/units.h"

QByteArray floorPdf(const std::vector<korva::report::Page>& pages, QSizeF paperMm) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(1200);
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  writer.setPageSize(QPageSize(paperMm, QPageSize::Millimeter));
  writer.setPageOrientation(QPageLayout::Landscape);
  QPainter painter(&writer);
  const double scale = 1200 / korva::report::kMmPerInch;
  painter.setFont(korva::report::toQFont(korva::report::FontStyle{}));
  for (size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) writer.newPage();
    for (const auto& item : pages[i].items)
      if (const auto* t = std::get_if<korva::report::TextItem>(&item))
        painter.drawText(QPointF(t->rect.left() * scale, t->rect.bottom() * scale), t->text);
  }
  painter.end();
  return buffer.data();
}
