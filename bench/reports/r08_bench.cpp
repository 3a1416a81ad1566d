// Report R08, both editions, for a 6,000-animal day (some 12,000 half carcasses), from the
// "&Imprime" press to the finished PDF, with its split (queries, legend-key writes, layout, PDF) and
// peak memory, against a floor measured in the same run: the same statements with the same binds,
// plus every item of the same pages (texts, frames, fills, lines, the logo) written straight by the
// reports' PDF writer. Times are the CPU time of the thread that runs the report.
//
//   bench_reports_r08 [--benchmark_filter=...]      (goal: ratio under 1.5)
//
// The demo plant is created once per run in a temporary folder (line 1 gets 55 % of the day's
// animals, so the day has about 10,900 animals for a 6,000-animal line).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <chrono>
#include <sstream>

#include "floor_pdf.h"
#include "plantdb/plant_extensions.h"
#include "plantdb/plantdb_tool.h"
#include "platform/data/connection_params.h"
#include "platform/data/query.h"
#include "platform/report/font_style.h"
#include "platform/report/pdf_output.h"
#include "platform/report/units.h"
#include "platform/toolkit/message_box.h"
#include "platform/toolkit/print_dialog.h"
#include "reports/common/filter_rules.h"
#include "reports/common/filter_settings.h"
#include "reports/r08/chamber_mapping_report.h"
#include "reports/r08/legend_keys.h"
#include "reports/r08/tf_rmapeamento_camara_resfriamento_v6.h"
#include "reports/r08/tf_rmapeamento_camara_resfriamento_v8.h"
#include "session/global_library.h"
#include "session/module_settings.h"
#include "thread_cpu_clock.h"

namespace {

using Clock = ThreadCpuClock;
using korva::reports::r08::ChamberMappingReport;
using korva::reports::r08::ChamberMappingWindow;
using korva::reports::r08::Edition;

constexpr int kLine = 1;
constexpr int kAnimalsOfTheDay = 10910;
const QDate kDate(2026, 3, 10);

double seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

double peakMemoryMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

Edition editionOf(const benchmark::State& state) {
  return state.range(0) == 6 ? Edition::V6 : Edition::V8;
}

// The demo plant and the module's session on it, for the whole run.
struct Plant {
  QTemporaryDir dir;
  QString file;
  std::unique_ptr<TGlobal_Library> library;

  Plant() {
    file = dir.filePath(QStringLiteral("planta.db"));
    std::ostringstream out, err;
    const int code = korva::plantdb::runPlantDbTool(
        {"create", file.toStdString(), "--animals", std::to_string(kAnimalsOfTheDay), "--seed", "11",
         "--date", kDate.toString(QStringLiteral("dd/MM/yyyy")).toStdString(), "--role-password",
         korva::session::ModuleSettings::rolePassword().toStdString()},
        out, err);
    if (code != 0) throw std::runtime_error(err.str());
    korva::plantdb::registerPlantExtensionsGlobally();
    library = std::make_unique<TGlobal_Library>();
    Global_Library = library.get();
    auto& params = library->DBXConnection.params();
    params.setValue(QLatin1String(korva::data::ConnectionParams::kDatabase), file);
    params.setValue(QLatin1String(korva::data::ConnectionParams::kUserName), QStringLiteral("OPERADOR"));
    params.setValue(QLatin1String(korva::data::ConnectionParams::kPassword), QStringLiteral("korva-demo"));
    params.setValue(QLatin1String(korva::data::ConnectionParams::kDefaultCompany), QStringLiteral("1"));
    library->DBXConnection.open();
  }
};

Plant& plant() {
  static Plant instance;
  return instance;
}

// The report's data opened as a run opens it (no filters, every chamber).
void run(ChamberMappingReport& report) {
  if (!report.cds_LinhaProducao.active()) report.cds_LinhaProducao.open();
  for (const auto& config : {korva::reports::DestinationFilter(), korva::reports::LotFilter()})
    korva::reports::FilterRules(config).Write({});
  report.filtrarProcedencia = 0;
  report.filtrarLote = 0;
  report.listaProcedenciaFiltro = report.listaLoteFiltro = QStringLiteral("<Todas>");
  korva::reports::r08::RunParameters p;
  p.idLinhaProducao = kLine;
  p.dataAbate = korva::data::DateTime::fromQDate(kDate);
  p.exibirAssinatura = true;
  if (!report.Run(p)) throw std::runtime_error("no mapping on the benchmark day");
}

// The floor's queries: each statement of the run as the report holds it, with the same binds, read
// whole, without the selection-table writes.
int floorQueries(ChamberMappingReport& reference) {
  auto& connection = Global_Library->DBXConnection;
  int rows = 0;
  for (korva::data::Query* statement :
       {&reference.Q_Relatorio, &reference.Q_Classificado, &reference.Q_Lotes, &reference.Q_Resumo}) {
    korva::data::Query query(connection);
    query.setSqlText(statement->sqlText());
    query.paramByName(QStringLiteral("ID_LINHA_PRODUCAO")).setAsFloat(kLine);
    query.paramByName(QStringLiteral("DATA_ABATE")).setAsDate(korva::data::DateTime::fromQDate(kDate));
    query.paramByName(QStringLiteral("filtrarProcedencia")).setAsFloat(0);
    query.paramByName(QStringLiteral("FILTRARLOTE")).setAsFloat(0);
    query.open();
    if (statement == &reference.Q_Classificado) rows = query.recordCount();
  }
  for (korva::data::Query* statement :
       {&reference.Q_Legenda, &reference.Q_LegendaAnomallias, &reference.Q_ConformePara}) {
    korva::data::Query legend(connection);
    legend.setSqlText(statement->sqlText());
    legend.open();
  }
  return rows;
}

std::unique_ptr<ChamberMappingWindow> openWindow(Edition edition) {
  std::unique_ptr<ChamberMappingWindow> window;
  if (edition == Edition::V6)
    window.reset(korva::toolkit::Form::create<TF_RMapeamentoCamaraResfriamentoV6>());
  else
    window.reset(korva::toolkit::Form::create<TF_RMapeamentoCamaraResfriamentoV8>());
  window->showNonModal();
  window->ChooseLine(kLine);
  window->EnterSlaughterDate(kDate);
  window->chkExibirAssinatura->setChecked(true);
  return window;
}

// The whole press: the window offscreen, "&Imprime", the print dialog answered with a PDF file.
void BM_R08_PressToPdf_VersusFloor(benchmark::State& state) {
  const Edition edition = editionOf(state);
  plant();
  const QString pdf = plant().dir.filePath(QStringLiteral("r08.pdf"));
  korva::toolkit::ScopedPrintDialogHandler dialog([&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
  });
  QString failure;
  korva::toolkit::ScopedMessageBoxHandler boxes(
      [&](const korva::toolkit::MessageRequest& m) { failure = m.text; });
  const std::unique_ptr<ChamberMappingWindow> window = openWindow(edition);

  // Reference pages for the floor (outside the timing).
  ChamberMappingReport reference(Global_Library->DBXConnection, edition);
  run(reference);
  const std::vector<korva::report::Page> pages = reference.GeraPaginas();

  double full = 0, floor = 0;
  int sides = 0;
  for (auto _ : state) {
    QFile::remove(pdf);
    const auto t0 = Clock::now();
    sides = floorQueries(reference);
    benchmark::DoNotOptimize(floorPdf(pages));
    const auto t1 = Clock::now();
    window->B_Imprime->click();
    const auto t2 = Clock::now();
    if (!failure.isEmpty() || !QFile::exists(pdf)) {
      state.SkipWithError(("the run failed: " + failure).toStdString().c_str());
      break;
    }
    floor += seconds(t1 - t0);
    full += seconds(t2 - t1);
  }
  state.counters["sides"] = sides;
  state.counters["pages"] = static_cast<double>(pages.size());
  state.counters["floor_s"] = floor / state.iterations();
  state.counters["press_to_pdf_s"] = full / state.iterations();
  state.counters["ratio"] = full / floor;
  state.counters["peak_MB"] = peakMemoryMb();
}
BENCHMARK(BM_R08_PressToPdf_VersusFloor)
    ->ArgName("edition")
    ->Arg(6)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Where the time of a run goes: the statements (the legend-key writes apart), the layout, the PDF.
void BM_R08_Split(benchmark::State& state) {
  plant();
  ChamberMappingReport report(Global_Library->DBXConnection, editionOf(state));
  double queries = 0, legendWrites = 0, layout = 0, pdf = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    run(report);
    const auto t1 = Clock::now();
    korva::reports::r08::GravaClausulasLegenda(report.cds_Resumo);
    const auto t2 = Clock::now();
    const std::vector<korva::report::Page> pages = report.GeraPaginas();
    const auto t3 = Clock::now();
    benchmark::DoNotOptimize(korva::report::pdfBytes(pages));
    const auto t4 = Clock::now();
    // The run wrote the keys once; the second write, timed alone, stands for it.
    queries += seconds(t1 - t0) - seconds(t2 - t1);
    legendWrites += seconds(t2 - t1);
    layout += seconds(t3 - t2);
    pdf += seconds(t4 - t3);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["queries_s"] = queries / n;
  state.counters["legend_writes_s"] = legendWrites / n;
  state.counters["layout_s"] = layout / n;
  state.counters["pdf_s"] = pdf / n;
  state.counters["peak_MB"] = peakMemoryMb();
}
BENCHMARK(BM_R08_Split)->ArgName("edition")->Arg(6)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Global_Library = nullptr;
  return 0;
}
