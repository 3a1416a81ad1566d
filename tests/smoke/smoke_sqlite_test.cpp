// Proves the SQLite C library links and works on a real file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "support/test_paths.h"

TEST(SmokeSqlite, WritesAndReadsBackAFile) {
  const std::string path = (korva::test::scratchDir() + "/smoke.db").toStdString();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  // CREATE TABLE fails if t already exists, so the scratch folder must not hold a smoke.db from an
  // earlier run.
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE t(x INTEGER); INSERT INTO t VALUES (40), (2);", nullptr, nullptr,
                         &error),
            SQLITE_OK)
      << (error ? error : "");
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT SUM(x) FROM t", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(stmt, 0), 42);
  // The statement goes first: sqlite3_close() returns SQLITE_BUSY and keeps the database open
  // while one is left.
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}
