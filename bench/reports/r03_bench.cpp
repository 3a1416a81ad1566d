// Report R03 for a 6,000-animal day, from the "&Imprime" press to the finished PDF, with its split
// (queries, legend writes, layout, PDF) and peak memory, against a floor measured in the same run:
// the same queries, plus every item of the same pages written straight by the reports' PDF writer.
// Times are the CPU time of the thread that runs the report.
//
//   bench_reports [--benchmark_filter=...]      (goal: ratio under 3)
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
#include <chrono>
#include <sstream>

#include "floor_pdf.h"
#include "plantdb/plant_extensions.h"
#include "plantdb/plantdb_tool.h"
#include "platform/data/connection_params.h"
#include "platform/data/query.h"
#include "platform/report/font_style.h"
#include "platform/report/page_viewer.h"
#include "platform/report/pdf_output.h"
#include "platform/report/units.h"
#include "platform/toolkit/message_box.h"
#include "platform/toolkit/print_dialog.h"
#include "reports/common/filter_rules.h"
#include "reports/common/filter_settings.h"
#include "reports/r03/trough_report.h"
#include "reports/r03/trough_window.h"
#include "session/global_library.h"
#include "session/module_settings.h"
#include "thread_cpu_clock.h"

namespace {

using Clock = ThreadCpuClock;
using korva::reports::r03::TroughReport;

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

// The demo plant and the module's session on it, for the whole run.
struct Planta {
  QTemporaryDir dir;
  QString file;
  std::unique_ptr<TGlobal_Library> library;

  Planta() {
    file = dir.filePath(QStringLiteral("planta.db"));
    std::ostringstream out, err;
    const int code = korva::plantdb::runPlantDbTool(
        {"create", file.toStdString(), "--animals", std::to_string(kAnimaisDoDia), "--seed", "11", "--date",
         kData.toString(QStringLiteral("dd/MM/yyyy")).toStdString(), "--role-password",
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

Planta& planta() {
  static Planta instance;
  return instance;
}

// The report's data opened as a run opens it.
void executa(TroughReport& relatorio) {
  if (!relatorio.cds_LinhaProducao.active()) relatorio.cds_LinhaProducao.open();
  relatorio.cds_LinhaProducao.locate(QStringLiteral("ID_LINHA_PRODUCAO"),
                                     korva::data::Variant::fromInt32(kLinha));
  const auto filtro = korva::reports::FilterRules(korva::reports::DestinationFilterR03()).Write({});
  relatorio.filtrarProcedencia = filtro.active;
  relatorio.listaProcedenciaFiltro = filtro.caption;
  korva::reports::r03::RunParameters p;
  p.idLinhaProducao = kLinha;
  p.dataAbate = korva::data::DateTime::fromQDate(kData);
  p.exibeAssinaturas = true;
  relatorio.Run(p);
}

// The floor's queries: the report statement with the same binds, and each lot's two legend
// statements, without the selection-table writes.
int floorQueries(int lots) {
  auto& connection = Global_Library->DBXConnection;
  korva::data::Query relatorio(connection);
  relatorio.setSqlText(korva::reports::r03::StoredR03(QStringLiteral("Q_Relatorio")));
  relatorio.paramByName(QStringLiteral("ID_LINHA_PRODUCAO")).setAsFloat(kLinha);
  relatorio.paramByName(QStringLiteral("DATA_ABATE")).setAsDate(korva::data::DateTime::fromQDate(kData));
  relatorio.paramByName(QStringLiteral("SITUACAO")).setAsInteger(2);
  relatorio.paramByName(QStringLiteral("SEQUENCIA")).setAsFloat(0);
  relatorio.paramByName(QStringLiteral("filtrarProcedencia")).setAsInteger(0);
  relatorio.paramByName(QStringLiteral("utiliza_desclassificacao_banda")).setAsFloat(1);
  relatorio.open();
  korva::data::Query legenda(connection), habilitacao(connection);
  legenda.setSqlText(korva::reports::r03::StoredR03(QStringLiteral("Q_Legenda")));
  habilitacao.setSqlText(korva::reports::r03::StoredR03(QStringLiteral("qLegendaHabilitacao")));
  for (int i = 0; i < lots; ++i) {
    legenda.open();
    habilitacao.open();
  }
  return relatorio.recordCount();
}

// The whole press: the window offscreen, "&Imprime", the print dialog answered with a PDF file.
void BM_R03_ImprimeAtePdf_VersusPiso(benchmark::State& state) {
  planta();
  const QString pdf = planta().dir.filePath(QStringLiteral("r03.pdf"));
  korva::toolkit::ScopedPrintDialogHandler dialog([&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
  });
  QString failure;
  korva::toolkit::ScopedMessageBoxHandler boxes(
      [&](const korva::toolkit::MessageRequest& m) { failure = m.text; });
  std::unique_ptr<TF_RRastreabilidade_CalhaSangriaV6> janela(
      korva::toolkit::Form::create<TF_RRastreabilidade_CalhaSangriaV6>());
  janela->showNonModal();
  janela->ChooseLine(kLinha);
  janela->EnterSlaughterDate(kData);
  janela->chkExibirAssinatura->setChecked(true);

  // Reference pages for the floor (outside the timing).
  TroughReport referencia(Global_Library->DBXConnection);
  executa(referencia);
  const std::vector<korva::report::Page> pages = referencia.GeraPaginas();
  const int lots = referencia.cds_Relatorio.isEmpty() ? 0 : [&] {
    int count = 0;
    QString last;
    auto& cds = referencia.cds_Relatorio;
    for (cds.first(); !cds.eof(); cds.next()) {
      const QString lot = cds.fieldByName(QStringLiteral("ID_LOTE_ABATE")).asString();
      if (lot != last) ++count;
      last = lot;
    }
    return count;
  }();

  double full = 0, floor = 0;
  int rows = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    rows = floorQueries(lots);
    benchmark::DoNotOptimize(floorPdf(pages));
    const auto t1 = Clock::now();
    janela->B_Imprime->click();
    const auto t2 = Clock::now();
    if (!failure.isEmpty() || !QFile::exists(pdf)) {
      state.SkipWithError(("the run failed: " + failure).toStdString().c_str());
      break;
    }
    floor += seconds(t1 - t0);
    full += seconds(t2 - t1);
  }
  state.counters["animals"] = rows;
  state.counters["lots"] = lots;
  state.counters["pages"] = static_cast<double>(pages.size());
  state.counters["floor_s"] = floor / state.iterations();
  state.counters["press_to_pdf_s"] = full / state.iterations();
  state.counters["ratio"] = full / floor;
  state.counters["peak_MB"] = peakMemoryMb();
}
BENCHMARK(BM_R03_ImprimeAtePdf_VersusPiso)->Unit(benchmark::kMillisecond)->Iterations(2);

// Where the time of a run goes: the report's queries, the legend writes of the lot footers (timed
// inside the layout), the rest of the layout, and the PDF.
void BM_R03_Divisao(benchmark::State& state) {
  planta();
  TroughReport relatorio(Global_Library->DBXConnection);
  korva::report::Band& footer = relatorio.Layout.ppGroup1->footer;
  const auto handler = footer.beforePrint;
  double legends = 0;
  footer.beforePrint = [&] {
    const auto t = Clock::now();
    handler();
    legends += seconds(Clock::now() - t);
  };
  double queries = 0, layout = 0, pdf = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    executa(relatorio);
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
  state.counters["legend_writes_s"] = legends / n;
  state.counters["layout_s"] = (layout - legends) / n;
  state.counters["pdf_s"] = pdf / n;
  state.counters["peak_MB"] = peakMemoryMb();
}
BENCHMARK(BM_R03_Divisao)->Unit(benchmark::kMillisecond)->Iterations(2);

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
