// Layout and PDF output of a long report, against a floor of the same texts drawn straight onto
// a QPdfWriter in the same run, against the deflate its streams need, and against cairo and libharu
// writing the same table (when installed); and layout alone at growing sizes (it must grow linearly).
//
//   bench_report          (goals: faster than cairo, within 1.3 times libharu, the PDF step within
//                          1.5 times its deflate)
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <zlib.h>

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <chrono>

#include "platform/report/data_pipeline.h"
#include "platform/report/layout_engine.h"
#include "platform/report/page_renderer.h"
#include "platform/report/pdf_output.h"
#include "platform/report/pdf_syntax.h"
#include "platform/report/report.h"
#include "platform/report/text_measurer.h"
#include "platform/report/units.h"

#if defined(KORVA_BENCH_CAIRO) || defined(KORVA_BENCH_LIBHARU)
#include "peers/table.h"
#endif

namespace {

using namespace korva::report;

// Has to equal TABLE_ROWS_PER_PAGE: the peers are told only the number of pages, and the engine's
// rows are made from pages times this value.
constexpr int kRowsPerPage = 40;

// Uses the formulas of table_row_texts, so the engine and its peers write the same values: row 1
// is BR100007, 06:00:37 and 5.41. The values in addRow follow the order of the column names.
std::unique_ptr<TablePipeline> makeRows(int n) {
  auto rows = std::make_unique<TablePipeline>(
      QStringLiteral("rows"),
      QStringList{QStringLiteral("SEQ"), QStringLiteral("BRINCO"), QStringLiteral("DATA"),
                  QStringLiteral("PH"), QStringLiteral("STATUS")});
  const QDateTime base(QDate(2024, 3, 7), QTime(6, 0));
  for (int i = 1; i <= n; ++i)
    rows->addRow({i, QStringLiteral("BR%1").arg(100000 + i * 7), base.addSecs(i * 37), 5.4 + (i % 90) / 100.0,
                  i % 11 == 0 ? QStringLiteral("Mercado interno") : QStringLiteral("Exportação")});
  return rows;
}

// The report and its data texts keep the plain pointer to the rows, so the pipeline must outlive
// the report. The benchmarks declare the rows first, which destroys them last.
std::unique_ptr<Report> makeReport(TablePipeline* rows) {
  auto report = std::make_unique<Report>(QStringLiteral("Bench"));
  report->page.marginLeft = report->page.marginRight = report->page.marginTop = report->page.marginBottom =
      10;
  report->pipeline = rows;
  auto* title = report->addPageHeader(20).add<Label>(QStringLiteral("t"),
                                                     QStringLiteral("Registro de pH em Meias Carcaças"));
  title->setGeometry(0, 0, 190, 7);
  title->font.pointSize = 14;
  title->font.bold = true;
  auto* page = report->addPageFooter(10).add<SystemVariable>(
      QStringLiteral("p"), SystemVariable::Variable::PageOfCount, report.get());
  // Positions in a band exclude the page margin: 120 here is the peers' 130.
  page->setGeometry(120, 2, 70, 5);
  page->alignment = Alignment::Right;
  Band& d = report->detail();
  // Of A4's 297 mm, two margins of 10, the header's 20 and the footer's 10 leave 247, so 40 rows
  // are 6.175 mm each and fill the page exactly.
  d.height = 247.0 / kRowsPerPage;
  struct Col {
    const char* field;
    double left, width;
    Alignment align;
    const char* format;
  };
  for (const Col& c :
       {Col{"SEQ", 0, 15, Alignment::Right, "#,0;-#,0"}, Col{"BRINCO", 17, 30, Alignment::Center, ""},
        Col{"DATA", 50, 40, Alignment::Center, "dd/mm/yyyy hh:nn:ss"},
        Col{"PH", 92, 15, Alignment::Right, "#,0.00;-#,0.00"}, Col{"STATUS", 110, 60, Alignment::Left, ""}}) {
    // The field name serves both as the object's name and as the pipeline column it reads, so it
    // must match a name given in makeRows.
    auto* t = d.add<DataText>(QString::fromLatin1(c.field), rows, QString::fromLatin1(c.field));
    t->setGeometry(c.left, 0, c.width, 4);
    t->alignment = c.align;
    t->displayFormat = QString::fromLatin1(c.format);
    auto* rule = d.add<Line>(QStringLiteral("l") + QString::fromLatin1(c.field), Line::Direction::Vertical);
    // As tall as the band, so the rules of successive rows meet in one unbroken line.
    rule->setGeometry(c.left + c.width + 1, 0, 0, d.height);
  }
  return report;
}

// The floor: the same texts, already positioned, drawn straight onto a QPdfWriter.
QByteArray drawFloor(const std::vector<Page>& pages) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(1200);
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  writer.setPageSize(QPageSize(QPageSize::A4));
  QPainter painter(&writer);
  // Dots per millimetre, about 47.24; it turns the layout's positions into the writer's units with
  // the margins set to zero.
  const double scale = 1200 / kMmPerInch;
  // One font is set for the whole document, so the floor leaves out font changes, and the title is
  // drawn in it too.
  QFont font = toQFont(FontStyle{});
  painter.setFont(font);
  for (size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) writer.newPage();
    // Only the text items are drawn; rules are skipped. The bottom of the text's rectangle serves
    // as the baseline.
    for (const Item& item : pages[i].items)
      if (const auto* t = std::get_if<TextItem>(&item))
        painter.drawText(QPointF(t->rect.left() * scale, t->rect.bottom() * scale), t->text);
  }
  // Ending the painter completes the PDF, so the buffer is read only after it.
  painter.end();
  return buffer.data();
}

// The streams of a PDF, inflated: what its writer had to deflate.
std::vector<QByteArray> inflatedStreams(const QByteArray& pdf) {
  std::vector<QByteArray> streams;
  // Finds each "stream" keyword and steps over its 7 characters. The same letters also end
  // "endstream", which the check for "end" just before them rules out.
  for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at + 7)) {
    if (at >= 3 && pdf.mid(at - 3, 3) == "end") continue;
    z_stream z{};
    inflateInit(&z);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(pdf.constData() + at + 7));
    // The stream's length is not parsed: inflate is offered the rest of the file and stops by
    // itself where the compressed data ends.
    z.avail_in = static_cast<uInt>(pdf.size() - at - 7);
    QByteArray out;
    char chunk[65536];
    int status = Z_OK;
    while (status == Z_OK) {
      z.next_out = reinterpret_cast<Bytef*>(chunk);
      z.avail_out = sizeof chunk;
      status = inflate(&z, Z_NO_FLUSH);
      out.append(chunk, static_cast<qsizetype>(sizeof chunk - z.avail_out));
    }
    inflateEnd(&z);
    // Data that does not inflate to its end, such as a stream stored uncompressed, is not
    // collected.
    if (status == Z_STREAM_END) streams.push_back(out);
  }
  return streams;
}

// With one compressor reset for each stream, as the writer does.
size_t deflateAll(const std::vector<QByteArray>& streams, int level) {
  size_t total = 0;
  z_stream z{};
  deflateInit(&z, level);
  std::vector<Bytef> out;
  for (const QByteArray& s : streams) {
    // Also sets total_out back to zero, so each stream adds only its own bytes to the total.
    deflateReset(&z);
    // deflateBound gives a size that is enough for the whole result, which lets a single call with
    // Z_FINISH complete the stream.
    out.resize(deflateBound(&z, static_cast<uLong>(s.size())));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(s.constData()));
    z.avail_in = static_cast<uInt>(s.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    total += z.total_out;
  }
  deflateEnd(&z);
  return total;
}

double seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// The same table through the peers that are installed, timed in the same loop as the engine.
struct Peers {
  // The seconds add up over the iterations, while the byte counts keep the last document's size.
  double cairo = 0, libharu = 0;
  size_t cairoBytes = 0, libharuBytes = 0;

  // With neither library compiled in, this does nothing, the times stay 0 and report() adds no
  // peer counters.
  void run([[maybe_unused]] int pages) {
#ifdef KORVA_BENCH_CAIRO
    const auto t0 = std::chrono::steady_clock::now();
    cairoBytes = table_pdf_cairo(pages);
    cairo += seconds(std::chrono::steady_clock::now() - t0);
#endif
#ifdef KORVA_BENCH_LIBHARU
    const auto t1 = std::chrono::steady_clock::now();
    libharuBytes =
        table_pdf_libharu(pages, "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
                          "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf");
    libharu += seconds(std::chrono::steady_clock::now() - t1);
#endif
  }
  // `engine` must be the total over all iterations, like the times kept here, so the ratios need
  // no division by the count. With 1.2 s for the engine and 1.5 s for cairo the ratio is 0.8, and
  // below 1 the engine is the faster.
  void report(benchmark::State& state, double engine) const {
    const double n = static_cast<double>(state.iterations());
    if (cairo > 0) {
      state.counters["cairo_s"] = cairo / n;
      state.counters["cairo_KB"] = static_cast<double>(cairoBytes) / 1024.0;
      state.counters["engine_per_cairo"] = engine / cairo;
    }
    if (libharu > 0) {
      state.counters["libharu_s"] = libharu / n;
      state.counters["libharu_KB"] = static_cast<double>(libharuBytes) / 1024.0;
      state.counters["engine_per_libharu"] = engine / libharu;
    }
  }
};

// Linux gives ru_maxrss in kilobytes. It is the peak of the whole process so far, so it includes
// the floor, the peers and any benchmark that ran earlier.
double peakMemoryMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

// KORVA_BENCH_PDF=file keeps the table's PDF, to compare the bytes two builds write.
void keepForComparison(const QByteArray& pdf) {
  const QString path = qEnvironmentVariable("KORVA_BENCH_PDF");
  if (path.isEmpty()) return;
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(pdf);
}

// One iteration runs all the contenders, each between its own pair of clock readings, because the
// library's own time covers the whole loop body. The counters are therefore the figures to
// compare, not the benchmark's time.
void BM_LayoutAndPdfVersusFloor(benchmark::State& state) {
  const int pagesWanted = static_cast<int>(state.range(0));
  auto rows = makeRows(pagesWanted * kRowsPerPage);
  auto report = makeReport(rows.get());
  QtTextMeasurer measurer;
  // Laid out once, outside the loop. The floor draws these pages and the PDF step writes them, so
  // neither pays for layout.
  const std::vector<Page> reference = LayoutEngine(measurer).run(*report);
  double floor = 0, engine = 0, pdfStep = 0, deflateStep = 0, defaultDeflateStep = 0;
  size_t pagesMade = 0, pdfSize = 0;
  Peers peers;
  for (auto _ : state) {
    // Keeps its own clock and runs before t0, so the peers' time enters none of the spans below.
    peers.run(pagesWanted);
    auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(drawFloor(reference));
    auto t1 = std::chrono::steady_clock::now();
    // The engine's span covers layout and PDF together, starting from the rows, as the peers do.
    const std::vector<Page> pages = LayoutEngine(measurer).run(*report);
    benchmark::DoNotOptimize(pdfBytes(pages));
    auto t2 = std::chrono::steady_clock::now();
    const QByteArray pdf = pdfBytes(reference);
    auto t3 = std::chrono::steady_clock::now();
    // Saving the file and inflating the streams fall between t3 and t4, a span that is added to no
    // total.
    keepForComparison(pdf);
    const std::vector<QByteArray> streams = inflatedStreams(pdf);
    auto t4 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(deflateAll(streams, korva::report::pdf::kDeflateLevel));
    auto t5 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(deflateAll(streams, Z_DEFAULT_COMPRESSION));
    auto t6 = std::chrono::steady_clock::now();
    floor += seconds(t1 - t0);
    engine += seconds(t2 - t1);
    pdfStep += seconds(t3 - t2);
    deflateStep += seconds(t5 - t4);
    defaultDeflateStep += seconds(t6 - t5);
    pagesMade = pages.size();
    pdfSize = static_cast<size_t>(pdf.size());
  }
  state.counters["pages"] = static_cast<double>(pagesMade);
  state.counters["floor_s"] = floor / state.iterations();
  state.counters["engine_s"] = engine / state.iterations();
  state.counters["ratio"] = engine / floor;
  // Layout and PDF from the rows, against the peers writing the same table from the same rows.
  peers.report(state, engine);
  // The PDF step alone (pages already laid out) against the deflate of the streams it writes, at
  // its own level and at zlib's default (the earlier writers' level).
  state.counters["pdf_s"] = pdfStep / state.iterations();
  state.counters["deflate_s"] = deflateStep / state.iterations();
  state.counters["pdf_per_deflate"] = pdfStep / deflateStep;
  state.counters["pdf_per_default_deflate"] = pdfStep / defaultDeflateStep;
  state.counters["pdf_KB"] = static_cast<double>(pdfSize) / 1024.0;
  state.counters["peak_MB"] = peakMemoryMb();
}
// 500 pages make 20,000 rows. The count is fixed at two iterations, as each one writes the table
// several times over.
BENCHMARK(BM_LayoutAndPdfVersusFloor)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(2);

// Layout alone: time per row must stay flat as the report grows.
void BM_LayoutOnly(benchmark::State& state) {
  // The argument is a number of rows here, not of pages.
  auto rows = makeRows(static_cast<int>(state.range(0)));
  auto report = makeReport(rows.get());
  QtTextMeasurer measurer;
  for (auto _ : state) benchmark::DoNotOptimize(LayoutEngine(measurer).run(*report));
  // Hands the row count to the complexity fit, which needs it to relate the times to the size.
  state.SetComplexityN(state.range(0));
  // This kind of counter is multiplied by the iterations and divided by the time, so the rows of a
  // single pass are the right value to give.
  state.counters["rows_per_s"] =
      benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}
// Between the two ends the range takes powers of 4, so the sizes are 1250, 4096, 16384 and 20000
// rows. The fit against oN prints the time per row and how far the sizes stray from a straight
// line.
BENCHMARK(BM_LayoutOnly)
    ->RangeMultiplier(4)
    ->Range(1250, 20000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Must be set before QGuiApplication, which chooses the platform as it is constructed; a
  // platform already named in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Measuring and drawing text with Qt's fonts needs this object, so it is made before any
  // benchmark runs and lives until main ends.
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
