// The module's main connection on a plant database on a PostgreSQL server: the session module's own
// open sequence, the statements' fields and rows against the same demo on a file, the errors a
// station sees, and a server restarted while the module is open.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <sstream>
#include <thread>

#include "plantdb/plant_database.h"
#include "plantdb/plant_extensions.h"
#include "plantdb/plantdb_tool.h"
#include "platform/data/command.h"
#include "platform/data/query.h"
#include "platform/postgres/server_connection.h"
#include "platform/sql/oracle_error.h"
#include "session/global_library.h"
#include "session/module_settings.h"
#include "support/postgres_server.h"

namespace korva {
namespace {

using data::Connection;
using data::Query;
using test::PostgresServer;

// The expected texts in ErrorsNameTheServerAndNeverThePassword spell this name out as "/estacao",
// so a change here has to be made there too.
constexpr const char* kDatabase = "estacao";
constexpr const char* kFileUser = "OPERADOR";
constexpr const char* kFilePassword = "Senha1";
constexpr const char* kRolePassword = "Papel2";

// Both demos, on the server and on the file, are made from these same options. The fixed seed and
// date let rows be compared value by value between them.
const std::vector<std::string> kDemoOptions{"--animals", "30", "--seed", "5", "--date", "10/03/2025"};

// Creates the database empty, then lets the tool fill it. The return type has to stay void,
// because ASSERT_EQ leaves the function with a bare return; that return ends this helper, not its
// caller.
void makeServerDemo(PostgresServer& server, const std::string& database) {
  server.psql("CREATE DATABASE " + database + ";");
  std::ostringstream out, err;
  // The argument list carries the user but no password, so the password goes to the tool through
  // the environment.
  qputenv("KORVA_PASSWORD", QByteArray::fromStdString(server.adminPassword()));
  std::vector<std::string> args{"create", server.uri(database), "--user", server.adminUser()};
  args.insert(args.end(), kDemoOptions.begin(), kDemoOptions.end());
  const int status = plantdb::runPlantDbTool(args, out, err);
  // Unset before the status is checked, since a failing ASSERT_EQ returns at once and would leave
  // the password in the environment of the later tests.
  qunsetenv("KORVA_PASSWORD");
  ASSERT_EQ(status, 0) << err.str();
}

// Each field as the module sees it, and each row's values with their kinds.
std::vector<std::string> readAll(Connection& connection, const QString& sql,
                                 const std::vector<std::pair<QString, data::Variant>>& binds = {}) {
  // Callers set parameters and never open the connection themselves; running the query is what
  // opens it, with whatever parameters are set at that moment.
  Query query(connection);
  query.setSqlText(sql);
  for (const auto& [name, value] : binds) query.paramByName(name).setValue(value);
  const data::RecordBatch batch = query.fetchAll();
  std::vector<std::string> lines;
  // Field lines come before the row lines, so back() on the result is the last row as long as the
  // query returned one.
  for (const data::FieldDef& field : batch.fields) {
    std::ostringstream line;
    // The kind is printed as the number of its enum value, so a field that changes from one kind
    // to another shows up as a different line even when its name and size agree.
    line << "field " << field.name.toStdString() << " " << int(field.type) << " " << field.size << " "
         << field.precision << " " << field.scale;
    lines.push_back(line.str());
  }
  for (qint64 r = 0; r < batch.rows.rowCount(); ++r) {
    std::string line;
    for (int c = 0; c < int(batch.fields.size()); ++c) {
      const data::Variant& value = batch.rows.row(r)[c];
      // Each value carries its kind, so a number and a text that print alike still differ. A row
      // with the text 1234,5 and the number 1234.5 becomes "|UnicodeString:1234,5|Decimal:1234.5",
      // and a NULL becomes "|Null:".
      line +=
          "|" + data::Variant::typeName(value.type()).toStdString() + ":" + value.toString().toStdString();
    }
    lines.push_back(line);
  }
  return lines;
}

// Turns the outcome of run into a number that can be compared: 0 when it returns, the Oracle code
// when an OracleError is thrown, and -1 for another standard exception. message is written on
// failure and left as it was on success.
int codeOf(const std::function<void()>& run, std::string& message) {
  try {
    run();
  } catch (const sql::OracleError& e) {
    message = e.what();
    return e.code();
  } catch (const std::exception& e) {
    // The text is kept here too, so a failure that is not an Oracle error still explains itself in
    // the test's output.
    message = e.what();
    return -1;
  }
  return 0;
}

// Holds two copies of one demo plant for the whole suite, one on the shared server and one in a
// temporary file, and gives each test a new Global_Library. A test picks the copy with
// pointAtServer or pointAtFile before its first statement. What a test writes to the demo tables
// is seen by the tests after it.
class ServerSessionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    plantdb::registerPlantExtensionsGlobally();
    makeServerDemo(PostgresServer::shared(), kDatabase);
    folder_ = new QTemporaryDir;
    // The path lies in the temporary folder, so the database file disappears together with
    // folder_.
    file_ = folder_->filePath("planta.db").toStdString();
    std::vector<std::string> args{"create",     file_,         "--user",          kFileUser,
                                  "--password", kFilePassword, "--role-password", kRolePassword};
    args.insert(args.end(), kDemoOptions.begin(), kDemoOptions.end());
    std::ostringstream out, err;
    ASSERT_EQ(plantdb::runPlantDbTool(args, out, err), 0) << err.str();
  }
  static void TearDownTestSuite() {
    // Deleting the QTemporaryDir also removes the folder on disk, with the plant file in it.
    delete folder_;
    folder_ = nullptr;
  }

  void SetUp() override {
    // Sends the standard writable locations to Qt's test folders, away from the data of the user
    // who runs the tests.
    QStandardPaths::setTestModeEnabled(true);
    // Settings left by an earlier run are cleared before the role password is set and before the
    // library is built, so that each test starts from the same state.
    QSettings(QStringLiteral("Korva"), QStringLiteral("rastreabilidade")).clear();
    session::ModuleSettings::setRolePassword(QLatin1String(kRolePassword));
    // A new library for each test means a new DBXConnection, so parameters, session state and an
    // open connection do not carry over from the test before.
    Global_Library = new TGlobal_Library;
  }
  void TearDown() override {
    delete Global_Library;
    // Reset so that no dangling pointer stays in the global between two tests.
    Global_Library = nullptr;
    QSettings(QStringLiteral("Korva"), QStringLiteral("rastreabilidade")).clear();
  }

  // Sets the parameters and does not open anything; they are used by the next open. The tests that
  // move one connection between file and server close it first for this reason.
  static void pointAtServer(Connection& connection, const PostgresServer& server, const std::string& database,
                            const QString& company) {
    auto& params = connection.params();
    params.setValue(QStringLiteral("Database"), QString::fromStdString(server.uri(database)));
    params.setValue(QStringLiteral("User_Name"), QString::fromStdString(server.adminUser()));
    params.setValue(QStringLiteral("Password"), QString::fromStdString(server.adminPassword()));
    params.setValue(QStringLiteral("DEFAULT COMPANY"), company);
  }
  // The counterpart of pointAtServer for the file copy: the same four parameters, with the path in
  // place of the server's URI and the user given to the tool when the file was made.
  static void pointAtFile(Connection& connection, const QString& company) {
    auto& params = connection.params();
    params.setValue(QStringLiteral("Database"), QString::fromStdString(file_));
    params.setValue(QStringLiteral("User_Name"), QLatin1String(kFileUser));
    params.setValue(QStringLiteral("Password"), QLatin1String(kFilePassword));
    params.setValue(QStringLiteral("DEFAULT COMPANY"), company);
  }

  // Static because SetUpTestSuite fills them before the first fixture object exists, and all tests
  // of the suite share them.
  static QTemporaryDir* folder_;
  static std::string file_;
};

QTemporaryDir* ServerSessionTest::folder_ = nullptr;
std::string ServerSessionTest::file_;

// One statement with the values for its binds. The names are written without the colon, so ":lote"
// in the text is bound as "lote".
struct StatementCase {
  const char* sql;
  std::vector<std::pair<QString, data::Variant>> binds;
};

// The same statements through the module's connection on the file and on the server: the same fields
// (names, kinds, sizes, precision and scale after the connection's mapping) and the same values.
TEST_F(ServerSessionTest, StatementsReadAsOnTheFile) {
  // Results are compared line by line, so the row order must be fixed: a statement here either has
  // an ORDER BY or returns a single row. A new case has to keep to this.
  const std::vector<StatementCase> cases{
      {"SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, UF, NOME_FANTASIA FROM KORVA_FIS.EMPRESA ORDER BY CODIGO_EMPRESA",
       {}},
      {"SELECT ID_LOTE_ABATE, NUMERO_LOTE, DATA, QUANTIDADE FROM KORVA_PEC.LOTE_ABATE WHERE QUANTIDADE >= :n "
       "ORDER BY ID_LOTE_ABATE",
       {{QStringLiteral("n"), data::Variant::fromInt32(2)}}},
      {"SELECT ID_REGISTRO_ABATE, SEXO, DATA_ABATE FROM KORVA_PEC.REGISTRO_ABATE WHERE ID_LOTE_ABATE = :lote "
       "AND SEXO = :sexo ORDER BY ID_REGISTRO_ABATE",
       {{QStringLiteral("lote"), data::Variant::fromInt32(1)},
        {QStringLiteral("sexo"), data::Variant::fromString("M")}}},
      {"SELECT ID_HISTORICO_ABERTURA_CAMARA_ITEM, VALOR_PH FROM KORVA_PEC.HISTORICO_ABERTURA_CAMARA_ITEM "
       "WHERE VALOR_PH > :ph ORDER BY 1",
       {{QStringLiteral("ph"), data::Variant::fromFloat64(5.95)}}},
      {"SELECT COUNT(*) AS TOTAL, MAX(DATA_ABATE) AS ULTIMO FROM KORVA_PEC.REGISTRO_ABATE", {}},
      {"SELECT KORVA.PKG_KORVA.GET_EMPRESA AS EMPRESA FROM DUAL", {}},
      {"SELECT SUM(MINIMO_PH) AS S, SUM(MINIMO_PH) - 0.9 AS W, MAX(MINIMO_PH) AS M FROM KORVA_PEC.DESTINO_ABATE",
       {}},
  };
  // One connection object serves both databases in turn, so all file results are collected before
  // it is moved to the server.
  Connection& connection = Global_Library->DBXConnection;
  std::vector<std::vector<std::string>> onFile;
  pointAtFile(connection, QStringLiteral("1"));
  for (const StatementCase& c : cases)
    onFile.push_back(readAll(connection, QString::fromUtf8(c.sql), c.binds));
  // Without this close, the next statement would still run on the open file connection and the
  // file would be compared with itself.
  connection.close();
  pointAtServer(connection, PostgresServer::shared(), kDatabase, QStringLiteral("1"));
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].sql);
    const auto lines = readAll(connection, QString::fromUtf8(cases[i].sql), cases[i].binds);
    EXPECT_GT(onFile[i].size(), 1u);
    EXPECT_EQ(lines, onFile[i]);
  }
  // No embedded session shows that the second set of results really came from the server and not
  // from the engine used for files.
  EXPECT_EQ(connection.embeddedSession(), nullptr);
}

// The counts by plain SQL on the server, and the company the open sequence set from DEFAULT COMPANY.
TEST_F(ServerSessionTest, OpenSequenceSetsTheCompanyAndTheSelectionTable) {
  PostgresServer& server = PostgresServer::shared();
  Connection& connection = Global_Library->DBXConnection;
  pointAtServer(connection, server, kDatabase, QStringLiteral("2"));
  // This first read opens the connection, so a company of 2 can only come from the open sequence;
  // the test itself never calls SET_EMPRESA.
  EXPECT_EQ(readAll(connection, QStringLiteral("SELECT KORVA.PKG_KORVA.GET_EMPRESA AS E FROM DUAL")).back(),
            "|Decimal:2");
  // Counted by psql, outside the module's connection, to have a figure that does not depend on the
  // translation being tested. The output has blanks and line ends around the number, hence
  // trimmed() below.
  const std::string count = server.psql(
      "\\pset tuples_only on\nSELECT count(*) FROM korva_pec.registro_abate WHERE codigo_empresa = 2;",
      kDatabase);
  data::Command insert(connection);
  insert.setSqlText(
      QStringLiteral("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) SELECT 7, ID_REGISTRO_ABATE "
                     "FROM KORVA_PEC.REGISTRO_ABATE WHERE CODIGO_EMPRESA = :empresa"));
  insert.paramByName(QStringLiteral("empresa")).setValue(data::Variant::fromInt32(2));
  // execute() returns the number of rows inserted, which must equal the number of records of
  // company 2.
  EXPECT_EQ(std::to_string(insert.execute()), QString::fromStdString(count).trimmed().toStdString());
  // The insert named KORVA.CLAUSULA_IN and this read leaves the schema out; both have to reach the
  // same table, in the same session.
  const auto lines =
      readAll(connection, QStringLiteral("SELECT COUNT(*) AS N FROM CLAUSULA_IN WHERE CHAVE = 7"));
  EXPECT_EQ(lines.back(), "|Decimal:" + QString::fromStdString(count).trimmed().toStdString());
}

// A block of several calls, each naming binds of its own: each call is given its own values, on the
// file and on the server alike, whichever of them is NULL. The company read back is the last call's.
TEST_F(ServerSessionTest, EachCallOfABlockTakesItsOwnArguments) {
  // company is the whole row line expected from readAll, kind included, not just the number.
  struct Case {
    const char* what;
    data::Variant primeira, segunda;
    std::string company;
  };
  // The two values differ in each case, so swapped arguments would show. With 1 and 2 given, a
  // swap would read back 1; with NULL first, it would read back NULL. The last case also shows
  // that a NULL really clears the company the first call had set to 2.
  const std::vector<Case> cases{
      {"both given", data::Variant::fromInt32(1), data::Variant::fromInt32(2), "|Decimal:2"},
      {"the first NULL", data::Variant::null(), data::Variant::fromInt32(2), "|Decimal:2"},
      {"the second NULL", data::Variant::fromInt32(2), data::Variant::null(), "|Null:"},
  };
  Connection& connection = Global_Library->DBXConnection;
  for (const bool onServer : {false, true}) {
    if (onServer)
      pointAtServer(connection, PostgresServer::shared(), kDatabase, QStringLiteral("1"));
    else
      pointAtFile(connection, QStringLiteral("1"));
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (onServer ? " on the server" : " on the file"));
      data::Command block(connection);
      block.setSqlText(QStringLiteral(
          "BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:primeira); KORVA.PKG_KORVA.SET_EMPRESA(:segunda); END;"));
      block.paramByName(QStringLiteral("primeira")).setValue(c.primeira);
      block.paramByName(QStringLiteral("segunda")).setValue(c.segunda);
      std::string message;
      EXPECT_EQ(codeOf([&] { block.execute(); }, message), 0) << message;
      EXPECT_EQ(
          readAll(connection, QStringLiteral("SELECT KORVA.PKG_KORVA.GET_EMPRESA AS E FROM DUAL")).back(),
          c.company);
    }
    // Closed so that the next round opens with the server's parameters instead of staying on the
    // file.
    connection.close();
  }
}

// Values the session converts itself, on the file and on the server alike: a bind written as it
// stands into a text column takes its text as the session converts it (a date by the plant's
// NLS_DATE_FORMAT DD/MM/YYYY, a number with the plant's decimal comma), while the same bind written
// into a date or number column keeps its value; a sum of NUMBER(6,2) values that comes out whole
// reads as the whole number, as a number and as text; an interval column reads as its Oracle text.
TEST_F(ServerSessionTest, ValuesConvertedByTheSessionReadAsOnTheFile) {
  using data::Variant;
  // The time of day is there on purpose: as text the value becomes 10/03/2026 and loses it, while
  // the date column must still return 14:05:09.
  const Variant date = Variant::fromDateTime(data::DateTime::fromParts(2026, 3, 10, 14, 5, 9));
  // insert runs once for each entry of values, then select runs once; rows holds the expected row
  // lines without the field lines.
  struct Case {
    const char* what;
    const char* insert;
    std::vector<Variant> values;  // bound to :v, one row each
    const char* select;
    std::vector<std::string> rows;
  };
  // The cases run in order on one connection and each insert has its own CHAVE to keep them apart.
  // The UPDATE case relies on the row with CHAVE 2 from the case before it. In the sum case, 1.25
  // and 2.75 add up to 4.00, which must read as 4 in all three forms.
  const std::vector<Case> cases{
      {"a date into text",
       "INSERT INTO KORVA.CLAUSULA_IN (CHAVE, CARACTER) VALUES (1, :v)",
       {date},
       "SELECT CARACTER FROM CLAUSULA_IN WHERE CHAVE = 1",
       {"|UnicodeString:10/03/2026"}},
      {"a date into text and into a date",
       "INSERT INTO KORVA.CLAUSULA_IN (CHAVE, CARACTER, DATA) VALUES (2, :v, :v)",
       {date},
       "SELECT CARACTER, DATA FROM CLAUSULA_IN WHERE CHAVE = 2",
       {"|UnicodeString:10/03/2026|Date:10/03/2026 14:05:09"}},
      {"a date into text by UPDATE",
       "UPDATE KORVA.CLAUSULA_IN SET CARACTER = :v WHERE CHAVE = 2",
       {date},
       "SELECT CARACTER FROM CLAUSULA_IN WHERE CHAVE = 2",
       {"|UnicodeString:10/03/2026"}},
      {"a number into text and into a number",
       "INSERT INTO KORVA.CLAUSULA_IN (CHAVE, CARACTER, NUMERO) VALUES (3, :v, :v)",
       {Variant::fromFloat64(1234.5)},
       "SELECT CARACTER, NUMERO FROM CLAUSULA_IN WHERE CHAVE = 3",
       {"|UnicodeString:1234,5|Decimal:1234.5"}},
      {"NULL into text",
       "INSERT INTO KORVA.CLAUSULA_IN (CHAVE, CARACTER) VALUES (4, :v)",
       {Variant::null()},
       "SELECT CHAVE, CARACTER FROM CLAUSULA_IN WHERE CHAVE = 4",
       {"|Decimal:4|Null:"}},
      {"a whole sum of NUMBER(6,2)",
       "INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (5, :v)",
       {Variant::fromFloat64(1.25), Variant::fromFloat64(2.75)},
       "SELECT SUM(CAST(NUMERO AS NUMBER(6,2))) AS S, TO_CHAR(SUM(CAST(NUMERO AS NUMBER(6,2)))) AS T, "
       "SUM(CAST(NUMERO AS NUMBER(6,2))) || '' AS U FROM CLAUSULA_IN WHERE CHAVE = 5",
       {"|Decimal:4|UnicodeString:4|UnicodeString:4"}},
      {"interval columns",
       "",
       {},
       "SELECT INTERVAL '2' DAY AS A, INTERVAL '3 04:05:06.5' DAY TO SECOND AS B, INTERVAL '1-6' YEAR TO MONTH "
       "AS C, INTERVAL '-1 02:00:00' DAY TO SECOND AS D FROM DUAL",
       {"|UnicodeString:+02 00:00:00|UnicodeString:+03 04:05:06.500000|UnicodeString:+01-06|UnicodeString:-01 "
        "02:00:00.000000"}},
  };
  Connection& connection = Global_Library->DBXConnection;
  for (const bool onServer : {false, true}) {
    if (onServer)
      pointAtServer(connection, PostgresServer::shared(), kDatabase, QStringLiteral("1"));
    else
      pointAtFile(connection, QStringLiteral("1"));
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (onServer ? " on the server" : " on the file"));
      // The interval case has no values, so this loop does not run and its empty insert text is
      // never executed.
      for (const Variant& value : c.values) {
        data::Command write(connection);
        write.setSqlText(QString::fromUtf8(c.insert));
        // Set once by name even where :v stands twice in the statement; both places receive this
        // one value, and each column then converts it in its own way.
        write.paramByName(QStringLiteral("v")).setValue(value);
        std::string message;
        EXPECT_EQ(codeOf([&] { write.execute(); }, message), 0) << message;
      }
      std::vector<std::string> rows;
      std::string message;
      // The code is not checked here: if the read fails, rows stays empty, the comparison below
      // fails and message tells why.
      codeOf([&] { rows = readAll(connection, QString::fromUtf8(c.select)); }, message);
      // Keeps the row lines, which start with '|', and drops the field lines, so the cases need
      // not spell out sizes and precision.
      rows.erase(std::remove_if(rows.begin(), rows.end(), [](const std::string& l) { return l[0] != '|'; }),
                 rows.end());
      EXPECT_EQ(rows, c.rows) << message;
    }
    connection.close();
  }
}

// What a station sees when the server cannot be used: the server named host:port/dbname, never the
// password.
TEST_F(ServerSessionTest, ErrorsNameTheServerAndNeverThePassword) {
  PostgresServer& server = PostgresServer::shared();
  // A database with nothing in it: the login succeeds, but there is no plant schema to find.
  server.psql("DROP DATABASE IF EXISTS vazio; CREATE DATABASE vazio;");
  // A plant database of an older schema, without a table the reports read.
  makeServerDemo(server, "antiga");
  // The demo is made complete and then loses one table and one column, so the error has to report
  // both kinds of gap in one message.
  server.psql("DROP TABLE korva_pec.gta CASCADE; ALTER TABLE korva_pec.dia DROP COLUMN desclassificado;",
              "antiga");
  const std::string password = server.adminPassword();
  const std::string host = "127.0.0.1:" + std::to_string(server.port());
  // shown and detail must both occur in the message. detail is left empty where nothing beyond the
  // server's name is expected, and searching for an empty text succeeds.
  struct Case {
    const char* what;
    std::string database;
    std::string user;
    std::string password;
    int code;
    std::string shown;
    std::string detail = {};
  };
  // The last two cases share code 1122, and detail is what tells them apart. The refused password
  // is the right one with a letter added, so the search for the right one in the message would
  // also find the wrong one.
  const std::vector<Case> cases{
      {"nothing listens", "postgresql://127.0.0.1:1/" + std::string(kDatabase), server.adminUser(), password,
       12541, "127.0.0.1:1/estacao"},
      {"password refused", server.uri(kDatabase), server.adminUser(), password + "x", 1017,
       host + "/estacao"},
      {"no such database", server.uri("nao_existe"), server.adminUser(), password, 12154,
       host + "/nao_existe"},
      {"no plant schema", server.uri("vazio"), server.adminUser(), password, 1122, host + "/vazio"},
      {"an older schema", server.uri("antiga"), server.adminUser(), password, 1122, host + "/antiga",
       "coluna KORVA_PEC.DIA.DESCLASSIFICADO ausente; tabela KORVA_PEC.GTA ausente"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A separate connection for each case, not the library's, so the step that takes the role
    // after opening has to be given here.
    Connection connection;
    connection.setAfterOpen([](Connection& opened) {
      data::Command role(opened);
      role.setSqlText(QStringLiteral("SET ROLE KORVA_USER IDENTIFIED BY ") + QLatin1String(kRolePassword));
      role.execute();
    });
    connection.params().setValue(QStringLiteral("Database"), QString::fromStdString(c.database));
    connection.params().setValue(QStringLiteral("User_Name"), QString::fromStdString(c.user));
    connection.params().setValue(QStringLiteral("Password"), QString::fromStdString(c.password));
    std::string message;
    EXPECT_EQ(codeOf([&] { connection.open(); }, message), c.code) << message;
    EXPECT_NE(message.find(c.shown), std::string::npos) << message;
    EXPECT_NE(message.find(c.detail), std::string::npos) << message;
    // Looks for the real password, whichever one the case used to log in.
    EXPECT_EQ(message.find(password), std::string::npos) << message;
    // An open that fails must leave the connection closed, even for the databases where the server
    // had already accepted the login.
    EXPECT_FALSE(connection.connected());
  }
}

// A plant's server restarted while the module is open: the statement that finds the connection gone
// fails with ORA-03113; the next one opens a new connection with the whole open sequence again.
TEST_F(ServerSessionTest, ServerRestartedMidSession) {
  // A server of its own, since stopping the shared one would cut the connections of other tests
  // and lose its state for them.
  PostgresServer server;
  makeServerDemo(server, kDatabase);
  Connection& connection = Global_Library->DBXConnection;
  pointAtServer(connection, server, kDatabase, QStringLiteral("2"));
  const QString company = QStringLiteral("SELECT KORVA.PKG_KORVA.GET_EMPRESA AS E FROM DUAL");
  // Opens the connection before the restart; an ASSERT, because the rest of the test means nothing
  // without a working session to lose.
  ASSERT_EQ(readAll(connection, company).back(), "|Decimal:2");
  server.stop();
  // The server is up again before the next statement, so the error below comes from the old
  // connection being gone and not from an unreachable server.
  server.start();
  std::string message;
  // The failure must reach the caller and not be hidden by a silent retry, because what the old
  // session held is lost.
  EXPECT_EQ(codeOf([&] { readAll(connection, company); }, message), 3113) << message;
  // Reading company 2 again proves that the open sequence ran anew: the test has not set it since
  // the restart.
  EXPECT_EQ(readAll(connection, company).back(), "|Decimal:2");
  data::Command insert(connection);
  insert.setSqlText(QStringLiteral("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 2)"));
  EXPECT_EQ(insert.execute(), 1);
  EXPECT_EQ(readAll(connection, QStringLiteral("SELECT COUNT(*) AS N FROM CLAUSULA_IN")).back(),
            "|Decimal:1");
}

// Twenty stations read the day's records while another program writes new ones: every run completes,
// and the total each statement reports agrees with the rows it returned (one statement, one view of
// the table).
TEST_F(ServerSessionTest, ManyStationsReadWhileRecordsAreWritten) {
  PostgresServer& server = PostgresServer::shared();
  constexpr int kStations = 20;
  constexpr int kRuns = 5;
  constexpr int kWrites = 200;
  const QString statement = QStringLiteral(
      "SELECT R.ID_REGISTRO_ABATE, (SELECT COUNT(*) FROM KORVA_PEC.REGISTRO_ABATE) AS TOTAL "
      "FROM KORVA_PEC.REGISTRO_ABATE R");
  // Both vectors get their full size before the threads start. Each station writes to its own
  // element alone, so no lock is needed; adding elements while threads run would break this.
  std::vector<std::string> failures(kStations);
  std::vector<std::vector<std::pair<qint64, qint64>>> seen(kStations);
  std::vector<std::thread> stations;
  for (int s = 0; s < kStations; ++s) {
    // s is captured by value because the loop goes on changing it; the rest is captured by
    // reference and must outlive the threads, which the join below ensures.
    stations.emplace_back([&, s] {
      try {
        // Each thread opens its own connection, as separate stations would, and does not touch the
        // library's.
        Connection connection;
        pointAtServer(connection, server, kDatabase, QStringLiteral("1"));
        connection.setAfterOpen([](Connection& opened) {
          data::Command role(opened);
          role.setSqlText(QStringLiteral("SET ROLE KORVA_USER IDENTIFIED BY ") +
                          QLatin1String(kRolePassword));
          role.execute();
        });
        for (int run = 0; run < kRuns; ++run) {
          Query query(connection);
          query.setSqlText(statement);
          const data::RecordBatch batch = query.fetchAll();
          const qint64 rows = batch.rows.rowCount();
          // -1 stands for "no row seen yet". It also makes an empty result fail later, since 0
          // rows would not equal a total of -1.
          qint64 total = -1;
          for (qint64 r = 0; r < rows; ++r) {
            const qint64 each = batch.rows.row(r)[1].toInt64();
            // TOTAL is repeated on each row of the result; two different values would mean that
            // the statement saw the table at two moments.
            if (total >= 0 && each != total) throw std::runtime_error("two totals in one run");
            total = each;
          }
          seen[size_t(s)].emplace_back(rows, total);
        }
      } catch (const std::exception& e) {
        // An exception that leaves a thread's function ends the whole program, so the text is
        // stored and checked on the main thread.
        failures[size_t(s)] = e.what();
      }
    });
  }
  // Taken before the first insert, while the stations only read, so it is a lower bound for the
  // rows of any run, however early or late it happens.
  const int before = std::stoi(
      server.psql("\\pset tuples_only on\nSELECT count(*) FROM korva_pec.registro_abate;", kDatabase));
  auto writer =
      postgres::ServerConnection::open(server.uri(kDatabase), server.adminUser(), server.adminPassword());
  // Each write copies the record with the lowest id and gives it a new id and sequence: w = 1
  // gives 8000001 and 90001, w = 200 gives 8000200 and 90200. Nothing here removes the rows again,
  // and StatementsReadAsOnTheFile compares a count of this table with the file's, so that test has
  // to come first.
  for (int w = 1; w <= kWrites; ++w) {
    writer->execute(
        "INSERT INTO korva_pec.registro_abate (id_registro_abate, codigo_empresa, id_lote_abate, data_abate, "
        "sequencia_abate, id_idade, sexo) SELECT 8000000 + $1::int, codigo_empresa, id_lote_abate, data_abate, "
        "90000 + $1::int, id_idade, sexo FROM korva_pec.registro_abate ORDER BY id_registro_abate LIMIT 1",
        std::vector<std::optional<std::string>>{std::to_string(w)});
  }
  // The results may be read only after all threads have ended; until then a station may still be
  // writing its element.
  for (std::thread& station : stations) station.join();
  for (int s = 0; s < kStations; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(failures[size_t(s)], "");
    // A station that failed has fewer than five runs, so the loop below is skipped for it and for
    // those after it.
    ASSERT_EQ(seen[size_t(s)].size(), size_t(kRuns));
    for (const auto& [rows, total] : seen[size_t(s)]) {
      EXPECT_EQ(rows, total);
      EXPECT_GE(rows, before);
      // With n records before the writes, a run may see from n to n + 200, depending on how many
      // inserts were done when its statement began.
      EXPECT_LE(rows, before + kWrites);
    }
  }
}

}  // namespace
}  // namespace korva
