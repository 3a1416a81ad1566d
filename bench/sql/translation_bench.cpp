// Translation time of the module's stored statements, against a floor measured in the same run:
// only splitting the same text into tokens. Reports the microseconds of each and their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/sql/catalog.h"
#include "platform/sql/lexer.h"
#include "platform/sql/translation.h"

namespace {

namespace fs = std::filesystem;

// Stands in for a database: a schema-qualified table is accepted whatever its name, and anyColumn
// is set, so the statements translate with no schema loaded.
class OpenCatalog : public korva::sql::Catalog {
 public:
  std::optional<korva::sql::TableInfo> findTable(std::string_view schema,
                                                 std::string_view name) const override {
    korva::sql::TableInfo info;
    // Without a schema only DUAL and CLAUSULA_IN resolve; another bare name is answered as not
    // found.
    if (schema.empty() && name != "DUAL" && name != "CLAUSULA_IN") return std::nullopt;
    // Schema KORVA_PEC and name DIA give KORVA_PEC__DIA; a bare DUAL gives __DUAL.
    info.sqliteName = std::string(schema) + "__" + std::string(name);
    info.schema = std::string(schema);
    info.anyColumn = true;
    return info;
  }
  std::optional<korva::sql::FunctionInfo> findFunction(std::string_view name) const override {
    // Only a dotted name, such as PKG.F, counts as a stored function; the others get nullopt.
    if (name.find('.') == std::string_view::npos) return std::nullopt;
    return korva::sql::FunctionInfo{"F", korva::sql::ValueType::Unknown, 0, 8, false};
  }
};

// Binary mode keeps line endings as stored, so the bytes counter matches the file.
std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Returns the mean time of one call, so repeat must be above zero.
template <typename F>
double microseconds(F&& f, int repeat) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < repeat; ++i) f();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / repeat;
}

void TranslateStatement(benchmark::State& state, const std::string& sql) {
  const OpenCatalog catalog;
  double lex = 0, translate = 0;
  for (auto _ : state) {
    // Twenty calls per sample spread the cost of reading the clock, and DoNotOptimize keeps the
    // unused result from being optimized away.
    lex += microseconds([&] { benchmark::DoNotOptimize(korva::sql::tokenize(sql)); }, 20);
    translate += microseconds([&] { benchmark::DoNotOptimize(korva::sql::translate(sql, catalog)); }, 20);
  }
  const auto n = static_cast<double>(state.iterations());
  // Each iteration adds one per-call mean, so dividing by the iterations averages them; the ratio
  // needs no division because both sums have equally many terms.
  state.counters["lex_us"] = lex / n;
  state.counters["translate_us"] = translate / n;
  state.counters["ratio_to_lexing"] = translate / lex;
  state.counters["bytes"] = static_cast<double>(sql.size());
}

int registerStatements() {
  const fs::path root = KORVA_SOURCE_DIR;
  for (const char* name : {"src/reports/r03/sql/Q_Relatorio.sql", "src/reports/r08/sql/Q_Classificado.sql",
                           "src/reports/r08/sql/Q_Resumo.sql", "src/reports/r10/sql/Q_RelatorioItem.sql",
                           "src/reports/r10/sql/Q_TotalGeral.sql", "src/session/sql/LimpaClausulaIn.sql"}) {
    const std::string sql = read(root / name);
    benchmark::RegisterBenchmark(fs::path(name).filename().c_str(), TranslateStatement, sql)
        ->Unit(benchmark::kMicrosecond);
  }
  return 0;
}

// Initializing this constant registers the benchmarks before main runs them; the value itself
// carries nothing.
const int registered = registerStatements();

}  // namespace

BENCHMARK_MAIN();
