#pragma once
// Reading a button's caption back from its rendered image: the same caption drawn alone by the
// style is the reference. Its fully covered pixels must be, in one place on the button and
// nowhere else around them, exactly the caption's colour (clipped descenders or a missing
// access-key underline leave the shape incomplete); the panel under the caption may be shaded.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QStyle>
#include <QWidget>

namespace korva::test {

// `caption` drawn by `widget`'s style in its font and caption colour on a transparent image.
inline QImage referenceCaption(const QWidget& widget, const QString& caption) {
  const int lineHeight = widget.fontMetrics().height();
  QImage image(widget.width(), lineHeight * 3, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setFont(widget.font());
  widget.style()->drawItemText(&painter, QRect(0, lineHeight, widget.width(), lineHeight),
                               Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextShowMnemonic, widget.palette(),
                               true, caption, QPalette::ButtonText);
  painter.end();
  return image;
}

// The pixels of `image` that are exactly `colour`, as a mask (true where they are).
inline QImage exactly(const QImage& image, QRgb colour) {
  QImage mask(image.size(), QImage::Format_Mono);
  mask.fill(0);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == colour) mask.setPixel(x, y, 1);
  return mask;
}

// The fully covered pixels of a caption drawn on a transparent image, as a mask.
inline QImage fullyCovered(const QImage& caption) {
  QImage mask(caption.size(), QImage::Format_Mono);
  mask.fill(0);
  for (int y = 0; y < caption.height(); ++y)
    for (int x = 0; x < caption.width(); ++x)
      if (qAlpha(caption.pixel(x, y)) == 255) mask.setPixel(x, y, 1);
  return mask;
}

inline QRect setBox(const QImage& mask) {
  QRect box;
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x)
      if (mask.pixelIndex(x, y)) box |= QRect(x, y, 1, 1);
  return box;
}

// Where `part` appears in `image` pixel for pixel, or a null point.
inline QPoint find(const QImage& image, const QImage& part) {
  for (int y = 0; y + part.height() <= image.height(); ++y)
    for (int x = 0; x + part.width() <= image.width(); ++x)
      if (image.copy(x, y, part.width(), part.height()) == part) return {x, y};
  return {};
}

// The button as rendered holds its whole caption with the access key underlined. The picture,
// eight times enlarged, goes to <build>/screenshots/<name>.png for people to look at.
inline ::testing::AssertionResult captionDrawnWhole(QAbstractButton& button, const QString& name) {
  const QImage shot = button.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  const QString folder =
      qEnvironmentVariable("KORVA_BINARY_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
  QDir().mkpath(folder);
  shot.scaled(shot.size() * 8).save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));

  const QImage reference = fullyCovered(referenceCaption(button, button.text()));
  const QRect box = setBox(reference);
  if (box.isEmpty()) return ::testing::AssertionFailure() << "the style draws no caption";
  // One blank pixel around the shape, so that a longer stroke (an underline going on) differs.
  const QRect around = box.adjusted(-1, -1, 1, 1).intersected(reference.rect());
  const QImage seen = exactly(shot, button.palette().color(QPalette::ButtonText).rgb());
  if (find(seen, reference.copy(around)).isNull())
    return ::testing::AssertionFailure()
           << button.text().toStdString()
           << ": the whole caption with its underlined access key is not on the button";
  return ::testing::AssertionSuccess();
}

}  // namespace korva::test
