#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/database_session.h"
#include "platform/postgres/server_connection.h"

namespace korva::postgres {
class ServerCatalog;
}  // namespace korva::postgres

namespace korva::sql {
struct Translation;
}  // namespace korva::sql

namespace korva::sqlite {
class ExtensionRegistry;
}  // namespace korva::sqlite

namespace korva::data {

// The server backend: a plant database on a PostgreSQL server, reached through libpq. Statements are
// translated for the server's dialect against the server's own catalog; what the Oracle driver does
// itself is done here with the server's means:
// - SET ROLE r IDENTIFIED BY pw is SET ROLE r: the server has no role enabled by a password, so the
//   login must be a member of the role. The password is dropped: it is never sent or shown.
//   The connection's own objects (the selection table) are made once the role is set.
// - BEGIN pkg.proc(:x); END; calls the server's procedures (or functions) of those names.
// - ALTER SESSION SET NLS_... sets the connection's korva.nls_* settings.
// A statement that finds the connection gone fails with ORA-03113; the session then says so
// (connectionLost), and the connection that owns it opens a new one for the next statement.
class ServerSession : public DatabaseSession {
 public:
  // Logs on and runs the database's catalog checks (`extensions`, nullptr for the global registry): a
  // database that lacks what the plant relies on is refused as a file is, and the session not opened.
  static std::unique_ptr<ServerSession> open(const std::string& serverName, const std::string& user,
                                             const std::string& password,
                                             const sqlite::ExtensionRegistry* extensions = nullptr);
  explicit ServerSession(std::unique_ptr<postgres::ServerConnection> connection);
  ~ServerSession() override;

  std::unique_ptr<DatabaseStatement> prepare(std::string_view oracleSql) override;
  void close() override;
  bool connectionLost() const override { return lost_; }

  // Runs one printed statement, noting a lost connection.
  postgres::ServerRows run(const std::string& sql, const std::vector<postgres::ServerValue>& parameters = {});
  // The server's catalog, read at first use after each change of role.
  const postgres::ServerCatalog& catalog();
  void setRole(const std::string& role);
  void setNationalSettings(const std::vector<std::pair<std::string, std::string>>& settings);

  // The connection's date format and decimal character as the server holds them now, for a value the
  // session turns into text itself.
  struct TextSettings {
    std::string dateFormat;
    char decimalCharacter = '.';
  };
  TextSettings textSettings();

 private:
  std::unique_ptr<postgres::ServerConnection> connection_;
  std::unique_ptr<postgres::ServerCatalog> catalog_;
  std::map<std::string, std::shared_ptr<const sql::Translation>, std::less<>> translations_;
  bool lost_ = false;
};

}  // namespace korva::data
