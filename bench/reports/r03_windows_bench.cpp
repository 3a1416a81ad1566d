// Report R03's window opened and closed 200 times in one process, each time with "&Visualiza": the
// preview shown and its pages produced, then the preview and the window closed and freed. Reports
// the resident memory (now and at its peak) and the heap in use after 20 and after 200 windows, and the heap
// again with Qt's pixmap cache emptied. The style caches its drawings under the key of each widget's
// palette and the icons theirs under each icon's key: windows share one palette and icons drawn once,
// so the second window finds what the first one cached (before, each window made new keys and left
// about 5 KB behind it, 57 KB with the pixmap cache). What is left to grow (half a kilobyte a window
// over the first 200, some 60 bytes a window over 2,000) is Qt's, HarfBuzz's and SQLite's own bounded
// caches (font shaping plans and glyphs, database pages). Also reports what stays open on the database
// afterwards: statements still running, statements prepared, and the process's file handles on
// the database file.
//
//   bench_r03_windows [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmapCache>
#include <QTemporaryDir>
#include <sstream>

#include "plantdb/plant_extensions.h"
#include "plantdb/plantdb_tool.h"
#include "platform/data/connection_params.h"
#include "platform/report/page_viewer.h"
#include "platform/sqlite/session.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/message_box.h"
#include "platform/toolkit/modal_driver.h"
#include "reports/r03/trough_window.h"
#include "session/global_library.h"
#include "session/module_settings.h"
#include "ui/framework/tcf_preview7.h"

namespace {

const QDate kDate(2026, 3, 10);

// A window that failed makes the program exit non-zero, so a script running it notices.
bool failed = false;

// Resident memory now (not the peak), in megabytes.
double residentMb() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1
             ? fields[1].toDouble() * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0)
             : 0;
}

// The process's peak resident memory so far (the kernel's high-water mark), in megabytes.
double peakResidentMb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
  }
  return 0;
}

// Bytes the program holds on the heap now (what a leak grows, apart from the allocator's slack).
double heapInUseMb() {
  return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

// The heap in use once Qt's pixmap cache is emptied: closer to what the windows leave behind.
double heapWithoutPixmapCacheMb() {
  QPixmapCache::clear();
  return heapInUseMb();
}

// The process's open files that are the database file or its write-ahead log and index.
int handlesOn(const QString& database) {
  int count = 0;
  const QString canonical = QFileInfo(database).canonicalFilePath();
  for (const QFileInfo& fd :
       QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System)) {
    if (fd.symLinkTarget().startsWith(canonical)) ++count;
  }
  return count;
}

struct Statements {
  int prepared = 0;
  int running = 0;
};

Statements statementsOf(sqlite3* db) {
  Statements s;
  for (sqlite3_stmt* stmt = sqlite3_next_stmt(db, nullptr); stmt; stmt = sqlite3_next_stmt(db, stmt)) {
    ++s.prepared;
    if (sqlite3_stmt_busy(stmt)) ++s.running;
  }
  return s;
}

struct Plant {
  QTemporaryDir dir;
  QString file;
  std::unique_ptr<TGlobal_Library> library;

  Plant() {
    file = dir.filePath(QStringLiteral("planta.db"));
    std::ostringstream out, err;
    if (korva::plantdb::runPlantDbTool(
            {"create", file.toStdString(), "--animals", "400", "--seed", "7", "--date",
             kDate.toString(QStringLiteral("dd/MM/yyyy")).toStdString(), "--role-password",
             korva::session::ModuleSettings::rolePassword().toStdString()},
            out, err) != 0) {
      throw std::runtime_error(err.str());
    }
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

// One window's life: opened, previewed (pages produced), closed and freed. Returns the pages shown.
int openPreviewAndClose() {
  int pages = 0;
  korva::toolkit::ScopedModalDriver driver([&](korva::toolkit::Form& form) {
    auto* preview = qobject_cast<TCF_Preview7*>(&form);
    if (!preview) return;
    if (!preview->executed()) {
      preview->NumEdit1->setFocus();
      korva::toolkit::ModuleApplication::processPendingMessages();
    }
    pages = preview->ppViewer1->pageCount();
  });
  auto* window = korva::toolkit::Form::create<TF_RRastreabilidade_CalhaSangriaV6>();
  window->showNonModal();
  window->EnterSlaughterDate(kDate);
  window->B_Visualiza->click();
  window->close();
  delete window;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return pages;
}

void BM_R03_TwoHundredWindows(benchmark::State& state) {
  static Plant plant;
  QString failure;
  korva::toolkit::ScopedMessageBoxHandler boxes(
      [&](const korva::toolkit::MessageRequest& m) { failure = m.text; });
  double after20 = 0, after200 = 0, peakAfter20 = 0, peakAfter200 = 0, heapAfter20 = 0, heapAfter200 = 0;
  double ownAfter20 = 0, ownAfter200 = 0;
  qsizetype widgetsAfter20 = 0;
  int pages = 0;
  for (auto _ : state) {
    for (int window = 1; window <= 200; ++window) {
      pages = openPreviewAndClose();
      if (!failure.isEmpty() || pages == 0) {
        failed = true;
        state.SkipWithError(("window " + std::to_string(window) + ": " + failure.toStdString()).c_str());
        return;
      }
      if (window == 20) {
        after20 = residentMb();
        peakAfter20 = peakResidentMb();
        heapAfter20 = heapInUseMb();
        ownAfter20 = heapWithoutPixmapCacheMb();
        widgetsAfter20 = QApplication::allWidgets().size();
      }
    }
    after200 = residentMb();
    peakAfter200 = peakResidentMb();
    heapAfter200 = heapInUseMb();
    ownAfter200 = heapWithoutPixmapCacheMb();
  }
  sqlite3* db = Global_Library->DBXConnection.embeddedSession()->handle();
  const Statements statements = statementsOf(db);
  state.counters["pages_per_preview"] = pages;
  state.counters["rss_after_20_MB"] = after20;
  state.counters["rss_after_200_MB"] = after200;
  state.counters["peak_rss_after_20_MB"] = peakAfter20;
  state.counters["peak_rss_after_200_MB"] = peakAfter200;
  state.counters["heap_after_20_MB"] = heapAfter20;
  state.counters["heap_after_200_MB"] = heapAfter200;
  state.counters["heap_growth_per_window_KB"] = (heapAfter200 - heapAfter20) * 1024.0 / 180.0;
  state.counters["heap_without_pixmap_cache_after_20_MB"] = ownAfter20;
  state.counters["heap_without_pixmap_cache_after_200_MB"] = ownAfter200;
  state.counters["growth_without_pixmap_cache_per_window_KB"] = (ownAfter200 - ownAfter20) * 1024.0 / 180.0;
  state.counters["widgets_after_20"] = static_cast<double>(widgetsAfter20);
  state.counters["widgets_after_200"] = static_cast<double>(QApplication::allWidgets().size());
  state.counters["statements_running"] = statements.running;
  state.counters["statements_prepared"] = statements.prepared;
  state.counters["handles_on_database"] = handlesOn(plant.file);
}
BENCHMARK(BM_R03_TwoHundredWindows)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Global_Library = nullptr;
  return failed ? 1 : 0;
}
