// The company logo is read once per window: the first load fills the picture from the company's
// row, later loads read nothing (a logo changed or removed meanwhile does not show), and a hidden
// picture reads nothing at all.

#include "reports/common/logo_once.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QImage>

#include "platform/report/components.h"
#include "reports/common/demo_plant.h"

namespace korva::reports::test {
namespace {

// A plain BMP of one colour, as the plant stores its logos.
QByteArray bmpOf(QColor colour) {
  QImage image(8, 4, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  return bytes;
}

void setLogo(PlantFile& file, const QByteArray& bmp) {
  file.exec("UPDATE KORVA_FIS__EMPRESA SET LOGOTIPO = x'" + bmp.toHex().toStdString() +
            "' WHERE CODIGO_EMPRESA = 1");
}

TEST(LogoOnce, ReadsTheCompanyLogoOnceAndNeverAgainInTheSameWindow) {
  const QString copy = CopyOfDemo();
  PlantFile file(copy);
  setLogo(file, bmpOf(Qt::red));
  PlantSession session(copy, 1);

  report::Image picture(QStringLiteral("ppImage1"));
  LogoOnce logo;
  logo.load(picture);
  ASSERT_FALSE(picture.picture.isNull());
  EXPECT_EQ(picture.picture.size(), QSize(8, 4));
  EXPECT_EQ(QColor(picture.picture.pixel(0, 0)), QColor(Qt::red));

  setLogo(file, bmpOf(Qt::blue));
  logo.load(picture);
  EXPECT_EQ(QColor(picture.picture.pixel(0, 0)), QColor(Qt::red)) << "read again";

  LogoOnce otherWindow;
  otherWindow.load(picture);
  EXPECT_EQ(QColor(picture.picture.pixel(0, 0)), QColor(Qt::blue)) << "another window reads the new logo";
}

TEST(LogoOnce, AHiddenPictureReadsNothingUntilItIsShown) {
  const QString copy = CopyOfDemo();
  PlantFile file(copy);
  setLogo(file, bmpOf(Qt::green));
  PlantSession session(copy, 1);

  report::Image picture(QStringLiteral("ppImage1"));
  picture.visible = false;
  LogoOnce logo;
  logo.load(picture);
  EXPECT_TRUE(picture.picture.isNull());
  picture.visible = true;
  logo.load(picture);
  EXPECT_EQ(QColor(picture.picture.pixel(0, 0)), QColor(Qt::green)) << "the hidden load used up the one try";
}

TEST(LogoOnce, ACompanyWithoutALogoLeavesThePictureAsItIs) {
  const QString copy = CopyOfDemo();
  PlantFile file(copy);
  file.exec("UPDATE KORVA_FIS__EMPRESA SET LOGOTIPO = NULL WHERE CODIGO_EMPRESA = 1");
  PlantSession session(copy, 1);

  report::Image picture(QStringLiteral("ppImage1"));
  LogoOnce logo;
  logo.load(picture);
  EXPECT_TRUE(picture.picture.isNull());
}

}  // namespace
}  // namespace korva::reports::test
