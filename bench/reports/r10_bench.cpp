// Report R10 for a 6,000-animal day (about 12,000 half carcasses), from the "&Imprime" press to the
// finished PDF, with its split (queries, legend-key writes, layout, PDF) and peak memory, against a
// floor measured in the same run: the same queries, plus every item of the same pages (texts,
// frames, fills, lines, the logo) written straight by the reports' PDF writer. Times are the CPU
// time of the thread that runs the report.
//
//   bench_reports_r10 [--benchmark_filter=...]      (goal: ratio under 1.5)
//
// The demo plant is created once per run in a temporary folder (line 1 gets 55 % of the day's
// animals, so the day has about 10,900 animals for a 6,000-animal report).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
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
#include "reports/r10/opening_lists.h"
#include "reports/r10/ph_registry_report.h"
#include "reports/r10/ph_registry_window.h"
#include "session/global_library.h"
#include "session/module_settings.h"
#include "session/stored_sql.h"
#include "thread_cpu_clock.h"

namespace {

using Clock = ThreadCpuClock;
using korva::reports::r10::PhRegistryReport;

constexpr int kLinha = 1;
constexpr int kAnimaisDoDia = 10910;
const QDate kData(2026, 3, 10);

double seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

double peakMemoryMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

QString stored(const QString& name) {
  return korva::session::StoredSql(QStringLiteral("reports/r10"), name);
}

// A demo plant and the module's session on it: the one of the whole run (planta()), or one of the
// benchmarks that change the day's size or the history. The last one opened is the module's.
struct Planta {
  QTemporaryDir dir;
  QString file;
  std::unique_ptr<TGlobal_Library> library;

  explicit Planta(int animaisDoDia = kAnimaisDoDia, int diasDeHistoria = 0, int animaisPorDiaDeHistoria = 0) {
    file = dir.filePath(QStringLiteral("planta.db"));
    korva::session::ModuleSettings::setTraceSqlFolder(dir.filePath(QStringLiteral("TraceSQL")));
    std::vector<std::string> args = {
        "create",          file.toStdString(),
        "--animals",       std::to_string(animaisDoDia),
        "--seed",          "11",
        "--date",          kData.toString(QStringLiteral("dd/MM/yyyy")).toStdString(),
        "--role-password", korva::session::ModuleSettings::rolePassword().toStdString()};
    if (diasDeHistoria > 0) {
      for (const std::string& a : {std::string("--history-days"), std::to_string(diasDeHistoria),
                                   std::string("--history-animals"), std::to_string(animaisPorDiaDeHistoria)})
        args.push_back(a);
    }
    std::ostringstream out, err;
    const int code = korva::plantdb::runPlantDbTool(args, out, err);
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

Planta& planta() {
  static Planta instance;
  Global_Library = instance.library.get();  // another benchmark's plant may have been the module's
  return instance;
}

// The report's data opened as a run opens it (no filter, every situation).
void executa(PhRegistryReport& relatorio, bool twoPasses) {
  if (!relatorio.cds_LinhaProducao.active()) relatorio.cds_LinhaProducao.open();
  relatorio.cds_LinhaProducao.locate(QStringLiteral("ID_LINHA_PRODUCAO"),
                                     korva::data::Variant::fromInt32(kLinha));
  relatorio.ReadIssueDateFlag(relatorio.CurrentLineCompany());
  for (auto* filter :
       {&korva::reports::ChamberFilterR10, &korva::reports::LotFilter, &korva::reports::DestinationFilter}) {
    korva::reports::FilterRules((*filter)()).Write({});
  }
  relatorio.listaCamaraFiltro = relatorio.listaLoteFiltro = relatorio.listaProcedenciaFiltro =
      QStringLiteral("<Todas>");
  korva::reports::r10::RunParameters p;
  p.idLinhaProducao = kLinha;
  p.dataAbate = korva::data::DateTime::fromQDate(kData);
  p.assinaturasApenasNaUltimaPagina = twoPasses;
  relatorio.Run(p);
}

void bindRun(korva::data::Command& statement) {
  for (const char* name : {"SITUACAO", "FILTRARPROCEDENCIA", "FILTRARLOTE", "FILTRARCAMARA"}) {
    if (korva::data::Param* p = statement.findParam(QString::fromLatin1(name)))
      p->setAsInteger(QByteArray(name) == "SITUACAO" ? 2 : 0);
  }
  if (korva::data::Param* p = statement.findParam(QStringLiteral("ID_LINHA_PRODUCAO"))) p->setAsFloat(kLinha);
  if (korva::data::Param* p = statement.findParam(QStringLiteral("DATA_ABATE")))
    p->setAsDate(korva::data::DateTime::fromQDate(kData));
}

// The openings whose lots a production reads, each once: those its chamber headers print for.
using LotOpenings = std::vector<std::pair<double, double>>;  // (opening, chamber)

// The floor's queries, those a production runs: the master and the items with the same binds and
// lists; the lots of each opening in `lotOpenings`; per chamber its totals and legend; the anomaly
// list, the reasons and the grand totals once; no selection-table writes.
int floorQueries(const std::map<double, std::vector<double>>& openingsPerChamber,
                 const LotOpenings& lotOpenings) {
  auto& connection = Global_Library->DBXConnection;
  korva::data::Query master(connection), items(connection), lotes(connection), total(connection),
      anomalias(connection), legenda(connection), motivos(connection), geral(connection);
  master.setSqlText(stored(QStringLiteral("Q_Relatorio")));
  bindRun(master);
  master.open();
  std::vector<double> openings, chambers;
  for (const auto& [chamber, ids] : openingsPerChamber) {
    for (double id : ids) {
      openings.push_back(id);
      chambers.push_back(chamber);
    }
  }
  using korva::reports::r10::IdList;
  using korva::reports::r10::StatementForOpenings;
  items.setSqlText(
      StatementForOpenings(stored(QStringLiteral("Q_RelatorioItem")), IdList(openings), IdList(chambers)));
  bindRun(items);
  items.open();
  lotes.setSqlText(stored(QStringLiteral("Q_Lotes")));
  bindRun(lotes);
  for (const auto& [opening, chamber] : lotOpenings) {
    lotes.paramByName(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA")).setAsFloat(opening);
    lotes.paramByName(QStringLiteral("ID_CAMARA")).setAsFloat(chamber);
    lotes.open();
  }
  // The anomaly list covers the whole report: the report reads it at its first chamber only.
  anomalias.setSqlText(stored(QStringLiteral("Q_Anomalias")));
  bindRun(anomalias);
  anomalias.open();
  for (const auto& [chamber, ids] : openingsPerChamber) {
    total.setSqlText(StatementForOpenings(stored(QStringLiteral("Q_Total")), IdList(ids), IdList({chamber})));
    bindRun(total);
    total.open();
    legenda.setSqlText(
        StatementForOpenings(stored(QStringLiteral("Q_Legenda")), IdList(ids), IdList({chamber})));
    legenda.open();
  }
  motivos.setSqlText(stored(QStringLiteral("qLegendaAnomalias")));
  motivos.open();
  geral.setSqlText(stored(QStringLiteral("Q_TotalGeral")));
  bindRun(geral);
  geral.open();
  return items.recordCount();
}

std::map<double, std::vector<double>> openingsPerChamber(PhRegistryReport& relatorio) {
  std::map<double, std::vector<double>> out;
  auto& cds = relatorio.cds_Relatorio;
  for (cds.first(); !cds.eof(); cds.next()) {
    out[cds.fieldByName(QStringLiteral("ID_CAMARA")).asFloat()].push_back(
        cds.fieldByName(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA")).asFloat());
  }
  return out;
}

// The whole press: the window offscreen, "&Imprime", the print dialog answered with a PDF file.
void BM_R10_ImprimeAtePdf_VersusPiso(benchmark::State& state) {
  planta();
  const QString pdf = planta().dir.filePath(QStringLiteral("r10.pdf"));
  korva::toolkit::ScopedPrintDialogHandler dialog([&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
  });
  QString failure;
  korva::toolkit::ScopedMessageBoxHandler boxes(
      [&](const korva::toolkit::MessageRequest& m) { failure = m.text; });
  std::unique_ptr<TF_RMapaRegistroPHV6> janela(korva::toolkit::Form::create<TF_RMapaRegistroPHV6>());
  janela->showNonModal();
  janela->ChooseLine(kLinha);
  janela->EnterSlaughterDate(kData);
  const bool twoPasses = state.range(0) != 0;
  janela->ckbImprimirAssinatura->setChecked(twoPasses);

  // Reference pages and openings for the floor (outside the timing).
  PhRegistryReport referencia(Global_Library->DBXConnection);
  LotOpenings lotOpenings;
  korva::report::Band& header = *referencia.Layout.ppGroupHeaderBand1;
  header.beforePrint = [handler = header.beforePrint, &referencia, &lotOpenings] {
    const std::pair<double, double> current{
        referencia.cds_Relatorio.fieldByName(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA")).asFloat(),
        referencia.cds_Relatorio.fieldByName(QStringLiteral("ID_CAMARA")).asFloat()};
    if (std::find(lotOpenings.begin(), lotOpenings.end(), current) == lotOpenings.end())
      lotOpenings.push_back(current);
    handler();
  };
  executa(referencia, twoPasses);
  const std::vector<korva::report::Page> pages = referencia.GeraPaginas();
  const auto chambers = openingsPerChamber(referencia);

  double full = 0, floor = 0, floorText = 0;
  int halves = 0;
  for (auto _ : state) {
    QFile::remove(pdf);
    const auto t0 = Clock::now();
    halves = floorQueries(chambers, lotOpenings);
    const auto tq = Clock::now();
    benchmark::DoNotOptimize(floorPdf(pages));
    const auto t1 = Clock::now();
    floorText += seconds(t1 - tq);
    janela->B_Imprime->click();
    const auto t2 = Clock::now();
    if (!failure.isEmpty() || !QFile::exists(pdf)) {
      state.SkipWithError(("the run failed: " + failure).toStdString().c_str());
      break;
    }
    floor += seconds(t1 - t0);
    full += seconds(t2 - t1);
  }
  state.counters["half_carcasses"] = halves;
  state.counters["chambers"] = static_cast<double>(chambers.size());
  state.counters["pages"] = static_cast<double>(pages.size());
  state.counters["floor_s"] = floor / state.iterations();
  state.counters["floor_pdf_s"] = floorText / state.iterations();
  state.counters["press_to_pdf_s"] = full / state.iterations();
  state.counters["ratio"] = full / floor;
  state.counters["peak_MB"] = peakMemoryMb();
}
// Argument 0: the window's defaults (signatures on every page, one pass); 1: signatures on the last
// page only (two passes).
BENCHMARK(BM_R10_ImprimeAtePdf_VersusPiso)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

// Where the time of a run goes: the master and items with the trace; inside the layout, the lot
// lists of the chamber headers, the chamber totals, the legend-key writes with the chamber legends
// and the grand totals; the rest of the layout; the PDF.
void BM_R10_Divisao(benchmark::State& state) {
  planta();
  PhRegistryReport relatorio(Global_Library->DBXConnection);
  // The handlers that query while the pages are laid out, each timed on its own.
  double lots = 0, totals = 0, legends = 0, closing = 0;
  auto timed = [](korva::report::Band& band, double& spent) {
    band.beforePrint = [handler = band.beforePrint, &spent] {
      const auto t = Clock::now();
      handler();
      spent += seconds(Clock::now() - t);
    };
  };
  timed(*relatorio.Layout.ppGroupHeaderBand1, lots);
  timed(*relatorio.Layout.ppSummaryBand5, totals);
  timed(*relatorio.Layout.ppSummaryBand2, legends);
  timed(*relatorio.Layout.ppSummaryBand1, closing);
  double queries = 0, layout = 0, pdf = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    executa(relatorio, state.range(0) != 0);
    const auto t1 = Clock::now();
    const std::vector<korva::report::Page> pages = relatorio.GeraPaginas();
    const auto t2 = Clock::now();
    benchmark::DoNotOptimize(korva::report::pdfBytes(pages));
    const auto t3 = Clock::now();
    queries += seconds(t1 - t0);
    layout += seconds(t2 - t1);
    pdf += seconds(t3 - t2);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["queries_s"] = queries / n;
  state.counters["lots_s"] = lots / n;
  state.counters["chamber_totals_s"] = totals / n;
  state.counters["legend_keys_and_legend_s"] = legends / n;
  state.counters["grand_totals_s"] = closing / n;
  state.counters["layout_s"] = (layout - lots - totals - legends - closing) / n;
  state.counters["pdf_s"] = pdf / n;
  state.counters["peak_MB"] = peakMemoryMb();
}
BENCHMARK(BM_R10_Divisao)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

// One run from the data to the PDF bytes on the module's plant, one pass; the grand totals timed on
// their own. Thread CPU seconds.
struct RunTimes {
  double total = 0;
  double grandTotals = 0;
  int pages = 0;
};

RunTimes runOnce() {
  PhRegistryReport relatorio(Global_Library->DBXConnection);
  RunTimes times;
  korva::report::Band& closing = *relatorio.Layout.ppSummaryBand1;
  closing.beforePrint = [handler = closing.beforePrint, &times] {
    const auto t = Clock::now();
    handler();
    times.grandTotals += seconds(Clock::now() - t);
  };
  const auto t0 = Clock::now();
  executa(relatorio, false);
  const std::vector<korva::report::Page> pages = relatorio.GeraPaginas();
  benchmark::DoNotOptimize(korva::report::pdfBytes(pages));
  times.total = seconds(Clock::now() - t0);
  times.pages = static_cast<int>(pages.size());
  return times;
}

// The same day (the 6,000-animal line of the other benchmarks) in a plant with nothing before it
// but the day before, and in one with a year of earlier days (argument: days of history, each of
// 2,000 animals). The day's report should cost the same in both.
void BM_R10_DiaComHistoria(benchmark::State& state) {
  const int dias = static_cast<int>(state.range(0));
  Planta planta(kAnimaisDoDia, dias, 2000);
  RunTimes times;
  for (auto _ : state) {
    const RunTimes run = runOnce();
    times.total += run.total;
    times.grandTotals += run.grandTotals;
    times.pages = run.pages;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["history_days"] = dias;
  state.counters["pages"] = times.pages;
  state.counters["report_s"] = times.total / n;
  state.counters["grand_totals_s"] = times.grandTotals / n;
  Global_Library = nullptr;
}
BENCHMARK(BM_R10_DiaComHistoria)->Arg(0)->Arg(365)->Unit(benchmark::kMillisecond)->Iterations(2);

// The report of line 1 (55 % of the day) from 1,500 to 48,000 animals, doubling: each step's time
// over the one before (ratio_N) should stay at 2.0 for a report linear in the day. One plant per
// size; the best of two runs per size. The benchmark's own time includes creating the plants: the
// counters are the figures.
void BM_R10_Linearidade(benchmark::State& state) {
  const int sizes[] = {1500, 3000, 6000, 12000, 24000, 48000};
  for (auto _ : state) {
    double previous = 0;
    for (const int animaisDaLinha : sizes) {
      Planta planta(static_cast<int>(std::lround(animaisDaLinha * double(kAnimaisDoDia) / 6000)));
      const double best = std::min(runOnce().total, runOnce().total);
      const std::string n = std::to_string(animaisDaLinha);
      state.counters["s_" + n] = best;
      if (previous > 0) state.counters["ratio_" + n] = best / previous;
      previous = best;
      Global_Library = nullptr;
    }
  }
  state.counters["peak_MB"] = peakMemoryMb();
}
BENCHMARK(BM_R10_Linearidade)->Unit(benchmark::kSecond)->Iterations(1);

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
