#pragma once

#include <string>
#include <string_view>

namespace korva::plantdb {

// The plant schemas for a PostgreSQL server, as one script a DBA can read and run alone: Oracle's
// functions (korva_ora), the six schemas, every table with its keys, checks and references, the indexes and
// the views of the embedded file's schema, with the server's types (NUMBER numeric, VARCHAR2 varchar, DATE
// timestamp(0), BLOB bytea) and names (SCHEMA__NAME as schema.name), in one transaction so that it
// makes everything or nothing.
std::string serverSchemaScript();

// The same statements without the transaction around them, for an installer that adds its own
// statements to the same transaction.
std::string serverSchemaStatements();

// Any script of the embedded file's form (SCHEMA__NAME tables, Oracle types, no rows) as the server's
// statements, with CREATE SCHEMA for each schema it names first.
std::string serverTablesStatements(std::string_view embeddedScript);

// The server's name of an embedded file's table, SCHEMA__NAME as schema.name; with `unqualified`,
// the name alone (an index lives in its table's schema).
std::string serverTableName(const std::string& embeddedName, bool unqualified = false);
// A name as the server folds it, in lower case.
std::string serverFolded(std::string_view name);

}  // namespace korva::plantdb
