/*
 * Builds a demo plant database on a test server and hands out its address. Both shared plants and
 * the public constructor end in the four-argument constructor, whose steps depend on each other:
 * the database is created, the plantdb tool fills it, and only then can the login be opened to the
 * companies found in its tables.
 */
#include "server_plant.h"

#include <QByteArray>
#include <sstream>
#include <stdexcept>

#include "plantdb/plantdb_tool.h"
#include "plantdb/server_access.h"
#include "reports/common/demo_plant.h"
#include "support/postgres_server.h"

namespace korva::apps::test {

using korva::test::PostgresServer;

ServerPlant& ServerPlant::shared() {
  static ServerPlant plant(PostgresServer::shared(), kDatabase, kAnimals, kSeed);
  return plant;
}

ServerPlant& ServerPlant::sameAsDemoFile() {
  static ServerPlant plant(PostgresServer::shared(), "planta_demo",
                           std::to_string(reports::test::kDemoAnimals),
                           std::to_string(reports::test::kDemoSeed));
  return plant;
}

ServerPlant::ServerPlant(PostgresServer& server, std::string database)
    : ServerPlant(server, std::move(database), kAnimals, kSeed) {}

ServerPlant::ServerPlant(PostgresServer& server, std::string database, const std::string& animals,
                         const std::string& seed)
    : server_(&server), database_(std::move(database)) {
  // The name goes in unquoted, so PostgreSQL folds it to lower case, while the URI carries it as
  // given. It must therefore be a plain lower-case identifier, such as planta_demo.
  server.psql("CREATE DATABASE " + database_ + ";");
  std::ostringstream out, err;
  // The tool runs inside this process, so the password is put in the test program's own
  // environment.
  qputenv("KORVA_PASSWORD", QByteArray::fromStdString(server.adminPassword()));
  const int status = plantdb::runPlantDbTool(
      {"create", server.uri(database_), "--user", server.adminUser(), "--animals", animals, "--seed", seed,
       "--date", reports::test::DemoDate().toString(QStringLiteral("dd/MM/yyyy")).toStdString()},
      out, err);
  // Cleared before the status is looked at, so that the throw below cannot leave the
  // administrator's password to programs started later.
  qunsetenv("KORVA_PASSWORD");
  if (status != 0) throw std::runtime_error("demo on the server: " + err.str());
  // The login belongs to the cluster: a second plant on the same server finds it made.
  server.psql(std::string("DO $$ BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = '") + kLogin +
                  "') THEN CREATE ROLE " + kLogin + " LOGIN PASSWORD '" + kPassword + "'; END IF; END $$;\n" +
                  plantdb::serverMembershipStatements(kLogin) +
                  "INSERT INTO korva.usuario_empresa (usuario, codigo_empresa) SELECT upper('" + kLogin +
                  "'), codigo_empresa FROM korva_fis.empresa;\n",
              database_);
}

QString ServerPlant::uri() const {
  return QString::fromStdString(server_->uri(database_));
}

QString ServerPlant::shown() const {
  return QStringLiteral("127.0.0.1:%1/%2").arg(server_->port()).arg(QString::fromStdString(database_));
}

}  // namespace korva::apps::test
