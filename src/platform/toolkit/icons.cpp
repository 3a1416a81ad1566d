/*
 * Paints the tool bar icons as vector shapes on a transparent square pixmap. drawIcon turns the
 * kind and size into a cache key, and paintIcon runs only when the shared cache holds nothing
 * under that key. The drawing functions place their shapes by fractions of the side s, so one
 * drawing serves every size.
 */
#include "platform/toolkit/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "platform/toolkit/shared_icons.h"

namespace korva::toolkit {
namespace {

const QColor kNavy(0, 0, 128);

void drawPreview(QPainter& p, qreal s) {
  // A sheet with a magnifying glass over it.
  p.setPen(QPen(Qt::darkGray, s / 16));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(s * 0.1, s * 0.05, s * 0.55, s * 0.75));
  p.setPen(QPen(kNavy, s / 10));
  p.setBrush(QColor(200, 220, 255));
  p.drawEllipse(QRectF(s * 0.35, s * 0.35, s * 0.38, s * 0.38));
  // The lens has its centre at 0.54 and a radius of 0.19, so its rim crosses the diagonal near
  // 0.67; the handle starts there, at 0.68.
  p.drawLine(QPointF(s * 0.68, s * 0.68), QPointF(s * 0.92, s * 0.92));
}

void drawPrint(QPainter& p, qreal s) {
  p.setPen(QPen(Qt::darkGray, s / 16));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(s * 0.25, s * 0.05, s * 0.5, s * 0.35));
  p.setBrush(QColor(160, 160, 170));
  p.drawRoundedRect(QRectF(s * 0.05, s * 0.35, s * 0.9, s * 0.4), s * 0.08, s * 0.08);
  // The lower sheet is painted last because it must cover the printer's body, which spans 0.35 to
  // 0.75 while the sheet starts at 0.6.
  p.setBrush(Qt::white);
  p.drawRect(QRectF(s * 0.25, s * 0.6, s * 0.5, s * 0.35));
}

void drawExit(QPainter& p, qreal s) {
  // An open door with an arrow leaving it.
  p.setPen(QPen(QColor(120, 70, 20), s / 16));
  p.setBrush(QColor(190, 130, 60));
  p.drawRect(QRectF(s * 0.1, s * 0.05, s * 0.45, s * 0.9));
  p.setPen(QPen(QColor(180, 0, 0), s / 8, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(s * 0.45, s * 0.5), QPointF(s * 0.92, s * 0.5));
  p.drawLine(QPointF(s * 0.92, s * 0.5), QPointF(s * 0.75, s * 0.33));
  p.drawLine(QPointF(s * 0.92, s * 0.5), QPointF(s * 0.75, s * 0.67));
}

// The tip's side sets the direction: a tipX smaller than baseX points left, a larger one points
// right.
void drawTriangle(QPainter& p, qreal s, qreal tipX, qreal baseX) {
  QPainterPath path;
  path.moveTo(tipX, s * 0.5);
  path.lineTo(baseX, s * 0.2);
  path.lineTo(baseX, s * 0.8);
  path.closeSubpath();
  p.fillPath(path, kNavy);
}

void drawBar(QPainter& p, qreal s, qreal x) {
  p.fillRect(QRectF(x, s * 0.2, s * 0.1, s * 0.6), kNavy);
}

void drawNavigation(QPainter& p, qreal s, IconKind kind) {
  switch (kind) {
    case IconKind::FirstPage:
      // The bar ends at 0.2 + 0.1 = 0.3, exactly where the triangle's tip begins, so the two
      // touch.
      drawBar(p, s, s * 0.2);
      drawTriangle(p, s, s * 0.3, s * 0.75);
      break;
    case IconKind::PreviousPage:
      drawTriangle(p, s, s * 0.25, s * 0.7);
      break;
    case IconKind::NextPage:
      drawTriangle(p, s, s * 0.75, s * 0.3);
      break;
    case IconKind::LastPage:
      drawTriangle(p, s, s * 0.7, s * 0.25);
      drawBar(p, s, s * 0.7);
      break;
    // A kind without a drawing leaves the pixmap transparent.
    default:
      break;
  }
}

QIcon paintIcon(IconKind kind, int size) {
  QPixmap pixmap(size, size);
  // A new pixmap's content is undefined until it is filled.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal s = size;
  switch (kind) {
    case IconKind::Preview:
      drawPreview(painter, s);
      break;
    case IconKind::Print:
      drawPrint(painter, s);
      break;
    case IconKind::Exit:
      drawExit(painter, s);
      break;
    default:
      drawNavigation(painter, s, kind);
      break;
  }
  // The painter must finish before the icon takes its copy of the pixmap.
  painter.end();
  return QIcon(pixmap);
}

}  // namespace

// Drawn once per process and shared by every window (see shared_icons.h).
QIcon drawIcon(IconKind kind, int size) {
  // The size is part of the key, otherwise the first size drawn would be returned for the others:
  // Print at 16 gives "toolkit/1/16".
  const QString key = QStringLiteral("toolkit/%1/%2").arg(static_cast<int>(kind)).arg(size);
  return sharedIcon(key, [kind, size] { return paintIcon(kind, size); });
}

}  // namespace korva::toolkit
