/*
 * Command-line front end that turns an argument list into work on a plant database, held in a
 * SQLite file or on a PostgreSQL server. The first argument picks a run function, which consumes
 * the rest through one forward-only cursor and writes its results to the output stream. Create and
 * query then split on whether the target names a server, because the two sides take credentials
 * and run SQL differently. Parameters are parsed once into engine values, which are bound directly
 * to a file's statement or converted to text for a server. Failures travel as exceptions to the
 * entry point, which alone chooses the exit code.
 */
#include "plantdb/plantdb_tool.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>

#include "plantdb/calendar.h"
#include "plantdb/plant_database.h"
#include "plantdb/schema_version.h"
#include "plantdb/scratch_folder.h"
#include "plantdb/server_access.h"
#include "plantdb/server_demo.h"
#include "plantdb/server_schema.h"
#include "platform/postgres/server_address.h"
#include "platform/postgres/server_catalog.h"
#include "platform/postgres/server_connection.h"
#include "platform/postgres/session_objects.h"
#include "platform/sql/dialect.h"
#include "platform/sql/oracle_error.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/translation.h"
#include "platform/sqlite/security.h"
#include "platform/sqlite/session.h"
#include "platform/sqlite/statement.h"
#include "version/module_version.h"

namespace korva::plantdb {
namespace {

using sqlite::Value;

constexpr const char* kUsage =
    "Uso:\n"
    "  korva-plantdb create (ARQUIVO | postgresql://SERVIDOR/BANCO) [--animals N] [--seed S] [--date dd/mm/aaaa]\n"
    "                [--history-days D [--history-animals N]]\n"
    "                [--user U --password P] [--role-password R] [--server-clock-offset SEGUNDOS]\n"
    "  korva-plantdb query (ARQUIVO | postgresql://SERVIDOR/BANCO) --user U --password P [--role-password R]\n"
    "                [--company N] [--param NOME=VALOR ...] (SQL | @arquivo.sql) ...\n"
    "                (num servidor, a senha vem só de KORVA_PASSWORD)\n"
    "  korva-plantdb translate (SQL | @arquivo.sql) [--postgresql]\n"
    "  korva-plantdb install-schema postgresql://SERVIDOR/BANCO [--user U] (senha em KORVA_PASSWORD)\n"
    "  korva-plantdb server-schema   (o script de install-schema, para o DBA)\n"
    "  korva-plantdb --help | --version\n"
    "Senhas também podem vir das variáveis KORVA_PASSWORD e KORVA_ROLE_PASSWORD.\n";

// Marks mistakes in the command line itself, as opposed to failures while working. It derives from
// runtime_error, so its handler must stand before the one for std::exception, or the usage text
// and exit code 2 would be lost.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Forward-only cursor over the argument list, passed by reference so that a helper and its caller
// advance the same position. It refers to the caller's vector instead of copying it, so that
// vector must outlive it. Neither peek nor take checks for the end: test done() first, or go
// through valueOf.
class Arguments {
 public:
  explicit Arguments(const std::vector<std::string>& args) : args_(args) {}
  bool done() const { return index_ >= args_.size(); }
  const std::string& peek() const { return args_[index_]; }
  std::string take() { return args_[index_++]; }
  std::string valueOf(const std::string& option) {
    // Only a missing argument is an error. The next one is taken whatever it looks like, so a
    // value may itself begin with dashes.
    if (done()) throw UsageError("Falta o valor da opção " + option + ".");
    return take();
  }

 private:
  const std::vector<std::string>& args_;
  std::size_t index_ = 0;
};

int parsePositive(const std::string& text, const std::string& option) {
  static const std::regex digits("[0-9]{1,9}");
  // The pattern runs first, so stoi sees nothing but one to nine digits. The largest, 999999999,
  // fits a 32-bit int, which is why the length is capped; "0" passes the pattern and is refused by
  // the second test.
  if (!std::regex_match(text, digits) || std::stoi(text) < 1) {
    throw UsageError("Valor inválido para " + option + ": '" + text +
                     "' (informe um número inteiro positivo).");
  }
  return std::stoi(text);
}

std::string environment(const char* name) {
  // An unset variable and an empty one both come back as an empty string, and callers treat both
  // as not given. Building a string from the null pointer directly would be undefined.
  const char* value = std::getenv(name);
  return value ? value : "";
}

CivilDate today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The C library counts years from 1900 and months from 0, so tm_year 125 with tm_mon 0 is
  // January 2025.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// "@file.sql" reads the statement from a file; anything else is the statement itself.
std::string statementText(const std::string& argument) {
  // The empty test must come first because the next one reads character 0. An empty argument is
  // returned as it is.
  if (argument.empty() || argument[0] != '@') return argument;
  std::ifstream in(argument.substr(1), std::ios::binary);
  if (!in) throw std::runtime_error("Não foi possível ler o arquivo " + argument.substr(1) + ".");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// dd/mm/yyyy binds as a date, a number as a number, anything else as text.
Value parameterValue(const std::string& text) {
  // The order of the attempts decides the type. With a valid date tried first, "12" becomes an
  // integer, "1.5" a real, and "1,5" stays text because only a point is accepted as the decimal
  // mark.
  CivilDate date;
  if (parseBrazilianDate(text.c_str(), date))
    return Value::dateTime(static_cast<double>(daysSince1899(date)));
  // Eighteen digits always fit in 64 bits, so stoll cannot overflow. A longer whole number matches
  // neither pattern and is bound as text.
  static const std::regex integer("-?[0-9]{1,18}");
  static const std::regex decimal("-?[0-9]+\\.[0-9]+");
  if (std::regex_match(text, integer)) return Value::integer(std::stoll(text));
  if (std::regex_match(text, decimal)) return Value::real(std::stod(text));
  return Value::text(text);
}

// Tabs and line breaks inside a value would break the columns: they are written as \t and \n.
std::string cellText(const Value& value) {
  // Only the size of a blob is printed, since its raw bytes could hold tabs, line breaks or
  // unprintable characters.
  if (value.kind() == Value::Kind::Blob) return "<BLOB " + std::to_string(value.asBlob().size()) + " bytes>";
  std::string out;
  for (char c : value.toText()) {
    if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  return out;
}

// --animals, --history-days, --history-animals, --seed and --date, the same for a file and a server.
bool takeDemoOption(const std::string& option, Arguments& args, DemoOptions& options) {
  // The caller has already taken the option name; this takes its value only when the name is
  // known. On false nothing more has been consumed, so the caller can go on to test its own
  // options.
  if (option == "--animals") {
    options.animals = parsePositive(args.valueOf(option), option);
  } else if (option == "--history-days") {
    options.historyDays = parsePositive(args.valueOf(option), option);
  } else if (option == "--history-animals") {
    options.historyAnimals = parsePositive(args.valueOf(option), option);
  } else if (option == "--seed") {
    // The seed shares the rule of the counts, so 0 and negative seeds are refused.
    options.seed = static_cast<std::uint64_t>(parsePositive(args.valueOf(option), option));
  } else if (option == "--date") {
    const std::string text = args.valueOf(option);
    if (!parseBrazilianDate(text.c_str(), options.date)) {
      throw UsageError("Data inválida: '" + text + "' (use dd/mm/aaaa).");
    }
  } else {
    return false;
  }
  return true;
}

// The caller must take the start time before creating the database, since the elapsed time is
// measured up to this call. The steady clock keeps a change of the system time from distorting it.
void printSummary(const std::string& where, const DemoSummary& summary, const std::string& user,
                  std::chrono::steady_clock::time_point started, std::ostream& out) {
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
          .count();
  out << "Banco da planta criado: " << where << "\n"
      << "  animais: " << summary.animals << ", lotes: " << summary.lots
      << ", meias carcaças: " << summary.halfCarcasses << ", aberturas de câmara: " << summary.chamberOpenings
      << ", leituras de pH: " << summary.phReadings << ", anomalias: " << summary.anomalies << "\n"
      << "  usuário: " << user << " (" << elapsed << " ms)\n";
}

// On a server the login is the server's: its password comes from the environment only, so it never
// shows in the process list, and the clock is the server's own.
int runCreateOnServer(const std::string& server, Arguments& args, std::ostream& out) {
  DemoOptions options;
  // Today is only the starting value: a later --date overwrites it.
  options.date = today();
  std::string user;
  while (!args.done()) {
    const std::string option = args.take();
    // The empty branch is deliberate: the helper has already consumed the option and its value,
    // and the remaining tests must be skipped.
    if (takeDemoOption(option, args, options)) {
    } else if (option == "--user") {
      user = args.valueOf(option);
    } else if (option == "--password" || option == "--role-password" || option == "--server-clock-offset") {
      // These options belong to the file form of create. They get their own message because the
      // general one would call them unknown, although the usage text lists them.
      throw UsageError(option + " não vale para um servidor PostgreSQL (a senha vai em KORVA_PASSWORD).");
    } else {
      throw UsageError("Opção desconhecida: " + option);
    }
  }
  // Only the user is checked here. With KORVA_PASSWORD unset, an empty password is handed on to
  // the connection.
  if (user.empty()) throw UsageError("Informe --user (o usuário do servidor).");
  const auto started = std::chrono::steady_clock::now();
  const DemoSummary summary = createServerDemoDatabase(server, user, environment("KORVA_PASSWORD"), options);
  printSummary(postgres::parseServerAddress(server).shown, summary, user, started, out);
  return 0;
}

int runCreate(Arguments& args, std::ostream& out) {
  // An option where the file goes ("create --help") is no file name: it would be created by that name.
  if (args.done() || args.peek().rfind('-', 0) == 0) throw UsageError("Informe o arquivo a criar.");
  const std::string path = args.take();
  // The split comes before any option is read, because the server form accepts a smaller set and
  // parses the rest of the cursor itself.
  if (postgres::namesServer(path)) return runCreateOnServer(path, args, out);
  DemoOptions options;
  options.date = today();
  PlantAccess access;
  std::optional<double> clockOffset;
  // Flags record whether an option appeared, since its value cannot tell: an explicit empty
  // --password must not be replaced from the environment below.
  bool passwordGiven = false, rolePasswordGiven = false;
  while (!args.done()) {
    const std::string option = args.take();
    if (takeDemoOption(option, args, options)) {
    } else if (option == "--user") {
      access.user = args.valueOf(option);
    } else if (option == "--password") {
      access.password = args.valueOf(option);
      passwordGiven = true;
    } else if (option == "--role-password") {
      access.rolePassword = args.valueOf(option);
      rolePasswordGiven = true;
    } else if (option == "--server-clock-offset") {
      const std::string text = args.valueOf(option);
      // Unlike the counts, an offset may be zero or negative: "-10800" puts the clock three hours
      // back. Nine digits at most are accepted.
      static const std::regex seconds("-?[0-9]{1,9}");
      if (!std::regex_match(text, seconds))
        throw UsageError("Deslocamento inválido: '" + text + "' (segundos).");
      clockOffset = std::stod(text);
    } else {
      throw UsageError("Opção desconhecida: " + option);
    }
  }
  // The command line wins over the environment. If neither gives a password, the one PlantAccess
  // starts with stays in place.
  if (!passwordGiven && !environment("KORVA_PASSWORD").empty())
    access.password = environment("KORVA_PASSWORD");
  if (!rolePasswordGiven && !environment("KORVA_ROLE_PASSWORD").empty()) {
    access.rolePassword = environment("KORVA_ROLE_PASSWORD");
  }
  const auto started = std::chrono::steady_clock::now();
  const DemoSummary summary = createDemoPlantDatabase(path, access, options);
  // The offset is written into the finished database through a short connection of its own. The
  // open flags do not include creation, so this step has to follow createDemoPlantDatabase.
  if (clockOffset) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // The raw handle has no owner that would close it when an exception passes, so it is closed by
    // hand on both paths and the error goes on to the caller.
    try {
      sqlite::security::setServerClockOffset(db, *clockOffset);
    } catch (...) {
      sqlite3_close(db);
      throw;
    }
    sqlite3_close(db);
  }
  printSummary(path, summary, access.user, started, out);
  return 0;
}

// Writes one header line and then one line per row, separated by tabs. The header goes out before
// the first row is fetched, so a query without rows still shows its column names.
void printResult(sqlite::Statement& statement, std::ostream& out) {
  const auto& columns = statement.columns();
  // The separator goes before each column except the first, which leaves no tab at the end of the
  // line.
  for (std::size_t i = 0; i < columns.size(); ++i) out << (i ? "\t" : "") << columns[i].name;
  out << "\n";
  while (statement.next()) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      out << (i ? "\t" : "") << cellText(statement.value(static_cast<int>(i)));
    }
    out << "\n";
  }
}

// A parameter as the server reads it: numbers as numeric in their exact text, dates as timestamp.
postgres::ServerValue serverParameter(const Value& value) {
  using Type = postgres::ServerValue::Type;
  // The value travels as text beside a declared type, so no binary format has to match the
  // server's.
  switch (value.kind()) {
    case Value::Kind::Integer:
    case Value::Kind::Float:
      return {value.toText(), Type::Numeric};
    case Value::Kind::DateTime: {
      // The cast drops any time of day. Nothing is lost for command-line parameters, because
      // parameterValue produces whole days only: 05/03/2024 is sent as "2024-03-05 00:00:00".
      const CivilDate date = civilFromDays1899(static_cast<long>(value.asDays()));
      char text[32];
      std::snprintf(text, sizeof text, "%04d-%02d-%02d 00:00:00", date.year, date.month, date.day);
      return {text, Type::Timestamp};
    }
    case Value::Kind::Text:
      // Empty text is not sent as text. It leaves the switch and ends as a default-constructed
      // ServerValue, just like the kinds that have no case of their own.
      if (!value.toText().empty()) return {value.toText(), Type::Text};
      break;
    default:
      break;
  }
  return {};
}

// A column without a value prints as an empty cell. Other text goes through cellText, so tabs and
// line breaks are escaped as they are for a file.
std::string serverCellText(const std::optional<std::string>& text) {
  return text ? cellText(Value::text(*text)) : std::string();
}

// The module's open sequence with the server's means (role, the connection's objects, national
// settings, company), then each statement translated for the server against its own catalog.
int runQueryOnServer(const std::string& server, const std::string& user, std::optional<double> company,
                     const std::vector<std::pair<std::string, Value>>& parameters,
                     const std::vector<std::string>& statements, std::ostream& out) {
  auto connection = postgres::ServerConnection::open(server, user, environment("KORVA_PASSWORD"));
  // The role comes first so that the procedure calls, the catalog reading and the statements below
  // all follow it on this one connection.
  postgres::takeApplicationRole(*connection, kServerApplicationRole);
  connection->execute("CALL korva.set_nls_parameters()");
  // Without --company the procedure receives 0. The cast to a whole number matters for the text:
  // company 12 is sent as "12", whereas to_string on the double would give "12.000000".
  connection->execute("CALL korva.pkg_korva__set_empresa($1)",
                      {postgres::ServerValue{std::to_string(static_cast<long long>(company.value_or(0))),
                                             postgres::ServerValue::Type::Numeric}});
  // The catalog is read once and serves all the statements. It is checked before the first of them
  // is translated, so a mismatch stops the run before any statement is executed.
  const postgres::ServerCatalog catalog(*connection);
  checkPlantCatalog(catalog, connection->shown());
  for (const std::string& text : statements) {
    sql::Translation translation;
    try {
      translation = sql::translate(text, catalog, sql::postgresDialect());
    } catch (const sql::SqlError& e) {
      // Code, text and position are carried over unchanged; only the exception type differs, and
      // the entry point reports it through what().
      throw sql::OracleError(e.code(), e.text(), e.position());
    }
    // Statements are checked one at a time as the loop reaches them, so those before a refused one
    // have already been executed.
    if (translation.kind != sql::StatementKind::Query && translation.kind != sql::StatementKind::Insert &&
        translation.kind != sql::StatementKind::Update && translation.kind != sql::StatementKind::Delete)
      throw UsageError("Num servidor, query executa consultas e INSERT, UPDATE e DELETE.");
    std::vector<postgres::ServerValue> values;
    // The n-th name supplies the n-th value, so values must be appended in exactly this order.
    // Options that no statement mentions are ignored.
    for (const std::string& name : translation.numberedBinds) {
      const auto it = std::find_if(parameters.begin(), parameters.end(), [&](const auto& p) {
        // The given name loses a leading colon and is put in capitals, while the translation's
        // name is compared as it stands: --param :lote=7 answers LOTE. Reading character 0 is
        // possible because runQuery refuses empty names. If a name is given twice, the first one
        // wins.
        std::string given = p.first[0] == ':' ? p.first.substr(1) : p.first;
        for (char& c : given) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return given == name;
      });
      if (it == parameters.end()) throw UsageError("Falta o valor do parâmetro :" + name + " (use --param).");
      values.push_back(serverParameter(it->second));
    }
    const postgres::ServerRows rows = connection->execute(translation.sql, values);
    // Statements that are not queries report a count and skip the header and rows below.
    if (translation.kind != sql::StatementKind::Query) {
      out << rows.affected << " linha(s) afetada(s)\n";
      continue;
    }
    // Column names come from the translation, not from the server's reply, so the heading is the
    // one the translator recorded for the statement.
    for (std::size_t i = 0; i < translation.columns.size(); ++i)
      out << (i ? "\t" : "") << translation.columns[i].name;
    out << "\n";
    for (const auto& row : rows.rows) {
      for (std::size_t i = 0; i < row.size(); ++i) out << (i ? "\t" : "") << serverCellText(row[i]);
      out << "\n";
    }
  }
  return 0;
}

// Reads all options and statements before opening anything, then follows the server or the file
// path. Options and statements may be mixed in any order; statements keep their relative order,
// which is also the order in which they run.
int runQuery(Arguments& args, std::ostream& out) {
  if (args.done()) throw UsageError("Informe o arquivo do banco da planta.");
  const std::string path = args.take();
  std::string user, password, rolePassword = environment("KORVA_ROLE_PASSWORD");
  // The role password starts as the environment's value, or the default constant when that is
  // empty. A --role-password read later replaces either.
  if (rolePassword.empty()) rolePassword = kDefaultRolePassword;
  std::optional<double> company;
  // Set by both password options and used only to refuse them for a server. Passwords found in the
  // environment do not set it, so those variables may stay defined when a server is queried.
  bool passwordGiven = false;
  std::vector<std::pair<std::string, Value>> parameters;
  std::vector<std::string> statements;
  while (!args.done()) {
    const std::string option = args.take();
    if (option == "--user") {
      user = args.valueOf(option);
    } else if (option == "--password") {
      password = args.valueOf(option);
      passwordGiven = true;
    } else if (option == "--role-password") {
      rolePassword = args.valueOf(option);
      passwordGiven = true;
    } else if (option == "--company") {
      company = parsePositive(args.valueOf(option), option);
    } else if (option == "--param") {
      const std::string assignment = args.valueOf(option);
      // Only the first equals sign separates, so the value may contain more of them: "X=a=b" gives
      // the name X and the value "a=b". An empty value is accepted, an empty name is not.
      const auto equals = assignment.find('=');
      if (equals == std::string::npos || equals == 0) {
        throw UsageError("Parâmetro inválido: '" + assignment + "' (use NOME=VALOR).");
      }
      parameters.emplace_back(assignment.substr(0, equals), parameterValue(assignment.substr(equals + 1)));
    } else if (option.rfind("--", 0) == 0) {
      throw UsageError("Opção desconhecida: " + option);
    } else {
      // Files are read during parsing, so an unreadable one ends the command before any database
      // is opened.
      statements.push_back(statementText(option));
    }
  }
  // This test waits until the arguments are parsed, because only then is it known whether a
  // password option was given.
  if (postgres::namesServer(path)) {
    // The server login's password comes from the environment only, never from the command line.
    if (passwordGiven)
      throw UsageError(
          "--password e --role-password não valem para um servidor PostgreSQL "
          "(a senha vai em KORVA_PASSWORD).");
    if (user.empty()) throw UsageError("Informe --user (o usuário do servidor).");
    if (statements.empty()) throw UsageError("Informe o comando SQL (texto ou @arquivo.sql).");
    return runQueryOnServer(path, user, company, parameters, statements, out);
  }
  // Passwords may come from the environment, so they do not show in the process list.
  if (password.empty()) password = environment("KORVA_PASSWORD");
  if (user.empty() || password.empty()) throw UsageError("Informe --user e --password (ou KORVA_PASSWORD).");
  if (statements.empty()) throw UsageError("Informe o comando SQL (texto ou @arquivo.sql).");
  auto session = openPlantSession(path, user, password, rolePassword, company);
  // Each statement runs in the same session, so selection-table rows written by one are seen by the next.
  for (const std::string& sql : statements) {
    sqlite::Statement statement = session->prepare(sql);
    // A parameter left without a value stops the command before its statement runs. Names are
    // matched as on the server path, ignoring a leading colon and the case of the given name.
    for (const std::string& name : statement.parameterNames()) {
      const auto it = std::find_if(parameters.begin(), parameters.end(), [&](const auto& p) {
        std::string given = p.first[0] == ':' ? p.first.substr(1) : p.first;
        for (char& c : given) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return given == name;
      });
      if (it == parameters.end()) throw UsageError("Falta o valor do parâmetro :" + name + " (use --param).");
      statement.bind(name, it->second);
    }
    // Queries are stepped by printResult as it prints. Anything else is executed once, and its row
    // count is read only afterwards.
    if (statement.isQuery()) {
      printResult(statement, out);
    } else {
      statement.execute();
      out << statement.rowsAffected() << " linha(s) afetada(s)\n";
    }
  }
  return 0;
}

// Translation needs the plant's catalog (column types): a throw-away plant database holds it.
int runTranslate(Arguments& args, std::ostream& out) {
  if (args.done()) throw UsageError("Informe o comando SQL (texto ou @arquivo.sql).");
  const std::string sql = statementText(args.take());
  bool forServer = false;
  // The comma expression consumes the flag and yields true. Without the take, the check on the
  // next line would report the flag as an extra argument.
  if (!args.done() && args.peek() == "--postgresql") forServer = (args.take(), true);
  if (!args.done()) throw UsageError("Argumento a mais: " + args.peek());
  // The password is made up for this run and shared by user and role. Nobody needs to know it,
  // because the database is created and opened within this same call.
  std::random_device entropy;
  const std::string secret = "T" + std::to_string(entropy()) + std::to_string(entropy());
  // Locals are destroyed in reverse order, so the session declared below ends before this folder
  // object does. Keep the folder declared first.
  const ScratchFolder folder;
  const std::string path = (folder.path / "catalogo.db").string();
  createEmptyPlantDatabase(path, {"TRADUTOR", secret, secret});
  // Opening needs the same user and passwords that the creation was given. No company is set,
  // since the statement is only translated, never run.
  auto session = openPlantSession(path, "TRADUTOR", secret, secret, std::nullopt);
  out << (forServer ? session->translateForServer(sql) : session->translate(sql)) << "\n";
  return 0;
}

// The plant's schemas on a PostgreSQL server, all or nothing. The password comes from the
// environment only, so it never shows in the process list or the shell's history.
int runInstallSchema(Arguments& args, std::ostream& out) {
  if (args.done()) throw UsageError("Informe o servidor (postgresql://servidor:porta/banco).");
  const std::string server = args.take();
  // A file path is refused here, before any option is read.
  if (!postgres::namesServer(server)) throw UsageError("Não é um endereço de servidor PostgreSQL: " + server);
  std::string user;
  while (!args.done()) {
    const std::string option = args.take();
    if (option == "--user") {
      user = args.valueOf(option);
    } else {
      throw UsageError("Opção desconhecida: " + option);
    }
  }
  // Unlike create and query on a server, --user is optional here; without it an empty user name is
  // passed to the connection.
  auto connection = postgres::ServerConnection::open(server, user, environment("KORVA_PASSWORD"));
  // This is the same text that the server-schema command prints, so an administrator can read
  // beforehand what will be run.
  connection->runScript(serverSchemaScript());
  out << "Esquemas da planta criados em " << connection->shown() << "\n";
  return 0;
}

}  // namespace

// Parsing and work both happen inside the try block, so errors derived from std::exception become
// a message and an exit code instead of leaving this function.
int runPlantDbTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  try {
    Arguments args(arguments);
    if (args.done()) throw UsageError("Informe o comando: create, query ou translate.");
    const std::string command = args.take();
    if (command == "create") return runCreate(args, out);
    if (command == "query") return runQuery(args, out);
    if (command == "translate") return runTranslate(args, out);
    if (command == "install-schema") return runInstallSchema(args, out);
    if (command == "server-schema") {
      // The script is produced without a connection, so this command takes no address or options
      // and anything extra is a usage error.
      if (!args.done()) throw UsageError("Argumento a mais: " + args.peek());
      out << serverSchemaScript();
      return 0;
    }
    if (command == "--help" || command == "-h") {
      // Help that was asked for goes to the normal output with code 0; after a usage error the
      // same text goes to the error stream with code 2.
      out << kUsage;
      return 0;
    }
    if (command == "--version") {
      out << versionLine("korva-plantdb") << "\n";
      return 0;
    }
    throw UsageError("Comando desconhecido: " + command);
  } catch (const UsageError& e) {
    err << "korva-plantdb: " << e.what() << "\n" << kUsage;
    return 2;
  } catch (const std::exception& e) {
    err << "korva-plantdb: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace korva::plantdb
