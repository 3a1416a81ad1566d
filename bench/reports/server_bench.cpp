// Each report (R03, R08 and its second edition, R10), from the "&Imprime" press to the finished PDF,
// on a PostgreSQL server against the embedded file, the same demo plant on both (same --seed,
// --date and --animals), pressed alternately in one run. Times are wall-clock (the server's work
// is in its own processes); the client's CPU time beside them shows how much of the difference
// is ours. After each report, the server's statements of its presses summed by their text, the
// largest first, from the server's own log (every statement of the bench's login is logged with its
// duration): where the server case spends above the file.
//
//   bench_reports_server [--benchmark_filter=...]      (goal: ratio server / file under 1.5)
//
// The server is private to the run: initdb in a temporary folder as an unprivileged user, SCRAM,
// 127.0.0.1, a free port (the test suites' own server). Without PostgreSQL's programs the server
// cases are skipped with the reason.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <regex>
#include <sstream>

#include "plantdb/plant_extensions.h"
#include "plantdb/plantdb_tool.h"
#include "plantdb/server_access.h"
#include "platform/data/connection_params.h"
#include "platform/toolkit/message_box.h"
#include "platform/toolkit/print_dialog.h"
#include "reports/r03/trough_window.h"
#include "reports/r08/tf_rmapeamento_camara_resfriamento_v6.h"
#include "reports/r08/tf_rmapeamento_camara_resfriamento_v8.h"
#include "reports/r10/ph_registry_window.h"
#include "session/global_library.h"
#include "session/module_settings.h"
#include "support/postgres_server.h"
#include "thread_cpu_clock.h"

namespace {

using Wall = std::chrono::steady_clock;
using korva::test::PostgresServer;

constexpr int kLine = 1;
constexpr int kAnimalsOfTheDay = 10910;
constexpr const char* kSeed = "11";
const QDate kDate(2026, 3, 10);
constexpr const char* kLogin = "estacao";
constexpr const char* kLoginPassword = "Estacao-Bancada-5120";

template <class D>
double seconds(D d) {
  return std::chrono::duration<double>(d).count();
}

std::vector<std::string> demoOptions() {
  return {"--animals", std::to_string(kAnimalsOfTheDay),
          "--seed",    kSeed,
          "--date",    kDate.toString(QStringLiteral("dd/MM/yyyy")).toStdString()};
}

void runTool(std::vector<std::string> args) {
  std::ostringstream out, err;
  if (korva::plantdb::runPlantDbTool(args, out, err) != 0) throw std::runtime_error(err.str());
}

std::unique_ptr<TGlobal_Library> openLibrary(const QString& database) {
  auto library = std::make_unique<TGlobal_Library>();
  auto& params = library->DBXConnection.params();
  params.setValue(QLatin1String(korva::data::ConnectionParams::kDatabase), database);
  params.setValue(QLatin1String(korva::data::ConnectionParams::kUserName), QLatin1String(kLogin));
  params.setValue(QLatin1String(korva::data::ConnectionParams::kPassword), QLatin1String(kLoginPassword));
  params.setValue(QLatin1String(korva::data::ConnectionParams::kDefaultCompany), QStringLiteral("1"));
  library->DBXConnection.open();
  return library;
}

// The same demo plant in a file and on the private server, a module session on each.
struct Plants {
  QTemporaryDir dir;
  std::unique_ptr<PostgresServer> server;
  std::string noServer;  // why there is none
  std::unique_ptr<TGlobal_Library> onFile, onServer;

  Plants() {
    korva::plantdb::registerPlantExtensionsGlobally();
    const std::string file = dir.filePath(QStringLiteral("planta.db")).toStdString();
    std::vector<std::string> args = {
        "create",          file,
        "--user",          kLogin,
        "--password",      kLoginPassword,
        "--role-password", korva::session::ModuleSettings::rolePassword().toStdString()};
    for (const std::string& option : demoOptions()) args.push_back(option);
    runTool(args);
    onFile = openLibrary(QString::fromStdString(file));
    try {
      server = std::make_unique<PostgresServer>();
    } catch (const std::exception& e) {
      noServer = e.what();
      return;
    }
    server->psql("CREATE DATABASE planta;");
    qputenv("KORVA_PASSWORD", QByteArray::fromStdString(server->adminPassword()));
    args = {"create", server->uri("planta"), "--user", server->adminUser()};
    for (const std::string& option : demoOptions()) args.push_back(option);
    runTool(args);
    qunsetenv("KORVA_PASSWORD");
    server->psql(std::string("CREATE ROLE ") + kLogin + " LOGIN PASSWORD '" + kLoginPassword + "';\n" +
                     korva::plantdb::serverMembershipStatements(kLogin) +
                     "INSERT INTO korva.usuario_empresa (usuario, codigo_empresa) SELECT upper('" + kLogin +
                     "'), codigo_empresa FROM korva_fis.empresa;\nANALYZE;\n" + "ALTER ROLE " + kLogin +
                     " SET log_min_duration_statement = 0;\n",
                 "planta");
    onServer = openLibrary(QString::fromStdString(server->uri("planta")));
  }
};

// The server's log, where the stations' login's statements are written with their durations.
std::string serverLog(const PostgresServer& server, long from = 0) {
  std::string text = server.psql(
      "SELECT pg_read_file(regexp_replace(current_setting('data_directory'), "
      "'/[^/]*$', '') || '/server.log', " +
          std::to_string(from) + ", 1000000000);",
      "planta");
  return text;
}

long serverLogSize(const PostgresServer& server) {
  return std::stol(
      server.psql("SELECT (pg_stat_file(regexp_replace(current_setting('data_directory'), "
                  "'/[^/]*$', '') || '/server.log')).size;",
                  "planta"));
}

// Where the server's time went: its statements summed by their first words, the largest first.
void printServerProfile(const std::string& log, const char* report) {
  std::map<std::string, std::pair<double, int>> spent;
  std::istringstream lines(log);
  std::string line;
  const std::regex duration(R"(duration: ([0-9.]+) ms  ([a-z]+)[^:]*: (.*))");
  double total = 0;
  while (std::getline(lines, line)) {
    std::smatch m;
    if (!std::regex_search(line, m, duration)) continue;
    const double ms = std::stod(m[1]);
    auto& entry = spent[m[2].str() + ": " + m[3].str().substr(0, 90)];
    entry.first += ms;
    ++entry.second;
    total += ms;
  }
  std::vector<std::pair<double, std::string>> largest;
  for (const auto& [text, e] : spent)
    largest.emplace_back(e.first, text + " (" + std::to_string(e.second) + "x)");
  std::sort(largest.rbegin(), largest.rend());
  std::printf("%s on the server, %.0f ms in statements:\n", report, total);
  for (std::size_t i = 0; i < largest.size() && i < 8; ++i)
    std::printf("  %8.1f ms  %s\n", largest[i].first, largest[i].second.c_str());
}

Plants& plants() {
  static Plants instance;
  return instance;
}

enum class Report { R03, R08, R08v8, R10 };
const char* const kReportNames[] = {"R03", "R08", "R08 second edition", "R10"};

// A report's window on the module's current session, its parameters entered, and its press.
struct Window {
  std::shared_ptr<QWidget> form;
  std::function<void()> press;
};

template <class Form>
Window windowOf(bool signatures) {
  std::shared_ptr<Form> form(korva::toolkit::Form::create<Form>());
  form->showNonModal();
  form->ChooseLine(kLine);
  form->EnterSlaughterDate(kDate);
  if constexpr (requires(Form & f) { f.chkExibirAssinatura; })
    form->chkExibirAssinatura->setChecked(signatures);
  return {form, [f = form.get()] { f->B_Imprime->click(); }};
}

Window openWindow(Report report) {
  switch (report) {
    case Report::R03:
      return windowOf<TF_RRastreabilidade_CalhaSangriaV6>(true);
    case Report::R08:
      return windowOf<TF_RMapeamentoCamaraResfriamentoV6>(true);
    case Report::R08v8:
      return windowOf<TF_RMapeamentoCamaraResfriamentoV8>(true);
    case Report::R10:
      return windowOf<TF_RMapaRegistroPHV6>(false);
  }
  throw std::logic_error("unknown report");
}

// One press on one backend: wall and client CPU seconds; false when no PDF came out.
struct Press {
  double wall = 0, cpu = 0;
};

bool pressOnce(TGlobal_Library* library, Window& window, const QString& pdf, const QString& failure,
               Press& total) {
  Global_Library = library;
  QFile::remove(pdf);
  const auto w0 = Wall::now();
  const auto c0 = ThreadCpuClock::now();
  window.press();
  total.cpu += seconds(ThreadCpuClock::now() - c0);
  total.wall += seconds(Wall::now() - w0);
  return failure.isEmpty() && QFile::exists(pdf);
}

void BM_Report_ServerVersusFile(benchmark::State& state) {
  const auto report = static_cast<Report>(state.range(0));
  Plants& p = plants();
  if (!p.onServer) {
    state.SkipWithError(("no PostgreSQL server, the server case skipped: " + p.noServer).c_str());
    return;
  }
  const QString pdf = p.dir.filePath(QStringLiteral("relatorio.pdf"));
  korva::toolkit::ScopedPrintDialogHandler dialog([&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
  });
  QString failure;
  korva::toolkit::ScopedMessageBoxHandler boxes(
      [&](const korva::toolkit::MessageRequest& m) { failure = m.text; });
  Global_Library = p.onFile.get();
  Window onFile = openWindow(report);
  Global_Library = p.onServer.get();
  Window onServer = openWindow(report);

  const long logStart = serverLogSize(*p.server);
  Press file, server;
  for (auto _ : state) {
    if (!pressOnce(p.onFile.get(), onFile, pdf, failure, file) ||
        !pressOnce(p.onServer.get(), onServer, pdf, failure, server)) {
      state.SkipWithError(("the run failed: " + failure).toStdString().c_str());
      break;
    }
  }
  printServerProfile(serverLog(*p.server, logStart), kReportNames[state.range(0)]);
  const double n = static_cast<double>(state.iterations());
  state.counters["file_s"] = file.wall / n;
  state.counters["server_s"] = server.wall / n;
  state.counters["ratio"] = server.wall / file.wall;
  state.counters["file_cpu_s"] = file.cpu / n;
  state.counters["server_cpu_s"] = server.cpu / n;
}
BENCHMARK(BM_Report_ServerVersusFile)
    ->ArgName("report")
    ->Arg(static_cast<int>(Report::R03))
    ->Arg(static_cast<int>(Report::R08))
    ->Arg(static_cast<int>(Report::R08v8))
    ->Arg(static_cast<int>(Report::R10))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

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
