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
  static ServerPlant plant;
  return plant;
}

ServerPlant::ServerPlant() {
  PostgresServer& server = PostgresServer::shared();
  server.psql(std::string("CREATE DATABASE ") + kDatabase + ";");
  std::ostringstream out, err;
  qputenv("KORVA_PASSWORD", QByteArray::fromStdString(server.adminPassword()));
  const int status = plantdb::runPlantDbTool(
      {"create", server.uri(kDatabase), "--user", server.adminUser(), "--animals", kAnimals, "--seed", kSeed,
       "--date", reports::test::DemoDate().toString(QStringLiteral("dd/MM/yyyy")).toStdString()},
      out, err);
  qunsetenv("KORVA_PASSWORD");
  if (status != 0) throw std::runtime_error("demo on the server: " + err.str());
  server.psql(std::string("CREATE ROLE ") + kLogin + " LOGIN PASSWORD '" + kPassword + "';\n" +
                  plantdb::serverMembershipStatements(kLogin) +
                  "INSERT INTO korva.usuario_empresa (usuario, codigo_empresa) SELECT upper('" + kLogin +
                  "'), codigo_empresa FROM korva_fis.empresa;\n",
              kDatabase);
}

QString ServerPlant::uri() const {
  return QString::fromStdString(PostgresServer::shared().uri(kDatabase));
}

QString ServerPlant::shown() const {
  return QStringLiteral("127.0.0.1:%1/%2").arg(PostgresServer::shared().port()).arg(QLatin1String(kDatabase));
}

}  // namespace korva::apps::test
