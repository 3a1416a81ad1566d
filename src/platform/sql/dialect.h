#pragma once

#include <string>
#include <string_view>

namespace korva::sql {

// How one database's SQL spells what the generator prints, one row per difference. The checked
// statement is the same for every dialect; only its printing differs.
struct Dialect {
  std::string_view name;
  // Quoted names in lower case: PostgreSQL's catalog holds the plant's unquoted names folded to lower
  // case, and Oracle's upper-case names must find them.
  bool lowerCaseNames = false;
  // Binds as $1, $2, ... in the order the printed text first uses them, instead of :NAME.
  bool numberedBinds = false;
  // a IS b where both may be NULL (NULL matches NULL).
  std::string_view nullSafeEquals;
  // A join condition that holds for every row pair.
  std::string_view alwaysTrue;
};

const Dialect& sqliteDialect();
const Dialect& postgresDialect();

// A name quoted for the dialect ("Descrição" kept exactly on SQLite).
std::string quotedName(const Dialect& dialect, std::string_view name);
// A catalog table's name as the dialect reaches it: SQLite's flat KORVA_PEC__LOTE_ABATE as it stands,
// or on the server the schema-qualified "korva_pec"."lote_abate" (from SCHEMA__TABLE or schema.table).
std::string quotedTable(const Dialect& dialect, std::string_view catalogName);

}  // namespace korva::sql
