#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/sql/ast.h"
#include "platform/sql/catalog.h"

namespace korva::sql {

// The server's type families of a value. Unknown: a bind whose value's type comes when it is bound, a
// NULL, a column of a table whose columns the catalog does not know, a condition.
enum class TypeFamily { Unknown, Number, Varchar2, Char, Date, Timestamp, Interval, Blob };

struct OracleType {
  TypeFamily family = TypeFamily::Unknown;
  bool known() const { return family != TypeFamily::Unknown; }
  bool character() const { return family == TypeFamily::Varchar2 || family == TypeFamily::Char; }
  bool datetime() const { return family == TypeFamily::Date || family == TypeFamily::Timestamp; }
  friend bool operator==(const OracleType&, const OracleType&) = default;
};

// The family the generator's fragments carry (characters as text, datetimes as dates).
ValueType valueTypeOf(OracleType type);
OracleType oracleTypeOf(ValueType type, bool blankPadded = false);
// The server's name of a family in ORA-00932 ("NUMBER", "CHAR", "DATE").
const char* familyName(OracleType type);

struct BoundColumn {
  std::string name;
  OracleType type;
};

// A FROM item as the binder sees it: a table of the catalog, a common table of WITH or an inline view.
struct BoundTable {
  std::string name;  // the table's own name (no schema); empty for an inline view
  std::string schema;
  std::optional<Identifier> alias;
  std::vector<BoundColumn> columns;
  bool anyColumn = false;                   // its columns are not known: every name resolves, untyped
  std::vector<std::string> usingColumns;    // joined by USING: one column of the join, unqualified
  std::vector<std::string> naturalColumns;  // the same, by a NATURAL JOIN
  int item = 0;                             // the FROM item it belongs to, with the tables joined to it
};

// The FROM items of one SELECT, and the scope of the query around it for correlated names.
struct BoundScope {
  int parent = -1;
  std::vector<BoundTable> tables;
};

// What a column reference names: which FROM item of which scope, which of its columns (-1: a
// column of a table whose columns are not known; -2: a select-list column that ORDER BY names by
// its alias or position, `output`, with table -1).
struct ColumnBinding {
  int scope = -1;
  int table = -1;
  int column = -1;
  int output = -1;
};

// A statement with its names resolved and its expressions typed: plain data about the parsed
// statement's nodes, which it does not own.
struct BoundStatement {
  std::vector<BoundScope> scopes;
  std::unordered_map<const Expr*, OracleType> types;
  std::unordered_map<const Expr*, ColumnBinding> columns;
  std::unordered_map<const Select*, int> selectScopes;  // the scope of each SELECT's own FROM items

  OracleType typeOf(const Expr& e) const;
  const ColumnBinding* columnOf(const Expr& e) const;
  // The FROM item a column reference resolves to, or nullptr.
  const BoundTable* tableOf(const Expr& e) const;
};

// Resolves every name of the statement against the catalog and the query's scopes and types every
// expression. Throws SqlError as the server refuses a statement: ORA-00942, ORA-00904, ORA-00918,
// ORA-00932, ORA-00975, ORA-30076 and the grouping errors (ORA-00934, ORA-00937, ORA-00979).
BoundStatement bindStatement(const Statement& statement, const Catalog& catalog, std::string_view source);

// ORA-00904 for the name `e` holds, each part quoted as the server shows it.
[[noreturn]] void throwInvalidIdentifier(const Expr& e);
std::string quoteIdentifierText(std::string_view name);

// The name the server gives an unaliased expression: its text without blanks, upper case outside
// quotes.
std::string expressionName(std::string_view source);

}  // namespace korva::sql
