// Printing R03 from its window, offscreen on the demo plant, through the toolkit's print dialog
// answered by its test seam: "&Imprime" with no preview ever created in the process, and printing
// from the preview, which produces the report again. With SOURCE_DATE_EPOCH set the emission date
// is that instant and the same data give the same bytes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include "korva_version.h"
#include "platform/report/page_viewer.h"
#include "platform/report/pdf_output.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/message_box.h"
#include "platform/toolkit/modal_driver.h"
#include "platform/toolkit/print_dialog.h"
#include "platform/toolkit/save_file_dialog.h"
#include "printed_r03.h"
#include "reports/common/demo_plant.h"
#include "reports/r03/trough_window.h"
#include "support/test_paths.h"
#include "ui/framework/preview_test_support.h"
#include "ui/framework/tcf_preview7.h"

namespace korva::reports::test {
namespace {

constexpr qint64 kEpoch = 1773164700;  // 10/03/2026 17:45 UTC

// Returns what the program wrote to standard output, waiting up to 60 seconds. A program that
// cannot start gives an empty string, so the caller's text checks fail.
QString output(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(60000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// A file that cannot be opened reads as empty. Two missing files would therefore compare equal,
// which is why tests that compare two files first check that one of them has content.
QByteArray contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Holds a demo session, the R03 window and handlers that answer the print dialog and message
// boxes. The fixture owns the window through a plain pointer.
class R03Print : public ::testing::Test {
 protected:
  // Set before SetUp creates the window; the batch commands inherit it too, because their
  // environment starts as a copy of this process's.
  R03Print() { qputenv("SOURCE_DATE_EPOCH", QByteArray::number(kEpoch)); }
  ~R03Print() override {
    // Deleted in the destructor body, so the window goes while the session and the handlers, which
    // are members, still exist.
    delete janela;
    qunsetenv("SOURCE_DATE_EPOCH");
  }

  // Makes the same choices the batch commands below receive as --line, --date and --signatures. A
  // change here must be made there too, or the byte comparisons fail.
  void SetUp() override {
    janela = toolkit::Form::create<TF_RRastreabilidade_CalhaSangriaV6>();
    janela->showNonModal();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
    ASSERT_TRUE(janela->ChooseLine(kLineOfCompany1));
    janela->EnterSlaughterDate(DemoDate());
    janela->chkExibirAssinatura->setChecked(true);
  }

  PlantSession sessao;
  // Every print in a test goes to this one path and replaces the file before it.
  const QString pdf = korva::test::scratchDir() + QStringLiteral("/r03-impresso.pdf");
  int dialogs = 0;
  // Counts the request and turns the printer into a PDF writer. It uses `pdf` and `dialogs`, so it
  // is declared after them and destroyed before them.
  toolkit::ScopedPrintDialogHandler dialog{[this](QPrinter& printer) {
    ++dialogs;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
  }};
  std::vector<toolkit::MessageRequest> messages;
  // Collects messages so that a test can assert there were none and show the first one's text when
  // it fails. `messages` is declared first so that it outlives the handler.
  toolkit::ScopedMessageBoxHandler boxes{[this](const toolkit::MessageRequest& m) { messages.push_back(m); }};
  TF_RRastreabilidade_CalhaSangriaV6* janela = nullptr;
};

TEST_F(R03Print, ImprimeWithNoPreviewAsksTheToolkitDialogAndRepeatsItsBytes) {
  QTest::mouseClick(janela->B_Imprime, Qt::LeftButton);
  ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
  EXPECT_EQ(dialogs, 1);
  // Kept in memory because the next click writes to the same path.
  const QByteArray first = contents(pdf);
  ASSERT_FALSE(first.isEmpty());
  QTest::mouseClick(janela->B_Imprime, Qt::LeftButton);
  // Shows that the second click reached the printer. Without this, the comparison below could be
  // reading the first file again.
  EXPECT_EQ(dialogs, 2);
  EXPECT_TRUE(contents(pdf) == first) << "the same data and options give the same file, byte for byte";

  // Formatted in the machine's local time zone: 17:45 UTC reads 14:45 where the offset is -3
  // hours. The creation date further down is compared in UTC.
  const QString emission = QDateTime::fromSecsSinceEpoch(kEpoch).toString(QStringLiteral("dd/MM/yyyy HH:mm"));
  // The final "-" sends the text to standard output, where output() reads it.
  const QString text =
      output(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  EXPECT_TRUE(text.contains(
      QRegularExpression(QStringLiteral("Emissão:\\s+") + QRegularExpression::escape(emission))))
      << "the instant is the emission date-time";
  const QString info = output(QStringLiteral("pdfinfo"), {QStringLiteral("-isodates"), pdf});
  // The spaces are pdfinfo's column padding and part of the match; the line end makes sure nothing
  // follows the title.
  EXPECT_TRUE(info.contains(QStringLiteral("Title:           Monitoramento - Calha de Sangria\n")))
      << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("Creator:         %1 %2\n")
                                .arg(QLatin1String(kModuleName), QLatin1String(kModuleVersion))))
      << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("CreationDate:    2026-03-10T17:45:00Z\n"))) << info.toStdString();
}

TEST_F(R03Print, PrintingFromThePreviewWritesThePagesItShows) {
  std::vector<report::Page> shown;
  // Installed before the click that opens the preview, since it acts on the form while that form
  // is modal.
  toolkit::ScopedModalDriver driver([&](toolkit::Form& form) {
    auto* preview = qobject_cast<TCF_Preview7*>(&form);
    // An assertion that fails here leaves only the lambda, not the test. `shown` then stays empty
    // and the check after the click stops the test.
    ASSERT_NE(preview, nullptr);
    korva::test::producePreviewPages(*preview);
    // Taken before the print click, so the comparison uses the pages as they stood before the
    // report was produced again.
    shown = preview->ppViewer1->pages();
    QTest::mouseClick(preview->B_Imprime, Qt::LeftButton);
  });
  QTest::mouseClick(janela->B_Visualiza, Qt::LeftButton);
  ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(dialogs, 1);
  // The expected bytes are rendered from the shown pages under the same title, so a difference in
  // any page or in the title fails.
  EXPECT_TRUE(contents(pdf) ==
              report::pdfBytes(shown, {QStringLiteral("Monitoramento - Calha de Sangria"), {}}))
      << "the report produced again for the printer gives the pages the preview showed";
}

// Saving from the preview writes the file the batch command writes for the same run: the same
// company (whose logo heads the pages), line, date and signatures, the same instant, byte for byte.
TEST_F(R03Print, SaveAsPdfFromThePreviewWritesTheBatchCommandsFile) {
  const QString batch = korva::test::scratchDir() + QStringLiteral("/r03-lote.pdf");
  const QString saved = korva::test::scratchDir() + QStringLiteral("/r03-salvo.pdf");
  QProcess command;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The command is a separate process and needs its own offscreen platform setting to run without
  // a display.
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("KORVA_PASSWORD"), QStringLiteral("korva-demo"));
  command.setProcessEnvironment(environment);
  command.start(qEnvironmentVariable("KORVA_BINARY_DIR") + QStringLiteral("/apps/relatorio/korva-relatorio"),
                {QStringLiteral("r03"), QStringLiteral("--database"), DemoFile(), QStringLiteral("--user"),
                 QStringLiteral("OPERADOR"), QStringLiteral("--company"), QStringLiteral("1"),
                 QStringLiteral("--line"), QString::number(kLineOfCompany1), QStringLiteral("--date"),
                 DemoDate().toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("--signatures"),
                 QStringLiteral("--pdf"), batch});
  // Also fails when the command could not be started, for example when KORVA_BINARY_DIR is not
  // set.
  ASSERT_TRUE(command.waitForFinished(240000));
  ASSERT_EQ(command.exitCode(), 0) << command.readAllStandardError().toStdString();

  // Answers with the test's path whatever name is suggested.
  toolkit::ScopedSaveFileDialogHandler answer([&](const toolkit::SaveFileRequest&) { return saved; });
  toolkit::ScopedModalDriver driver([&](toolkit::Form& form) {
    auto* preview = qobject_cast<TCF_Preview7*>(&form);
    ASSERT_NE(preview, nullptr);
    korva::test::producePreviewPages(*preview);
    // Saves through the keyboard, with Ctrl+S sent to a field inside the preview.
    QTest::keyClick(preview->NumEdit1, Qt::Key_S, Qt::ControlModifier);
  });
  QTest::mouseClick(janela->B_Visualiza, Qt::LeftButton);
  ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
  EXPECT_EQ(dialogs, 0) << "saving asks no printer";
  const QByteArray expected = contents(batch);
  // Makes sure the batch file exists and is a PDF before the two are compared.
  ASSERT_TRUE(expected.startsWith("%PDF-"));
  EXPECT_TRUE(contents(saved) == expected);
}

// Exporting from the preview's menu writes the CSV files the batch command writes for the same
// run, byte for byte, and an XLSX workbook when the name chosen ends in .xlsx.
TEST_F(R03Print, ExportFromThePreviewWritesTheBatchCommandsCsvFiles) {
  const QString folder = korva::test::scratchDir();
  QProcess command;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("KORVA_PASSWORD"), QStringLiteral("korva-demo"));
  command.setProcessEnvironment(environment);
  command.start(qEnvironmentVariable("KORVA_BINARY_DIR") + QStringLiteral("/apps/relatorio/korva-relatorio"),
                {QStringLiteral("r03"), QStringLiteral("--database"), DemoFile(), QStringLiteral("--user"),
                 QStringLiteral("OPERADOR"), QStringLiteral("--company"), QStringLiteral("1"),
                 QStringLiteral("--line"), QString::number(kLineOfCompany1), QStringLiteral("--date"),
                 DemoDate().toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("--signatures"),
                 QStringLiteral("--csv"), folder + QStringLiteral("/lote.csv")});
  ASSERT_TRUE(command.waitForFinished(240000));
  ASSERT_EQ(command.exitCode(), 0) << command.readAllStandardError().toStdString();

  // One answer per export, in this order. takeFirst needs a name left in the list, so a further
  // export would need a further answer.
  QStringList answers{folder + QStringLiteral("/tela.csv"), folder + QStringLiteral("/tela.xlsx")};
  std::vector<toolkit::SaveFileRequest> asked;
  toolkit::ScopedSaveFileDialogHandler answer([&](const toolkit::SaveFileRequest& request) {
    asked.push_back(request);
    return answers.takeFirst();
  });
  toolkit::ScopedModalDriver driver([&](toolkit::Form& form) {
    auto* preview = qobject_cast<TCF_Preview7*>(&form);
    ASSERT_NE(preview, nullptr);
    korva::test::producePreviewPages(*preview);
    // The first trigger takes the .csv name and the second the .xlsx name, both from the same
    // preview.
    preview->ExportarPlanilha1->trigger();
    preview->ExportarPlanilha1->trigger();
  });
  QTest::mouseClick(janela->B_Visualiza, Qt::LeftButton);
  ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].title, QStringLiteral("Exportar para planilha"));
  // The suggestion ends in .xlsx even for the export that is then answered with a .csv name.
  EXPECT_EQ(asked[0].suggestedName, QStringLiteral("Monitoramento - Calha de Sangria.xlsx"));
  // The sheet name goes in before the extension: tela.csv becomes tela-Detalhe.csv, compared with
  // lote-Detalhe.csv from the command.
  for (const char* sheet : {"Detalhe", "Habilitacoes", "Motivo-Desclassificacao", "Totais"}) {
    SCOPED_TRACE(sheet);
    const QByteArray batch = contents(folder + QStringLiteral("/lote-%1.csv").arg(QLatin1String(sheet)));
    ASSERT_FALSE(batch.isEmpty());
    EXPECT_TRUE(contents(folder + QStringLiteral("/tela-%1.csv").arg(QLatin1String(sheet))) == batch);
  }
  // Only the leading signature is checked, as the command was asked for CSV alone and left no
  // workbook to compare with.
  EXPECT_TRUE(contents(folder + QStringLiteral("/tela.xlsx")).startsWith("PK\x03\x04"))
      << "a zip: the workbook";
}

}  // namespace
}  // namespace korva::reports::test
