#pragma once
// The demo plant on the test program's private PostgreSQL server, and a plant login that is no owner
// or superuser: a NOINHERIT member of the application role, opened to every demo company.

#include <QString>
#include <string>

namespace korva::test {
class PostgresServer;
}  // namespace korva::test

namespace korva::apps::test {

class ServerPlant {
 public:
  static constexpr const char* kDatabase = "planta";
  static constexpr const char* kLogin = "estacao";
  static constexpr const char* kPassword = "Estacao-Secreta-4711";
  // The demo's options, for a file made the same way.
  static constexpr const char* kAnimals = "60";
  static constexpr const char* kSeed = "11";

  // Made at first use, on PostgresServer::shared().
  static ServerPlant& shared();
  // The demo plant with the report tests' demo file's options (reports::test::DemoFile()): the same
  // rows as that file, in the database "planta_demo". Made at first use, on PostgresServer::shared().
  static ServerPlant& sameAsDemoFile();

  // A demo plant of its own on `server` (a server a test stops and starts), with the options of
  // shared().
  ServerPlant(korva::test::PostgresServer& server, std::string database);

  QString uri() const;
  // "127.0.0.1:PORT/planta", as messages name the server.
  QString shown() const;
  const std::string& database() const { return database_; }

 private:
  ServerPlant(korva::test::PostgresServer& server, std::string database, const std::string& animals,
              const std::string& seed);

  korva::test::PostgresServer* server_;
  std::string database_;
};

}  // namespace korva::apps::test
