// The demo host, the R03 window and its preview on a real X server, the way an operator meets
// them: the host loads the built library, connects to a demo plant of today's date, opens R03
// non-modal through the module's export, and "&Visualiza" opens the preview in the module's own
// modal loop. Each window is taken from the X server's screen and written to
// <build>/screenshots/ for people to look at; the test asserts that each one was really drawn.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <sstream>

#include "host_window.h"
#include "loaded_module.h"
#include "plantdb/plantdb_tool.h"
#include "support/test_paths.h"

namespace {

const char* kUser = "OPERADOR";
const char* kPassword = "korva-demo";

QString demoPlantOfToday() {
  const QString file = korva::test::scratchDir() + QStringLiteral("/planta.db");
  std::ostringstream out, err;
  const int code = korva::plantdb::runPlantDbTool(
      {"create", file.toStdString(), "--animals", "120", "--seed", "3", "--date",
       QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")).toStdString(), "--user", kUser,
       "--password", kPassword},
      out, err);
  if (code != 0) throw std::runtime_error("korva-plantdb create: " + err.str());
  return file;
}

template <class Button = QAbstractButton>
Button* buttonWithText(QWidget& window, const QString& text) {
  for (Button* button : window.findChildren<Button*>()) {
    if (button->text() == text) return button;
  }
  return nullptr;
}

QWidget* topLevelWithTitle(const QString& title) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible() && window->windowTitle() == title) return window;
  }
  return nullptr;
}

// What the X server shows of the window, written to the build folder. A window the server never
// drew comes back one flat colour (black for an unexposed window).
::testing::AssertionResult screenshot(QWidget* window, const QString& name) {
  if (!QTest::qWaitForWindowExposed(window))
    return ::testing::AssertionFailure() << "not exposed: " << name.toStdString();
  QApplication::processEvents();
  const QImage image =
      window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
  const QString folder = QString::fromLocal8Bit(qgetenv("KORVA_BINARY_DIR")) + QStringLiteral("/screenshots");
  QDir().mkpath(folder);
  image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
  if (image.size() != window->size() * window->devicePixelRatio()) {
    return ::testing::AssertionFailure()
           << name.toStdString() << ": grabbed " << image.width() << "x" << image.height();
  }
  int darkest = 255, lightest = 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      darkest = std::min(darkest, qGray(line[x]));
      lightest = std::max(lightest, qGray(line[x]));
    }
  }
  // Texts on a light window: dark strokes and a light background.
  if (darkest > 96 || lightest < 192) {
    return ::testing::AssertionFailure()
           << name.toStdString() << ": grey levels only " << darkest << ".." << lightest;
  }
  return ::testing::AssertionSuccess();
}

// Runs `action` once the module's modal preview is on screen, inside the module's own modal loop,
// then closes the preview. Message boxes (errors, of the host or the module) are recorded and
// closed, so that a failure shows in the test instead of waiting for a person.
class ModalWindowWatcher : public QObject {
 public:
  explicit ModalWindowWatcher(std::function<void(QWidget*)> action) : action_(std::move(action)) {
    qApp->installEventFilter(this);
  }
  ~ModalWindowWatcher() override { qApp->removeEventFilter(this); }

  QStringList messages;
  bool previewSeen = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = qobject_cast<QWidget*>(watched);
    if (event->type() != QEvent::Show || !window || !window->isWindow()) return false;
    QPointer<QWidget> shown(window);
    if (auto* box = qobject_cast<QMessageBox*>(window)) {
      messages << box->text();
      QMetaObject::invokeMethod(
          box,
          [shown] {
            if (shown) shown->close();
          },
          Qt::QueuedConnection);
    } else if (QLatin1String(window->metaObject()->className()) == QLatin1String("TCF_Preview7")) {
      previewSeen = true;
      QMetaObject::invokeMethod(
          window,
          [this, shown] {
            if (!shown) return;
            action_(shown);
            shown->close();
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  std::function<void(QWidget*)> action_;
};

TEST(Screenshots, DemoHostR03WindowAndPreviewOnTheXServer) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run through run_on_x_server.sh";
  const QString database = demoPlantOfToday();
  ModalWindowWatcher watcher(
      [](QWidget* preview) { EXPECT_TRUE(screenshot(preview, QStringLiteral("r03-preview"))); });
  LoadedModule module(QStringLiteral(KORVA_LIBRARY_PATH));
  const QString parameters = QStringLiteral("SERVER NAME=%1\nUSER NAME=%2\nPASSWORD=%3\nDEFAULT COMPANY=1")
                                 .arg(database, QLatin1String(kUser), QLatin1String(kPassword));
  {
    HostWindow host(module, parameters);
    host.show();
    QPushButton* connect = buttonWithText<QPushButton>(host, QStringLiteral("&Conectar"));
    ASSERT_NE(connect, nullptr);
    QTest::mouseClick(connect, Qt::LeftButton);
    QCheckBox* modal = buttonWithText<QCheckBox>(host, QStringLiteral("Abrir &modal"));
    ASSERT_NE(modal, nullptr);
    modal->setChecked(false);
    QPushButton* r03 =
        buttonWithText<QPushButton>(host, QStringLiteral("R03 - Monitoramento - Calha de Sangria"));
    ASSERT_NE(r03, nullptr);
    ASSERT_TRUE(r03->isEnabled()) << "the connection did not open: "
                                  << watcher.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(screenshot(&host, QStringLiteral("demo-host")));
    QTest::mouseClick(r03, Qt::LeftButton);

    QWidget* window = topLevelWithTitle(QStringLiteral("R03 - Monitoramento - Calha de Sangria"));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(screenshot(window, QStringLiteral("r03-window")));

    auto* visualiza = window->findChild<QAbstractButton*>(QStringLiteral("B_Visualiza"));
    ASSERT_NE(visualiza, nullptr);
    QTest::mouseClick(visualiza, Qt::LeftButton);
    EXPECT_TRUE(watcher.previewSeen);
    EXPECT_TRUE(watcher.messages.isEmpty()) << watcher.messages.join(QLatin1Char('\n')).toStdString();
  }
}

}  // namespace
