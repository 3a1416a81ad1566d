/*
 * Decides whether a text names a PostgreSQL server and, if so, takes it apart with libpq's parser.
 * namesServer looks no further than how the text opens, so it can accept a name that
 * parseServerAddress then refuses with ORA-12154. The name shown in messages is built from host,
 * port, database and service alone, so user and password stay out of it.
 */
#include "platform/postgres/server_address.h"

#include <libpq-fe.h>

#include <cctype>
#include <memory>

#include "platform/sql/oracle_error.h"

namespace korva::postgres {

namespace {

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

std::string optionValue(const ServerAddress& address, std::string_view keyword) {
  for (const auto& [k, v] : address.options)
    if (k == keyword) return v;
  // parseServerAddress drops options with blank values, so an empty answer means the keyword was
  // not given.
  return {};
}

// host:port/dbname, with libpq's defaults where the name leaves them out.
std::string shownName(const ServerAddress& address) {
  std::string host = optionValue(address, "host");
  if (host.empty()) host = optionValue(address, "hostaddr");
  if (host.empty()) host = "localhost";
  std::string port = optionValue(address, "port");
  if (port.empty()) port = "5432";
  std::string database = optionValue(address, "dbname");
  std::string service = optionValue(address, "service");
  if (database.empty() && !service.empty()) return "service " + service;
  // "host=db1 dbname=korva" gives db1:5432/korva.
  return host + ":" + port + "/" + database;
}

}  // namespace

bool namesServer(std::string_view serverName) {
  size_t start = 0;
  while (start < serverName.size() && std::isspace(static_cast<unsigned char>(serverName[start]))) ++start;
  std::string_view name = serverName.substr(start);
  if (startsWith(name, "postgresql://") || startsWith(name, "postgres://")) return true;
  for (std::string_view keyword : {"host", "hostaddr", "port", "dbname", "service"}) {
    // "host" also opens "hostaddr=x", but there the rest is "addr=x" with no equals sign in front,
    // so the loop goes on to the longer keyword. "hosts.db" fails in the same way and stays a file
    // name.
    if (!startsWith(name, keyword)) continue;
    std::string_view rest = name.substr(keyword.size());
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    if (!rest.empty() && rest.front() == '=') return true;
  }
  return false;
}

ServerAddress parseServerAddress(const std::string& serverName) {
  char* error = nullptr;
  std::unique_ptr<PQconninfoOption, void (*)(PQconninfoOption*)> options(
      PQconninfoParse(serverName.c_str(), &error), PQconninfoFree);
  if (!options) {
    // libpq's message quotes the part it could not read, which may be a password: it stays out.
    PQfreemem(error);
    throw sql::OracleError(12154,
                           "TNS:could not resolve the connect identifier specified (endereço do servidor "
                           "PostgreSQL ilegível)");
  }
  ServerAddress address;
  // libpq's array ends at a null keyword, and options the name left out have a null value.
  for (const PQconninfoOption* o = options.get(); o->keyword; ++o)
    if (o->val && *o->val) address.options.emplace_back(o->keyword, o->val);
  address.shown = shownName(address);
  return address;
}

}  // namespace korva::postgres
