#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct pg_conn;

namespace korva::postgres {

// A result column's server type: the type's oid and its modifier (numeric's precision and scale,
// varchar's length, timestamp's fraction digits; -1 when the type carries none).
struct ServerColumnType {
  unsigned oid = 0;
  int modifier = -1;
};

// What a statement gave back: its column names and types, its rows as the server's text (NULL as
// nullopt), and the rows it changed.
struct ServerRows {
  std::vector<std::string> columns;
  std::vector<ServerColumnType> columnTypes;
  std::vector<std::vector<std::optional<std::string>>> rows;
  int affected = 0;
};

// A parameter with the server type it travels as: text, numeric or timestamp, as the bound value is
// (an untyped NULL lets the statement's context decide).
struct ServerValue {
  enum class Type : unsigned { Untyped = 0, Text = 25, Numeric = 1700, Timestamp = 1114 };
  std::optional<std::string> text;  // the value in the server's input form; nullopt is NULL
  Type type = Type::Untyped;
};

// One libpq connection to a plant's PostgreSQL server. Not thread-safe; one statement at a time.
// Errors are OracleError with the server named and the password never in them.
class ServerConnection {
 public:
  static constexpr int kDefaultConnectTimeoutSeconds = 10;

  // `serverName` is a URI or a keyword string (see namesServer); `user` and `password` are the
  // server login (SCRAM), given to libpq as its own options so they override any in the name and
  // never appear on a command line or in a message.
  static std::unique_ptr<ServerConnection> open(const std::string& serverName, const std::string& user,
                                                const std::string& password,
                                                int connectTimeoutSeconds = kDefaultConnectTimeoutSeconds);
  ~ServerConnection();
  ServerConnection(const ServerConnection&) = delete;
  ServerConnection& operator=(const ServerConnection&) = delete;

  // "host:port/dbname", for messages.
  const std::string& shown() const { return shown_; }
  bool isOpen() const;

  // Runs one statement with text parameters ($1, $2, ...; nullopt is NULL).
  ServerRows execute(const std::string& sql, const std::vector<std::optional<std::string>>& parameters = {});
  // The same with each parameter's type given ($1 is parameters[0]).
  ServerRows execute(const std::string& sql, const std::vector<ServerValue>& parameters);
  // Runs a script of several statements without parameters (an installer); stops at the first error.
  void runScript(const std::string& sql);
  // COPY ... FROM STDIN with `rows` in COPY's text format; returns the rows the server took.
  int copyIn(const std::string& copyStatement, const std::string& rows);

 private:
  ServerConnection(pg_conn* connection, std::string shown)
      : connection_(connection), shown_(std::move(shown)) {}

  pg_conn* connection_;
  std::string shown_;
};

}  // namespace korva::postgres
