// Proves the widget stack works headless: a window is shown offscreen, takes real key input
// and paints into an image.
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QTest>

TEST(SmokeWidgets, LineEditTakesKeysAndPaintsOffscreen) {
  QLineEdit edit;
  edit.resize(200, 30);
  edit.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
  QTest::keyClicks(&edit, QStringLiteral("Calha 12,5"));
  EXPECT_EQ(edit.text(), QStringLiteral("Calha 12,5"));

  const QImage image = edit.grab().toImage();
  EXPECT_EQ(image.width(), 200);
  EXPECT_FALSE(image.isNull());
}
