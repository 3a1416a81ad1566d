/*
 * Runs one translated statement on a session's SQLite connection. The constructor prepares it,
 * bind supplies values, execute runs it, and for a query next steps through the rows that value
 * reads. The statement's kind picks the path: a query is only made ready by execute and stepped
 * later, a merge runs as several steps under a savepoint, and calls, role changes and session
 * settings go through their own handlers. Bound values are also kept in a map, because steps and
 * call arguments prepare SQLite statements of their own. The SQLite statement is taken from and
 * given back to the session's idle list, so the session must outlive the Statement.
 */
#include "platform/sqlite/statement.h"

#include <algorithm>
#include <map>

#include "platform/sql/identifier_case.h"
#include "platform/sqlite/extension_registry.h"
#include "platform/sqlite/oracle_error.h"
#include "platform/sqlite/security.h"
#include "platform/sqlite/session_internals.h"
#include "platform/sqlite/sqlite_values.h"
#include "platform/sqlite/text_format.h"
#include "platform/sqlite/written_values.h"

namespace korva::sqlite {

using sql::upperIdentifier;

struct Statement::Impl {
  Session* session = nullptr;
  std::shared_ptr<const PreparedStatement> prepared;
  // Stays null for calls, role changes, session settings and merges, which is why bind,
  // clearBindings and reset test it first.
  sqlite3_stmt* stmt = nullptr;
  std::vector<ColumnInfo> columns;
  // Interval columns travel in SQLite as numbers (days or months), so they sort and compare as the
  // server does; the row gives their text.
  std::vector<const sql::OutputColumn*> intervals;
  // Keyed by upper-case name without the colon.
  std::map<std::string, Value> binds;
  // True once a query has been executed, until a reset or a new bind; while it is false, next()
  // executes the query itself.
  bool started = false;

  ~Impl() { release(); }
  const sql::Translation& translation() const { return prepared->translation; }

  // The SQLite statement goes back to the session for the next Statement of the same text (the one
  // used longest ago makes room when the session keeps enough); SQLite prepares it again by itself if
  // the schema changed meanwhile.
  void release() {
    if (!stmt) return;
    auto& idle = session->internals().idleStatements;
    const std::string& text = translation().sql;
    // Two Statements of the same text can be alive together. The second to finish finds the text
    // already in the list and finalizes its own copy, which keeps the list at one entry per text.
    const bool kept =
        std::any_of(idle.begin(), idle.end(), [&](const auto& entry) { return entry.first == text; });
    if (!session->isOpen() || kept) {
      sqlite3_finalize(stmt);
    } else {
      // The reset ends any read still under way but leaves bound values in place, so they are
      // cleared separately; otherwise the next Statement of this text would inherit them.
      sqlite3_reset(stmt);
      sqlite3_clear_bindings(stmt);
      idle.emplace_front(text, stmt);
      // The new entry is already counted here: the 33rd makes the size exceed 32, and the one at
      // the back, idle the longest, is finalized.
      if (idle.size() > Session::Internals::kMaxIdleStatements) {
        sqlite3_finalize(idle.back().second);
        idle.pop_back();
      }
    }
    stmt = nullptr;
  }

  void prepareSqlite() {
    const std::string& text = translation().sql;
    auto& idle = session->internals().idleStatements;
    auto reused =
        std::find_if(idle.begin(), idle.end(), [&](const auto& entry) { return entry.first == text; });
    if (reused != idle.end()) {
      stmt = reused->second;
      // Leaving the list makes this Statement the only user, so two live Statements never step the
      // same SQLite statement.
      idle.erase(reused);
    } else if (sqlite3_prepare_v2(session->handle(), text.c_str(), static_cast<int>(text.size()), &stmt,
                                  nullptr) != SQLITE_OK) {
      // A failed prepare leaves `stmt` null, so release() has nothing to give back when the
      // constructor is abandoned.
      throw errorFromSqlite(session->handle());
    }
    // Other kinds keep `columns` empty, and value() then refuses every index.
    if (translation().kind != sql::StatementKind::Query) return;
    const int count = sqlite3_column_count(stmt);
    for (int i = 0; i < count; ++i) columns.push_back(describeColumn(i));
    const auto& outputs = translation().columns;
    // One slot per column, null where the column is no interval. The pointers lead into the shared
    // translation, which `prepared` keeps alive.
    intervals.assign(columns.size(), nullptr);
    for (size_t i = 0; i < columns.size() && i < outputs.size(); ++i) {
      if (outputs[i].time != sql::TimeKind::DaySecond && outputs[i].time != sql::TimeKind::YearMonth)
        continue;
      intervals[i] = &outputs[i];
      // value() hands the interval out as text, so the column is described as text too, whatever
      // number SQLite holds.
      columns[i].type = OracleType::Varchar2;
      columns[i].size = 30;
    }
  }

  // A plain column reports its declared type; an expression the type the translator inferred.
  ColumnInfo describeColumn(int i) const {
    ColumnInfo info;
    // Null for an expression. The inferred type also steps in when a declared type parses to
    // Unknown.
    const char* declared = sqlite3_column_decltype(stmt, i);
    if (declared) info = parseDeclaredType(declared);
    const auto& outputs = translation().columns;
    if (info.type == OracleType::Unknown && static_cast<size_t>(i) < outputs.size())
      info = toColumnInfo(outputs[static_cast<size_t>(i)].type);
    if (static_cast<size_t>(i) < outputs.size())
      info.name = outputs[static_cast<size_t>(i)].name;
    else
      info.name = upperIdentifier(sqlite3_column_name(stmt, i));
    return info;
  }

  // A column that is a bare bind reports the type of the value bound to it (a date stays a date).
  void typeBindColumns(const std::string& bind, const Value& value) {
    // Several columns may show the same bind, so the loop goes through them all.
    const auto& outputs = translation().columns;
    for (size_t i = 0; i < columns.size() && i < outputs.size(); ++i) {
      if (outputs[i].bindName != bind) continue;
      ColumnInfo& info = columns[i];
      // Cleared before the switch so that nothing is left from an earlier bind: after a text and
      // then a number, the size is 0 again and not 4000.
      info.precision = 0;
      info.scale = -1;
      info.size = 0;
      switch (value.kind()) {
        case Value::Kind::DateTime:
          // The bound date comes back from SQLite as a floating-point day count; this type is what
          // makes value() turn it into a date again.
          info.type = OracleType::Date;
          break;
        case Value::Kind::Integer:
        case Value::Kind::Float:
          info.type = OracleType::Number;
          break;
        case Value::Kind::Text:
          info.type = OracleType::Varchar2, info.size = 4000;
          break;
        case Value::Kind::Blob:
          info.type = OracleType::Blob;
          break;
        case Value::Kind::Null:
          // With Unknown, value() goes by the storage class SQLite reports.
          info.type = OracleType::Unknown;
          break;
      }
    }
  }

  // SQLite would quietly read an unbound parameter as NULL. The test is for presence in the map,
  // so a bind given an explicit null passes.
  void requireAllBound() const {
    for (const std::string& name : translation().parameters)
      if (!binds.count(name)) throw OracleError(ora::kNotAllVariablesBound, "not all variables bound");
  }

  void runToCompletion(int& rowsAffected) {
    sqlite3_reset(stmt);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
      // The error is built before the reset because later SQLite calls may replace the
      // connection's message.
      OracleError error = errorFromSqlite(session->handle());
      sqlite3_reset(stmt);
      throw error;
    }
    rowsAffected = sqlite3_changes(session->handle());
  }

  // Lets SQLite work out the arguments as a one-row SELECT: the arguments 1 + 2 and 'a' become
  // "SELECT 1 + 2, 'a'" and return the integer 3 and the text a.
  std::vector<Value> evaluateArguments(const sql::ProcedureCall& call) const {
    if (call.arguments.empty()) return {};
    std::string select = "SELECT ";
    for (size_t i = 0; i < call.arguments.size(); ++i) select += (i ? ", " : "") + call.arguments[i];
    sqlite3_stmt* args = nullptr;
    if (sqlite3_prepare_v2(session->handle(), select.c_str(), -1, &args, nullptr) != SQLITE_OK)
      throw errorFromSqlite(session->handle());
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guard(args, sqlite3_finalize);
    for (const auto& [name, value] : binds) {
      // Index 0 means this call does not mention the bind; the map holds the binds of the whole
      // statement.
      const int index = sqlite3_bind_parameter_index(args, sql::sqliteParameterName(name).c_str());
      if (index > 0) bindValue(args, index, value);
    }
    if (sqlite3_step(args) != SQLITE_ROW) throw errorFromSqlite(session->handle());
    std::vector<Value> values;
    // No type is passed, so a date argument reaches the procedure as its day count.
    for (int i = 0; i < sqlite3_column_count(args); ++i) values.push_back(fromSqliteColumn(args, i));
    return values;
  }

  // The steps of a statement SQLite runs as several, all or none: a failed step undoes the ones
  // before it, as the server undoes a failed statement.
  void runSteps(int& rowsAffected) {
    sqlite3* db = session->handle();
    // A savepoint, unlike BEGIN, also works inside a transaction that is already open.
    runScript("SAVEPOINT \"ora$steps\"");
    try {
      for (const sql::Translation::Step& step : translation().steps) {
        const int changes = runStep(step.sql);
        // Adds up the counted steps only: counted steps changing 2 and 3 rows and an uncounted one
        // changing 4 give 5. execute() sets the total to zero beforehand.
        if (step.counted) rowsAffected += changes;
      }
    } catch (...) {
      // ROLLBACK TO undoes the work but leaves the savepoint on the stack, hence the RELEASE. The
      // result is ignored so that the step's own error is the one the caller sees.
      sqlite3_exec(db, "ROLLBACK TO \"ora$steps\"; RELEASE \"ora$steps\"", nullptr, nullptr, nullptr);
      throw;
    }
    runScript("RELEASE \"ora$steps\"");
  }

  void runScript(const char* text) const {
    if (sqlite3_exec(session->handle(), text, nullptr, nullptr, nullptr) != SQLITE_OK)
      throw errorFromSqlite(session->handle());
  }

  // Prepared only when its turn comes, so a step is compiled against the schema the earlier steps
  // left.
  int runStep(const std::string& text) const {
    sqlite3_stmt* step = nullptr;
    if (sqlite3_prepare_v2(session->handle(), text.c_str(), static_cast<int>(text.size()), &step, nullptr) !=
        SQLITE_OK)
      throw errorFromSqlite(session->handle());
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guard(step, sqlite3_finalize);
    for (const auto& [name, value] : binds) {
      const int index = sqlite3_bind_parameter_index(step, sql::sqliteParameterName(name).c_str());
      if (index > 0) bindValue(step, index, value);
    }
    bindWrittenValues(step, translation().writtenBinds, binds, session->state().nls);
    int rc;
    while ((rc = sqlite3_step(step)) == SQLITE_ROW) {
    }
    // The exception is built while `guard` still holds the statement, so finalizing cannot disturb
    // the message first.
    if (rc != SQLITE_DONE) throw errorFromSqlite(session->handle());
    return sqlite3_changes(session->handle());
  }

  void runCalls() {
    for (const sql::ProcedureCall& call : translation().calls) {
      // Looked up at each execution, so an unknown procedure is reported by execute() and not when
      // the Statement is created.
      const ProcedureDefinition* procedure = session->extensions().procedure(call.name);
      if (!procedure)
        throw OracleError(ora::kProcedureNotFound,
                          "line 1, column 7:\nPLS-00201: identifier '" + call.name + "' must be declared");
      std::vector<Value> args = evaluateArguments(call);
      // Both bounds are inclusive: with a minimum of 1 and a maximum of 3, one, two or three
      // arguments pass. The arguments are evaluated by now, so an error inside one of them is
      // reported before a wrong count.
      if (static_cast<int>(args.size()) < procedure->minArgs ||
          static_cast<int>(args.size()) > procedure->maxArgs)
        throw OracleError(ora::kProcedureNotFound,
                          "line 1, column 7:\nPLS-00306: wrong number or types of arguments in call to '" +
                              call.name + "'");
      procedure->call(*session, args);
    }
  }

  // Changes the session's settings in place, for the statements that follow as well. A name not
  // listed here has no effect.
  void alterSession() {
    NlsSettings& nls = session->state().nls;
    for (const auto& [name, value] : translation().sessionSettings) {
      if (name == "NLS_DATE_FORMAT") {
        nls.dateFormat = value;
      } else if (name == "NLS_TIMESTAMP_FORMAT") {
        nls.timestampFormat = value;
      } else if (name == "NLS_NUMERIC_CHARACTERS") {
        // The first character is the decimal sign and the second the group separator, so ",."
        // writes decimals with a comma and groups with a point.
        nls.decimalCharacter = value[0];
        nls.groupSeparator = value[1];
      }
    }
  }

  void setRole() {
    const std::string& role = translation().role;
    // Both refusals below throw before any session state is touched, so a failed change leaves the
    // earlier role and its schemas in force.
    const int error = security::checkRolePassword(session->handle(), session->state().user, role,
                                                  translation().rolePassword);
    if (error == ora::kMissingRolePassword)
      throw OracleError(ora::kMissingRolePassword, "missing or invalid password for role '" + role + "'");
    if (error != 0)
      throw OracleError(ora::kRoleNotGranted, "role '" + role + "' not granted or does not exist");
    // The role replaces the whole enabled set instead of joining it, and the granted schemas are
    // rebuilt to match.
    session->state().enabledRoles = {role};
    auto& granted = session->internals().grantedSchemas;
    granted.clear();
    for (const std::string& schema : security::schemasOfRole(session->handle(), role)) granted.insert(schema);
  }
};

// SQL that SQLite refuses throws here, before any bind. The four kinds excluded below have no
// single SQLite statement to prepare; a merge compiles its steps as it runs them.
Statement::Statement(Session& session, std::shared_ptr<const PreparedStatement> prepared)
    : impl_(std::make_unique<Impl>()) {
  impl_->session = &session;
  impl_->prepared = std::move(prepared);
  const auto kind = impl_->translation().kind;
  if (kind != sql::StatementKind::Call && kind != sql::StatementKind::SetRole &&
      kind != sql::StatementKind::AlterSession && kind != sql::StatementKind::Merge)
    impl_->prepareSqlite();
}

// Defaulted here, where Impl is a complete type. A moved-from Statement has no Impl left and may
// only be assigned to or destroyed.
Statement::Statement(Statement&&) noexcept = default;
Statement& Statement::operator=(Statement&&) noexcept = default;
Statement::~Statement() = default;

const std::string& Statement::oracleSql() const {
  return impl_->prepared->oracleSql;
}
const std::vector<std::string>& Statement::parameterNames() const {
  return impl_->translation().parameters;
}
bool Statement::isQuery() const {
  return impl_->translation().kind == sql::StatementKind::Query;
}
const std::vector<ColumnInfo>& Statement::columns() const {
  return impl_->columns;
}

void Statement::bind(std::string_view name, const Value& value) {
  // ":dept", "dept" and "DEPT" all end up as the key DEPT.
  std::string key = upperIdentifier(name);
  if (!key.empty() && key[0] == ':') key.erase(0, 1);
  const auto& names = parameterNames();
  if (std::find(names.begin(), names.end(), key) == names.end())
    throw OracleError(ora::kBindNotFound, "illegal variable name/number");
  if (impl_->stmt) {
    // SQLite takes no new values while a query is being stepped, so the query is reset, and the
    // following next() starts again from the first row.
    if (impl_->started) {
      sqlite3_reset(impl_->stmt);
      impl_->started = false;
    }
    const int index = sqlite3_bind_parameter_index(impl_->stmt, sql::sqliteParameterName(key).c_str());
    if (index > 0) bindValue(impl_->stmt, index, value);
  }
  // Kept even when SQLite already has the value: requireAllBound, call arguments, merge steps and
  // written values all read this map.
  impl_->binds[key] = value;
  impl_->typeBindColumns(key, value);
}

// A statement with parameters is refused by execute() after this until each has been bound again.
void Statement::clearBindings() {
  impl_->binds.clear();
  if (impl_->stmt) {
    sqlite3_reset(impl_->stmt);
    sqlite3_clear_bindings(impl_->stmt);
    impl_->started = false;
  }
}

// For a query this fetches nothing, so errors that arise while computing rows come out of next().
void Statement::execute() {
  if (!impl_->session->isOpen()) throw OracleError(ora::kNotConnected, "not connected to ORACLE");
  impl_->requireAllBound();
  rowsAffected_ = 0;
  switch (impl_->translation().kind) {
    case sql::StatementKind::Query:
      sqlite3_reset(impl_->stmt);
      impl_->started = true;
      return;
    case sql::StatementKind::Call:
      impl_->runCalls();
      return;
    case sql::StatementKind::SetRole:
      impl_->setRole();
      return;
    case sql::StatementKind::AlterSession:
      impl_->alterSession();
      return;
    case sql::StatementKind::Merge:
      impl_->runSteps(rowsAffected_);
      return;
    default:
      // The reset has to come first, because SQLite rejects binding on a statement that has been
      // stepped and not reset.
      sqlite3_reset(impl_->stmt);
      bindWrittenValues(impl_->stmt, impl_->translation().writtenBinds, impl_->binds,
                        impl_->session->state().nls);
      impl_->runToCompletion(rowsAffected_);
      return;
  }
}

bool Statement::next() {
  if (!isQuery()) return false;
  if (!impl_->started) execute();
  const int rc = sqlite3_step(impl_->stmt);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  OracleError error = errorFromSqlite(impl_->session->handle());
  sqlite3_reset(impl_->stmt);
  // After a failure the following next() executes the query afresh.
  impl_->started = false;
  throw error;
}

// Reads the row the last successful next() stopped on.
Value Statement::value(int column) const {
  if (column < 0 || column >= static_cast<int>(impl_->columns.size()))
    throw OracleError(1007, "variable not in select list");
  const auto at = static_cast<size_t>(column);
  if (at < impl_->intervals.size() && impl_->intervals[at]) {
    const sql::OutputColumn& interval = *impl_->intervals[at];
    // SQLite reads NULL as 0.0 when asked for a double, so without this test a missing interval
    // would show as one of zero length.
    if (sqlite3_column_type(impl_->stmt, column) == SQLITE_NULL) return Value::null();
    return Value::text(formatInterval(sqlite3_column_double(impl_->stmt, column),
                                      interval.time == sql::TimeKind::YearMonth, interval.leadingDigits,
                                      interval.fractionDigits));
  }
  return fromSqliteColumn(impl_->stmt, column, impl_->columns[at].type);
}

// The bound values stay, so next() runs the query again with the same ones.
void Statement::reset() {
  if (impl_->stmt) sqlite3_reset(impl_->stmt);
  impl_->started = false;
}

}  // namespace korva::sqlite
