// Another program using a database file at the same time as the module, as the plant's own programs
// do: it runs the SQL it reads on its input, one statement per line, and answers each line with
// "ok" or "error <SQLite result code> <message>". It never waits for a lock (busy timeout 0), so a
// lock held by someone else shows at once as an error.
//   database_writer FILE
#include <sqlite3.h>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "uso: database_writer ARQUIVO\n");
    return 2;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "%s\n", db ? sqlite3_errmsg(db) : "sem memória");
    return 1;
  }
  sqlite3_busy_timeout(db, 0);
  std::string line;
  while (std::getline(std::cin, line)) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db, line.c_str(), nullptr, nullptr, &error);
    if (rc == SQLITE_OK) {
      std::cout << "ok" << std::endl;
    } else {
      std::cout << "error " << (rc & 0xff) << ' ' << (error ? error : "") << std::endl;
    }
    sqlite3_free(error);
  }
  sqlite3_close(db);
  return 0;
}
