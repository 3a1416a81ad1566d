#include "platform/postgres/server_connection.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/sql/oracle_error.h"
#include "support/postgres_server.h"

namespace korva::postgres {
namespace {

using test::PostgresServer;

// A login of the plant's own, made on the shared test server once.
struct PlantLogin {
  std::string user = "inspetor";
  std::string password = "Senha-da-Planta-42";
  PlantLogin() {
    static bool made = false;
    if (made) return;
    PostgresServer::shared().psql("CREATE ROLE " + user + " LOGIN PASSWORD '" + password + "';");
    made = true;
  }
};

int codeOf(const std::function<void()>& action, std::string& message) {
  try {
    action();
  } catch (const sql::OracleError& e) {
    message = e.what();
    return e.code();
  }
  return 0;
}

TEST(ServerConnection, RunsStatementsWithParametersAndNulls) {
  PlantLogin login;
  auto connection = ServerConnection::open(PostgresServer::shared().uri(), login.user, login.password);
  ServerRows rows = connection->execute("SELECT $1::int + 1 AS next, $2::text AS nothing, 'ção' AS text",
                                        {std::string("41"), std::nullopt});
  ASSERT_EQ(rows.rows.size(), 1u);
  EXPECT_EQ(rows.columns, (std::vector<std::string>{"next", "nothing", "text"}));
  EXPECT_EQ(rows.rows[0][0], std::optional<std::string>("42"));
  EXPECT_EQ(rows.rows[0][1], std::nullopt);
  EXPECT_EQ(rows.rows[0][2], std::optional<std::string>("ção"));
}

TEST(ServerConnection, LogonFaultsAreTheOracleClientsErrorsNamingTheServerNeverThePassword) {
  PlantLogin login;
  PostgresServer& server = PostgresServer::shared();
  const std::string shown = "127.0.0.1:" + std::to_string(server.port());
  struct Case {
    const char* what;
    std::string serverName;
    std::string user;
    std::string password;
    int code;
  };
  const Case cases[] = {
      {"wrong password", server.uri(), login.user, "Senha-Errada-77", 1017},
      {"unknown user", server.uri(), "ninguem", login.password, 1017},
      {"no password", server.uri(), login.user, "", 1017},
      {"missing database", server.uri("nao_existe"), login.user, login.password, 12154},
      {"the password in the name",
       "postgresql://inspetor:Senha-Errada-77@127.0.0.1:" + std::to_string(server.port()) + "/postgres", "",
       "", 1017},
  };
  for (const Case& c : cases) {
    std::string message;
    EXPECT_EQ(codeOf([&] { ServerConnection::open(c.serverName, c.user, c.password); }, message), c.code)
        << c.what << ": " << message;
    EXPECT_NE(message.find(shown), std::string::npos) << c.what << ": " << message;
    EXPECT_EQ(message.find("Senha-"), std::string::npos) << c.what << ": " << message;
  }
}

TEST(ServerConnection, StatementErrorsCarryTheServersMeaningAsOracleCodes) {
  PlantLogin login;
  auto connection = ServerConnection::open(PostgresServer::shared().uri(), login.user, login.password);
  struct Case {
    const char* sql;
    int code;
  };
  for (const Case& c : {Case{"SELECT * FROM nao_existe", 942}, Case{"SELECT nao_existe FROM pg_class", 904},
                        Case{"SELECT 1/0", 1476}, Case{"SELECT 'x'::int", 1722}}) {
    std::string message;
    EXPECT_EQ(codeOf([&] { connection->execute(c.sql); }, message), c.code) << c.sql << ": " << message;
  }
  // The connection stays usable after a refused statement.
  EXPECT_EQ(connection->execute("SELECT 2").rows[0][0], std::optional<std::string>("2"));
}

// A server of its own: stopping it must not disturb the other tests.
TEST(ServerConnection, AStoppedServerIsNoListenerAndALostConnectionIsNamed) {
  PostgresServer server;
  server.psql("CREATE ROLE inspetor LOGIN PASSWORD 'Senha-da-Planta-42';");
  auto connection = ServerConnection::open(server.uri(), "inspetor", "Senha-da-Planta-42");
  server.stop();

  std::string message;
  EXPECT_EQ(codeOf([&] { connection->execute("SELECT 1"); }, message), 3113) << message;
  EXPECT_EQ(codeOf([&] { connection->execute("SELECT 1"); }, message), 3113) << message;
  EXPECT_EQ(codeOf([&] { ServerConnection::open(server.uri(), "inspetor", "Senha-da-Planta-42"); }, message),
            12541)
      << message;

  server.start();
  auto again = ServerConnection::open(server.uri(), "inspetor", "Senha-da-Planta-42");
  EXPECT_EQ(again->execute("SELECT 3").rows[0][0], std::optional<std::string>("3"));
}

}  // namespace
}  // namespace korva::postgres
