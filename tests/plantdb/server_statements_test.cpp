// The module's stored statements printed for the PostgreSQL server, run there on the demo plant made
// with the same options as the file's, give the file's rows in the file's order; and every function
// the server's printing can call exists on the server.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "plantdb/calendar.h"
#include "plantdb/plant_fixture.h"
#include "plantdb/plantdb_tool.h"
#include "plantdb/stored_statement_runs.h"
#include "platform/postgres/server_connection.h"
#include "platform/sql/dialect.h"
#include "platform/sql/function_map.h"
#include "platform/sql/oracle_error.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/translation.h"
#include "platform/sqlite/oracle_error.h"
#include "support/postgres_server.h"
#include "support/test_paths.h"

namespace korva::plantdb::test {
namespace {

using korva::test::PostgresServer;
using postgres::ServerConnection;
using postgres::ServerValue;
using sqlite::Value;

constexpr const char* kDatabase = "planta_consultas";
constexpr const char* kLoginPassword = "Login-Operador-1";

// Digits without leading or trailing zeros: 1.50, 1.5 and 1.500 are one number on both sides.
std::string canonicalNumber(std::string text) {
  bool negative = !text.empty() && text[0] == '-';
  if (negative) text.erase(0, 1);
  if (text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  while (text.size() > 1 && text[0] == '0' && text[1] != '.') text.erase(0, 1);
  if (text.empty() || text[0] == '.') text.insert(0, "0");
  if (text == "0") negative = false;
  return (negative ? "-" : "") + text;
}

bool plainNumber(const std::string& text) {
  if (text.empty()) return false;
  size_t i = text[0] == '-' ? 1 : 0, digits = 0, points = 0;
  for (; i < text.size(); ++i) {
    if (text[i] == '.')
      ++points;
    else if (text[i] >= '0' && text[i] <= '9')
      ++digits;
    else
      return false;
  }
  return digits > 0 && points <= 1;
}

std::string isoDate(double days) {
  const long whole = static_cast<long>(std::floor(days));
  const long seconds = std::lround((days - whole) * 86400.0);
  const CivilDate d = civilFromDays1899(whole);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02ld:%02ld:%02ld", d.year, d.month, d.day,
                seconds / 3600, seconds / 60 % 60, seconds % 60);
  return buffer;
}

std::string fileCell(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Null:
      return "<NULL>";
    case Value::Kind::DateTime:
      return isoDate(v.toDouble());
    case Value::Kind::Integer:
      return std::to_string(v.toInt64());
    case Value::Kind::Float: {
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, "%.15f", v.toDouble());
      return canonicalNumber(buffer);
    }
    case Value::Kind::Blob: {
      std::string hex = "\\x";
      for (unsigned char c : v.asBlob()) {
        static const char* digits = "0123456789abcdef";
        hex += digits[c >> 4];
        hex += digits[c & 15];
      }
      return hex;
    }
    default: {
      const std::string text = v.toText();
      if (text.empty()) return "<NULL>";
      return plainNumber(text) ? canonicalNumber(text) : text;
    }
  }
}

std::string serverCell(const std::optional<std::string>& text) {
  if (!text) return "<NULL>";
  return plainNumber(*text) ? canonicalNumber(*text) : *text;
}

// Statements whose ORDER BY leaves ties (rows equal in every key, different in other columns): any
// order of the tied rows is Oracle's, so these compare as the same rows in any order.
const std::vector<std::string> kOrderedWithTies = {"reports/r08/sql/Q_Resumo.sql",
                                                   "reports/r08/sql/V8/Q_Resumo.sql"};

// The outermost query orders its rows: the last ORDER BY comes after the last closing parenthesis.
bool ordersItsRows(const std::string& oracleSql) {
  std::string upper = oracleSql;
  std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
  const size_t order = upper.rfind("ORDER BY");
  return order != std::string::npos && (upper.rfind(')') == std::string::npos || order > upper.rfind(')'));
}

std::vector<std::string> sortedRows(std::vector<std::string> rows) {
  std::sort(rows.begin(), rows.end());
  return rows;
}

class ServerStatements : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    PostgresServer& server = PostgresServer::shared();
    // A plant's database sorts text by its language; the module's statements sort byte by byte.
    server.psql(std::string("CREATE DATABASE ") + kDatabase +
                " TEMPLATE template0 LOCALE_PROVIDER icu ICU_LOCALE 'pt-BR' LOCALE 'C';");
    std::ostringstream out, err;
    qputenv("KORVA_PASSWORD", QByteArray::fromStdString(server.adminPassword()));
    const std::vector<std::string> create{
        "create", server.uri(kDatabase), "--user", server.adminUser(), "--animals", "240", "--seed", "7",
        "--date", "10/03/2025"};
    ASSERT_EQ(runPlantDbTool(create, out, err), 0) << err.str();
    qunsetenv("KORVA_PASSWORD");
    // The demo user logs in to the server too, so USER answers the same on both.
    server.psql(
        std::string("CREATE ROLE operador LOGIN NOINHERIT PASSWORD '") + kLoginPassword +
            "' IN ROLE korva_user;"
            "CREATE TEMP TABLE granted AS SELECT * FROM korva.usuario_empresa WHERE usuario = upper('" +
            server.adminUser() +
            "');"
            "UPDATE granted SET usuario = 'OPERADOR';"
            "INSERT INTO korva.usuario_empresa SELECT * FROM granted;",
        kDatabase);
  }

  void SetUp() override {
    file_ = openAsModule(sharedDemoDatabase(), 1);
    server_ = openServerSession();
  }

  // As the module opens a server session: the role, the national settings, the connection's own
  // objects, the company.
  static std::unique_ptr<ServerConnection> openServerSession() {
    auto connection =
        ServerConnection::open(PostgresServer::shared().uri(kDatabase), "operador", kLoginPassword);
    connection->execute("SET ROLE korva_user");
    connection->execute("CALL korva.set_nls_parameters()");
    connection->execute("CALL korva.make_session_objects()");
    connection->execute("CALL korva.pkg_korva__set_empresa(1)");
    return connection;
  }

  static ServerValue serverValue(const Value& v) {
    switch (v.kind()) {
      case Value::Kind::Null:
        return {std::nullopt, ServerValue::Type::Untyped};
      case Value::Kind::DateTime:
        return {isoDate(v.toDouble()), ServerValue::Type::Timestamp};
      case Value::Kind::Integer:
      case Value::Kind::Float:
        return {fileCell(v), ServerValue::Type::Numeric};
      default:
        return {v.toText(), ServerValue::Type::Text};
    }
  }

  // The same Oracle statement on both backends; the server's through the server's printing.
  void runOnBoth(const std::string& oracleSql, const std::vector<std::pair<std::string, Value>>& binds,
                 std::vector<std::string>* fileLines, std::vector<std::string>* serverLines) {
    sqlite::Statement statement = file_->prepare(oracleSql);
    for (const auto& [name, value] : binds) statement.bind(name, value);
    const bool query = statement.isQuery();
    const int columns = query ? static_cast<int>(statement.columns().size()) : 0;
    if (query) {
      while (statement.next()) {
        std::string line;
        for (int i = 0; i < columns; ++i) line += (i ? "|" : "") + fileCell(statement.value(i));
        fileLines->push_back(line);
      }
    } else {
      statement.execute();
    }
    std::vector<ServerValue> parameters;
    for (const std::string& name : file_->serverBindOrder(oracleSql)) {
      // A bind written into a text column travels under a name of its own (its text).
      auto bound = std::find_if(binds.begin(), binds.end(), [&](const auto& b) {
        return b.first == name || sql::writtenTextName(b.first) == name;
      });
      parameters.push_back(bound == binds.end() ? ServerValue{} : serverValue(bound->second));
    }
    const auto rows = server_->execute(file_->translateForServer(oracleSql), parameters);
    for (const auto& row : rows.rows) {
      std::string line;
      for (size_t i = 0; i < row.size(); ++i) line += (i ? "|" : "") + serverCell(row[i]);
      serverLines->push_back(line);
    }
  }

  // The server's text of a statement, or why there is none.
  std::string serverText(const std::string& oracleSql) {
    try {
      return file_->translateForServer(oracleSql);
    } catch (const std::exception& e) {
      return e.what();
    }
  }

  std::unique_ptr<sqlite::Session> file_;
  std::unique_ptr<ServerConnection> server_;
};

TEST_F(ServerStatements, EveryFunctionTheServerPrintingCallsExists) {
  struct Called {
    std::string_view name;
    int arguments;  // -1: any number (checked with two)
  };
  std::vector<Called> called;
  for (const sql::BuiltinFunction& f : sql::builtinFunctions()) {
    if (f.form == sql::FunctionForm::Special || f.sqliteName.empty()) continue;
    if (f.sqliteArguments != sql::BuiltinFunction::kAsWritten) {
      called.push_back({f.sqliteName, f.sqliteArguments});
      continue;
    }
    // TO_NUMBER's third argument (the national characters) is not on the server.
    const int most = f.oracleName == "TO_NUMBER" ? 2 : f.maxArgs < 0 ? f.minArgs + 1 : f.maxArgs;
    for (int n = f.minArgs; n <= most; ++n) called.push_back({f.sqliteName, n});
  }
  for (const sql::HelperFunction& h : sql::helperFunctions()) called.push_back({h.sqliteName, h.arguments});
  int checked = 0;
  for (const Called& c : called) {
    const auto spelled = sql::functionName(sql::postgresDialect(), c.name);
    if (!spelled || spelled->find('.') == std::string::npos) continue;
    const std::string schema = spelled->substr(0, spelled->find('.')),
                      name = spelled->substr(spelled->find('.') + 1);
    const int n = c.arguments < 0 ? 2 : c.arguments;
    const auto rows = server_->execute(
        "SELECT count(*) FROM pg_proc p JOIN pg_namespace s ON s.oid = p.pronamespace"
        " WHERE s.nspname = $1 AND p.proname = $2 AND p.pronargs - p.pronargdefaults <= $3::int"
        " AND (p.pronargs >= $3::int OR p.provariadic <> 0)",
        std::vector<std::optional<std::string>>{schema, name, std::to_string(n)});
    EXPECT_NE(rows.rows.at(0).at(0).value_or("0"), "0") << *spelled << " with " << n << " argument(s)";
    ++checked;
  }
  EXPECT_GT(checked, 20);
}

// Oracle's answers, worked out by hand, that both backends must give: the session's national settings
// are DD/MM/YYYY and ',' as the decimal character.
struct OracleCase {
  const char* name;
  const char* sql;
  std::vector<std::string> rows;  // each row's cells joined by '|'; empty with an error
  int error = 0;                  // the ORA- code the statement raises instead
};

const std::vector<OracleCase>& oracleCases() {
  static const std::vector<OracleCase> cases = {
      {"EmptyTextIsNull", "SELECT CASE WHEN '' IS NULL THEN 'nulo' ELSE 'valor' END FROM DUAL", {"nulo"}},
      {"ConcatenationSkipsNull", "SELECT 'a' || NULL || 'b' FROM DUAL", {"ab"}},
      {"ConcatenationOfNullsIsNull",
       "SELECT CASE WHEN NULL || '' IS NULL THEN 'nulo' END FROM DUAL",
       {"nulo"}},
      {"ConcatenatedNumber", "SELECT 'n=' || 2.5 FROM DUAL", {"n=2,5"}},
      {"DecodeMatchesNull", "SELECT DECODE(NULL, NULL, 'igual', 'diferente') FROM DUAL", {"igual"}},
      {"DecodeOfNumbers", "SELECT DECODE(2, 1, 'um', 2, 'dois', 'outro') FROM DUAL", {"dois"}},
      {"Nvl", "SELECT NVL(NULL, 5) FROM DUAL", {"5"}},
      {"NvlConvertsItsFallback", "SELECT NVL(1, 'x') FROM DUAL", {}, 1722},
      {"Greatest", "SELECT GREATEST(1, 3, 2) FROM DUAL", {"3"}},
      {"GreatestWithNullIsNull", "SELECT NVL(TO_CHAR(GREATEST(1, NULL)), 'nulo') FROM DUAL", {"nulo"}},
      {"LeastOfTextByBytes", "SELECT LEAST('b', 'B') FROM DUAL", {"B"}},
      {"InstrSecondOccurrence", "SELECT INSTR('abcabc', 'b', 1, 2) FROM DUAL", {"5"}},
      {"InstrBackward", "SELECT INSTR('abcabc', 'b', -1) FROM DUAL", {"5"}},
      {"InstrNone", "SELECT INSTR('abc', 'z') FROM DUAL", {"0"}},
      {"ToDateByNls", "SELECT TO_CHAR(TO_DATE('10/03/2025') + 1, 'YYYY-MM-DD') FROM DUAL", {"2025-03-11"}},
      {"AddMonthsToAShorterMonth",
       "SELECT TO_CHAR(ADD_MONTHS(TO_DATE('31/01/2025'), 1)) FROM DUAL",
       {"28/02/2025"}},
      {"AddMonthsFromALastDay",
       "SELECT TO_CHAR(ADD_MONTHS(TO_DATE('28/02/2025'), 1)) FROM DUAL",
       {"31/03/2025"}},
      {"LastDayOfALeapFebruary", "SELECT TO_CHAR(LAST_DAY(TO_DATE('10/02/2024'))) FROM DUAL", {"29/02/2024"}},
      {"ExtractMonth", "SELECT EXTRACT(MONTH FROM TO_DATE('10/03/2025')) FROM DUAL", {"3"}},
      {"GreaterThanAll",
       "SELECT 'sim' FROM DUAL WHERE 2 > ALL (SELECT 1 FROM DUAL UNION ALL SELECT 0 FROM DUAL)",
       {"sim"}},
      {"AllWithANullIsUnknown",
       "SELECT 'sim' FROM DUAL WHERE NOT (2 > ALL (SELECT 1 FROM DUAL UNION ALL SELECT NULL FROM DUAL))",
       {}},
      {"ListaggInOrder",
       "SELECT LISTAGG(S, ',') WITHIN GROUP (ORDER BY S) FROM (SELECT 'b' S FROM DUAL UNION ALL SELECT NULL FROM DUAL"
       " UNION ALL SELECT 'a' FROM DUAL UNION ALL SELECT 'B' FROM DUAL) V",
       {"B,a,b"}},
      {"ListaggOfNumbersDescending",
       "SELECT LISTAGG(N, '-') WITHIN GROUP (ORDER BY N DESC) FROM (SELECT 9 N FROM DUAL UNION ALL SELECT 10.5 FROM DUAL) V",
       {"10,5-9"}},
      {"ListaggPerGroup",
       "SELECT G, LISTAGG(S) WITHIN GROUP (ORDER BY S) FROM (SELECT 1 G, 'x' S FROM DUAL UNION ALL SELECT 1, 'y' FROM DUAL"
       " UNION ALL SELECT 2, NULL FROM DUAL) V GROUP BY G ORDER BY G",
       {"1|xy", "2|<NULL>"}},
      {"ScalarSubqueryOfTwoRows",
       "SELECT (SELECT 1 FROM DUAL UNION ALL SELECT 2 FROM DUAL) FROM DUAL",
       {},
       1427},
      {"SubstrPositionZero", "SELECT SUBSTR('abcdef', 0, 2) FROM DUAL", {"ab"}},
      {"SubstrNegativePosition", "SELECT SUBSTR('abcdef', -3) FROM DUAL", {"def"}},
      {"SubstrPastTheEndIsNull", "SELECT NVL(SUBSTR('abc', 5), 'nulo') FROM DUAL", {"nulo"}},
      {"ToCharNumberModel", "SELECT TO_CHAR(1234.5, 'FM9G990D00') FROM DUAL", {"1.234,50"}},
      {"ToCharNumberPlain", "SELECT TO_CHAR(0.5) FROM DUAL", {",5"}},
      {"ExactDivision", "SELECT 3 / 2 FROM DUAL", {"1.5"}},
      {"DivisionByZero", "SELECT 1 / 0 FROM DUAL", {}, 1476},
      {"ExactSum", "SELECT 0.1 + 0.2 - 0.3 FROM DUAL", {"0"}},
      {"NullsLastAscending",
       "SELECT X FROM (SELECT 2 X FROM DUAL UNION ALL SELECT NULL FROM DUAL UNION ALL SELECT 1 FROM DUAL) V ORDER BY X",
       {"1", "2", "<NULL>"}},
      {"NullsFirstDescending",
       "SELECT X FROM (SELECT 2 X FROM DUAL UNION ALL SELECT NULL FROM DUAL UNION ALL SELECT 1 FROM DUAL) V"
       " ORDER BY X DESC",
       {"<NULL>", "2", "1"}},
      {"TextOrderByBytes",
       "SELECT S FROM (SELECT 'b' S FROM DUAL UNION ALL SELECT 'B' FROM DUAL UNION ALL SELECT 'a' FROM DUAL) V"
       " ORDER BY S",
       {"B", "a", "b"}},
      {"DatePlusOneDay",
       "SELECT TO_CHAR(CAST('10/03/2025' AS DATE) + 1, 'DD/MM/YYYY HH24:MI:SS') FROM DUAL",
       {"11/03/2025 00:00:00"}},
      {"DatePlusHalfDay",
       "SELECT TO_CHAR(CAST('10/03/2025' AS DATE) + 0.5, 'DD/MM/YYYY HH24:MI:SS') FROM DUAL",
       {"10/03/2025 12:00:00"}},
      {"DateMinusDateInDays",
       "SELECT (CAST('11/03/2025' AS DATE) + 0.5) - CAST('10/03/2025' AS DATE) FROM DUAL",
       {"1.5"}},
      {"TextComparedWithDateByNls",
       "SELECT CASE WHEN CAST('10/03/2025' AS DATE) = '10/03/2025' THEN 'igual' END FROM DUAL",
       {"igual"}},
      {"TruncOfDate",
       "SELECT TO_CHAR(TRUNC(CAST('10/03/2025' AS DATE) + 0.75), 'DD/MM/YYYY HH24:MI') FROM DUAL",
       {"10/03/2025 00:00"}},
      {"CountOverCountsTiesTogether",
       "SELECT X, COUNT(*) OVER (PARTITION BY G ORDER BY X) FROM (SELECT 1 G, 1 X FROM DUAL UNION ALL"
       " SELECT 1, 2 FROM DUAL UNION ALL SELECT 1, 2 FROM DUAL UNION ALL SELECT 1, 3 FROM DUAL) V ORDER BY X",
       {"1|1", "2|3", "2|3", "3|4"}},
      {"WmConcatLeavesNullsOut",
       "SELECT WM_CONCAT(S) FROM (SELECT 'a' S FROM DUAL UNION ALL SELECT NULL FROM DUAL) V",
       {"a"}},
      {"Minus", "SELECT 1 FROM DUAL UNION ALL SELECT 2 FROM DUAL MINUS SELECT 2 FROM DUAL", {"1"}},
      {"RownumLimit",
       "SELECT X FROM (SELECT 1 X FROM DUAL UNION ALL SELECT 2 FROM DUAL UNION ALL SELECT 3 FROM DUAL) V"
       " WHERE ROWNUM <= 2 ORDER BY X",
       {"1", "2"}},
  };
  return cases;
}

TEST_F(ServerStatements, OracleAnswersOnBoth) {
  for (const OracleCase& c : oracleCases()) {
    SCOPED_TRACE(c.name);
    const std::vector<std::pair<std::string, Value>> binds;
    std::vector<std::string> onFile, onServer;
    if (c.error != 0) {
      try {
        runOnBoth(c.sql, binds, &onFile, &onServer);
        ADD_FAILURE() << "no error";
      } catch (const sql::OracleError& e) {
        EXPECT_EQ(e.code(), c.error) << e.what();
      }
      // The file raised first; the server must raise the same.
      try {
        server_->execute(file_->translateForServer(c.sql));
        ADD_FAILURE() << "no error on the server";
      } catch (const sql::OracleError& e) {
        EXPECT_EQ(e.code(), c.error) << e.what();
      }
      continue;
    }
    try {
      runOnBoth(c.sql, binds, &onFile, &onServer);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what() << "\n" << serverText(c.sql);
      continue;
    }
    EXPECT_EQ(onFile, c.rows) << "file";
    EXPECT_EQ(onServer, c.rows) << "server: " << serverText(c.sql);
  }
}

// What the server's printing cannot say yet is refused with ORA-03001 at the construct, never printed
// as SQL the server would run differently; the file runs each of them.
TEST_F(ServerStatements, WhatTheServerLacksIsRefusedWithItsPosition) {
  struct Refused {
    const char* sql;
    int position;  // where the refused construct starts
  };
  const Refused cases[] = {
      {"SELECT LEVEL FROM DUAL CONNECT BY LEVEL <= 3", 23},
      {"SELECT MAX(DUMMY) KEEP (DENSE_RANK FIRST ORDER BY DUMMY) FROM DUAL", 7},
      {"SELECT LISTAGG(DISTINCT DUMMY, ',') WITHIN GROUP (ORDER BY DUMMY) OVER () FROM DUAL", 7},
      {"SELECT 'x' FROM DUAL WHERE TO_TIMESTAMP('2025', 'YYYY') IS NULL", 27},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.sql);
    EXPECT_NO_THROW(queryRows(*file_, c.sql));
    try {
      file_->translateForServer(c.sql);
      ADD_FAILURE() << "printed for the server";
    } catch (const sql::SqlError& e) {
      EXPECT_EQ(e.code(), 3001) << e.what();
      EXPECT_EQ(e.position(), c.position) << e.what();
    }
  }
}

// Text sorts byte by byte on both, also where SELECT DISTINCT lets the server sort only by what it
// selects: upper case before lower case, whatever the database's language.
TEST_F(ServerStatements, TextSortsByBytesUnderDistinct) {
  for (const char* text : {"b", "B", "a", "b"}) {
    std::vector<std::string> none, alsoNone;
    runOnBoth("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, CARACTER) VALUES (50, :T)", {{"T", Value::text(text)}},
              &none, &alsoNone);
  }
  std::vector<std::string> onFile, onServer;
  runOnBoth("SELECT DISTINCT CARACTER FROM KORVA.CLAUSULA_IN WHERE CHAVE = 50 ORDER BY CARACTER", {}, &onFile,
            &onServer);
  const std::vector<std::string> expected{"B", "a", "b"};
  EXPECT_EQ(onFile, expected);
  EXPECT_EQ(onServer, expected);

  // The plant's own columns compare the same way: every destination's name begins with a capital,
  // so every one is below 'a' byte by byte (a language's order puts 'a' first).
  std::vector<std::string> all, allOnServer, below, belowOnServer;
  runOnBoth("SELECT COUNT(*) FROM KORVA_PEC.DESTINO_ABATE", {}, &all, &allOnServer);
  runOnBoth("SELECT COUNT(*) FROM KORVA_PEC.DESTINO_ABATE WHERE DESCRICAO < 'a'", {}, &below, &belowOnServer);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_NE(all[0], "0");
  EXPECT_EQ(below, all);
  EXPECT_EQ(belowOnServer, all);
}

TEST_F(ServerStatements, SameRowsInTheSameOrderAsTheFile) {
  const DemoOpening opening = firstClosedOpening(*file_);
  ASSERT_NE(opening.openingId, 0);
  // The selection-table rows the reports write, through the same INSERT on both backends.
  const std::string insert = "INSERT INTO KORVA.CLAUSULA_IN (CHAVE, CARACTER, NUMERO) VALUES (:c, :t, :n)";
  addReportSelections(opening, [&](int key, Value text, Value number) {
    std::vector<std::string> none, alsoNone;
    runOnBoth(insert, {{"C", Value::integer(key)}, {"T", text}, {"N", number}}, &none, &alsoNone);
  });
  int compared = 0;
  for (const StoredStatement& stored : storedStatements()) {
    SCOPED_TRACE(stored.name);
    // The session's own blocks (company, national settings, clearing the selection) are the
    // session's to run, not printed statements.
    if (stored.text.find("BEGIN") != std::string::npos ||
        stored.name.find("LimpaClausulaIn") != std::string::npos)
      continue;
    const std::string text = runnableText(stored, opening);
    std::vector<std::pair<std::string, Value>> binds;
    for (const std::string& name : file_->prepare(text).parameterNames())
      binds.emplace_back(name, parameterValue(stored.name, name, opening));
    std::vector<std::string> onFile, onServer;
    try {
      runOnBoth(text, binds, &onFile, &onServer);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what() << "\n" << serverText(text);
      continue;
    }
    ++compared;
    // The server's clock is not the file's: the time of day is left out of what is compared.
    if (stored.name.find("GetDataHoraServidor") != std::string::npos) {
      ASSERT_EQ(onServer.size(), 1u);
      continue;
    }
    const bool anyOrder =
        !ordersItsRows(stored.text) ||
        std::find(kOrderedWithTies.begin(), kOrderedWithTies.end(), stored.name) != kOrderedWithTies.end();
    if (anyOrder)
      EXPECT_EQ(sortedRows(onServer), sortedRows(onFile));
    else
      EXPECT_EQ(onServer, onFile);
  }
  EXPECT_GT(compared, 20);
}

}  // namespace
}  // namespace korva::plantdb::test
