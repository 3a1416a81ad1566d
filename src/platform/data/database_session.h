#pragma once

#include <QList>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/field.h"
#include "platform/data/variant.h"

namespace korva::data {

// One Oracle statement prepared on a database session, whichever backend serves it. Parameters are
// named binds (":Chave"), matched without regard to case, one value per name for every occurrence.
// A query is stepped with next(); anything else runs with execute().
class DatabaseStatement {
 public:
  virtual ~DatabaseStatement() = default;

  // Distinct bind names in upper case, in the order of their first occurrence.
  virtual const std::vector<std::string>& parameterNames() const = 0;
  virtual bool isQuery() const = 0;
  // An empty text binds NULL, as on the server.
  virtual void bind(std::string_view name, const Variant& value) = 0;
  // The fields a query's columns become after the connection's type mapping.
  virtual QList<FieldDef> fields() const = 0;
  // Runs a non-query to completion.
  virtual void execute() = 0;
  // Steps a query: true when a row is ready to read with value().
  virtual bool next() = 0;
  // A column of the current row in the kind of its field.
  virtual Variant value(int column, FieldType type) const = 0;
  virtual int rowsAffected() const = 0;
};

// One database session of a connection: the role, the national settings, the company and the
// selection table live with it. Errors are OracleError ("ORA-nnnnn: ...") on every backend.
class DatabaseSession {
 public:
  virtual ~DatabaseSession() = default;
  // Prepares an Oracle statement as stored (the backend translates it).
  virtual std::unique_ptr<DatabaseStatement> prepare(std::string_view oracleSql) = 0;
  virtual void close() = 0;
  // The session's connection went away (a server restart): it serves no more statements, and its
  // connection opens a new session for the next one.
  virtual bool connectionLost() const { return false; }
};

}  // namespace korva::data
