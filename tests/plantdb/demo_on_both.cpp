/*
 * Runs the plant tool's create command twice with the same caller options, on the shared
 * PostgreSQL server and then on a file. A failed run is recorded as a test failure, but the path
 * is still returned.
 */
#include "plantdb/demo_on_both.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <sstream>

#include "plantdb/plantdb_tool.h"
#include "support/postgres_server.h"

namespace korva::plantdb::test {

std::string createDemoOnBoth(const std::string& database, const QTemporaryDir& folder,
                             const std::vector<std::string>& options) {
  korva::test::PostgresServer& server = korva::test::PostgresServer::shared();
  // PostgreSQL folds an unquoted name to lower case and refuses one already in use, so `database`
  // must be a new, plain lower-case name.
  server.psql("CREATE DATABASE " + database + ";");
  std::ostringstream out, err;
  // The tool takes a server's password from the environment only.
  qputenv("KORVA_PASSWORD", QByteArray::fromStdString(server.adminPassword()));
  std::vector<std::string> onServer{"create", server.uri(database), "--user", server.adminUser()};
  onServer.insert(onServer.end(), options.begin(), options.end());
  EXPECT_EQ(runPlantDbTool(onServer, out, err), 0) << err.str();
  // Cleared before the file run, which takes its password as an argument.
  qunsetenv("KORVA_PASSWORD");
  const std::string file = folder.filePath("planta.db").toStdString();
  std::vector<std::string> onFile{"create",     file,     "--user",          "OPERADOR",
                                  "--password", "Senha1", "--role-password", "Papel2"};
  onFile.insert(onFile.end(), options.begin(), options.end());
  EXPECT_EQ(runPlantDbTool(onFile, out, err), 0) << err.str();
  return file;
}

}  // namespace korva::plantdb::test
