// Passwords stored in a plant database by earlier builds (PBKDF2-HMAC-SHA256, 10,000 rounds, a
// 16-byte salt, a 32-byte hash) must keep opening it. The hashes below were computed outside this
// code base (Python's hashlib.pbkdf2_hmac) for the passwords shown.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QByteArray>
#include <QTemporaryDir>
#include <string>

#include "platform/sqlite/security.h"

namespace korva::sqlite {
namespace {

struct StoredSecret {
  const char* name;
  const char* saltHex;
  const char* hashHex;
};

constexpr StoredSecret kUser{"INSPETOR", "000102030405060708090a0b0c0d0e0f",
                             "0beb31a91a9e38ce5da32b76c33806f974d68deb8003d36d7d79037d2cb573b2"};
constexpr StoredSecret kEmptyPasswordUser{"BALANCA", "000102030405060708090a0b0c0d0e0f",
                                          "e418c26f08c4729d239abd46eb0b96554467e23dfb06f2ae503f27e8793af0c0"};
constexpr StoredSecret kRole{"R_RASTREIO", "a1b2c3d4e5f60718293a4b5c6d7e8f90",
                             "9a45e3a967584ad1c42e8a83be398518d5206d3b056d8117cda15ac0356055fd"};

class StoredPasswordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    const std::string path = dir_.filePath(QStringLiteral("plant.db")).toStdString();
    ASSERT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
    security::installDictionary(db_);
    store("KORVA_ENGINE_USERS", kUser);
    store("KORVA_ENGINE_USERS", kEmptyPasswordUser);
    store("KORVA_ENGINE_ROLES", kRole);
    security::grantRole(db_, kRole.name, kUser.name);
  }
  void TearDown() override { sqlite3_close(db_); }

  // Writes the row as an earlier build left it in the file.
  void store(const char* table, const StoredSecret& secret) {
    const std::string sql =
        std::string("INSERT INTO ") + table + " (NAME, SALT, ITERATIONS, HASH) VALUES (?1, ?2, 10000, ?3)";
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK);
    const QByteArray salt = QByteArray::fromHex(secret.saltHex);
    const QByteArray hash = QByteArray::fromHex(secret.hashHex);
    sqlite3_bind_text(stmt, 1, secret.name, -1, SQLITE_STATIC);
    sqlite3_bind_blob(stmt, 2, salt.constData(), static_cast<int>(salt.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(stmt, 3, hash.constData(), static_cast<int>(hash.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
    sqlite3_finalize(stmt);
  }

  QTemporaryDir dir_;
  sqlite3* db_ = nullptr;
};

TEST_F(StoredPasswordTest, UserPasswordsStoredEarlierStillCheck) {
  struct Case {
    const char* user;
    const char* password;
    bool accepted;
  };
  const Case cases[] = {
      {"inspetor", "Frigorifico#2019", true},   // names are matched in upper case
      {"INSPETOR", "frigorifico#2019", false},  // passwords are not
      {"INSPETOR", "Frigorifico#201", false},
      {"INSPETOR", "", false},
      {"BALANCA", "", true},
      {"BALANCA", "Frigorifico#2019", false},
      {"DESCONHECIDO", "Frigorifico#2019", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.user) + " / '" + c.password + "'");
    EXPECT_EQ(security::checkUserPassword(db_, c.user, c.password), c.accepted);
  }
}

TEST_F(StoredPasswordTest, RolePasswordStoredEarlierStillChecks) {
  EXPECT_EQ(security::checkRolePassword(db_, "INSPETOR", "r_rastreio", "Inspeção"), 0);
  EXPECT_EQ(security::checkRolePassword(db_, "INSPETOR", "R_RASTREIO", "Inspecao"), 1979);
  EXPECT_EQ(security::checkRolePassword(db_, "BALANCA", "R_RASTREIO", "Inspeção"), 1924);
}

// A password set now is checked by the same rule.
TEST_F(StoredPasswordTest, PasswordSetNowChecks) {
  security::createUser(db_, "operador", "Câmara 3");
  EXPECT_TRUE(security::checkUserPassword(db_, "OPERADOR", "Câmara 3"));
  EXPECT_FALSE(security::checkUserPassword(db_, "OPERADOR", "Camara 3"));
}

}  // namespace
}  // namespace korva::sqlite
