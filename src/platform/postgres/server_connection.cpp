/*
 * Wraps one libpq connection and turns its failures into Oracle errors. open checks the server
 * name, connects and hands over an object that closes the connection when destroyed. Statements
 * then go three ways: runScript for SQL text without parameters, copyIn for bulk rows, and execute
 * for one statement with bound values, whose result is copied out of libpq's memory. Each first
 * checks that the connection is open, and a refused statement is told apart from a lost connection
 * in failureOf.
 */
#include "platform/postgres/server_connection.h"

#include <libpq-fe.h>

#include "platform/postgres/server_address.h"
#include "platform/postgres/server_errors.h"

namespace korva::postgres {

namespace {

struct ResultDeleter {
  void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// Copies everything out, since the result's strings die with PQclear. NULL becomes nullopt and
// stays distinct from an empty string.
ServerRows rowsOf(const PGresult* result) {
  ServerRows rows;
  const int columns = PQnfields(result);
  for (int c = 0; c < columns; ++c) {
    rows.columns.emplace_back(PQfname(result, c));
    rows.columnTypes.push_back({unsigned(PQftype(result, c)), PQfmod(result, c)});
  }
  const int count = PQntuples(result);
  rows.rows.reserve(size_t(count));
  for (int r = 0; r < count; ++r) {
    auto& row = rows.rows.emplace_back();
    row.reserve(size_t(columns));
    for (int c = 0; c < columns; ++c) {
      if (PQgetisnull(result, r, c))
        row.emplace_back(std::nullopt);
      else
        row.emplace_back(std::string(PQgetvalue(result, r, c), size_t(PQgetlength(result, r, c))));
    }
  }
  const char* affected = PQcmdTuples(const_cast<PGresult*>(result));
  // PQcmdTuples gives an empty string for statements that count no rows, such as CREATE TABLE;
  // they report 0.
  rows.affected = affected && *affected ? std::atoi(affected) : 0;
  return rows;
}

// Why a statement failed: the connection went away, or the server refused it.
sql::OracleError failureOf(pg_conn* connection, const PGresult* result, const std::string& shown) {
  // The connection is checked first, because a drop in mid-statement also leaves a failed result,
  // or none at all, and would otherwise pass for a refusal by the server.
  if (PQstatus(connection) != CONNECTION_OK) return connectionLost(shown);
  const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  return statementError(state ? state : "",
                        result ? PQresultErrorMessage(result) : PQerrorMessage(connection));
}

}  // namespace

std::unique_ptr<ServerConnection> ServerConnection::open(const std::string& serverName,
                                                         const std::string& user, const std::string& password,
                                                         int connectTimeoutSeconds) {
  // Parsing first makes an unreadable name fail with ORA-12154 before any connection is tried, and
  // supplies the password-free name for later messages.
  const ServerAddress address = parseServerAddress(serverName);
  const std::string timeout = std::to_string(connectTimeoutSeconds);
  // The name first, expanded by libpq; the options after it override what the name says.
  std::vector<const char*> keywords{"dbname", "connect_timeout", "client_encoding", "application_name"};
  std::vector<const char*> values{serverName.c_str(), timeout.c_str(), "UTF8", "korva-rastreabilidade"};
  // An empty user or password is left out, so one given in the server name still holds. The arrays
  // keep bare pointers, so the strings behind them must live until the connect call returns.
  if (!user.empty()) keywords.push_back("user"), values.push_back(user.c_str());
  if (!password.empty()) keywords.push_back("password"), values.push_back(password.c_str());
  keywords.push_back(nullptr);
  values.push_back(nullptr);
  // The final 1 lets libpq expand the dbname entry as a whole URI or keyword string; with 0 the
  // text would be taken for a plain database name.
  pg_conn* connection = PQconnectdbParams(keywords.data(), values.data(), 1);
  if (!connection) throw logonError("out of memory", address.shown);
  if (PQstatus(connection) != CONNECTION_OK) {
    // The message belongs to the connection, so it is copied before PQfinish frees it. A failed
    // connection object still has to be finished.
    const std::string message = PQerrorMessage(connection);
    PQfinish(connection);
    throw logonError(message, address.shown);
  }
  // The server's notices (a long column name shortened, ...) are its remarks to a person at a console;
  // libpq would print them on the station's standard error, in the middle of the program's own output.
  PQsetNoticeProcessor(
      connection, [](void*, const char*) {}, nullptr);
  return std::unique_ptr<ServerConnection>(new ServerConnection(connection, address.shown));
}

ServerConnection::~ServerConnection() {
  PQfinish(connection_);
}

bool ServerConnection::isOpen() const {
  // This is the state libpq last saw, without asking the server: a connection dropped while idle
  // still reads as open until the next statement fails.
  return PQstatus(connection_) == CONNECTION_OK;
}

void ServerConnection::runScript(const std::string& sql) {
  if (!isOpen()) throw connectionLost(shown_);
  // PQexec accepts several statements separated by semicolons and runs them as one transaction
  // unless the text has its own BEGIN or COMMIT. The result is that of the last statement run.
  Result result(PQexec(connection_, sql.c_str()));
  const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
  throw failureOf(connection_, result.get(), shown_);
}

// The statement must be a COPY ... FROM STDIN, and rows must already be in the format it names.
// Returns the number of rows the server stored.
int ServerConnection::copyIn(const std::string& copyStatement, const std::string& rows) {
  if (!isOpen()) throw connectionLost(shown_);
  Result started(PQexec(connection_, copyStatement.c_str()));
  if (!started || PQresultStatus(started.get()) != PGRES_COPY_IN)
    throw failureOf(connection_, started.get(), shown_);
  if (PQputCopyData(connection_, rows.data(), int(rows.size())) != 1 ||
      PQputCopyEnd(connection_, nullptr) != 1)
    throw connectionLost(shown_);
  // A row the server rejects shows up here rather than when the data is sent, and one bad row
  // fails the whole COPY.
  Result finished(PQgetResult(connection_));
  // COPY answers with one more result that ends it.
  while (Result extra{PQgetResult(connection_)}) {
  }
  if (finished && PQresultStatus(finished.get()) == PGRES_COMMAND_OK)
    return std::atoi(PQcmdTuples(finished.get()));
  throw failureOf(connection_, finished.get(), shown_);
}

ServerRows ServerConnection::execute(const std::string& sql,
                                     const std::vector<std::optional<std::string>>& parameters) {
  std::vector<ServerValue> untyped;
  untyped.reserve(parameters.size());
  for (const auto& p : parameters) untyped.push_back({p, ServerValue::Type::Untyped});
  return execute(sql, untyped);
}

ServerRows ServerConnection::execute(const std::string& sql, const std::vector<ServerValue>& parameters) {
  if (!isOpen()) throw connectionLost(shown_);
  std::vector<const char*> values;
  std::vector<Oid> types;
  values.reserve(parameters.size());
  types.reserve(parameters.size());
  for (const ServerValue& p : parameters) {
    // A null pointer sends SQL NULL, while an empty string goes out as an empty string. The
    // pointers refer into the caller's parameters, which outlive this blocking call.
    values.push_back(p.text ? p.text->c_str() : nullptr);
    types.push_back(Oid(p.type));
  }
  // No lengths or formats are passed, so values travel as null-terminated text. The last 0 asks
  // for text results, which ServerCatalog relies on when it compares with "t" or calls stoi.
  // Unlike PQexec, this call takes a single statement.
  Result result(PQexecParams(connection_, sql.c_str(), int(values.size()), types.data(), values.data(),
                             nullptr, nullptr, 0));
  const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return rowsOf(result.get());
  throw failureOf(connection_, result.get(), shown_);
}

}  // namespace korva::postgres
