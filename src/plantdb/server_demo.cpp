#include "plantdb/server_demo.h"

#include <sqlite3.h>

#include <filesystem>
#include <random>

#include "plantdb/plant_database.h"
#include "plantdb/server_access.h"
#include "plantdb/server_rows.h"
#include "plantdb/server_schema.h"
#include "platform/postgres/server_connection.h"

namespace korva::plantdb {

namespace {

// A folder of our own for the file the rows are made in, removed with everything in it.
struct ScratchFolder {
  std::filesystem::path path;
  ScratchFolder() {
    std::random_device entropy;
    path = std::filesystem::temp_directory_path() /
           ("korva-plantdb-" + std::to_string(entropy()) + std::to_string(entropy()));
    std::filesystem::create_directory(path);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  }
  ~ScratchFolder() { std::filesystem::remove_all(path); }
};

void copyInOneTransaction(const std::string& file, const std::string& login,
                          postgres::ServerConnection& server) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    throw std::runtime_error("Falha ao ler os dados de demonstração gerados.");
  }
  try {
    server.runScript("BEGIN;\n" + serverSchemaStatements() + serverMembershipStatements(login));
    copyPlantRows(db, server);
    server.runScript("COMMIT");
  } catch (...) {
    sqlite3_close(db);
    if (server.isOpen()) server.runScript("ROLLBACK");
    throw;
  }
  sqlite3_close(db);
}

}  // namespace

DemoSummary createServerDemoDatabase(const std::string& serverName, const std::string& user,
                                     const std::string& password, const DemoOptions& options) {
  auto server = postgres::ServerConnection::open(serverName, user, password);
  ScratchFolder folder;
  const std::string file = (folder.path / "planta.db").string();
  std::random_device entropy;
  const std::string secret = "D" + std::to_string(entropy()) + std::to_string(entropy());
  const DemoSummary summary = createDemoPlantDatabase(file, {user, secret, secret}, options);
  copyInOneTransaction(file, user, *server);
  return summary;
}

}  // namespace korva::plantdb
