// The cost of running a translated Oracle statement against the same query written by hand in
// SQLite SQL, on the same data, in the same run. Reports both times and their ratio.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTemporaryDir>
#include <chrono>
#include <string>

#include "platform/sqlite/security.h"
#include "platform/sqlite/session.h"

namespace {

using korva::sqlite::Session;

// Members are destroyed in reverse order, so the session closes before the temporary directory
// holding its file is removed.
struct Plant {
  QTemporaryDir dir;
  std::string path;
  std::unique_ptr<Session> session;

  Plant() {
    path = dir.filePath("bench.db").toStdString();
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // The user must exist before Session::open below signs in with the same name and password.
    korva::sqlite::security::createUser(db, "BENCH", "bench");
    sqlite3_exec(
        db,
        "CREATE TABLE KORVA_PEC__REGISTRO (ID NUMBER(10) PRIMARY KEY, ID_LOTE NUMBER(10), ID_DIA NUMBER(10), "
        "SEXO CHAR(1), PESO NUMBER(12,3), SEQ NUMBER(6));"
        "CREATE TABLE KORVA_PEC__DIA (ID_DIA NUMBER(10) PRIMARY KEY, NUMERO VARCHAR2(15));"
        "CREATE TABLE KORVA_PEC__LOTE (ID_LOTE NUMBER(10) PRIMARY KEY, SEQUENCIA NUMBER(4), NOME VARCHAR2(40));",
        nullptr, nullptr, nullptr);
    // One transaction spans all the inserts, sparing a commit per row; the COMMIT ends the last
    // script below.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO KORVA_PEC__REGISTRO VALUES (?1, ?2, ?3, ?4, ?5, ?6)", -1, &insert,
                       nullptr);
    for (int i = 1; i <= 20000; ++i) {
      sqlite3_bind_int(insert, 1, i);
      // Lots run from 1 to 40 with 500 rows each, which sets the partition size of the window
      // count.
      sqlite3_bind_int(insert, 2, i % 40 + 1);
      // Every seventh row has a null ID_DIA, so the outer join has rows without a match.
      if (i % 7)
        sqlite3_bind_int(insert, 3, i);
      else
        sqlite3_bind_null(insert, 3);
      sqlite3_bind_text(insert, 4, i % 3 ? "M" : "F", 1, SQLITE_STATIC);
      // Weights run from 200.25 to 349.25, with every eleventh null. The queries' limit of 250
      // drops the nulls and remainders 0 to 49; remainder 50 gives 250.25 and passes.
      if (i % 11)
        sqlite3_bind_double(insert, 5, 200 + i % 150 + 0.25);
      else
        sqlite3_bind_null(insert, 5);
      sqlite3_bind_int(insert, 6, i);
      sqlite3_step(insert);
      // A statement must be reset before it can be bound and stepped again.
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    // IDs divisible by 5 get no DIA row, a second way for the outer join to miss. ID 42 gets
    // NUMERO 000042, and lot 1 gets SEQUENCIA 101.
    sqlite3_exec(
        db,
        "INSERT INTO KORVA_PEC__DIA SELECT ID, printf('%06d', ID) FROM KORVA_PEC__REGISTRO WHERE ID % 5 <> 0;"
        "INSERT INTO KORVA_PEC__LOTE SELECT DISTINCT ID_LOTE, ID_LOTE + 100, 'Lote ' || ID_LOTE FROM "
        "KORVA_PEC__REGISTRO; COMMIT;",
        nullptr, nullptr, nullptr);
    sqlite3_close(db);
    session = Session::open(path, "BENCH", "bench");
  }
};

const char* kOracle =
    "SELECT L.SEQUENCIA, R.SEQ, NVL(D.NUMERO, 'S/DIA') DIA, DECODE(R.SEXO, 'F', 'FEMEA', 'MACHO') SEXO, "
    "SUBSTR(L.NOME, 0, 20) || ' - ' || R.PESO TEXTO, COUNT(*) OVER (PARTITION BY R.ID_LOTE) N "
    "FROM KORVA_PEC.REGISTRO R, KORVA_PEC.DIA D, KORVA_PEC.LOTE L "
    "WHERE R.ID_DIA = D.ID_DIA(+) AND L.ID_LOTE = R.ID_LOTE AND R.PESO > :minimo ORDER BY L.SEQUENCIA, R.PESO DESC";

// Must stay equivalent to kOracle, or the ratio compares different work. Oracle sorts nulls last
// ascending and first descending, the reverse of SQLite's default, hence the explicit NULLS
// clauses; SUBSTR from 0 means from 1 in Oracle.
const char* kHandWritten =
    "SELECT L.SEQUENCIA, R.SEQ, COALESCE(D.NUMERO, 'S/DIA') AS DIA, CASE R.SEXO WHEN 'F' THEN 'FEMEA' ELSE 'MACHO' END "
    "AS SEXO, substr(L.NOME, 1, 20) || ' - ' || R.PESO AS TEXTO, COUNT(*) OVER (PARTITION BY R.ID_LOTE) AS N "
    "FROM KORVA_PEC__REGISTRO R JOIN KORVA_PEC__LOTE L ON L.ID_LOTE = R.ID_LOTE LEFT JOIN KORVA_PEC__DIA D ON "
    "R.ID_DIA = D.ID_DIA WHERE R.PESO > ?1 ORDER BY L.SEQUENCIA ASC NULLS LAST, R.PESO DESC NULLS FIRST";

// The clock starts before prepare, so preparing the Oracle text counts along with fetching all six
// columns of each row.
double runOracle(Session& session) {
  const auto start = std::chrono::steady_clock::now();
  auto statement = session.prepare(kOracle);
  statement.bind("minimo", korva::sqlite::Value::integer(250));
  long rows = 0;
  while (statement.next()) {
    for (int c = 0; c < 6; ++c) benchmark::DoNotOptimize(statement.value(c));
    ++rows;
  }
  benchmark::DoNotOptimize(rows);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Prepares anew on each call, as runOracle does; the handle stays the session's and is not closed
// here.
double runHandWritten(sqlite3* db) {
  const auto start = std::chrono::steady_clock::now();
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, kHandWritten, -1, &stmt, nullptr);
  sqlite3_bind_int(stmt, 1, 250);
  long rows = 0;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    for (int c = 0; c < 6; ++c) {
      // Text is fetched as text and the rest as double, so numbers are not converted to strings.
      if (sqlite3_column_type(stmt, c) == SQLITE_TEXT)
        benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
      else
        benchmark::DoNotOptimize(sqlite3_column_double(stmt, c));
    }
    ++rows;
  }
  sqlite3_finalize(stmt);
  benchmark::DoNotOptimize(rows);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void TranslatedAgainstHandWritten(benchmark::State& state) {
  // Static, because the library may call this function several times while settling the iteration
  // count; the data is built once, outside the timed loop.
  static Plant plant;
  double oracle = 0, hand = 0;
  for (auto _ : state) {
    // Both queries alternate on one connection, so cache state and machine load affect them alike.
    hand += runHandWritten(plant.session->handle());
    oracle += runOracle(*plant.session);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["hand_written_ms"] = hand / n;
  state.counters["translated_ms"] = oracle / n;
  state.counters["ratio"] = oracle / hand;
}
BENCHMARK(TranslatedAgainstHandWritten)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
