/*
 * Builds the SQLite file that the query tests run against and sets up a Connection to use it. The
 * constructor opens the file, adds the user, the role and its grants, registers the session table
 * and then loads the schema and rows through exec(). configure() gives a connection the path, the
 * login and the extension registry, plus a handler that enables the role once the connection is
 * open. The fixture keeps its own handle to the file, separate from the connections it configures.
 */
#include "plant_file.h"

#include <stdexcept>

#include "platform/data/command.h"
#include "platform/sqlite/exec_script.h"
#include "platform/sqlite/security.h"
#include "support/test_paths.h"

namespace korva::data::test {

namespace {

// Tests count on these rows. The items are stored out of order so that sorting shows, item 6 has
// no VALOR_PH, and its date 45722.5 is noon of the day after 45721. Chamber 9 is inactive and has
// no items.
const char* kSchema = R"(
CREATE TABLE KORVA_PCP__CAMARA (
  ID_CAMARA NUMBER(10) PRIMARY KEY, CODIGO_CAMARA NUMBER(4), DESCRICAO VARCHAR2(60), ATIVO NUMBER(1),
  TIPO_CAMARA CHAR(1));
INSERT INTO KORVA_PCP__CAMARA VALUES (3, 103, 'Câmara 03 - Resfriamento', 1, 'C');
INSERT INTO KORVA_PCP__CAMARA VALUES (7, 107, 'Câmara 07 - Maturação', 1, 'C');
INSERT INTO KORVA_PCP__CAMARA VALUES (9, 109, 'Câmara 09 - Inativa', 0, 'C');

CREATE TABLE KORVA_PEC__MEIA_CARCACA (
  ID_MEIA_CARCACA NUMBER(10) PRIMARY KEY, ID_HISTORICO_ABERTURA_CAMARA NUMBER(10), ID_CAMARA NUMBER(10),
  SEQUENCIAL NUMBER(6), BANDA CHAR(1), LOTE NUMBER(2), VALOR_PH NUMBER(4,2), PESO NUMBER(8,3),
  DATA_ABATE DATE, OBSERVACAO VARCHAR2(200), FOTO BLOB);
INSERT INTO KORVA_PEC__MEIA_CARCACA VALUES (1, 20, 7, 3, 'B', 12, 5.9, 120.5, 45721.0, NULL, NULL);
INSERT INTO KORVA_PEC__MEIA_CARCACA VALUES (2, 10, 3, 2, 'A', 11, 5.6, 118.25, 45721.0, 'pH alto', NULL);
INSERT INTO KORVA_PEC__MEIA_CARCACA VALUES (3, 10, 3, 1, 'B', 11, 5.8, 119.0, 45721.0, NULL, NULL);
INSERT INTO KORVA_PEC__MEIA_CARCACA VALUES (4, 20, 7, 3, 'A', 12, 6.1, 121.75, 45721.0, NULL, NULL);
INSERT INTO KORVA_PEC__MEIA_CARCACA VALUES (5, 10, 3, 1, 'A', 11, 5.7, 119.5, 45721.0, NULL, NULL);
INSERT INTO KORVA_PEC__MEIA_CARCACA VALUES (6, 30, 7, 5, 'A', 13, NULL, 117.0, 45722.5, NULL, NULL);
)";

}  // namespace

PlantFile::PlantFile() {
  path_ = korva::test::scratchDir() + QStringLiteral("/planta.db");
  // SQLite takes the file name as UTF-8; the temporary byte array lives until the call returns.
  if (sqlite3_open(path_.toUtf8().constData(), &db_) != SQLITE_OK)
    throw std::runtime_error("cannot create file");
  sqlite::security::createUser(db_, "KORVA_APP", "senha");
  sqlite::security::createRole(db_, "KORVA_USER", kRolePassword);
  sqlite::security::grantRole(db_, "KORVA_USER", "KORVA_APP");
  sqlite::security::grantSchemas(db_, "KORVA_USER", {"KORVA_PCP", "KORVA_PEC"});
  extensions_.addSessionTable(
      {"KORVA.CLAUSULA_IN", "CHAVE NUMBER, NUMERO NUMBER, DATA DATE, CARACTER VARCHAR2(4000)"});
  exec(kSchema);
}

PlantFile::~PlantFile() {
  sqlite3_close(db_);
}

void PlantFile::exec(const std::string& sql) {
  if (auto error = sqlite::execScript(db_, sql.c_str())) throw std::runtime_error("fixture: " + *error);
}

void PlantFile::configure(Connection& connection, const QString& password) {
  connection.params().setValue(ConnectionParams::kDatabase, path_);
  connection.params().setValue(ConnectionParams::kUserName, QStringLiteral("KORVA_APP"));
  connection.params().setValue(ConnectionParams::kPassword, password);
  // This is a pointer to the fixture's own registry, so keep the PlantFile alive longer than the
  // connection.
  connection.setExtensions(&extensions_);
  // The handler captures nothing: it uses the connection it is passed and a static constant.
  connection.setAfterOpen([](Connection& opened) {
    Command role(opened);
    role.setSqlText(QStringLiteral("SET ROLE KORVA_USER IDENTIFIED BY ") + QLatin1String(kRolePassword));
    role.execute();
  });
}

}  // namespace korva::data::test
