/*
 * Writes rows into SQLite through a prepared INSERT. Each bind call fills the next parameter and
 * returns the object, so a row is a chain of calls ended by run(), which executes it and makes the
 * statement ready for the next row. The database handle is borrowed and must outlive the object;
 * the statement is owned.
 */
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace korva::plantdb {

// One prepared INSERT reused for many rows: bind the values in column order, then run().
// Empty texts are bound as NULL, as the plant database never holds empty strings.
class SqliteInsert {
 public:
  SqliteInsert(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) fail();
  }
  ~SqliteInsert() { sqlite3_finalize(statement_); }
  SqliteInsert(const SqliteInsert&) = delete;
  SqliteInsert& operator=(const SqliteInsert&) = delete;

  SqliteInsert& null() {
    // SQLite numbers parameters from 1, so the index is raised before use: the first value of a
    // row goes to 1.
    sqlite3_bind_null(statement_, ++index_);
    return *this;
  }
  SqliteInsert& integer(std::int64_t value) {
    sqlite3_bind_int64(statement_, ++index_, value);
    return *this;
  }
  SqliteInsert& integer(std::optional<std::int64_t> value) { return value ? integer(*value) : null(); }
  SqliteInsert& real(double value) {
    sqlite3_bind_double(statement_, ++index_, value);
    return *this;
  }
  SqliteInsert& real(std::optional<double> value) { return value ? real(*value) : null(); }
  SqliteInsert& text(std::string_view value) {
    if (value.empty()) return null();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's buffer may go before run().
    sqlite3_bind_text(statement_, ++index_, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return *this;
  }
  SqliteInsert& text(const char* value) { return value ? text(std::string_view(value)) : null(); }
  SqliteInsert& blob(const std::vector<unsigned char>& bytes) {
    if (bytes.empty()) return null();
    sqlite3_bind_blob(statement_, ++index_, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    return *this;
  }

  void run() {
    if (sqlite3_step(statement_) != SQLITE_DONE) fail();
    // New values can be bound only after a reset. Clearing the old ones makes a parameter left
    // unbound in the next row NULL instead of repeating the last row's value.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    index_ = 0;
  }

 private:
  [[noreturn]] void fail() {
    throw std::runtime_error(std::string("Falha ao gravar os dados da planta: ") + sqlite3_errmsg(db_));
  }

  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
  int index_ = 0;
};

}  // namespace korva::plantdb
