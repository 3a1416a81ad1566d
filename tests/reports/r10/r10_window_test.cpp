// The R10 window offscreen on the demo plant, as a user drives it: its opening state, the emission
// flag following the chosen line, "&Imprime" to a PDF read back with pdftotext, the preview with the
// signatures on the last page only (two passes there too), a date without openings, a trace folder
// that cannot be created, the chamber picker and two runs in a row.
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
#include <QToolButton>

#include "expected_r10.h"
#include "platform/report/page_viewer.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/message_box.h"
#include "platform/toolkit/modal_driver.h"
#include "platform/toolkit/print_dialog.h"
#include "reports/common/demo_plant.h"
#include "reports/common/list_filter.h"
#include "reports/common/lookup_list.h"
#include "reports/r03/printed_r03.h"
#include "reports/r10/ph_registry_window.h"
#include "session/module_settings.h"
#include "support/test_paths.h"
#include "ui/framework/preview_test_support.h"
#include "ui/framework/tcf_preview7.h"

namespace korva::reports::test {
namespace {

// The whole document comes back as one string, since no page range is given and the final "-"
// sends the text to standard output. If the tool does not start, the result is empty and the
// callers' contains checks fail.
QString pdfText(const QString& path) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  process.waitForFinished(60000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// A file that cannot be opened gives an empty string, so the counts and prefix checks on the trace
// fail instead of the test stopping here.
QString readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Each test gets its own fixture, so the dialog count and the message list start empty and their
// totals can be read as what that test caused. Both handlers write into members through the
// captured this.
class JanelaR10 : public ::testing::Test {
 protected:
  // The constructor's body runs before SetUp makes the window, so no run can start with another
  // trace folder than the test's.
  JanelaR10() { session::ModuleSettings::setTraceSqlFolder(trace_); }
  // The fixture owns the window. Deleting it in the destructor's body, before the members go,
  // keeps the session and both handlers alive until the window is gone.
  ~JanelaR10() override { delete janela; }

  // Waiting for the window to be active matters to the keyboard steps: without an active window
  // QApplication::focusWidget() may be null, and the tab walk dereferences it.
  void SetUp() override {
    janela = toolkit::Form::create<TF_RMapaRegistroPHV6>();
    janela->showNonModal();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
  }

  // The earlier PDF is removed first, so a file found afterwards was written by this click.
  // Callers check results straight after it, so the run has to finish within the click.
  void imprime() {
    QFile::remove(pdf_);
    QTest::mouseClick(janela->B_Imprime, Qt::LeftButton);
  }

  PlantSession sessao;
  const QString pdf_ = korva::test::scratchDir() + QStringLiteral("/r10.pdf");
  const QString trace_ = korva::test::scratchDir() + QStringLiteral("/rastreamento/sql");
  int dialogos_ = 0;
  // Stands in for the user accepting the print dialog: it counts the call and turns the printer to
  // a PDF at pdf_, so dialogos_ tells how many times a run got as far as printing.
  toolkit::ScopedPrintDialogHandler dialogo_{[this](QPrinter& printer) {
    ++dialogos_;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf_);
    return true;
  }};
  // Declared before its handler, so that the list outlives the handler that appends to it. Nothing
  // clears it between two runs of one test, so the sizes checked are running totals.
  std::vector<toolkit::MessageRequest> mensagens;
  toolkit::ScopedMessageBoxHandler caixas{
      [this](const toolkit::MessageRequest& m) { mensagens.push_back(m); }};
  TF_RMapaRegistroPHV6* janela = nullptr;
};

TEST_F(JanelaR10, OpensWithTheDefaultsAndReadsTheEmissionFlagOfTheChosenLine) {
  EXPECT_EQ(janela->windowTitle(), QStringLiteral("R10 - Registro de pH em Meias Carcaças"));
  EXPECT_EQ(janela->cxDateEditDataAbate->date(), QDate::currentDate());
  EXPECT_EQ(janela->DBLookupComboBoxLinha->currentText(), QStringLiteral("ABATE BOVINOS - LINHA 1"))
      << "the session company's lines first, by description";
  EXPECT_EQ(janela->SituationIndex(), 2) << "Todas";
  EXPECT_EQ(janela->SignatureIndex(), 0) << "Supervisor de Qualidade";
  EXPECT_FALSE(janela->ckbImprimirAssinatura->isChecked());
  EXPECT_TRUE(janela->ckbImprimirData->isChecked());
  for (QLabel* label : {janela->lblDestinos, janela->txtLote, janela->txtCamara})
    EXPECT_EQ(label->text(), QStringLiteral("<Todas>")) << label->objectName().toStdString();
  EXPECT_TRUE(janela->ImprimiDataEmissao()) << "company 1 prints the emission date";

  ASSERT_TRUE(janela->ChooseLine(kLineOfCompany2));
  EXPECT_FALSE(janela->ImprimiDataEmissao()) << "closing the list re-reads the flag for company 2";
  ASSERT_TRUE(janela->ChooseLine(kLineOfCompany1));
  EXPECT_TRUE(janela->ImprimiDataEmissao());

  // The walk has to begin on the line list. Its name is noted before any key, then four tabs add
  // one each, giving the five names compared below.
  janela->activateWindow();
  janela->DBLookupComboBoxLinha->setFocus();
  QStringList order{QApplication::focusWidget()->objectName()};
  for (int i = 0; i < 4; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    order << QApplication::focusWidget()->objectName();
  }
  EXPECT_EQ(order, (QStringList{"DBLookupComboBoxLinha", "cxDateEditDataAbate", "edtDestinos", "edtLote",
                                "edtCamara"}));
  EXPECT_TRUE(mensagens.empty());
}

// "&Imprime": the report goes to the print dialog's PDF; the trace file holds the item statement
// with the two lists of the run's openings and chambers.
TEST_F(JanelaR10, ImprimeWritesTheReportAndTheTraceOfItsItemStatement) {
  PlantFile planta;
  const R10Expected expected = ExpectedR10(planta, kLineOfCompany1);
  janela->EnterSlaughterDate(DemoDate());
  imprime();
  // The streamed text is evaluated only when the assertion fails, that is when a message exists,
  // so front() is not called on an empty list.
  ASSERT_TRUE(mensagens.empty()) << mensagens.front().text.toStdString();
  EXPECT_EQ(dialogos_, 1);
  EXPECT_FALSE(janela->actionRunning());
  const QString text = pdfText(pdf_);
  for (const char* expectedText :
       {"Registro de pH em Meias Carcaças", "Linha Produção:", "ABATE BOVINOS - LINHA 1", "10/03/2026",
        "Total de Meias Carcaças", "Total Geral", "Descrição ph Aceito", "Motivo Desclassificações",
        "Inspetor de Qualidade", "Supervisor de Qualidade", "Garantia de Qualidade", "QUILLMAR Software",
        "Emissão:"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(expectedText))) << expectedText;
  }
  // Cutting the text at the grand total's title keeps the sums of the chamber tables before it
  // from matching. The pattern wants a space before the number and the line's end after it: for
  // 12, a line ending in 112 does not match.
  const QString geral = text.mid(text.indexOf(QStringLiteral("Total Geral")));
  EXPECT_TRUE(geral.contains(QRegularExpression(QStringLiteral("\\s%1\\n").arg(expected.listed))))
      << "the grand total " << expected.listed;

  // The expected lists are rebuilt from the master records the run left loaded, in their order and
  // without dropping repeats: openings 7 and 8 give " IN (7,8)", and a chamber with two openings
  // would be listed twice.
  QStringList openings, chambers;
  data::ClientDataset& master = janela->reportData().cds_Relatorio;
  for (master.first(); !master.eof(); master.next()) {
    openings << master.fieldByName(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA")).asString();
    chambers << master.fieldByName(QStringLiteral("ID_CAMARA")).asString();
  }
  const QString statement = readFile(trace_ + QStringLiteral("/Q_RelatorioItem.sql"));
  const QString openingList = QStringLiteral(" IN (") + openings.join(QLatin1Char(',')) + QLatin1Char(')');
  EXPECT_EQ(statement.count(openingList), 2) << "both halves of the union";
  EXPECT_EQ(statement.count(QStringLiteral(" IN (") + chambers.join(QLatin1Char(',')) + QLatin1Char(')')), 1);
  EXPECT_TRUE(statement.contains(QStringLiteral(":SITUACAO"))) << "the other binds stay placeholders";
  EXPECT_TRUE(statement.startsWith(QStringLiteral("SELECT /*PRG#8431*/ DISTINCT T.*")));
}

// With the signatures on the last page only, the preview produces the report in two passes and shows
// them on its last page; printing from the preview does the same.
TEST_F(JanelaR10, ThePreviewShowsTheSignaturesOnTheLastPageOnly) {
  janela->EnterSlaughterDate(DemoDate());
  janela->ckbImprimirAssinatura->setChecked(true);
  // Another choice than the window's opening index 0, so the text searched for below shows that
  // the selection reached the pages.
  janela->setSignatureIndex(1);
  std::vector<report::Page> shown;
  // Must be in place before the click on B_Visualiza, which opens the preview it drives. A failed
  // ASSERT_NE leaves only this lambda; shown then stays empty and the page count check ends the
  // test.
  toolkit::ScopedModalDriver driver([&](toolkit::Form& form) {
    auto* preview = qobject_cast<TCF_Preview7*>(&form);
    ASSERT_NE(preview, nullptr);
    korva::test::producePreviewPages(*preview);
    shown = preview->ppViewer1->pages();
    QTest::mouseClick(preview->B_Imprime, Qt::LeftButton);
  });
  QTest::mouseClick(janela->B_Visualiza, Qt::LeftButton);
  ASSERT_TRUE(mensagens.empty()) << mensagens.front().text.toStdString();
  // With at least three pages, signatures on the last page only can be told from signatures on the
  // first or on each page.
  ASSERT_GT(shown.size(), 2u);
  std::set<int> pages;
  for (const TextOnPage& t : Occurrences(shown, QStringLiteral("Responsável do Setor")))
    pages.insert(t.pagina);
  // The set holds page numbers counted from 1, so five pages must give {5}. It hides a repeat on
  // the same page, which the count of 1 in the printed text would reveal.
  EXPECT_EQ(pages, std::set<int>{static_cast<int>(shown.size())});
  EXPECT_EQ(dialogos_, 1);
  const QString printed = pdfText(pdf_);
  EXPECT_EQ(printed.count(QStringLiteral("Responsável do Setor")), 1);
  EXPECT_EQ(printed.count(QStringLiteral("Garantia de Qualidade")), 1);
}

TEST_F(JanelaR10, ADateWithoutOpeningsSaysSoAndPrintsNothing) {
  // Forty days before the demo date of 10/03/2026 is 29/01/2026.
  janela->EnterSlaughterDate(DemoDate().addDays(-40));
  std::vector<toolkit::Form*> previews;
  toolkit::ScopedModalDriver driver([&](toolkit::Form& form) { previews.push_back(&form); });
  QTest::mouseClick(janela->B_Visualiza, Qt::LeftButton);
  imprime();
  // One message for each button, preview and print. The comparison is exact, down to the space
  // that ends the text.
  ASSERT_EQ(mensagens.size(), 2u);
  for (const toolkit::MessageRequest& m : mensagens) {
    EXPECT_EQ(m.kind, toolkit::MessageKind::Information);
    EXPECT_EQ(m.text, QStringLiteral("Nenhum Mapeamento Encontrado Nesta Data! "));
  }
  EXPECT_TRUE(previews.empty());
  EXPECT_EQ(dialogos_, 0);
  EXPECT_FALSE(janela->actionRunning());
}

// A trace folder that cannot be created ends the run with its message; nothing is printed, and the
// window runs again once the folder can be made.
TEST_F(JanelaR10, ATraceFolderThatCannotBeCreatedEndsTheRun) {
  // A plain file in the parent's place makes creating the folder fail whatever the user's rights,
  // which a read-only folder would not do for root.
  const QString blocked = korva::test::scratchDir() + QStringLiteral("/arquivo");
  QFile file(blocked);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  session::ModuleSettings::setTraceSqlFolder(blocked + QStringLiteral("/sql"));
  janela->EnterSlaughterDate(DemoDate());
  imprime();
  ASSERT_EQ(mensagens.size(), 1u);
  EXPECT_EQ(mensagens[0].kind, toolkit::MessageKind::Error);
  EXPECT_TRUE(
      mensagens[0].text.startsWith(QStringLiteral("Não foi possível criar a pasta de rastreamento de SQL")))
      << mensagens[0].text.toStdString();
  EXPECT_EQ(dialogos_, 0);
  EXPECT_FALSE(QFile::exists(pdf_));
  EXPECT_FALSE(janela->actionRunning());

  session::ModuleSettings::setTraceSqlFolder(trace_);
  imprime();
  // Still the first run's single message, so the second run added none, and the one dialog counted
  // belongs to the second run.
  EXPECT_EQ(mensagens.size(), 1u);
  EXPECT_EQ(dialogos_, 1);
}

// Chambers typed in the memo filter the run and head the pages; a line that is not a whole number
// stops the run with the conversion message.
TEST_F(JanelaR10, TheChamberMemoFiltersTheRun) {
  PlantFile planta;
  const R10Expected expected = ExpectedR10(planta, kLineOfCompany1, {2, {}, {}, {102}});
  janela->EnterSlaughterDate(DemoDate());
  // The middle line holds only spaces: it must be skipped and not taken for a bad number.
  janela->edtCamara->setPlainText(QStringLiteral("102\n  \n"));
  imprime();
  ASSERT_TRUE(mensagens.empty()) << mensagens.front().text.toStdString();
  const QString text = pdfText(pdf_);
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Câmara:\\s+102\\n"))));
  EXPECT_EQ(janela->reportData().cds_Relatorio.recordCount(), static_cast<int>(expected.openings.size()));
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\s%1\\n").arg(expected.listed))));

  // A valid chamber stands before the bad line, so the run must stop as a whole and not go on with
  // 102 alone.
  janela->edtCamara->setPlainText(QStringLiteral("102\ncâmara dois"));
  imprime();
  ASSERT_EQ(mensagens.size(), 1u);
  EXPECT_EQ(mensagens[0].kind, toolkit::MessageKind::Error);
  EXPECT_TRUE(mensagens[0].text.contains(QStringLiteral("'câmara dois'"))) << mensagens[0].text.toStdString();
  EXPECT_EQ(dialogos_, 1) << "nothing printed the second time";
}

// Two runs in a row with different dates: the second report shows only the second date.
TEST_F(JanelaR10, ASecondRunWithAnotherDateShowsOnlyThatDate) {
  PlantFile planta;
  // Only the second run's figures are needed: imprime() removes the first PDF before printing
  // again, so the text read below is that of 09/03/2026.
  const R10Expected before = ExpectedR10(planta, kLineOfCompany1, {}, DemoDay() - 1);
  janela->EnterSlaughterDate(DemoDate());
  imprime();
  janela->EnterSlaughterDate(DemoDate().addDays(-1));
  imprime();
  ASSERT_TRUE(mensagens.empty()) << mensagens.front().text.toStdString();
  const QString text = pdfText(pdf_);
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Data do Abate:\\s+09/03/2026"))));
  EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("Data do Abate:\\s+10/03/2026"))));
  const QString geral = text.mid(text.indexOf(QStringLiteral("Total Geral")));
  EXPECT_TRUE(geral.contains(QRegularExpression(QStringLiteral("\\s%1\\n").arg(before.listed))));
}

}  // namespace
}  // namespace korva::reports::test
