// Fetching a 12,000-row, 20-column result into an in-memory dataset through the connection, the
// Oracle-dialect driver and the type mapping, against a floor measured in the same run: the raw
// SQLite step loop reading the same rows and columns of the same table (goal: ratio under 2).
// Also the dataset's memory per row (heap growth while it holds the rows).
//
//   bench_data
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <stdexcept>
#include <string>

#include "platform/data/client_dataset.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"
#include "platform/sqlite/security.h"

namespace {

using namespace korva::data;

// Used to fill the table and again to check the size of each fetch.
constexpr int kRows = 12000;

// Twenty columns of the kinds the report statements return: ids, small codes, decimals, dates,
// short and long texts, some nulls.
const char* kTable =
    "CREATE TABLE KORVA_PEC__MEIA_CARCACA_BENCH ("
    " ID NUMBER(10), ID_HISTORICO_ABERTURA_CAMARA NUMBER(10), ID_CAMARA NUMBER(10), SEQUENCIAL NUMBER(6),"
    " LOTE NUMBER(4), BANDA CHAR(1), PROCEDENCIA VARCHAR2(10), NUMERO_DIA VARCHAR2(20), VALOR_PH NUMBER(4,2),"
    " PESO NUMBER(8,3), DATA_ABATE DATE, DATA_LEITURA DATE, STATUS VARCHAR2(100), ANOMALIAS VARCHAR2(40),"
    " CODIGO_CAMARA NUMBER(4), DESCRICAO_CAMARA VARCHAR2(60), GRAXARIA NUMBER(1), TIPO CHAR(1),"
    " OBSERVACAO VARCHAR2(200), TOTAL_CABECAS NUMBER(8))";

// Shared by the raw loop and the queries, so both sides read the same twenty columns. The raw SQL
// names the table KORVA_PEC__MEIA_CARCACA_BENCH, the queries KORVA_PEC.MEIA_CARCACA_BENCH.
const char* kColumns =
    "ID, ID_HISTORICO_ABERTURA_CAMARA, ID_CAMARA, SEQUENCIAL, LOTE, BANDA, PROCEDENCIA, NUMERO_DIA, "
    "VALOR_PH, PESO,"
    " DATA_ABATE, DATA_LEITURA, STATUS, ANOMALIAS, CODIGO_CAMARA, DESCRICAO_CAMARA, GRAXARIA, TIPO, "
    "OBSERVACAO,"
    " TOTAL_CABECAS";

void exec(sqlite3* db, const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    // The text is copied before sqlite3_free releases it, and SQLite may leave the pointer null.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    throw std::runtime_error(message);
  }
}

// A temporary database filled with predictable rows. dir is destroyed after the destructor body
// has closed the file, so the folder is removed last.
struct BenchDatabase {
  QTemporaryDir dir;
  std::string path;
  sqlite3* db = nullptr;

  BenchDatabase() {
    path = dir.filePath(QStringLiteral("bench.db")).toStdString();
    sqlite3_open(path.c_str(), &db);
    // The benchmarks log in through Connection with this same name and password.
    korva::sqlite::security::createUser(db, "KORVA_APP", "senha");
    exec(db, kTable);
    // One transaction for all the rows; otherwise SQLite would commit each insert separately,
    // which is far slower.
    exec(db, "BEGIN");
    sqlite3_stmt* insert = nullptr;
    // Each value derives from the single parameter ?1. For 45: integer division gives 45 / 40 = 1,
    // the chamber is 45 % 12 = 9, the pH 5.4 + 0.45 = 5.85 and the weight 100 + 5.625 = 105.625.
    // As 45 divides by 9 and by 5, both CASE columns have text; a CASE that does not match yields
    // null.
    sqlite3_prepare_v2(
        db,
        "INSERT INTO KORVA_PEC__MEIA_CARCACA_BENCH VALUES "
        "(?1, ?1 / 40, ?1 % 12, ?1 % 900, ?1 % 300, 'A', 'UE' || (?1 % 7), 'BR' || (1000000 + ?1),"
        " 5.4 + (?1 % 90) / 100.0, 100 + (?1 % 500) / 8.0, 45721, 45721 + (?1 % 1440) / 1440.0,"
        " 'Conforme para: UE, Lista Trace, Chile', CASE WHEN ?1 % 9 = 0 THEN '12,15' END, ?1 % 12,"
        " 'Câmara ' || (?1 % 12) || ' - Resfriamento', ?1 % 2, 'C',"
        " CASE WHEN ?1 % 5 = 0 THEN 'Observação da leitura de pH número ' || ?1 END, 480)",
        -1, &insert, nullptr);
    for (int i = 1; i <= kRows; ++i) {
      sqlite3_bind_int(insert, 1, i);
      sqlite3_step(insert);
      // A stepped statement must be reset before it can be bound again for the next row.
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    // Makes the rows visible to the separate connection the benchmarks open on this file.
    exec(db, "COMMIT");
  }
  ~BenchDatabase() { sqlite3_close(db); }
};

// The floor: step the same SELECT on the SQLite table and read every column with the accessor of
// its storage class, copying text out as the dataset must.
std::size_t rawStepLoop(sqlite3* db) {
  const std::string sql = std::string("SELECT ") + kColumns + " FROM KORVA_PEC__MEIA_CARCACA_BENCH";
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
  // Gathers something from each non-null value, so the reads have a result the caller can keep
  // alive.
  std::size_t checksum = 0;
  const int columns = sqlite3_column_count(stmt);
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    for (int c = 0; c < columns; ++c) {
      switch (sqlite3_column_type(stmt, c)) {
        case SQLITE_INTEGER:
          checksum += std::size_t(sqlite3_column_int64(stmt, c));
          break;
        case SQLITE_FLOAT:
          checksum += std::size_t(sqlite3_column_double(stmt, c));
          break;
        case SQLITE_TEXT: {
          // Builds a QString because the dataset also has to copy and decode its text; leaving
          // that out would make the floor too low.
          const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                                 sqlite3_column_bytes(stmt, c));
          checksum += std::size_t(text.size());
          break;
        }
        // Nulls have no value to read and add nothing.
        default:
          break;
      }
    }
  }
  sqlite3_finalize(stmt);
  return checksum;
}

double seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// Bytes in allocated heap blocks as glibc counts them; the difference between two readings gives
// the growth.
std::size_t heapInUse() {
  return mallinfo2().uordblks;
}

// Times the raw loop and the dataset fetch in turn within each pass, so both meet similar machine
// conditions, and reports the results as counters.
void BM_DatasetFetchVersusRawStepLoop(benchmark::State& state) {
  BenchDatabase database;
  Connection connection;
  connection.params().setValue(ConnectionParams::kDatabase, QString::fromStdString(database.path));
  connection.params().setValue(ConnectionParams::kUserName, QStringLiteral("KORVA_APP"));
  connection.params().setValue(ConnectionParams::kPassword, QStringLiteral("senha"));
  Query query(connection, QStringLiteral("Q_Bench"));
  query.setSqlText(
      QStringLiteral("SELECT %1\n  FROM KORVA_PEC.MEIA_CARCACA_BENCH").arg(QLatin1String(kColumns)));
  ClientDataset dataset(QStringLiteral("cds_Bench"));
  dataset.setSource(&query);
  dataset.open();  // connection opened and statement translated before timing
  dataset.close();

  double floor = 0, fetch = 0;
  double bytesPerRow = 0;
  // The benchmark's own time covers the whole body, so the two parts are timed by hand with t0, t1
  // and t2.
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(rawStepLoop(database.db));
    const auto t1 = std::chrono::steady_clock::now();
    const std::size_t heapBefore = heapInUse();
    dataset.open();
    const auto t2 = std::chrono::steady_clock::now();
    // Measured while the dataset still holds its rows. A growth of 24,000,000 bytes over 12,000
    // rows would give 2,000; the counter shows the last pass.
    bytesPerRow = double(heapInUse() - heapBefore) / dataset.recordCount();
    // Marks the benchmark as failed, since a time for a short or misshapen result would mean
    // nothing.
    if (dataset.recordCount() != kRows || dataset.fieldCount() != 20)
      state.SkipWithError("wrong result size");
    // Closed so that the next pass fetches again and its first heap reading does not start with
    // these rows open.
    dataset.close();
    floor += seconds(t1 - t0);
    fetch += seconds(t2 - t1);
  }
  state.counters["rows"] = kRows;
  // The times are averages per pass, the ratio is taken from the totals. Totals of 0.05 s and 0.08
  // s over 10 passes give 5 ms, 8 ms and 1.6.
  state.counters["floor_ms"] = floor * 1000 / double(state.iterations());
  state.counters["fetch_ms"] = fetch * 1000 / double(state.iterations());
  state.counters["ratio"] = fetch / floor;
  state.counters["bytes_per_row"] = bytesPerRow;
}
BENCHMARK(BM_DatasetFetchVersusRawStepLoop)->Unit(benchmark::kMillisecond)->Iterations(10);

// In-memory work the reports do on a fetched set: a filter switched per chamber and an index order.
void BM_FilterAndIndexOnFetchedRows(benchmark::State& state) {
  BenchDatabase database;
  Connection connection;
  connection.params().setValue(ConnectionParams::kDatabase, QString::fromStdString(database.path));
  connection.params().setValue(ConnectionParams::kUserName, QStringLiteral("KORVA_APP"));
  connection.params().setValue(ConnectionParams::kPassword, QStringLiteral("senha"));
  Query query(connection);
  query.setSqlText(
      QStringLiteral("SELECT %1\n  FROM KORVA_PEC.MEIA_CARCACA_BENCH").arg(QLatin1String(kColumns)));
  ClientDataset dataset;
  dataset.setSource(&query);
  // Opened once before the loop, so the fetch stays out of the timing.
  dataset.open();
  for (auto _ : state) {
    int visited = 0;
    // The chambers run from 0 to 11 because ID_CAMARA was filled with ?1 % 12, which puts 1,000 of
    // the 12,000 rows in each.
    for (int chamber = 0; chamber < 12; ++chamber) {
      // Filtering is off while the expression changes, then on again for the new chamber.
      dataset.setFiltered(false);
      dataset.setFilter(QStringLiteral("ID_CAMARA = %1").arg(chamber));
      dataset.setFiltered(true);
      visited += dataset.recordCount();
    }
    dataset.setFiltered(false);
    dataset.setIndexFieldNames(QStringLiteral("ID_CAMARA;SEQUENCIAL;BANDA"));
    // Clears the order, so the next pass sets the index fields anew.
    dataset.setIndexFieldNames(QString());
    // Uses the sum, so the compiler cannot drop the counting.
    benchmark::DoNotOptimize(visited);
  }
}
BENCHMARK(BM_FilterAndIndexOnFetchedRows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
