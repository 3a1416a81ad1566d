// R10's pages of a busy day written as PDF and read back by the tools a reader has: the page
// rendered by poppler looks as the viewer draws the same page, the file is well formed, its fonts
// are embedded subsets named with their subset tag and its logo is stored once.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "platform/report/page_renderer.h"
#include "platform/report/pdf_output.h"
#include "r10_fixture.h"

namespace korva::reports::test {
namespace {

struct Output {
  int exitCode = -1;
  QString text;
};

Output run(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  process.waitForFinished(120000);
  return {process.exitCode(),
          QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError())};
}

// Grey levels averaged over square blocks: a glyph's edge shaded a little differently by two
// rasterisers averages out, a text, frame or picture out of place does not.
std::vector<double> blockGreys(const QImage& image, int block) {
  const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
  std::vector<double> out;
  for (int by = 0; by + block <= grey.height(); by += block)
    for (int bx = 0; bx + block <= grey.width(); bx += block) {
      double sum = 0;
      for (int y = by; y < by + block; ++y)
        for (int x = bx; x < bx + block; ++x) sum += grey.constScanLine(y)[x];
      out.push_back(sum / (block * block));
    }
  return out;
}

class R10PdfPages : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new QTemporaryDir;
    R10Run run(BusyDayFile());
    ASSERT_TRUE(run.run(kLineOfCompany1));
    pages_ = new std::vector<report::Page>(run.pages());
    path_ = new QString(dir_->filePath(QStringLiteral("r10.pdf")));
    report::writePdf(*pages_, *path_, {QStringLiteral("Registro de pH"), {}});
  }
  static void TearDownTestSuite() {
    delete path_;
    delete pages_;
    delete dir_;
  }
  static QTemporaryDir* dir_;
  static std::vector<report::Page>* pages_;
  static QString* path_;
};

QTemporaryDir* R10PdfPages::dir_ = nullptr;
std::vector<report::Page>* R10PdfPages::pages_ = nullptr;
QString* R10PdfPages::path_ = nullptr;

TEST_F(R10PdfPages, FirstPageRenderedFromThePdfLooksAsTheViewerDrawsIt) {
  const report::Page& page = pages_->front();
  const auto has = [&](auto kind) {
    return std::any_of(page.items.begin(), page.items.end(),
                       [](const report::Item& i) { return std::holds_alternative<decltype(kind)>(i); });
  };
  ASSERT_TRUE(has(report::TextItem{}) && has(report::RectItem{}) && has(report::LineItem{}) &&
              has(report::ImageItem{}))
      << "a page with texts, frames, rules and the logo";
  ASSERT_TRUE(std::any_of(page.items.begin(), page.items.end(), [](const report::Item& i) {
    const auto* r = std::get_if<report::RectItem>(&i);
    return r && r->fill.isValid() && r->fill != Qt::white;
  })) << "and a filled cell";

  const QString prefix = dir_->filePath(QStringLiteral("page"));
  ASSERT_EQ(
      run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-f"),
                                       QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                       QStringLiteral("-png"), QStringLiteral("-singlefile"), *path_, prefix})
          .exitCode,
      0);
  const QImage fromPdf(prefix + QStringLiteral(".png"));
  ASSERT_FALSE(fromPdf.isNull());
  EXPECT_NEAR(fromPdf.width(), page.widthMm / 25.4 * 100, 1.0);
  EXPECT_NEAR(fromPdf.height(), page.heightMm / 25.4 * 100, 1.0);

  QImage viewer(fromPdf.size(), QImage::Format_RGB32);
  viewer.fill(Qt::white);
  {
    QPainter painter(&viewer);
    report::PageRenderer::render(page, painter, fromPdf.width() / page.widthMm);
  }
  // 2 mm blocks, a difference of about a fifth of the grey scale: glyphs rasterised with other
  // hinting and rules shaded half a pixel apart stay under it; a text on another baseline, a missing
  // picture, fill or colour do not.
  constexpr int kBlock = 8;
  const std::vector<double> a = blockGreys(fromPdf, kBlock), b = blockGreys(viewer, kBlock);
  ASSERT_EQ(a.size(), b.size());
  size_t inked = 0, apart = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] < 250 || b[i] < 250) ++inked;
    if (std::abs(a[i] - b[i]) > 48) ++apart;
  }
  ASSERT_GT(inked, a.size() / 20) << "the page is not blank";
  EXPECT_LT(apart, inked / 300) << apart << " of " << inked << " inked blocks look different";
}

TEST_F(R10PdfPages, FileIsWellFormedWithEmbeddedTaggedSubsetsAndTheLogoOnce) {
  const Output check = run(QStringLiteral("qpdf"), {QStringLiteral("--check"), *path_});
  EXPECT_EQ(check.exitCode, 0) << check.text.toStdString();
  EXPECT_TRUE(check.text.contains(QStringLiteral("No syntax or stream encoding errors")))
      << check.text.toStdString();

  const Output fonts = run(QStringLiteral("pdffonts"), {*path_});
  const QStringList lines = fonts.text.split(u'\n', Qt::SkipEmptyParts).mid(2);
  ASSERT_FALSE(lines.isEmpty()) << fonts.text.toStdString();
  const QRegularExpression tagged(QStringLiteral(
      "^[A-Z]{6}\\+(LiberationSans|DejaVuSans)(-Bold|-Italic|-BoldItalic|-Oblique|-BoldOblique)?\\s+CID TrueType\\s+Identity-H\\s+"
      "yes\\s+yes\\s+yes\\s"));
  for (const QString& line : lines) EXPECT_TRUE(tagged.match(line).hasMatch()) << line.toStdString();

  const Output images = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), *path_});
  QSet<QString> objects;
  int shown = 0;
  for (const QString& line : images.text.split(u'\n').mid(2)) {
    const QStringList columns = line.simplified().split(u' ');
    if (columns.size() < 12 || columns[2] != QStringLiteral("image")) continue;
    ++shown;
    objects.insert(columns[10]);
  }
  EXPECT_EQ(shown, static_cast<int>(pages_->size())) << "the logo on every page\n"
                                                     << images.text.toStdString();
  EXPECT_EQ(objects.size(), 1) << "and stored once\n" << images.text.toStdString();
}

TEST_F(R10PdfPages, EachTextIsOneShowTextOperator) {
  const QString expanded = dir_->filePath(QStringLiteral("expanded.pdf"));
  ASSERT_EQ(run(QStringLiteral("qpdf"),
                {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"), *path_, expanded})
                .exitCode,
            0);
  QFile file(expanded);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  const qsizetype from = bytes.indexOf("%% Contents for page 1\n");
  ASSERT_GE(from, 0);
  const QByteArray content = bytes.mid(from, bytes.indexOf("endstream", from) - from);
  // Page numbers and counts are shown by forms of their own; every other text by the page.
  int texts = 0;
  for (const report::Item& item : pages_->front().items)
    if (const auto* t = std::get_if<report::TextItem>(&item);
        t && !t->text.isEmpty() && t->variable == report::PageVariable::None)
      ++texts;
  EXPECT_EQ(content.count(" TJ"), texts);
  EXPECT_EQ(content.count(" Tj"), 0);
}

}  // namespace
}  // namespace korva::reports::test
