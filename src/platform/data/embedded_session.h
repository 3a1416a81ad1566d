#pragma once

#include <memory>
#include <string>

#include "platform/data/database_session.h"

namespace korva::sqlite {
class Session;
class ExtensionRegistry;
}  // namespace korva::sqlite

namespace korva::data {

// The embedded backend: a plant database file opened by the Oracle-dialect engine on SQLite.
class EmbeddedSession : public DatabaseSession {
 public:
  static std::unique_ptr<EmbeddedSession> open(const std::string& databasePath, const std::string& user,
                                               const std::string& password,
                                               const sqlite::ExtensionRegistry* extensions);
  explicit EmbeddedSession(std::unique_ptr<sqlite::Session> session);
  ~EmbeddedSession() override;

  std::unique_ptr<DatabaseStatement> prepare(std::string_view oracleSql) override;
  void close() override;

  sqlite::Session& engine() { return *session_; }

 private:
  std::unique_ptr<sqlite::Session> session_;
};

}  // namespace korva::data
