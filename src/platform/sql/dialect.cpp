#include "platform/sql/dialect.h"

namespace korva::sql {

const Dialect& sqliteDialect() {
  static const Dialect dialect{.name = "SQLite",
                               .lowerCaseNames = false,
                               .numberedBinds = false,
                               .nullSafeEquals = " IS ",
                               .alwaysTrue = "1"};
  return dialect;
}

const Dialect& postgresDialect() {
  static const Dialect dialect{.name = "PostgreSQL",
                               .lowerCaseNames = true,
                               .numberedBinds = true,
                               .nullSafeEquals = " IS NOT DISTINCT FROM ",
                               .alwaysTrue = "TRUE"};
  return dialect;
}

std::string quotedName(const Dialect& dialect, std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    // The plant's names are ASCII; other bytes (a quoted alias's accents) stay as written.
    if (dialect.lowerCaseNames && c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

std::string quotedTable(const Dialect& dialect, std::string_view catalogName) {
  if (!dialect.lowerCaseNames) return quotedName(dialect, catalogName);
  // The embedded file's flat SCHEMA__TABLE is the server's schema.table.
  size_t split = catalogName.find('.'), width = 1;
  if (split == std::string_view::npos) split = catalogName.find("__"), width = 2;
  if (split == std::string_view::npos) return quotedName(dialect, catalogName);
  return quotedName(dialect, catalogName.substr(0, split)) + "." +
         quotedName(dialect, catalogName.substr(split + width));
}

}  // namespace korva::sql
