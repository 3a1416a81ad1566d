// The R03 window offscreen on the demo plant: its opening state, the lot list following line and
// date, the destination picker, "&Imprime" to a PDF file read back with pdftotext, and a database
// error shown while the window stays usable.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QTest>
#include <QToolButton>

#include "expected_r03.h"
#include "platform/report/page_viewer.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/message_box.h"
#include "platform/toolkit/modal_driver.h"
#include "platform/toolkit/print_dialog.h"
#include "printed_r03.h"
#include "reports/common/demo_plant.h"
#include "reports/common/list_filter.h"
#include "reports/common/lookup_list.h"
#include "reports/r03/trough_window.h"
#include "support/test_paths.h"
#include "ui/framework/preview_test_support.h"
#include "ui/framework/tcf_preview7.h"

namespace korva::reports::test {
namespace {

// Runs pdftotext with "-" as its output, so the text comes back on standard output, and waits up
// to 60 seconds. A tool that does not start, or a PDF it cannot open, yields an empty string,
// which callers meet as a failed contains check.
QString pdfText(const QString& path) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  process.waitForFinished(60000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Member order matters here. sessao is built first, so the session exists before SetUp creates the
// window, and it is destroyed last. The destructor body deletes the window while both handlers and
// the session are still in place. dialogo_ writes to dialogos_ and pdf_, which are therefore
// declared before it.
class JanelaR03 : public ::testing::Test {
 protected:
  explicit JanelaR03(const QString& arquivo = DemoFile()) : sessao(arquivo), arquivo_(arquivo) {
    pdf_ = korva::test::scratchDir() + QStringLiteral("/r03.pdf");
  }
  ~JanelaR03() override { delete janela; }

  void SetUp() override {
    janela = toolkit::Form::create<TF_RRastreabilidade_CalhaSangriaV6>();
    janela->showNonModal();
    // The tests send key presses and rely on focus changes, which need an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
  }

  void imprime() { QTest::mouseClick(janela->B_Imprime, Qt::LeftButton); }

  PlantSession sessao;
  QString arquivo_;
  QString pdf_;
  int dialogos_ = 0;
  // Answers in place of the print dialog: it counts the call, turns the printer to PDF output at
  // pdf_ and returns true, so a test can read back what was printed.
  toolkit::ScopedPrintDialogHandler dialogo_{[this](QPrinter& printer) {
    ++dialogos_;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf_);
    return true;
  }};
  TF_RRastreabilidade_CalhaSangriaV6* janela = nullptr;
  std::vector<toolkit::MessageRequest> mensagens;
  toolkit::ScopedMessageBoxHandler caixas{
      [this](const toolkit::MessageRequest& m) { mensagens.push_back(m); }};
};

TEST_F(JanelaR03, OpensWithTheDefaultsOfAFreshRun) {
  EXPECT_EQ(janela->windowTitle(), QStringLiteral("R03 - Monitoramento - Calha de Sangria"));
  EXPECT_EQ(janela->cxDateEditDataAbate->date(), QDate::currentDate());
  EXPECT_EQ(janela->DBLookupComboBoxLinha->currentText(), QStringLiteral("ABATE BOVINOS - LINHA 1"))
      << "the session company's lines first, by description";
  EXPECT_EQ(janela->DBLookupComboBoxLote->KeyValue().toInt32(), 0);
  EXPECT_EQ(janela->DBLookupComboBoxLote->currentText(), QStringLiteral("< Todos >"));
  EXPECT_EQ(janela->SituationIndex(), 2) << "Todas";
  EXPECT_TRUE(janela->ckbExibeRaca->isChecked());
  EXPECT_FALSE(janela->chkExibirAssinatura->isChecked());
  EXPECT_EQ(janela->lblDestinos->text(), QStringLiteral("<Todos>"));
  EXPECT_TRUE(janela->edtDestinos->toPlainText().isEmpty());
  EXPECT_TRUE(mensagens.empty());
}

TEST_F(JanelaR03, TabOrderFollowsTheControlsTopToBottom) {
  janela->activateWindow();
  janela->DBLookupComboBoxLinha->setFocus();
  QStringList order{QApplication::focusWidget()->objectName()};
  // Five Tab presses after the starting control give six names. The focus widget is read again for
  // each press because the previous one moved it. The order also proves that Tab leaves the
  // edtDestinos memo instead of being typed into it.
  for (int i = 0; i < 5; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    order << QApplication::focusWidget()->objectName();
  }
  EXPECT_EQ(order, (QStringList{"DBLookupComboBoxLinha", "cxDateEditDataAbate", "DBLookupComboBoxLote",
                                "edtDestinos", "ckbExibeRaca", "chkExibirAssinatura"}));
}

TEST_F(JanelaR03, TheLotListFollowsLineAndDateButKeepsTheChosenLot) {
  janela->EnterSlaughterDate(DemoDate());
  ASSERT_GE(janela->DBLookupComboBoxLote->count(), 3) << "< Todos > and the lots of line 1";
  const QString lotText = janela->DBLookupComboBoxLote->itemText(2);
  // Drops the first two characters and reads the number up to the next space: two characters
  // followed by "7 abc" give 7.
  const int sequencia = lotText.mid(2).section(QLatin1Char(' '), 0, 0).toInt();
  ASSERT_TRUE(janela->ChooseLot(sequencia));

  janela->EnterSlaughterDate(DemoDate().addDays(30));
  EXPECT_EQ(janela->DBLookupComboBoxLote->count(), 1) << "no lot on that day";
  EXPECT_EQ(janela->DBLookupComboBoxLote->KeyValue().toInt32(), sequencia) << "the value stays";

  janela->EnterSlaughterDate(DemoDate());
  EXPECT_EQ(janela->DBLookupComboBoxLote->currentText(), lotText);

  ASSERT_TRUE(janela->ChooseLine(kLineOfCompany2));
  EXPECT_FALSE(janela->DBLookupComboBoxLote->itemText(1).isEmpty());
  EXPECT_NE(janela->DBLookupComboBoxLote->itemText(1), janela->DBLookupComboBoxLote->itemText(2))
      << "company 2's lots";
  EXPECT_TRUE(mensagens.empty());
}

TEST_F(JanelaR03, ImprimeWritesTheReportThroughThePrintDialog) {
  PlantFile planta;
  const ExpectedR03 esperado = ComputeExpectedR03(planta, kLineOfCompany1, "A");
  janela->EnterSlaughterDate(DemoDate());
  janela->chkExibirAssinatura->setChecked(true);
  imprime();
  ASSERT_TRUE(mensagens.empty()) << mensagens.front().text.toStdString();
  EXPECT_EQ(dialogos_, 1);
  EXPECT_FALSE(janela->actionRunning());
  const QString text = pdfText(pdf_);
  EXPECT_TRUE(text.contains(QStringLiteral("Monitoramento - Calha de Sangria")));
  EXPECT_TRUE(text.contains(QStringLiteral("Propriedade Rural:")));
  EXPECT_TRUE(text.contains(QStringLiteral("Inspetor da Rastreabilidade")));
  EXPECT_TRUE(text.contains(QStringLiteral("< Todas >")));
  // The same number could occur anywhere in the report, so the search is limited to the text from
  // 200 characters before the last "Conforme", where the closing summary stands.
  const QString summary = text.mid(text.lastIndexOf(QStringLiteral("Conforme")) - 200);
  EXPECT_TRUE(summary.contains(QString::number(esperado.conformes + esperado.naoConformes)))
      << summary.toStdString();
}

TEST_F(JanelaR03, PickedDestinationsFilterTheRun) {
  janela->EnterSlaughterDate(DemoDate());
  QString offered;
  // Replaces the lookup's search: the SQL it would have run is kept for checking, and "CHN" is
  // returned as the user's pick.
  janela->FiltroDestinos->setSearch([&](const QString& sql) -> std::optional<QStringList> {
    offered = sql;
    return QStringList{"CHN"};
  });
  QTest::mouseClick(janela->b_pesquisaDestino, Qt::LeftButton);
  EXPECT_TRUE(offered.contains(QStringLiteral("c.chave = 3")));
  EXPECT_EQ(janela->edtDestinos->toPlainText(), QStringLiteral("CHN"));
  imprime();
  ASSERT_TRUE(mensagens.empty());
  EXPECT_EQ(janela->filtrarProcedencia(), 1);
  EXPECT_EQ(janela->listaProcedenciaFiltro(), QStringLiteral("CHN"));
  EXPECT_EQ(janela->lblDestinos->text(), QString()) << "the memo's exit ran before the run";
  data::ClientDataset& cds = janela->reportData().cds_Relatorio;
  // Without rows the loop below would check nothing and still pass.
  ASSERT_FALSE(cds.isEmpty());
  for (cds.first(); !cds.eof(); cds.next())
    EXPECT_EQ(cds.fieldByName(QStringLiteral("SIGLA")).asString(), "CHN");
}

TEST_F(JanelaR03, VisualizaLeavesTheMemoFirstThenShowsTheReportInThePreview) {
  PlantFile planta;
  const ExpectedR03 esperado = ComputeExpectedR03(planta, kLineOfCompany1, "A", {"UE"});
  janela->EnterSlaughterDate(DemoDate());
  janela->activateWindow();
  // The code is typed and the focus stays in the memo, so pressing the button has to run the
  // memo's exit handling first; otherwise the run would miss "UE".
  janela->edtDestinos->setFocus();
  QTest::keyClicks(janela->edtDestinos, QStringLiteral("UE"));
  std::vector<report::Page> pages;
  QString labelDuringPreview;
  int previews = 0;
  // Acts as the user while the modal preview is open. Pages and label are stored in locals because
  // they are checked after the click returns. A failed ASSERT in here leaves only the lambda, so
  // the later checks on previews and pages still count.
  toolkit::ScopedModalDriver driver([&](toolkit::Form& form) {
    auto* preview = qobject_cast<TCF_Preview7*>(&form);
    ASSERT_NE(preview, nullptr);
    ++previews;
    korva::test::producePreviewPages(*preview);
    pages = preview->ppViewer1->pages();
    labelDuringPreview = janela->lblDestinos->text();
  });
  QTest::mouseClick(janela->B_Visualiza, Qt::LeftButton);
  ASSERT_TRUE(mensagens.empty()) << mensagens.front().text.toStdString();
  EXPECT_EQ(previews, 1);
  EXPECT_EQ(dialogos_, 0) << "nothing printed";
  EXPECT_EQ(labelDuringPreview, QString()) << "the memo's exit ran before the report";
  ASSERT_FALSE(pages.empty());
  EXPECT_EQ(LotHeaders(pages).size(), esperado.lotes.size());
  // At least one per page, not an exact number, since rows may print the code as well as the
  // heading.
  EXPECT_EQ(Occurrences(pages, QStringLiteral("UE")).size() >= pages.size(), true)
      << "heading names the filter";
  EXPECT_FALSE(janela->actionRunning());
}

// Gives each test a copy of the demo database, so changes to tables do not reach the other tests.
class JanelaR03NaCopia : public JanelaR03 {
 protected:
  JanelaR03NaCopia() : JanelaR03(CopyOfDemo()) {}
};

TEST_F(JanelaR03NaCopia, ADatabaseErrorIsShownAndTheWindowStaysUsable) {
  janela->EnterSlaughterDate(DemoDate());
  PlantFile planta(arquivo_);
  // The window is already open, so the missing table is first noticed when the report runs.
  planta.exec("ALTER TABLE KORVA_PEC__PARAMETROS RENAME TO PARAMETROS_FORA");
  imprime();
  ASSERT_EQ(mensagens.size(), 1u);
  EXPECT_EQ(mensagens[0].kind, toolkit::MessageKind::Error);
  EXPECT_TRUE(mensagens[0].text.contains(QStringLiteral("ORA-"))) << mensagens[0].text.toStdString();
  EXPECT_FALSE(QFile::exists(pdf_));
  EXPECT_FALSE(janela->actionRunning());

  // The table is still missing, so the second press must fail with the same text. A run flag left
  // set by the first failure would swallow this press and leave one message.
  imprime();
  ASSERT_EQ(mensagens.size(), 2u) << "the next press runs the report again, it is not blocked";
  EXPECT_EQ(mensagens[1].text, mensagens[0].text);
  EXPECT_TRUE(janela->ChooseLine(kLineOfCompany2)) << "the controls still work";
  EXPECT_EQ(mensagens.size(), 2u);
}

TEST_F(JanelaR03NaCopia, ADayWithoutAnimalsPrintsAnEmptyReport) {
  // Forty days before the demo day there are no animals; the report must still print its heading,
  // without an error message.
  janela->EnterSlaughterDate(DemoDate().addDays(-40));
  imprime();
  EXPECT_TRUE(mensagens.empty());
  EXPECT_TRUE(janela->reportData().cds_Relatorio.isEmpty());
  EXPECT_TRUE(pdfText(pdf_).contains(QStringLiteral("Monitoramento - Calha de Sangria")));
}

}  // namespace
}  // namespace korva::reports::test
