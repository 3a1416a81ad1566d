// Qt's own texts in Brazilian Portuguese, from the catalogues of package qt6-translations-l10n.
#include "platform/toolkit/qt_translations.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTranslator>

#include "platform/toolkit/application.h"
#include "support/test_paths.h"

using korva::toolkit::loadQtTranslations;
using korva::toolkit::ModuleApplication;
using korva::toolkit::qtTranslationsFolder;

namespace {

// "de" gives <folder>/qtbase_de.qm. The tests use the path both to check that a catalogue is there
// and to name the one they expect.
QString catalogue(const char* language) {
  return qtTranslationsFolder() + QStringLiteral("/qtbase_") + QLatin1String(language) +
         QStringLiteral(".qm");
}

// The Portuguese catalogue comes from the Debian package, never from the repository.
void requirePortugueseCatalogue() {
  // ASSERT_TRUE needs a void function and returns only from this one. The calling test is marked
  // failed, but its own lines go on.
  ASSERT_TRUE(QFile::exists(catalogue("pt_BR")))
      << catalogue("pt_BR").toStdString()
      << " is missing: install package qt6-translations-l10n (scripts/install-deps)";
}

}  // namespace

TEST(QtTranslations, TheWorkstationsLanguageOrBrazilianPortuguese) {
  requirePortugueseCatalogue();
  // The folder holds qtbase_de and qtbase_pt_BR, but no qtbase_pt_PT, qtbase_pt nor qtbase_sw.
  ASSERT_TRUE(QFile::exists(catalogue("de")));
  struct Case {
    const char* name;
    QLocale locale;
    const char* expected;
  } cases[] = {
      {"C locale: nothing chosen", QLocale::c(), "pt_BR"},
      {"Brazilian Portuguese", QLocale(QLocale::Portuguese, QLocale::Brazil), "pt_BR"},
      {"German has its catalogue", QLocale(QLocale::German, QLocale::Germany), "de"},
      {"European Portuguese has none", QLocale(QLocale::Portuguese, QLocale::Portugal), "pt_BR"},
      {"Swahili has none", QLocale(QLocale::Swahili, QLocale::Kenya), "pt_BR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<QTranslator> translator = loadQtTranslations(c.locale, qtTranslationsFolder());
    ASSERT_NE(translator, nullptr);
    // Canonical paths resolve links and relative parts, so two spellings of one file compare
    // equal. A missing file gives an empty path, which is why the catalogues' presence is checked
    // first.
    EXPECT_EQ(QFileInfo(translator->filePath()).canonicalFilePath(),
              QFileInfo(catalogue(c.expected)).canonicalFilePath());
  }
}

// The scratch folder stands in for a machine without the package. The answer expected is a null
// pointer, not a translator with nothing in it.
TEST(QtTranslations, NoCatalogueAtAllLoadsNothing) {
  EXPECT_EQ(loadQtTranslations(QLocale::c(), korva::test::scratchDir()), nullptr);
}

// Answers every message box that shows with No, keeping its text; no timer, the box's own loop
// delivers the answer.
class MessageBoxAnswerer : public QObject {
 public:
  // The filter sits on the application, so it sees the events of boxes the test has no pointer to.
  // The QApplication must exist before this object is made.
  MessageBoxAnswerer() { qApp->installEventFilter(this); }
  ~MessageBoxAnswerer() override { qApp->removeEventFilter(this); }
  QStringList texts;
  QStringList titles;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (box && event->type() == QEvent::Show) {
      texts << box->text();
      titles << box->windowTitle();
      // Queued, because during the Show event exec() has not yet entered the loop that done() must
      // end. With the box as context, the call is dropped if the box is destroyed first.
      QMetaObject::invokeMethod(
          box, [box] { box->done(QMessageBox::No); }, Qt::QueuedConnection);
    }
    // The base class answers false, so the box still handles its own Show event.
    return QObject::eventFilter(watched, event);
  }
};

// Opens a real print dialog on a printer that writes to an existing file, reads the texts of its
// widgets, then presses Print to bring up the overwrite question.
TEST(QtTranslations, ThePrintDialogAndItsOverwriteQuestionArePortuguese) {
  requirePortugueseCatalogue();
  ModuleApplication::instance().ensureQtApplication();
  const QString existing = korva::test::scratchDir() + QStringLiteral("/relatorio.pdf");
  {
    // The inner block closes the file, so it is complete on disk before the dialog looks for it.
    QFile file(existing);
    ASSERT_TRUE(file.open(QFile::WriteOnly));
    file.write("%PDF-1.4\n");
  }
  QPrinter printer;
  printer.setOutputFileName(existing);
  QPrintDialog dialog(&printer);
  dialog.show();
  QStringList buttons, labels;
  for (const QPushButton* button : dialog.findChildren<QPushButton*>()) buttons << button->text();
  for (const QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Imprimir"));
  EXPECT_TRUE(buttons.contains(QStringLiteral("&Imprimir"))) << buttons.join('|').toStdString();
  EXPECT_TRUE(buttons.contains(QStringLiteral("Cancelar"))) << buttons.join('|').toStdString();
  EXPECT_TRUE(labels.contains(QStringLiteral("Arquivo de &saída:"))) << labels.join('|').toStdString();

  // The button is found by its translated caption, so the search also depends on the Portuguese
  // catalogue being installed.
  QPushButton* print = nullptr;
  for (QPushButton* button : dialog.findChildren<QPushButton*>())
    if (button->text() == QStringLiteral("&Imprimir")) print = button;
  ASSERT_NE(print, nullptr);
  MessageBoxAnswerer answerer;
  // click() returns only after the question has been answered, so the answerer's lists can be read
  // on the next line.
  print->click();  // the file exists: the dialog asks before overwriting it
  ASSERT_EQ(answerer.texts.size(), 1);
  EXPECT_EQ(answerer.texts[0], QStringLiteral("O %1 já existe.\nDeseja sobrescrevê-lo?").arg(existing));
  EXPECT_EQ(answerer.titles[0], QStringLiteral("Imprimir"));
  // The answer No can leave the print dialog open; it is closed here before the printer it points
  // to goes away.
  if (dialog.isVisible()) dialog.reject();
}

// Walks the module through start, second start, end and new start. translate() returns the source
// text when no installed catalogue knows it, so "Print" or "Imprimir" tells whether the catalogue
// is in place.
TEST(QtTranslations, InstalledOnceAndTakenOutAtTheModulesEnd) {
  requirePortugueseCatalogue();
  ModuleApplication& module = ModuleApplication::instance();
  module.ensureQtApplication();
  const QTranslator* first = module.qtTranslator();
  module.ensureQtApplication();
  EXPECT_EQ(module.qtTranslator(), first) << "a second start must not stack another catalogue";
  EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Imprimir"));
  module.removeQtTranslations();
  EXPECT_EQ(module.qtTranslator(), nullptr);
  EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Print"))
      << "the host's application keeps no catalogue of the finished module";
  // Removal is not final: a later start installs the catalogue again. This also leaves it
  // installed for tests that run afterwards in the same process.
  module.ensureQtApplication();
  EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Imprimir"));
}
