// The R08 windows of both editions offscreen on the demo plant: their opening state and tab order,
// "&Imprime" to a PDF file read back with pdftotext, "&Visualiza" through the preview window, the
// chamber memo restricting a run and a next run without it, and the refusals a user reads.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "expected_r08.h"
#include "platform/report/page_viewer.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/message_box.h"
#include "platform/toolkit/modal_driver.h"
#include "platform/toolkit/print_dialog.h"
#include "printed_r08.h"
#include "reports/common/list_filter.h"
#include "reports/common/lookup_list.h"
#include "reports/r08/tf_rmapeamento_camara_resfriamento_v6.h"
#include "reports/r08/tf_rmapeamento_camara_resfriamento_v8.h"
#include "support/test_paths.h"
#include "ui/framework/preview_test_support.h"
#include "ui/framework/tcf_preview7.h"

namespace korva::reports::test {
namespace {

using r08::ChamberMappingWindow;
using r08::Edition;

// Runs pdftotext and takes the page text from its standard output, which the "-" argument selects.
// With -layout the words keep their places across the page, so a label and its value stay side by
// side. The wait ends after at most 60 seconds, and a program that cannot start yields an empty
// string.
QString pdfText(const QString& path) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  process.waitForFinished(60000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Reads the number after the 6 characters of "Pages:" up to the end of that line, so "Pages:   12"
// gives 12. Output without that label gives 0.
int pdfPages(const QString& path) {
  QProcess process;
  process.start(QStringLiteral("pdfinfo"), {path});
  process.waitForFinished(60000);
  const QString info = QString::fromUtf8(process.readAllStandardOutput());
  const qsizetype at = info.indexOf(QStringLiteral("Pages:"));
  return at < 0 ? 0 : info.mid(at + 6).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
}

// Gives the parameterized tests the suffixes V6 and V8 in place of gtest's index numbers.
std::string editionName(const ::testing::TestParamInfo<Edition>& info) {
  return info.param == Edition::V6 ? "V6" : "V8";
}

// Runs each test body once per edition on its own session. The two scoped handlers answer the
// print dialog and the message boxes, so no test stops at a modal window; what they saw stays in
// dialogs_ and messages.
class WindowR08 : public ::testing::TestWithParam<Edition> {
 protected:
  explicit WindowR08(const QString& file = DemoFile()) : session(file), file_(file) {
    pdf_ = korva::test::scratchDir() + QStringLiteral("/r08.pdf");
  }
  // A destructor's body runs before the members are destroyed, so the window goes while the
  // session and both handlers still exist.
  ~WindowR08() override { delete window; }

  void SetUp() override {
    // The path is the same in every test, so a PDF left by an earlier one would satisfy or spoil
    // the QFile::exists checks.
    QFile::remove(pdf_);
    if (GetParam() == Edition::V6)
      window = toolkit::Form::create<TF_RMapeamentoCamaraResfriamentoV6>();
    else
      window = toolkit::Form::create<TF_RMapeamentoCamaraResfriamentoV8>();
    window->showNonModal();
    // Tests type keys and read QApplication::focusWidget(), which is null while no window of the
    // application is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  }

  // The click is delivered synchronously: when this returns, the run has ended and its messages
  // and PDF can be examined.
  void print() { QTest::mouseClick(window->B_Imprime, Qt::LeftButton); }

  PlantSession session;
  QString file_;
  QString pdf_;
  int dialogs_ = 0;
  // Stands in for the user's answer: sends the printer's output to pdf_ and returns true to
  // accept. dialogs_ tells a run that reached the dialog from one that was refused earlier.
  toolkit::ScopedPrintDialogHandler dialog_{[this](QPrinter& printer) {
    ++dialogs_;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf_);
    return true;
  }};
  ChamberMappingWindow* window = nullptr;
  std::vector<toolkit::MessageRequest> messages;
  // Declared after messages and therefore destroyed before it, so the handler never refers to a
  // vector that is gone.
  toolkit::ScopedMessageBoxHandler boxes{[this](const toolkit::MessageRequest& m) { messages.push_back(m); }};
};

TEST_P(WindowR08, OpensWithTheDefaultsAndTheFlagsOfTheFirstLine) {
  EXPECT_EQ(window->windowTitle(), QStringLiteral("R08 - Mapeamento de Câmaras de Resfriamento"));
  EXPECT_EQ(window->objectName(), GetParam() == Edition::V6
                                      ? QStringLiteral("F_RMapeamentoCamaraResfriamentoV6")
                                      : QStringLiteral("F_RMapeamentoCamaraResfriamentoV8"));
  EXPECT_EQ(window->cxDateEditDataAbate->date(), QDate::currentDate());
  EXPECT_EQ(window->DBLookupComboBoxLinha->currentText(), QStringLiteral("ABATE BOVINOS - LINHA 1"))
      << "the session company's lines first, by description";
  for (const QPlainTextEdit* memo : {window->edtDestinos, window->edtLote, window->edtCamara})
    EXPECT_TRUE(memo->toPlainText().isEmpty());
  for (const QLabel* label : {window->lblDestinos, window->txtLote, window->txtCamara})
    EXPECT_EQ(label->text(), QStringLiteral("<Todas>"));
  EXPECT_TRUE(window->chkExibirConformePara->isChecked());
  EXPECT_FALSE(window->chkExibirAssinatura->isChecked());
  EXPECT_TRUE(window->ImprimiDataEmissao()) << "company 1 prints the emission date";
  EXPECT_EQ(window->considerar_carcaca_A_AB(), 1) << "company 1 classifies sides apart";
  // Compares two booleans: V6 must hold a summary statement text after opening, V8 must hold none.
  EXPECT_EQ(window->reportData().sqlResumoOriginal.isEmpty(), GetParam() == Edition::V8);

  window->activateWindow();
  window->DBLookupComboBoxLinha->setFocus();
  QStringList order{QApplication::focusWidget()->objectName()};
  // Six tabs from the line list give seven names. Each key goes to whichever widget has the focus
  // by then. A QPlainTextEdit inserts a tab character by default, so getting past the three memos
  // also shows that they pass the focus on.
  for (int i = 0; i < 6; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    order << QApplication::focusWidget()->objectName();
  }
  EXPECT_EQ(order, (QStringList{"DBLookupComboBoxLinha", "cxDateEditDataAbate", "edtDestinos", "edtLote",
                                "edtCamara", "chkExibirConformePara", "chkExibirAssinatura"}));
  EXPECT_TRUE(messages.empty());
}

TEST_P(WindowR08, ChoosingALineInTheListFollowsItsEmissionFlag) {
  // The window opens on a line of company 1, so the other company is chosen first; returning then
  // shows that the flag is read again at each choice.
  ASSERT_TRUE(window->ChooseLine(kLineOfCompany2));
  EXPECT_FALSE(window->ImprimiDataEmissao());
  ASSERT_TRUE(window->ChooseLine(kLineOfCompany1));
  EXPECT_TRUE(window->ImprimiDataEmissao());
}

TEST_P(WindowR08, ImprimeWritesTheMappingThroughThePrintDialog) {
  PlantFile plant;
  const ExpectedR08 expected = ExpectedForLine(plant, kLineOfCompany1);
  // The window opens on today's date, while the expected values are for the demo day.
  window->EnterSlaughterDate(DemoDate());
  window->chkExibirAssinatura->setChecked(true);
  print();
  // The streamed text is evaluated only when the assertion fails, that is, when there is a message
  // for front() to return.
  ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
  EXPECT_EQ(dialogs_, 1);
  EXPECT_FALSE(window->actionRunning());
  const QString text = pdfText(pdf_);
  const int pages = pdfPages(pdf_);
  ASSERT_GT(pages, int(expected.chambers.size()));
  EXPECT_EQ(text.count(QStringLiteral("Mapeamento de Câmaras de Resfriamento")), pages);
  EXPECT_EQ(text.count(QStringLiteral("R08")), pages);
  // Both %1 markers take the same number, so with 5 pages this looks for "Página 5 de 5", the last
  // page's footer.
  EXPECT_TRUE(text.contains(QStringLiteral("Página %1 de %1").arg(pages)));
  for (const auto& [id, chamber] : expected.chambers) {
    // The description may hold characters with a meaning in a pattern, hence the escape; \s+
    // accepts whatever gap -layout leaves after the label.
    const QRegularExpression header(QStringLiteral("Câmara:\\s+") +
                                    QRegularExpression::escape(chamber.camara));
    EXPECT_EQ(text.count(header), 1) << chamber.camara.toStdString();
  }
  EXPECT_EQ(text.count(QStringLiteral("Total de Meias Carcaças na Câmara:")), int(expected.chambers.size()));
  for (const QString& legend :
       {QStringLiteral("Legenda Habilitações"), QStringLiteral("Legenda Conforme Para"),
        QStringLiteral("Legenda Anomalias"), QStringLiteral("Inspetor da Rastreabilidade"),
        QStringLiteral("Supervisor da Rastreabilidade")})
    EXPECT_EQ(text.count(legend), 1) << legend.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Emissão:")));
}

TEST_P(WindowR08, ALineOfTheWholeCarcassCompanyPrintsCarcassesNotHalves) {
  // The line chosen in the list is of the company that classifies whole carcasses; the window opened
  // on the other company's line.
  PlantFile plant;
  const ExpectedR08 expected = ExpectedForLine(plant, kLineOfCompany2);
  // Checks the plant's data first: on a per-side line, or one without chambers, the counts below
  // would not test whole carcasses.
  ASSERT_FALSE(expected.perSide);
  ASSERT_FALSE(expected.chambers.empty());
  ASSERT_TRUE(window->ChooseLine(kLineOfCompany2));
  window->EnterSlaughterDate(DemoDate());
  print();
  ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
  const QString text = pdfText(pdf_);
  // The per-side caption has "Meias" between "de" and "Carcaças", so it does not add to this
  // count.
  EXPECT_EQ(text.count(QStringLiteral("Total de Carcaças na Câmara:")), int(expected.chambers.size()));
  EXPECT_FALSE(text.contains(QStringLiteral("Meias Carcaças")));
  for (const auto& [id, chamber] : expected.chambers) {
    const QRegularExpression header(QStringLiteral("Câmara:\\s+") +
                                    QRegularExpression::escape(chamber.camara));
    EXPECT_EQ(text.count(header), 1) << chamber.camara.toStdString();
  }
  EXPECT_FALSE(text.contains(QStringLiteral("Emissão:"))) << "this company prints no emission stamp";
}

TEST_P(WindowR08, VisualizaShowsTheChamberCodesRunAndThenARunWithoutThem) {
  PlantFile plant;
  const ExpectedR08 all = ExpectedForLine(plant, kLineOfCompany1);
  // The map is ordered by chamber id, so these are the codes of the two lowest ids; the line needs
  // at least two chambers.
  const int first = all.chambers.begin()->second.codigo;
  const int second = std::next(all.chambers.begin())->second.codigo;
  window->EnterSlaughterDate(DemoDate());
  std::vector<report::Page> shown;
  int previews = 0;
  toolkit::ScopedModalDriver driver([&](toolkit::Form& form) {
    auto* preview = qobject_cast<TCF_Preview7*>(&form);
    ASSERT_NE(preview, nullptr);
    ++previews;
    korva::test::producePreviewPages(*preview);
    // Copies the pages out, because they are examined after the preview has closed. The second run
    // replaces those of the first.
    shown = preview->ppViewer1->pages();
  });
  window->activateWindow();
  window->edtCamara->setFocus();
  // The higher id's code goes in first and appendPlainText puts the other on a new line, so the
  // caption checked below must follow the typed order, not the chamber order.
  QTest::keyClicks(window->edtCamara, QString::number(second));
  window->edtCamara->appendPlainText(QString::number(first));
  QTest::mouseClick(window->B_Visualiza, Qt::LeftButton);
  ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
  EXPECT_EQ(previews, 1);
  EXPECT_EQ(dialogs_, 0) << "nothing printed";
  EXPECT_EQ(window->txtCamara->text(), QString()) << "the memo's exit ran before the report";
  ASSERT_EQ(ChamberHeaders(shown).size(), 2u);
  EXPECT_TRUE(Texts(shown, 1).contains(QStringLiteral("%1,%2").arg(second).arg(first)));

  // As a user does, the second run starts from the report window once it is active again (on a real
  // X server the window comes back a moment after the preview has closed).
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  window->edtCamara->setFocus();
  // Emptying the memo must lift the restriction: the caption returns to "<Todas>" and every
  // expected chamber is printed again.
  window->edtCamara->clear();
  QTest::mouseClick(window->B_Visualiza, Qt::LeftButton);
  EXPECT_EQ(previews, 2);
  EXPECT_EQ(ChamberHeaders(shown).size(), all.chambers.size())
      << shown.size() << " pages; page 1: " << Texts(shown, 1).join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(Texts(shown, 1).contains(QStringLiteral("<Todas>")));
  EXPECT_TRUE(messages.empty());
}

TEST_P(WindowR08, ADayWithoutMappingSaysSoAndStartsNothing) {
  window->EnterSlaughterDate(DemoDate().addDays(-40));
  print();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, toolkit::MessageKind::Information);
  // The trailing blank belongs to the message and is compared too.
  EXPECT_EQ(messages[0].text, QStringLiteral("Nenhum Mapeamento Encontrado Nesta Data! "));
  EXPECT_EQ(dialogs_, 0);
  EXPECT_FALSE(QFile::exists(pdf_));
  EXPECT_FALSE(window->actionRunning());
}

TEST_P(WindowR08, AChamberLineThatIsNotAnIntegerIsRefusedAndTheWindowStaysUsable) {
  window->EnterSlaughterDate(DemoDate());
  // One valid line and one invalid: the whole run is refused, not just the bad line.
  window->edtCamara->setPlainText(QStringLiteral("101\n1a2"));
  print();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, toolkit::MessageKind::Error);
  EXPECT_EQ(messages[0].text, QStringLiteral("'1a2' não é um valor inteiro válido."));
  EXPECT_FALSE(QFile::exists(pdf_));
  EXPECT_FALSE(window->reportData().cds_Relatorio.active()) << "nothing was queried";

  window->edtCamara->setPlainText(QStringLiteral("101"));
  print();
  // Still the one message from the refused run. The PDF was absent after that run, so the file
  // found now comes from this one.
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_TRUE(QFile::exists(pdf_));
}

INSTANTIATE_TEST_SUITE_P(Editions, WindowR08, ::testing::Values(Edition::V6, Edition::V8), editionName);

}  // namespace
}  // namespace korva::reports::test
