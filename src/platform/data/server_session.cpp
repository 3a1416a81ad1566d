/*
 * Runs Oracle-style statements on a PostgreSQL connection. prepare() translates the text against
 * the server's catalog, caches the translation by its text and wraps it in a ServerStatement,
 * which collects binds and sends the printed SQL back through ServerSession::run(). Queries are
 * fetched whole and read with a cursor, while procedure calls, roles and session settings take
 * their own paths. Statements hold a reference to the session, so it must outlive them. Failures
 * surface as OracleError, and code 3113 also marks the connection as lost.
 */
#include "platform/data/server_session.h"

#include <algorithm>
#include <cctype>

#include "platform/data/engine_values.h"
#include "platform/data/server_values.h"
#include "platform/postgres/server_catalog.h"
#include "platform/postgres/session_objects.h"
#include "platform/sql/dialect.h"
#include "platform/sql/identifier_case.h"
#include "platform/sql/oracle_error.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/translation.h"
#include "platform/sqlite/extension_registry.h"
#include "platform/sqlite/text_format.h"

namespace korva::data {

namespace {

using postgres::ServerValue;
using sql::OracleError;

constexpr int kConnectionLost = 3113;
constexpr int kBindNotFound = 1036;
constexpr int kNotAllVariablesBound = 1008;
constexpr int kProcedureNotFound = 6550;

// One call's arguments as it runs alone: the block numbers its binds as a whole ($3 may be a later
// call's first), while each call is a statement of its own that must be given exactly the values it
// names, numbered from $1.
struct CallArguments {
  std::string text;
  std::vector<std::string> binds;
};

// Renumbers placeholders in order of first appearance and lists the bind names to match. With
// block binds A, B, C, the text "$3, $1, $3" becomes "$1, $2, $1" with binds C, A.
CallArguments callArguments(const std::string& printed, const std::vector<std::string>& blockBinds) {
  CallArguments out;
  char quote = 0;
  for (size_t i = 0; i < printed.size(); ++i) {
    const char c = printed[i];
    // Quoted text is copied untouched, so a '$1' inside a literal is no placeholder. A doubled
    // quote closes and reopens the state, which leaves it right for what follows.
    if (quote) {
      if (c == quote) quote = 0;
      out.text += c;
      continue;
    }
    if (c == '\'' || c == '"') quote = c;
    const bool numbered =
        c == '$' && i + 1 < printed.size() && std::isdigit(static_cast<unsigned char>(printed[i + 1]));
    if (!numbered) {
      out.text += c;
      continue;
    }
    size_t end = i + 1;
    while (end < printed.size() && std::isdigit(static_cast<unsigned char>(printed[end]))) ++end;
    // All the digits are taken together, so $12 is not read as $1 and a 2. Placeholders count from
    // 1 and the vector from 0; at() throws if the number has no bind.
    const std::string& name = blockBinds.at(std::stoul(printed.substr(i + 1, end - i - 1)) - 1);
    auto local = std::find(out.binds.begin(), out.binds.end(), name);
    if (local == out.binds.end()) local = out.binds.insert(local, name);
    out.text += "$" + std::to_string(local - out.binds.begin() + 1);
    // Stops on the last digit, since the loop's own increment then moves past it.
    i = end - 1;
  }
  return out;
}

// One prepared statement. It shares ownership of its translation because running SET ROLE empties
// the session's cache while this object is still using the entry.
class ServerStatement : public DatabaseStatement {
 public:
  ServerStatement(ServerSession& session, std::shared_ptr<const sql::Translation> translation)
      : session_(session), translation_(std::move(translation)), sql_(translation_->sql) {}

  const std::vector<std::string>& parameterNames() const override { return translation_->parameters; }
  bool isQuery() const override { return translation_->kind == sql::StatementKind::Query; }

  // Accepts the name with or without its leading colon. A new value discards the fetched rows, so
  // the next read runs the query again and starts from its first row.
  void bind(std::string_view name, const Variant& value) override {
    std::string key = sql::upperIdentifier(name);
    if (!key.empty() && key[0] == ':') key.erase(0, 1);
    const auto& names = parameterNames();
    if (std::find(names.begin(), names.end(), key) == names.end())
      throw OracleError(kBindNotFound, "illegal variable name/number");
    binds_[key] = value;
    rows_.reset();
  }

  // Asking a query for its fields runs it, because the column types come from the server's answer;
  // every parameter must therefore be bound by then.
  QList<FieldDef> fields() const override {
    if (!isQuery()) return {};
    const postgres::ServerRows& rows = result();
    QList<FieldDef> fields;
    for (size_t c = 0; c < rows.columnTypes.size(); ++c) {
      // The translator's column description is optional: a result column beyond its list is
      // described from the server's type and name alone.
      const sql::OutputColumn* output =
          c < translation_->columns.size() ? &translation_->columns[c] : nullptr;
      fields.append(engine::fieldDefFor(server::columnInfo(rows.columnTypes[c], output, rows.columns[c])));
    }
    return fields;
  }

  void execute() override {
    requireAllBound();
    // Cleared first, so a query, call, role or setting reports zero rows, and a failed statement
    // does not show the previous count.
    affected_ = 0;
    switch (translation_->kind) {
      case sql::StatementKind::Query:
        run();
        return;
      case sql::StatementKind::Call:
        runCalls();
        return;
      case sql::StatementKind::SetRole:
        session_.setRole(translation_->role);
        return;
      case sql::StatementKind::AlterSession:
        session_.setNationalSettings(translation_->sessionSettings);
        return;
      default:
        affected_ = session_.run(sql_, parameters()).affected;
        return;
    }
  }

  // cursor_ counts the rows stepped onto, so the current row is cursor_ - 1 and 0 means before the
  // first. With two rows it goes 0, 1, 2, and the third call returns false and leaves it on the
  // last row.
  bool next() override {
    if (!isQuery()) return false;
    const postgres::ServerRows& rows = result();
    if (cursor_ >= rows.rows.size()) return false;
    ++cursor_;
    return true;
  }

  Variant value(int column, FieldType type) const override {
    const postgres::ServerRows& rows = result();
    if (cursor_ == 0 || column < 0 || size_t(column) >= rows.columnTypes.size())
      throw OracleError(1007, "variable not in select list");
    const auto at = size_t(column);
    const sql::OutputColumn* output =
        at < translation_->columns.size() ? &translation_->columns[at] : nullptr;
    // Conversion takes two steps: the server's text becomes an engine value by its column type,
    // then a Variant of the field type the caller asks for.
    return engine::fieldValue(server::cellValue(rows.rows[cursor_ - 1][at], rows.columnTypes[at], output),
                              type);
  }

  int rowsAffected() const override { return affected_; }

 private:
  void requireAllBound() const {
    for (const std::string& name : translation_->parameters)
      if (!binds_.count(name)) throw OracleError(kNotAllVariablesBound, "not all variables bound");
  }

  // A bind written as it stands into a text column goes, as on the file, through a number of its own
  // that carries the value's text as the session converts it (a date by its NLS_DATE_FORMAT); its
  // other uses keep the value's type.
  std::vector<ServerValue> parameters() const {
    // The first pass may leave a default value where a placeholder has no bind of its own name.
    // The loop then replaces the placeholders written into text columns, taking the value from the
    // bind called written.name.
    std::vector<ServerValue> values = parameters(translation_->numberedBinds);
    std::optional<ServerSession::TextSettings> settings;
    for (const sql::WrittenBind& written : translation_->writtenBinds) {
      if (written.column != sql::ValueType::Text) continue;
      // Reading the settings costs a trip to the server, so it happens only when a text column
      // needs it and once per run. They are not kept longer, since ALTER SESSION may change them
      // between runs.
      if (!settings) settings = session_.textSettings();
      const auto& names = translation_->numberedBinds;
      for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == written.parameter) values[i] = writtenText(binds_.at(written.name), *settings);
    }
    return values;
  }

  // Nulls stay null but are typed as text. Dates and numbers are formatted with the session's
  // settings; texts and bytes need no formatting and go through the ordinary bind conversion.
  static ServerValue writtenText(const Variant& value, const ServerSession::TextSettings& settings) {
    if (value.isEmptyOrNull()) return {std::nullopt, ServerValue::Type::Text};
    switch (value.type()) {
      case VariantType::DateTime:
        return {sqlite::formatDate(value.toDateTime().days(), settings.dateFormat), ServerValue::Type::Text};
      case VariantType::AnsiString:
      case VariantType::UnicodeString:
      case VariantType::OleStr:
      case VariantType::ByteArray:
        return server::bindValue(value);
      default:
        return {sqlite::formatNumber(value.toDouble(), settings.decimalCharacter), ServerValue::Type::Text};
    }
  }
  // Gives one value per name in the order of the list, which must match the $1, $2, ... of the SQL
  // sent with it.
  std::vector<ServerValue> parameters(const std::vector<std::string>& names) const {
    std::vector<ServerValue> values;
    for (const std::string& name : names) {
      const auto bound = binds_.find(name);
      values.push_back(bound == binds_.end() ? ServerValue{} : server::bindValue(bound->second));
    }
    return values;
  }

  // A query runs once, when its fields or first row are asked for; its rows are then read in order.
  const postgres::ServerRows& result() const {
    // rows_ is assigned only after a successful run, so a failure leaves it empty and the next
    // request tries again. The members are mutable because const readers such as fields() can
    // trigger the fetch.
    if (!rows_) {
      requireAllBound();
      rows_ = session_.run(sql_, parameters());
      cursor_ = 0;
    }
    return *rows_;
  }
  void run() {
    // Dropping the rows first makes an explicit execute() read the data again even when no bind
    // has changed.
    rows_.reset();
    result();
  }

  void runCalls() {
    const postgres::ServerCatalog& catalog = session_.catalog();
    // Calls run in the order of the block, and the first error ends the loop, so later calls are
    // not sent. The catalog reference stays valid meanwhile because run() never resets the
    // catalog.
    for (const sql::ProcedureCall& call : translation_->calls) {
      std::string printed;
      for (const std::string& argument : call.arguments) printed += (printed.empty() ? "" : ", ") + argument;
      // The arguments are renumbered for this call only, and the values below are picked by the
      // same names, so text and values agree.
      const CallArguments arguments = callArguments(printed, translation_->numberedBinds);
      const int count = int(call.arguments.size());
      if (const auto procedure = catalog.findProcedure(call.name)) {
        // The count comes from the argument list, not the joined text, so a comma inside an
        // argument does not matter. Both limits are inclusive.
        if (count < procedure->minArgs || count > procedure->maxArgs) throw wrongArguments(call.name);
        session_.run("CALL " + procedure->serverName + "(" + arguments.text + ")",
                     parameters(arguments.binds));
      } else if (const auto function = catalog.findFunction(call.name)) {
        if (count < function->minArgs || count > function->maxArgs) throw wrongArguments(call.name);
        // PostgreSQL's CALL takes procedures only, so a function is run through SELECT and its
        // result is dropped.
        session_.run("SELECT " + function->sqliteName + "(" + arguments.text + ")",
                     parameters(arguments.binds));
      } else {
        throw OracleError(kProcedureNotFound,
                          "line 1, column 7:\nPLS-00201: identifier '" + call.name + "' must be declared");
      }
    }
  }

  static OracleError wrongArguments(const std::string& name) {
    return OracleError(
        kProcedureNotFound,
        "line 1, column 7:\nPLS-00306: wrong number or types of arguments in call to '" + name + "'");
  }

  ServerSession& session_;
  std::shared_ptr<const sql::Translation> translation_;
  std::string sql_;
  std::map<std::string, Variant> binds_;
  mutable std::optional<postgres::ServerRows> rows_;
  mutable size_t cursor_ = 0;
  int affected_ = 0;
};

}  // namespace

std::unique_ptr<ServerSession> ServerSession::open(const std::string& serverName, const std::string& user,
                                                   const std::string& password,
                                                   const sqlite::ExtensionRegistry* extensions) {
  auto session =
      std::make_unique<ServerSession>(postgres::ServerConnection::open(serverName, user, password));
  const auto& registry = extensions ? *extensions : sqlite::ExtensionRegistry::global();
  // A check that throws leaves this function before the session is returned, and the unique_ptr
  // then destroys it.
  for (const sqlite::CatalogCheck& check : registry.catalogChecks())
    check(session->catalog(), session->connection_->shown());
  return session;
}

ServerSession::ServerSession(std::unique_ptr<postgres::ServerConnection> connection)
    : connection_(std::move(connection)) {}

// Defined here, where ServerCatalog is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
ServerSession::~ServerSession() = default;

std::unique_ptr<DatabaseStatement> ServerSession::prepare(std::string_view oracleSql) {
  if (!connection_) throw OracleError(3114, "not connected to ORACLE");
  // The key is the exact text, so a difference in case or spacing makes a second entry. A hit
  // needs neither the catalog nor the translator.
  auto cached = translations_.find(oracleSql);
  if (cached == translations_.end()) {
    const postgres::ServerCatalog& serverCatalog = catalog();
    try {
      auto translation = std::make_shared<const sql::Translation>(
          sql::translate(oracleSql, serverCatalog, sql::postgresDialect()));
      cached = translations_.emplace(std::string(oracleSql), std::move(translation)).first;
    } catch (const sql::SqlError& e) {
      // A translation error reaches the caller in the same form as a server error, with its
      // position kept. Nothing is cached for that text.
      throw OracleError(e.code(), e.text(), e.position());
    }
  }
  return std::make_unique<ServerStatement>(*this, cached->second);
}

// The connection goes last, after the catalog made from it. Later calls to prepare(), run(),
// catalog() or setRole() then fail with code 3114.
void ServerSession::close() {
  translations_.clear();
  catalog_.reset();
  connection_.reset();
}

postgres::ServerRows ServerSession::run(const std::string& sql, const std::vector<ServerValue>& parameters) {
  if (!connection_) throw OracleError(3114, "not connected to ORACLE");
  try {
    return connection_->execute(sql, parameters);
  } catch (const OracleError& error) {
    // Only this code sets the flag, and nothing here clears it again. The error still goes on to
    // the caller.
    if (error.code() == kConnectionLost) lost_ = true;
    throw;
  }
}

const postgres::ServerCatalog& ServerSession::catalog() {
  if (!connection_) throw OracleError(3114, "not connected to ORACLE");
  if (!catalog_) {
    try {
      // If reading the catalog fails, catalog_ stays null and the next call reads it afresh.
      catalog_ = std::make_unique<postgres::ServerCatalog>(*connection_);
    } catch (const OracleError& error) {
      if (error.code() == kConnectionLost) lost_ = true;
      throw;
    }
  }
  return *catalog_;
}

void ServerSession::setRole(const std::string& role) {
  if (!connection_) throw OracleError(3114, "not connected to ORACLE");
  try {
    postgres::takeApplicationRole(*connection_, role);
  } catch (const OracleError& error) {
    if (error.code() == kConnectionLost) lost_ = true;
    throw;
  }
  // What the role may reach, and the selection table just made, change what the statements resolve to.
  catalog_.reset();
  // Both are dropped only after the role was taken; a failure keeps the old ones. References
  // obtained earlier from catalog() are invalid from here on.
  translations_.clear();
}

void ServerSession::setNationalSettings(const std::vector<std::pair<std::string, std::string>>& settings) {
  static const std::vector<std::pair<std::string_view, std::string_view>> names{
      {"NLS_DATE_FORMAT", "korva.nls_date_format"},
      {"NLS_NUMERIC_CHARACTERS", "korva.nls_numeric_characters"},
      {"NLS_TIMESTAMP_FORMAT", "korva.nls_timestamp_format"},
  };
  for (const auto& [name, value] : settings) {
    for (const auto& [oracleName, serverName] : names) {
      // Names are compared exactly, and a setting absent from the table is passed over without an
      // error.
      if (name != oracleName) continue;
      // The false asks set_config for a value that lasts for the session, not just the current
      // transaction.
      run("SELECT set_config('" + std::string(serverName) + "', $1, false)",
          {ServerValue{value, ServerValue::Type::Text}});
    }
  }
}

ServerSession::TextSettings ServerSession::textSettings() {
  // With true as second argument, current_setting gives null instead of an error for a setting
  // never made.
  const postgres::ServerRows rows = run(
      "SELECT current_setting('korva.nls_date_format', true), current_setting('korva.nls_numeric_characters', "
      "true)");
  TextSettings settings{"DD-MON-RR", '.'};
  if (rows.rows.empty()) return settings;
  const auto& row = rows.rows.front();
  if (row[0] && !row[0]->empty()) settings.dateFormat = *row[0];
  // The first character is the decimal one: ",." gives a comma. A null or empty setting keeps the
  // default above.
  if (row[1] && !row[1]->empty()) settings.decimalCharacter = (*row[1])[0];
  return settings;
}

}  // namespace korva::data
