#include "platform/sqlite/golden_backend.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "plantdb/calendar.h"
#include "plantdb/server_access.h"
#include "plantdb/server_rows.h"
#include "plantdb/server_schema.h"
#include "platform/data/server_values.h"
#include "platform/postgres/oracle_functions.h"
#include "platform/postgres/server_connection.h"
#include "platform/postgres/session_objects.h"
#include "platform/sql/identifier_case.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/translation.h"
#include "platform/sqlite/oracle_error.h"
#include "support/postgres_server.h"

namespace korva::sqlite::test {
namespace {

using korva::test::PostgresServer;
using postgres::ServerConnection;
using postgres::ServerValue;

constexpr const char* kDatabase = "casos_golden";
// The file's user, so that USER answers the same on both.
constexpr const char* kLogin = "korva_app";
constexpr const char* kLoginPassword = "Leitor-Golden-1";
constexpr int kNotSupported = 3001;

// What the server's printing cannot say yet: each case is refused there with ORA-03001 at translation,
// never run as SQL the server would answer differently. The file answers all of them.
const std::map<std::string, std::string>& refusedOnServer() {
  static const std::map<std::string, std::string> refused = {
      {"PlusAndConcatenationAssociateLeftToRight", "+ and - chained with || (ORA_CHAIN)"},
      {"MixedChainWithNulls", "+ and - chained with || (ORA_CHAIN)"},
      {"MixedChainReadsTextAsNumbers", "+ and - chained with || (ORA_CHAIN)"},
      {"MixedChainAddsDecimalsExactly", "+ and - chained with || (ORA_CHAIN)"},
      {"MixedChainOfColumns", "+ and - chained with || (ORA_CHAIN)"},
      {"MixedChainOfBinds", "+ and - chained with || (ORA_CHAIN)"},
      {"MixedChainWithTheSessionDecimalCharacter", "+ and - chained with || (ORA_CHAIN)"},
      {"MixedChainWithDates", "+ and - chained with || (ORA_CHAIN)"},
      {"SumOfConcatenatedText", "+ and - chained with || (ORA_CHAIN)"},
      {"MixedChainWithTheWrongDecimalCharacter", "+ and - chained with || (ORA_CHAIN)"},
      {"ListaggOfDistinctValuesOverAPartition",
       "LISTAGG DISTINCT over a partition (the server has no DISTINCT windows)"},
      {"KeepTheFirstAndLastRank", "KEEP (DENSE_RANK FIRST / LAST)"},
      {"ValuesIgnoringNulls", "IGNORE NULLS"},
      {"RecursiveWithFromALiteral", "recursive WITH (its cycle guard)"},
      {"DateTimestampAndIntervalLiterals", "TIMESTAMP literals and INTERVAL arithmetic"},
      {"DateFunctions", "TO_TIMESTAMP"},
  };
  return refused;
}

// Cases whose statement leaves the order of its rows to the database (no ORDER BY): the server's rows
// are the same in another order.
const std::set<std::string>& orderLeftToTheServer() {
  static const std::set<std::string> cases = {"UnionRemovesDuplicatesMinusSubtracts",
                                              "DistinctViewRowsInTheOrderFirstMet"};
  return cases;
}

// What the server's printing still answers otherwise than the file, each with what differs: shown as
// skipped with its reason, to be mended (or refused at translation) one by one.
const std::map<std::string, std::string>& answeredOtherwiseOnServer() {
  static const std::map<std::string, std::string> differing = {
      {"SumOfDecimalsIsExact", "the session reads a server number of more than 15 digits as a double"},
      {"DecodeConvertsToTheFirstSearchType",
       "DECODE(5, '05', ...) matches on the server (compared as numbers)"},
      {"ToCharOfANumberWiderThanItsModel", "a number wider than its model: '#' not filling the sign's place"},
      {"RownumOverADistinctView",
       "which rows ROWNUM takes from a DISTINCT view without ORDER BY is the server's own choice"},
      {"ToCharOfDatesWithFillMode", "FM of one element (FMDD/FMMM) and the blanks after a month's name"},
      {"ToCharOfDatesWithTheOtherElements", "the spelled year (Year) and SPTH"},
      {"DecimalCharacterOfTheSession", "text in + and - is not read by the session's decimal character"},
      {"DecodeOfNullFirstIsText", "TO_CHAR(number, NULL) has no server function (ORA-00904)"},
      {"TwoDigitYearsByFormatElement", "a two-digit year read by YYYY"},
      {"CharacterResultsStopAtFourThousandBytes", "LPAD and RPAD are not cut at 4,000 bytes"},
      {"ToNumberWithTheSessionsSeparators",
       "TO_NUMBER of text by a model with G and D, or with a period, reads other digits"},
      {"RowCountsPastAnyTable", "an OFFSET or FETCH count past the server's integers (ORA-01438)"},
      {"TextThatIsNoDate", "ORA-01821 instead of ORA-01858"},
      {"ArithmeticOnText", "a text column in + and - (ORA-00904 instead of ORA-01722)"},
      {"WrongDecimalCharacterForTheSession",
       "TO_NUMBER reads '.' when the session's decimal character is ','"},
      {"DayNotInTheMonth", "ORA-01841 instead of ORA-01839"},
      {"MonthThirteen", "ORA-01841 instead of ORA-01843"},
      {"HourTwentyFive", "ORA-01841 instead of ORA-01850"},
      {"LetterWhereADigitBelongs", "ORA-01821 instead of ORA-01858"},
      {"UnknownDateFormatElement", "TO_CHAR of a date by an unknown element gives text"},
      {"FractionOfASecondOfADate", "TO_CHAR of a date by FF3 gives text"},
      {"AddMonthsOfAHugeCount", "ORA-01438 instead of ORA-01841"},
      {"YearZero", "the year 0 is read as 1 BC"},
      {"ProductOverflow", "the server's numbers go past 10^126 without ORA-01426"},
      {"ProductOfAColumnOverflow", "the server's numbers go past 10^126 without ORA-01426"},
      {"SumOverflow", "the server's numbers go past 10^126 without ORA-01426"},
      {"QuotientOverflow", "the server's numbers go past 10^126 without ORA-01426"},
      {"ToNumberWithMoreDecimalsThanTheModel", "TO_NUMBER by a model does not check the text against it"},
      {"ToNumberWithMoreDigitsThanTheModel", "TO_NUMBER by a model does not check the text against it"},
      {"ToNumberWithoutTheTrailingMinusOrBlank", "TO_NUMBER by a model does not check the text against it"},
      {"ToNumberWithASeparatorWhereADigitBelongs", "TO_NUMBER by a model does not check the text against it"},
      {"ToNumberModelMixingGWithThePeriod", "TO_NUMBER by a model does not check the model"},
      {"ListaggPastFourThousandBytes", "LISTAGG past 4,000 bytes without ORA-01489"},
      {"HavingWithoutAnyGroupFunction",
       "the file's printing refuses HAVING without GROUP BY; the server's runs it"},
  };
  return differing;
}

// The embedded script's CREATE statements (its INSERTs write dates as day counts, which the rows'
// copy converts). MOTIVO's CHAR key holds 'CT' and 'CT ': the file keeps both, to show that its
// reading of the key compares without trailing blanks; the server pads CHAR as Oracle does and would
// refuse the second row, so its copy of the table goes without that key.
std::string createStatements(std::string script) {
  const std::string paddedKey = "CODIGO CHAR(3) UNIQUE";
  script.replace(script.find(paddedKey), paddedKey.size(), "CODIGO CHAR(3)");
  std::string out;
  size_t start = 0;
  while (start < script.size()) {
    size_t end = script.find(';', start);
    if (end == std::string::npos) end = script.size();
    const std::string statement = script.substr(start, end - start + 1);
    if (statement.find("CREATE") != std::string::npos) out += statement;
    start = end + 1;
  }
  return out;
}

std::vector<std::string> fileTables(sqlite3* file) {
  std::vector<std::string> tables;
  sqlite3_stmt* q = nullptr;
  sqlite3_prepare_v2(file, "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'KORVA_PEC__%'",
                     -1, &q, nullptr);
  while (sqlite3_step(q) == SQLITE_ROW)
    tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
  sqlite3_finalize(q);
  return tables;
}

std::string isoDate(double days) {
  const double seconds = std::round(days * 86400.0);
  const long day = long(std::floor(seconds / 86400.0));
  const long second = long(seconds - double(day) * 86400.0);
  const plantdb::CivilDate d = plantdb::civilFromDays1899(day);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02ld:%02ld:%02ld", d.year, d.month, d.day, second / 3600,
                second / 60 % 60, second % 60);
  return text;
}

// A bound value as the module binds it on the server: '' is NULL, numbers as exact text, dates as
// timestamps.
ServerValue serverValue(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Null:
      return {};
    case Value::Kind::DateTime:
      return {isoDate(v.asDays()), ServerValue::Type::Timestamp};
    case Value::Kind::Integer:
      return {std::to_string(v.toInt64()), ServerValue::Type::Numeric};
    case Value::Kind::Float: {
      char text[40];
      const auto [end, error] = std::to_chars(text, text + sizeof text, v.toDouble());
      return {std::string(text, end), ServerValue::Type::Numeric};
    }
    default:
      if (v.toText().empty()) return {};
      return {v.toText(), ServerValue::Type::Text};
  }
}

// The golden tables and rows on the private server, in a database of their own, read by a login that
// holds the application role as the module's sessions do.
class GoldenServer {
 public:
  GoldenServer(sqlite3* file) {
    PostgresServer& server = PostgresServer::shared();
    server.psql(std::string("DROP DATABASE IF EXISTS ") + kDatabase + ";");
    server.psql(std::string("CREATE DATABASE ") + kDatabase +
                " TEMPLATE template0 LOCALE_PROVIDER icu ICU_LOCALE 'pt-BR' LOCALE 'C';");
    auto admin = ServerConnection::open(server.uri(kDatabase), server.adminUser(), server.adminPassword());
    admin->runScript(std::string("BEGIN;\n") + postgres::oracleFunctionsScript() +
                     plantdb::serverTablesStatements(createStatements(goldenTables())) + kSessionObjects +
                     plantdb::serverRoleStatements({"korva_pec", "korva_ora", "korva"}) + "COMMIT;\n");
    plantdb::copyTableRows(file, fileTables(file), *admin);
    server.psql(std::string("DROP ROLE IF EXISTS ") + kLogin + "; CREATE ROLE " + kLogin +
                    " LOGIN PASSWORD '" + kLoginPassword + "';" + plantdb::serverMembershipStatements(kLogin),
                kDatabase);
    reader_ = ServerConnection::open(server.uri(kDatabase), kLogin, kLoginPassword);
    postgres::takeApplicationRole(*reader_, plantdb::kServerApplicationRole);
  }

  // The national settings a case runs with, as ALTER SESSION sets them on the server.
  void setNls(bool brazilian, bool brazilianDates) {
    reader_->execute("SELECT set_config('korva.nls_numeric_characters', $1, false)",
                     {ServerValue{brazilian ? ",." : ".,", ServerValue::Type::Text}});
    reader_->execute("SELECT set_config('korva.nls_date_format', $1, false)",
                     {ServerValue{brazilianDates ? "DD/MM/YYYY" : "DD-MON-RR", ServerValue::Type::Text}});
  }

  // Runs the file's statement as the server's printing says it, each case in a transaction of its own
  // that leaves the rows as they were.
  Rows run(Session& file, const std::string& oracleSql,
           const std::vector<std::pair<std::string, Value>>& binds) {
    const std::string text = file.translateForServer(oracleSql);
    std::vector<ServerValue> parameters;
    for (const std::string& name : file.serverBindOrder(oracleSql)) {
      ServerValue value;
      for (const auto& [bound, v] : binds)
        if (sql::upperIdentifier(bound) == name || sql::writtenTextName(sql::upperIdentifier(bound)) == name)
          value = serverValue(v);  // a bind written into a text column travels under a name of its own
      parameters.push_back(value);
    }
    reader_->execute("BEGIN");
    postgres::ServerRows result;
    try {
      result = reader_->execute(text, parameters);
    } catch (...) {
      reader_->execute("ROLLBACK");
      throw;
    }
    reader_->execute("ROLLBACK");
    Rows rows;
    for (const auto& cells : result.rows) {
      std::vector<std::string> row;
      for (size_t c = 0; c < cells.size(); ++c)
        row.push_back(render(data::server::cellValue(cells[c], result.columnTypes[c])));
      rows.push_back(std::move(row));
    }
    return rows;
  }

  static GoldenServer& shared(sqlite3* file) {
    static GoldenServer server(file);
    return server;
  }

 private:
  // The plant's per-connection objects, as far as these tables need them: the selection table.
  static constexpr const char* kSessionObjects = R"SQL(
CREATE SCHEMA korva;
CREATE PROCEDURE korva.make_session_objects() LANGUAGE plpgsql AS $$
BEGIN
  CREATE TEMPORARY TABLE IF NOT EXISTS clausula_in (
    chave numeric, numero numeric, data timestamp(0), caracter varchar(4000) COLLATE "C");
END $$;
)SQL";

  std::unique_ptr<ServerConnection> reader_;
};

// The server's text of a statement, or why there is none.
std::string serverText(Session& file, const std::string& sql) {
  try {
    return file.translateForServer(sql);
  } catch (const std::exception& e) {
    return e.what();
  }
}

int errorCode(const std::exception& e) {
  if (const auto* oracle = dynamic_cast<const OracleError*>(&e)) return oracle->code();
  if (const auto* refused = dynamic_cast<const sql::SqlError*>(&e)) return refused->code();
  return -1;
}

void useNls(Session& session, bool brazilian) {
  session.state().nls = NlsSettings{};
  if (!brazilian) return;
  session.state().nls.dateFormat = "DD/MM/YYYY";
  session.state().nls.decimalCharacter = ',';
  session.state().nls.groupSeparator = '.';
}

Rows fileRows(Session& session, const std::string& sql,
              const std::vector<std::pair<std::string, Value>>& binds) {
  auto statement = session.prepare(sql);
  for (const auto& [name, value] : binds) statement.bind(name, value);
  Rows rows;
  while (statement.next()) {
    std::vector<std::string> row;
    for (int i = 0; i < static_cast<int>(statement.columns().size()); ++i)
      row.push_back(render(statement.value(i)));
    rows.push_back(std::move(row));
  }
  return rows;
}

Rows inOrder(Rows rows, bool sorted) {
  if (sorted) std::sort(rows.begin(), rows.end());
  return rows;
}

// A case the server refuses: the refusal is ORA-03001 from the printing, before anything runs.
void expectRefusedOnServer(Session& file, const std::string& name, const std::string& sql) {
  const auto refused = refusedOnServer().find(name);
  try {
    file.translateForServer(sql);
    ADD_FAILURE() << "printed for the server, though listed as refused (" << refused->second << ")";
  } catch (const std::exception& e) {
    EXPECT_EQ(errorCode(e), kNotSupported) << e.what();
  }
}

}  // namespace

TEST_P(Golden, ReturnsTheServersRows) {
  const auto& [backend, c] = GetParam();
  Session& file = *session_;
  useNls(file, c.brazilianNls);
  if (backend == Backend::Server) {
    if (refusedOnServer().count(c.name)) return expectRefusedOnServer(file, c.name, c.sql);
    if (const auto differing = answeredOtherwiseOnServer().find(c.name);
        differing != answeredOtherwiseOnServer().end())
      GTEST_SKIP() << "answered otherwise on the server: " << differing->second;
  }
  try {
    if (backend == Backend::File) {
      EXPECT_EQ(fileRows(file, c.sql, c.binds), c.rows) << file.translate(c.sql);
    } else {
      GoldenServer& server = GoldenServer::shared(plant_->db());
      server.setNls(c.brazilianNls, c.brazilianNls);
      const bool anyOrder = orderLeftToTheServer().count(c.name) > 0;
      EXPECT_EQ(inOrder(server.run(file, c.sql, c.binds), anyOrder), inOrder(c.rows, anyOrder))
          << file.translateForServer(c.sql);
    }
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what() << "\n"
                  << c.sql << "\n"
                  << (backend == Backend::Server ? serverText(file, c.sql) : "");
  }
}

TEST_P(GoldenErrors, FailAsTheServerFails) {
  const auto& [backend, c] = GetParam();
  Session& file = *session_;
  // Only the decimal character changes for these cases.
  useNls(file, false);
  if (c.brazilianNls) file.state().nls.decimalCharacter = ',';
  if (backend == Backend::Server) {
    if (refusedOnServer().count(c.name)) return expectRefusedOnServer(file, c.name, c.sql);
    if (const auto differing = answeredOtherwiseOnServer().find(c.name);
        differing != answeredOtherwiseOnServer().end())
      GTEST_SKIP() << "answered otherwise on the server: " << differing->second;
  }
  try {
    if (backend == Backend::File) {
      fileRows(file, c.sql, c.binds);
    } else {
      GoldenServer& server = GoldenServer::shared(plant_->db());
      server.setNls(c.brazilianNls, false);
      server.run(file, c.sql, c.binds);
    }
    FAIL() << "no error";
  } catch (const std::exception& e) {
    EXPECT_EQ(errorCode(e), c.code) << e.what() << "\n"
                                    << (backend == Backend::Server ? serverText(file, c.sql) : "");
  }
}

}  // namespace korva::sqlite::test
