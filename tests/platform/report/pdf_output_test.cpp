// PDF output read back with pdftotext and pdffonts: real text, embedded fonts, bold and italic
// kept, reproducible bytes on request.
#include "platform/report/pdf_output.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTimeZone>

#include "platform/report/report_error.h"
#include "platform/report/report_test_support.h"
#include "support/test_paths.h"

namespace korva::report::test {
namespace {

QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
  EXPECT_EQ(p.exitCode(), 0) << QString::fromLocal8Bit(p.readAllStandardError()).toStdString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

class PdfOutput : public ::testing::Test {
 protected:
  std::vector<Page> samplePages() {
    rows_ = numberedRows(70);
    report_ = simpleReport(rows_.get());
    report_->page = PageSetup::a4(PageSetup::Orientation::Landscape);
    auto* title = report_->pageHeader()->add<Label>(QStringLiteral("lblTitulo"),
                                                    QStringLiteral("Mapeamento de Câmaras de Resfriamento"));
    title->setGeometry(100, 0, 180, 7);
    title->font.pointSize = 14;
    title->font.bold = true;
    title->alignment = Alignment::Right;
    auto* italic = report_->pageHeader()->add<Label>(QStringLiteral("lblSif"), QStringLiteral("SIF 1234"));
    italic->setGeometry(0, 10, 40, 5);
    italic->font.italic = true;
    auto* software = report_->pageFooter()->add<Label>(QStringLiteral("lblSoftware"), QStringLiteral("QUILLMAR Software"));
    software->font.family = QStringLiteral("Verdana");
    software->setGeometry(0, 2, 60, 5);
    return engine_.run(*report_);
  }

  QtTextMeasurer measurer_;
  LayoutEngine engine_{measurer_};
  std::unique_ptr<TablePipeline> rows_;
  std::unique_ptr<Report> report_;
};

TEST_F(PdfOutput, TextIsRealAndFontsAreEmbeddedWithBoldAndItalic) {
  const auto pages = samplePages();
  const QString path = korva::test::scratchDir() + QStringLiteral("/relatorio.pdf");
  writePdf(pages, path, {QStringLiteral("R08"), {}, {}});
  const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  EXPECT_EQ(text.count(QStringLiteral("Mapeamento de Câmaras de Resfriamento")), 3) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Linha 1\n")) || text.contains(QStringLiteral("Linha 1 ")));
  EXPECT_TRUE(text.contains(QStringLiteral("Linha 70")));
  EXPECT_TRUE(text.contains(QStringLiteral("Página 3 de 3")));
  EXPECT_TRUE(text.contains(QStringLiteral("QUILLMAR Software")));
  const QString info = run(QStringLiteral("pdfinfo"), {path});
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))));
  EXPECT_TRUE(info.contains(QStringLiteral("842 x 595"))) << "A4 landscape";
  const QString fonts = run(QStringLiteral("pdffonts"), {path});
  for (const char* face : {"LiberationSans ", "LiberationSans-Bold ", "LiberationSans-Italic ", "DejaVuSans "})
    EXPECT_TRUE(fonts.contains(QString::fromLatin1(face))) << face << "\n" << fonts.toStdString();
  for (const QString& line : fonts.split(u'\n').mid(2)) {
    if (!line.trimmed().isEmpty()) {
      EXPECT_TRUE(line.contains(QStringLiteral(" yes "))) << "embedded: " << line.toStdString();
    }
  }
}

TEST_F(PdfOutput, FixedCreationDateGivesTheSameBytes) {
  const auto pages = samplePages();
  PdfOptions options;
  options.fixedCreationDate = QDateTime(QDate(2024, 5, 2), QTime(8, 30), Qt::UTC);
  const QByteArray first = pdfBytes(pages, options);
  const QByteArray second = pdfBytes(pages, options);
  EXPECT_EQ(first, second);
  EXPECT_TRUE(first.contains("/CreationDate (D:20240502083000Z)"));
  const QString path = korva::test::scratchDir() + QStringLiteral("/fixo.pdf");
  writePdf(pages, path, options);
  const QString info = run(QStringLiteral("pdfinfo"), {path});
  EXPECT_TRUE(info.contains(QStringLiteral("2024"))) << "the date is still a valid date: " << info.toStdString();
}

TEST_F(PdfOutput, UnwritablePathIsAClearError) {
  const auto pages = samplePages();
  try {
    writePdf(pages, QStringLiteral("/nonexistent-folder/x.pdf"));
    FAIL() << "expected an error";
  } catch (const ReportError& e) {
    EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível gravar o arquivo PDF"))) << e.what();
  }
}

}  // namespace
}  // namespace korva::report::test
