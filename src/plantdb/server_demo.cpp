#include "plantdb/server_demo.h"

#include <sqlite3.h>

#include <memory>
#include <random>
#include <stdexcept>

#include "plantdb/plant_database.h"
#include "plantdb/scratch_folder.h"
#include "plantdb/server_access.h"
#include "plantdb/server_rows.h"
#include "plantdb/server_schema.h"
#include "platform/postgres/server_connection.h"

namespace korva::plantdb {

namespace {

// Undoes the transaction a failed copy leaves open. The copy's own error is the one to report: a
// ROLLBACK that fails too (the connection lost) ends the transaction all the same, on the server.
void rollBack(postgres::ServerConnection& server) noexcept {
  if (!server.isOpen()) return;
  try {
    server.runScript("ROLLBACK");
  } catch (const std::exception&) {
    // The server ends a transaction whose connection is gone; nothing more to undo from here.
  }
}

void copyInOneTransaction(const std::string& file, const std::string& login,
                          postgres::ServerConnection& server) {
  sqlite3* opened = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
  const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(opened, sqlite3_close);
  if (rc != SQLITE_OK) throw std::runtime_error("Falha ao ler os dados de demonstração gerados.");
  try {
    server.runScript("BEGIN;\n" + serverSchemaStatements() + serverMembershipStatements(login));
    copyPlantRows(db.get(), server);
    server.runScript("COMMIT");
  } catch (...) {
    rollBack(server);
    throw;
  }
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
