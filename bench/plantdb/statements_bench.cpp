// Every stored statement of the module on a large day (6000 animals, about 12,000 half carcasses, 20
// chambers), against a floor measured in the same run: a plain SQLite scan of every table the
// statement reads. Prints each statement's ratio (elapsed time, and processor time, which a machine
// busy with other work disturbs less) and the slowest; the goal is no ratio above 5.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "plantdb/calendar.h"
#include "plantdb/plant_database.h"
#include "platform/sqlite/session.h"
#include "platform/sqlite/statement.h"

namespace {

using korva::sqlite::Value;
using namespace korva::plantdb;

// The day the demo database is built for. The parameters bind it, and runnable() writes it out as
// '10/03/2025', so the two must change together.
constexpr CivilDate kDay{2025, 3, 10};

// Two ways into one database file: the session runs the module's statements, while the raw handle
// reads the tables for the floor. The session is declared after the temporary directory, so it is
// destroyed before the directory is removed.
struct Fixture {
  QTemporaryDir dir;
  std::string path;
  std::unique_ptr<korva::sqlite::Session> session;
  sqlite3* raw = nullptr;
  std::int64_t opening = 0, chamber = 0;
};

// Built on the first call and then shared by all benchmarks. The callers fetch it before their
// timing loop starts, so creating the database is not part of a measured time.
Fixture& fixture() {
  static Fixture f = [] {
    Fixture x;
    x.path = x.dir.filePath("grande.db").toStdString();
    createDemoPlantDatabase(x.path, PlantAccess{}, DemoOptions{6000, 1, kDay});
    x.session = openPlantSession(x.path, kDemoUser, kDemoPassword, kDefaultRolePassword, 1);
    sqlite3_open_v2(x.path.c_str(), &x.raw, SQLITE_OPEN_READONLY, nullptr);
    // Takes the closed opening with the lowest id, so each run of the program measures the same
    // chamber. Without a match both ids stay 0.
    auto s = x.session->prepare(
        "SELECT ID_HISTORICO_ABERTURA_CAMARA, ID_CAMARA FROM KORVA_PEC.HISTORICO_ABERTURA_CAMARA WHERE "
        "ID_LINHA_PRODUCAO = 1"
        " AND DATA_ABATE = :d AND DATA_FECHAMENTO_CAMARA IS NOT NULL ORDER BY 1");
    s.bind("d", Value::dateTime(static_cast<double>(daysSince1899(kDay))));
    if (s.next()) {
      x.opening = s.value(0).toInt64();
      x.chamber = s.value(1).toInt64();
    }
    const char* insert = "INSERT INTO KORVA.CLAUSULA_IN (CHAVE, CARACTER, NUMERO) VALUES (:c, :t, :n)";
    auto add = [&](int key, Value text, Value number) {
      x.session->execute(insert, {{"c", Value::integer(key)}, {"t", text}, {"n", number}});
    };
    // CHAVE keeps the selection lists apart: 5, 6 and 7 carry texts, 99 and 8 carry only numbers.
    // List 8 holds the opening found above, so these inserts have to follow that query.
    // parameter() binds CHAVE to 5, the list that starts with "UE".
    for (const char* sigla : {"UE", "CHL", "RUS", "CHN", "MI"}) add(5, Value::text(sigla), Value::integer(1));
    for (const char* code : {"12", "41", "61"}) add(6, Value::text(code), Value::integer(1));
    for (const char* sigla : {"CHL", "MI", "GRAX"}) add(7, Value::text(sigla), Value::null());
    for (int id : {1, 2, 3, 4, 6}) add(99, Value::null(), Value::integer(id));
    add(8, Value::null(), Value::integer(x.opening));
    return x;
  }();
  return f;
}

// `name` is the path below src. It is the key that pairs a statement with its floor, and
// runnable() and parameter() also choose by parts of it.
struct Stored {
  std::string name;
  std::string text;
  std::set<std::string> tables;  // SQLite names of the plant tables it reads
};

// Turns a file's text into SQL that can be prepared. A "/Pesquisa" file has lines that end in "="
// and wait for a value: one that mentions CODIGO_EMPRESA gets 1, another gets the day as text. Its
// lines are joined with nothing between them, so the spacing is whatever the lines themselves
// carry.
std::string runnable(const Stored& s, const Fixture& f) {
  QString text = QString::fromStdString(s.text);
  if (s.name.find("/Pesquisa") != std::string::npos) {
    std::string joined;
    for (const QString& line : text.split('\n')) {
      if (line.isEmpty()) continue;
      joined += line.toStdString();
      if (line.trimmed().endsWith('='))
        joined += line.contains("CODIGO_EMPRESA", Qt::CaseInsensitive) ? "1" : "'10/03/2025'";
    }
    return joined;
  }
  // The equality becomes a list with the fixture's id: with opening 7, " =
  // :Id_Historico_Abertura_Camara" turns into " IN (7)" and leaves no parameter there to bind. A
  // parameter written in another form stays and gets its value from parameter().
  text.replace(" = :Id_Historico_Abertura_Camara", QString(" IN (%1)").arg(f.opening), Qt::CaseInsensitive);
  text.replace(" = :id_camara", QString(" IN (%1)").arg(f.chamber), Qt::CaseInsensitive);
  return text.toStdString();
}

// Chooses a value by the parameter's name, compared in upper case, and for DADOS and HABILITACAO
// by the file's name too. A name that no test matches gets 1.
Value parameter(const std::string& file, const std::string& name, const Fixture& f) {
  if (name == "DATA_ABATE") return Value::dateTime(static_cast<double>(daysSince1899(kDay)));
  if (name == "SITUACAO") return Value::integer(2);
  if (name == "SEQUENCIA" || name.rfind("FILTRAR", 0) == 0) return Value::integer(0);
  if (name == "ID_HISTORICO_ABERTURA_CAMARA") return Value::real(static_cast<double>(f.opening));
  if (name == "ID_CAMARA") return Value::real(static_cast<double>(f.chamber));
  if (name == "CHAVE") return Value::integer(5);
  // Tested before the general DADOS case below, which would otherwise bind a text or a number
  // where the file's name says a date is compared.
  if (name == "DADOS" && file.find("_DATA") != std::string::npos) return Value::dateTime(daysSince1899(kDay));
  if (name == "DADOS" || name == "HABILITACAO")
    return file.find("_NUMERO") != std::string::npos ? Value::integer(12) : Value::text("UE");
  return Value::real(1);  // line, company, band flag, quantities
}

// Gathers the .sql files that lie under a directory named sql, with the tables each one mentions.
// A file that can't be opened is left out.
std::vector<Stored> storedStatements() {
  std::vector<Stored> list;
  const QDir src(QStringLiteral(KORVA_SOURCE_DIR) + "/src");
  QDirIterator it(src.path(), {"*.sql"}, QDir::Files, QDirIterator::Subdirectories);
  // Matches a schema, a dot and a name. The lookahead refuses a name followed by "." or "(", which
  // is a package or a function call, and the \b before it stops the match from falling back to a
  // shorter name.
  static const QRegularExpression table(R"(\b(KORVA(?:_[A-Z]+)?)\.([A-Z_0-9]+)\b(?!\s*[.(]))",
                                        QRegularExpression::CaseInsensitiveOption);
  while (it.hasNext()) {
    const QString file = it.next();
    if (!file.contains("/sql/")) continue;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) continue;
    Stored s{src.relativeFilePath(file).toStdString(), in.readAll().toStdString(), {}};
    auto matches = table.globalMatch(QString::fromStdString(s.text));
    while (matches.hasNext()) {
      const auto m = matches.next();
      // KORVA_PEC.HISTORICO_ABERTURA_CAMARA becomes KORVA_PEC__HISTORICO_ABERTURA_CAMARA, the
      // table's name in SQLite. The set keeps one entry for a table that is mentioned twice, so
      // the floor scans it once.
      const std::string name = (m.captured(1) + "__" + m.captured(2)).toUpper().toStdString();
      if (name != "KORVA__CLAUSULA_IN" && name.find("__PKG_") == std::string::npos) s.tables.insert(name);
    }
    list.push_back(std::move(s));
  }
  // The directory iterator promises no order; sorting keeps the benchmarks in the same sequence
  // from run to run.
  std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return list;
}

// Preparing and binding sit inside the timed loop, so the ratio counts them as well as fetching
// the rows. An exception marks this benchmark as failed and lets the others go on.
void runStatement(benchmark::State& state, const Stored& stored) {
  Fixture& f = fixture();
  const std::string sql = runnable(stored, f);
  std::int64_t rows = 0;
  try {
    for (auto _ : state) {
      korva::sqlite::Statement s = f.session->prepare(sql);
      for (const std::string& name : s.parameterNames()) s.bind(name, parameter(stored.name, name, f));
      // Starts again in each iteration, so the counter reports the rows of one execution and not
      // their sum.
      rows = 0;
      if (s.isQuery()) {
        while (s.next()) ++rows;
      } else {
        s.execute();
      }
      benchmark::DoNotOptimize(rows);
    }
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  state.counters["rows"] = static_cast<double>(rows);
}

// The floor: every row and column of each table the statement reads, straight from SQLite.
void scanTables(benchmark::State& state, const Stored& stored) {
  Fixture& f = fixture();
  for (auto _ : state) {
    std::int64_t cells = 0;
    for (const std::string& table : stored.tables) {
      sqlite3_stmt* s = nullptr;
      sqlite3_prepare_v2(f.raw, ("SELECT * FROM " + table).c_str(), -1, &s, nullptr);
      // Asking for the type makes SQLite look at each column, and the sum gives the loop a result
      // that has to be kept.
      while (s && sqlite3_step(s) == SQLITE_ROW) {
        for (int i = 0; i < sqlite3_column_count(s); ++i) cells += sqlite3_column_type(s, i);
      }
      sqlite3_finalize(s);
    }
    benchmark::DoNotOptimize(cells);
  }
}

// Prints the usual console lines and also remembers the times. Floors and statements arrive in
// separate runs, so the ratios are worked out only in Finalize, when both maps are full.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const std::string name = run.benchmark_name();
      // With repetitions, the spread of the runs is no time to compare.
      if (run.aggregate_name == "stddev" || run.aggregate_name == "cv") continue;
      // Both times are in the unit of the benchmark; floors and statements are registered in
      // milliseconds alike, so the unit cancels out in the ratio.
      const Times t{run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
      if (name.rfind("floor/", 0) == 0) {
        // Cutting the prefix, 6 characters here and 10 for "statement/", leaves the file's name as
        // the key in both maps. An aggregate's name ends in its kind, such as "_median", so a
        // median is compared with the floor's median.
        floors_[name.substr(6)] = t;
      } else if (name.rfind("statement/", 0) == 0) {
        times_[name.substr(10)] = t;
      }
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    struct Ratio {
      double elapsed, cpu;
      std::string name;
    };
    std::vector<Ratio> ratios;
    // A statement without a floor gets no ratio, and a floor of zero is passed over to avoid
    // dividing by it. A statement of 30 ms over a floor of 10 ms gives 3.00.
    for (const auto& [name, t] : times_) {
      auto floor = floors_.find(name);
      if (floor != floors_.end() && floor->second.elapsed > 0 && floor->second.cpu > 0)
        ratios.push_back({t.elapsed / floor->second.elapsed, t.cpu / floor->second.cpu, name});
    }
    // Slowest first by elapsed time; the closing line relies on this when it takes the front
    // element.
    std::sort(ratios.begin(), ratios.end(),
              [](const Ratio& a, const Ratio& b) { return a.elapsed > b.elapsed; });
    std::printf("\nStored statements on a large day: time / plain scan of the tables read (goal <= 5)\n");
    std::printf("  elapsed  processor\n");
    for (const Ratio& r : ratios) std::printf("  %7.2f  %9.2f  %s\n", r.elapsed, r.cpu, r.name.c_str());
    if (!ratios.empty())
      std::printf("Slowest: %s at %.2f x its floor\n", ratios.front().name.c_str(), ratios.front().elapsed);
  }

 private:
  struct Times {
    double elapsed = 0, cpu = 0;
  };
  std::map<std::string, Times> floors_, times_;
};

}  // namespace

int main(int argc, char** argv) {
  // The registered lambdas keep references to the elements and run later, inside
  // RunSpecifiedBenchmarks, so the vector must live on and not change after registration.
  static const std::vector<Stored> statements = storedStatements();
  for (const Stored& s : statements) {
    // Statements that read no plant table (DUAL, the selection table) have no floor to compare with.
    if (!s.tables.empty()) {
      benchmark::RegisterBenchmark(("floor/" + s.name).c_str(), [&s](benchmark::State& st) {
        scanTables(st, s);
      })->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark(("statement/" + s.name).c_str(), [&s](benchmark::State& st) {
      runStatement(st, s);
    })->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
