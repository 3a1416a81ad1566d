#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korva::postgres {

// Whether a "SERVER NAME" names a PostgreSQL server rather than a plant database file: a connection
// URI ("postgresql://host:port/dbname?sslmode=require", also "postgres://") or a libpq keyword string
// opening with one of host, hostaddr, port, dbname or service ("host=db1 port=5432 dbname=korva").
bool namesServer(std::string_view serverName);

// A server name taken apart by libpq's own parser: its connection options (keyword, value) in the
// order given, and how messages name the server ("host:port/dbname"), never with a user or password.
struct ServerAddress {
  std::vector<std::pair<std::string, std::string>> options;
  std::string shown;
};

// Throws OracleError ORA-12154 naming the server when libpq cannot read the name.
ServerAddress parseServerAddress(const std::string& serverName);

}  // namespace korva::postgres
