#pragma once
// The demo plant on the test program's private PostgreSQL server, and a plant login that is no owner
// or superuser: a NOINHERIT member of the application role, opened to every demo company.

#include <QString>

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

  QString uri() const;
  // "127.0.0.1:PORT/planta", as messages name the server.
  QString shown() const;

 private:
  ServerPlant();
};

}  // namespace korva::apps::test
