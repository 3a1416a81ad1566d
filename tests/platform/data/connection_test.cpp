#include "platform/data/connection.h"

#include <gtest/gtest.h>

#include "plant_file.h"
#include "platform/data/command.h"
#include "platform/data/data_error.h"
#include "platform/data/query.h"
#include "platform/sqlite/oracle_error.h"

namespace korva::data {
namespace {

using test::PlantFile;

// Never calls connection.open(): on a closed connection the query opens it and so triggers the
// after-open handler, whose errors come out of this call too. The count takes in the inactive
// chamber 9, so an untouched fixture gives 3.
int countChambers(Connection& connection) {
  Query q(connection);
  q.setSqlText("SELECT COUNT(*) N FROM KORVA_PCP.CAMARA");
  q.open();
  return q.fieldByName("N").asInteger();
}

TEST(ConnectionParamsTest, NameValueLinesKeepOrderAndMatchNamesInAnyCase) {
  ConnectionParams params;
  // Only the first '=' splits a line, so the third entry becomes name Password with value "s=e".
  // The last entry has no '=' and is dropped, which is why toLines() gives back four lines.
  params.setLines({"Database=/dados/planta.db", "user_name=KORVA_APP", "Password=s=e", "DEFAULT COMPANY=12",
                   "sem igual"});
  EXPECT_EQ(params.value("DATABASE"), QStringLiteral("/dados/planta.db"));
  EXPECT_EQ(params.value("User_Name"), QStringLiteral("KORVA_APP"));
  EXPECT_EQ(params.value("password"), QStringLiteral("s=e")) << "a value may hold '='";
  EXPECT_EQ(params.value("Default Company"), QStringLiteral("12"));
  // A name that matches in another case replaces the value in place: the line keeps its position
  // and its spelling "user_name" instead of a new line being appended.
  params.setValue("USER_NAME", "OUTRO");
  EXPECT_EQ(params.toLines(), (QStringList{"Database=/dados/planta.db", "user_name=OUTRO", "Password=s=e",
                                           "DEFAULT COMPANY=12"}));
  EXPECT_EQ(params.toDisplayLines()[2], QStringLiteral("Password=*****")) << "the password never shows";
}

// What a message may say of the database: a server's name may carry a login and its password.
TEST(ConnectionTest, TheDatabaseAsAMessageNamesIt) {
  const struct {
    const char* database;
    const char* shown;
  } cases[] = {
      {"/dados/planta.db", "/dados/planta.db"},
      {"postgresql://operador:Segredo-4711@db1:5433/planta", "db1:5433/planta"},
      {"postgres://db1/planta?password=Segredo-4711&sslmode=require", "db1:5432/planta"},
      {"host=db1 port=5433 dbname=planta user=operador password=Segredo-4711", "db1:5433/planta"},
  };
  for (const auto& c : cases) {
    const QString shown = Connection::databaseShown(QString::fromUtf8(c.database));
    EXPECT_EQ(shown.toStdString(), c.shown) << c.database;
    EXPECT_FALSE(shown.contains(QStringLiteral("Segredo"))) << c.database;
  }
}

TEST(ConnectionTest, StartsClosedWithDriverOraAutoCommitAndNoLoginPrompt) {
  Connection connection;
  EXPECT_EQ(connection.name(), QStringLiteral("DBXConnection"));
  EXPECT_EQ(connection.driverName(), QStringLiteral("Ora"));
  EXPECT_FALSE(connection.connected());
  EXPECT_TRUE(connection.autoCommit());
  EXPECT_FALSE(connection.loginPrompt());
}

TEST(ConnectionTest, AnotherDriverIsRefusedInPortuguese) {
  PlantFile plant;
  Connection connection;
  plant.configure(connection);
  // The file, user and password from configure are valid, so the driver name is the only reason
  // left for open() to fail.
  connection.setDriverName("MSSQL");
  try {
    connection.open();
    FAIL();
  } catch (const DataError& e) {
    EXPECT_EQ(e.message(),
              QStringLiteral("Conexão 'DBXConnection': driver 'MSSQL' não suportado; use \"Ora\"."));
  }
  EXPECT_FALSE(connection.connected());
}

TEST(ConnectionTest, AWrongOrMissingPasswordFailsWithTheDatabasesOwnError) {
  PlantFile plant;
  // The null QString stands for a missing password and must fail with the same message as a wrong
  // one. Each pass takes a new Connection, so the first failure cannot influence the second.
  for (const QString& password : {QStringLiteral("errada"), QString()}) {
    Connection connection;
    plant.configure(connection, password);
    try {
      connection.open();
      FAIL() << "logged on with '" << password.toStdString() << "'";
    } catch (const sqlite::OracleError& e) {
      EXPECT_STREQ(e.what(), "ORA-01017: invalid username/password; logon denied");
    }
    EXPECT_FALSE(connection.connected());
  }
}

TEST(ConnectionTest, AfterOpenRunsAtEveryOpenWhoeverOpens) {
  PlantFile plant;
  Connection connection;
  plant.configure(connection);
  int opens = 0;
  // Runs a Command on the connection that is still being opened. That command must not start
  // another open, or the handler would call itself again; the count of 1 after the first statement
  // confirms it.
  const auto enableRole = [&](Connection& opened) {
    ++opens;
    Command role(opened);
    role.setSqlText(QStringLiteral("SET ROLE KORVA_USER IDENTIFIED BY ") +
                    QLatin1String(PlantFile::kRolePassword));
    role.execute();
  };
  // Replaces the handler installed by configure, so this one has to enable the role itself or the
  // chamber count would fail.
  connection.setAfterOpen(enableRole);

  EXPECT_EQ(countChambers(connection), 3) << "a statement on a closed connection opens it first";
  EXPECT_TRUE(connection.connected());
  EXPECT_EQ(opens, 1);
  countChambers(connection);
  EXPECT_EQ(opens, 1) << "only opening runs it";
  connection.close();
  connection.open();
  EXPECT_EQ(opens, 2);
  EXPECT_EQ(countChambers(connection), 3);
}

TEST(ConnectionTest, WithoutTheAfterOpenRoleTheProtectedTablesAreHidden) {
  PlantFile plant;
  Connection connection;
  plant.configure(connection);
  // The logon itself still succeeds; without the role the table is reported as nonexistent, which
  // is what ORA-00942 says.
  connection.setAfterOpen(nullptr);
  try {
    countChambers(connection);
    FAIL();
  } catch (const sqlite::OracleError& e) {
    EXPECT_EQ(e.code(), 942) << e.what();
  }
}

TEST(ConnectionTest, AFailingAfterOpenReachesTheOpenerAndLeavesTheConnectionClosed) {
  PlantFile plant;
  Connection connection;
  plant.configure(connection);
  // Captured by reference, so flipping it later makes the same installed handler succeed without
  // setting it again.
  bool failRole = true;
  int attempts = 0;
  connection.setAfterOpen([&](Connection& opened) {
    ++attempts;
    Command role(opened);
    role.setSqlText(QStringLiteral("SET ROLE KORVA_USER IDENTIFIED BY ") +
                    (failRole ? QStringLiteral("ERRADA") : QLatin1String(PlantFile::kRolePassword)));
    role.execute();
  });
  try {
    countChambers(connection);
    FAIL();
  } catch (const sqlite::OracleError& e) {
    EXPECT_EQ(e.code(), 1979) << e.what();
    // The failing statement carries the role password in its text, so the error must not echo that
    // statement.
    EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QStringLiteral("ERRADA")))
        << "no password in the message";
  }
  // If the connection stayed open here it would lack the role, and later statements would skip the
  // handler because only opening runs it.
  EXPECT_FALSE(connection.connected());
  failRole = false;
  EXPECT_EQ(countChambers(connection), 3) << "the next statement opens and runs the sequence anew";
  EXPECT_EQ(attempts, 2);
}

TEST(ConnectionTest, EveryStatementCommitsOnCompletion) {
  PlantFile plant;
  Connection writer(QStringLiteral("writer"));
  Connection reader(QStringLiteral("reader"));
  plant.configure(writer);
  plant.configure(reader);
  // Opens the reader's session before the insert, so the later count of 4 shows that an already
  // open session sees the new row.
  EXPECT_EQ(countChambers(reader), 3);
  Command insert(writer);
  insert.setSqlText(
      "INSERT INTO KORVA_PCP.CAMARA (ID_CAMARA, CODIGO_CAMARA, DESCRICAO, ATIVO) VALUES (11, 111, 'Nova', "
      "1)");
  EXPECT_EQ(insert.execute(), 1);
  EXPECT_EQ(countChambers(reader), 4) << "another session sees the row at once";
}

TEST(ConnectionTest, EachConnectionIsItsOwnSessionForTheSelectionTable) {
  PlantFile plant;
  Connection first(QStringLiteral("first"));
  Connection second(QStringLiteral("second"));
  plant.configure(first);
  plant.configure(second);
  Command insert(first);
  insert.setSqlText("INSERT INTO KORVA.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( :CHAVE , :DADOS )");
  // Parameters go by the placeholder's name and not the column's: DADOS fills the column NUMERO.
  insert.paramByName("CHAVE").setAsInteger(1);
  insert.paramByName("DADOS").setAsFloat(3);
  insert.execute();
  const auto rowsOfKey1 = [](Connection& c) {
    Query q(c);
    q.setSqlText("SELECT COUNT(*) N FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1");
    q.open();
    return q.fieldByName("N").asInteger();
  };
  EXPECT_EQ(rowsOfKey1(first), 1);
  // The table exists in the second session as well, so the query succeeds and counts 0 instead of
  // failing.
  EXPECT_EQ(rowsOfKey1(second), 0);
}

}  // namespace
}  // namespace korva::data
