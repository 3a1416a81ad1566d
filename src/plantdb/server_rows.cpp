/*
 * Copies tables from an open SQLite file into a PostgreSQL server by way of COPY. For each table
 * the column names and declared types are read first, then a SELECT is turned cell by cell into
 * COPY text, gathered in one string and sent in a single call. The declared type is tested before
 * the storage class when a cell is written, since SQLite keeps dates as plain numbers. No
 * transaction is opened here, so a failure half way leaves the tables already sent to the caller's
 * rollback.
 */
#include "plantdb/server_rows.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "plantdb/calendar.h"
#include "plantdb/schema.h"
#include "plantdb/server_schema.h"
#include "platform/postgres/server_connection.h"

namespace korva::plantdb {

namespace {

struct Column {
  std::string name;
  std::string type;  // the declared type's name: NUMBER, VARCHAR2, CHAR, DATE, BLOB
};

// Owns one prepared statement for a scope. When the SQL does not compile the constructor throws
// and the destructor does not run, which loses nothing because SQLite leaves `s` null in that
// case.
struct Statement {
  sqlite3_stmt* s = nullptr;
  Statement(sqlite3* db, const std::string& sql) {
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
      throw std::runtime_error("Falha ao ler o banco da planta: " + std::string(sqlite3_errmsg(db)));
  }
  ~Statement() { sqlite3_finalize(s); }
};

bool isTable(sqlite3* db, const std::string& name) {
  Statement q(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
  sqlite3_bind_text(q.s, 1, name.c_str(), -1, SQLITE_TRANSIENT);
  return sqlite3_step(q.s) == SQLITE_ROW;
}

std::vector<Column> columnsOf(sqlite3* db, const std::string& table) {
  Statement info(db, "PRAGMA table_info(" + table + ")");
  std::vector<Column> columns;
  while (sqlite3_step(info.s) == SQLITE_ROW) {
    std::string type = reinterpret_cast<const char*>(sqlite3_column_text(info.s, 2));
    // The size is cut off, so VARCHAR2(40) becomes VARCHAR2; a type without parentheses gives npos
    // and is kept whole.
    columns.push_back(
        {reinterpret_cast<const char*>(sqlite3_column_text(info.s, 1)), type.substr(0, type.find('('))});
  }
  return columns;
}

// A day count with its time of day, to the nearest second as a DATE keeps it.
std::string timestampText(double days) {
  // Rounding comes before the split so that a carry reaches the date: 1.999999 days is 172799.91
  // seconds, rounds to 172800 and gives day 2 at 00:00:00, not day 1 at 24:00:00.
  const double seconds = std::round(days * 86400.0);
  // Floor, not truncation, keeps the time of day positive before day 0: -0.25 is -21600 seconds,
  // so day -1 and second 64800, which is 18:00:00.
  const long day = long(std::floor(seconds / 86400.0));
  const long second = long(seconds - double(day) * 86400.0);
  const CivilDate date = civilFromDays1899(day);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02ld:%02ld:%02ld", date.year, date.month, date.day,
                second / 3600, second / 60 % 60, second % 60);
  return text;
}

std::string numberText(sqlite3_stmt* row, int c) {
  if (sqlite3_column_type(row, c) == SQLITE_INTEGER) return std::to_string(sqlite3_column_int64(row, c));
  if (sqlite3_column_type(row, c) == SQLITE_FLOAT) {
    char text[40];
    // The shortest text that reads back as the same double: 5.8, never 5.7999999999999998.
    auto [end, error] = std::to_chars(text, text + sizeof text, sqlite3_column_double(row, c));
    return std::string(text, end);
  }
  return reinterpret_cast<const char*>(sqlite3_column_text(row, c));
}

// COPY's text format: backslash, tab and line breaks escaped; \N is NULL.
void appendText(std::string& out, const unsigned char* text, int length) {
  for (int i = 0; i < length; ++i) {
    switch (text[i]) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += char(text[i]);
    }
  }
}

void appendBytes(std::string& out, const unsigned char* bytes, int length) {
  static const char digits[] = "0123456789abcdef";
  // Two backslashes and an x reach the server: COPY reads the pair as one backslash, leaving the
  // \x that opens bytea's hex form. A single byte 10 is sent as \\x0a.
  out += "\\\\x";
  for (int i = 0; i < length; ++i) {
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
}

void appendValue(std::string& out, sqlite3_stmt* row, int c, const Column& column) {
  const int kind = sqlite3_column_type(row, c);
  // Tested before the declared type, so empty text in a DATE column becomes NULL and not day 0. An
  // empty BLOB is not caught here and stays an empty bytea.
  if (kind == SQLITE_NULL || (kind == SQLITE_TEXT && sqlite3_column_bytes(row, c) == 0)) {
    out += "\\N";
  } else if (column.type == "DATE") {
    out += timestampText(sqlite3_column_double(row, c));
  } else if (column.type == "NUMBER") {
    out += numberText(row, c);
  } else if (column.type == "BLOB" || kind == SQLITE_BLOB) {
    appendBytes(out, static_cast<const unsigned char*>(sqlite3_column_blob(row, c)),
                sqlite3_column_bytes(row, c));
  } else {
    appendText(out, sqlite3_column_text(row, c), sqlite3_column_bytes(row, c));
  }
}

long copyTable(sqlite3* file, const std::string& table, postgres::ServerConnection& server) {
  const std::vector<Column> columns = columnsOf(file, table);
  std::string names, serverNames;
  for (const Column& column : columns) {
    names += (names.empty() ? "" : ", ") + column.name;
    serverNames += (serverNames.empty() ? "" : ", ") + serverFolded(column.name);
  }
  // The SELECT and the COPY list the columns in the same order, so values land by name even where
  // the server's table orders its columns differently.
  Statement rows(file, "SELECT " + names + " FROM " + table + " ORDER BY rowid");
  std::string data;
  while (sqlite3_step(rows.s) == SQLITE_ROW) {
    for (size_t c = 0; c < columns.size(); ++c) {
      if (c) data += '\t';
      appendValue(data, rows.s, int(c), columns[c]);
    }
    data += '\n';
  }
  // A row adds at least its line break, so empty data means no rows and the server is not called.
  if (data.empty()) return 0;
  return server.copyIn("COPY " + serverTableName(table) + " (" + serverNames + ") FROM STDIN", data);
}

}  // namespace

long copyPlantRows(sqlite3* file, postgres::ServerConnection& server) {
  std::vector<std::string> present;
  // Tables the file lacks are skipped, as selecting from them would throw; the order of
  // plantTableNames() is kept for the rest.
  for (const std::string& table : plantTableNames())
    if (isTable(file, table)) present.push_back(table);
  return copyTableRows(file, present, server);
}

long copyTableRows(sqlite3* file, const std::vector<std::string>& tables,
                   postgres::ServerConnection& server) {
  long copied = 0;
  for (const std::string& table : tables) copied += copyTable(file, table, server);
  return copied;
}

}  // namespace korva::plantdb
