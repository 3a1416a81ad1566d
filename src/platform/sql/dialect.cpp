#include "platform/sql/dialect.h"

#include <algorithm>
#include <array>

namespace korva::sql {

namespace {

// The server's spelling of each function the printed text may call. The helpers live in the schema
// korva_ora with the file's answers; where PostgreSQL's own function gives the same answer on the
// values the text passes it, that one. A name missing here is not on the server.
constexpr auto kServerFunctions = std::to_array<FunctionSpelling>({
    {"COALESCE", "COALESCE"},
    {"NULLIF", "NULLIF"},
    {"COUNT", "count"},
    {"MAX", "max"},
    {"MIN", "min"},
    {"ROW_NUMBER", "row_number"},
    {"RANK", "rank"},
    {"DENSE_RANK", "dense_rank"},
    {"LAG", "lag"},
    {"LEAD", "lead"},
    {"FIRST_VALUE", "first_value"},
    {"LAST_VALUE", "last_value"},
    {"NTILE", "ntile"},
    {"CUME_DIST", "cume_dist"},
    {"PERCENT_RANK", "percent_rank"},
    {"NTH_VALUE", "nth_value"},
    // The server's numeric sum is exact, as the file's.
    {"ORA_SUM", "sum"},
    {"ORA_UPPER", "upper"},
    {"ORA_LOWER", "lower"},
    {"ORA_LENGTH", "char_length"},
    {"ORA_ABS", "abs"},
    {"ORA_SIGN", "sign"},
    {"ORA_CEIL", "ceil"},
    {"ORA_FLOOR", "floor"},
    {"ORA_ADD", "korva_ora.add"},
    {"ORA_ADD_MONTHS", "korva_ora.add_months"},
    {"ORA_AS_DATE", "korva_ora.as_date"},
    {"ORA_COMPARE", "korva_ora.compare"},
    {"ORA_CONCAT", "korva_ora.concat"},
    {"ORA_DATE_IN_RANGE", "korva_ora.day_date"},
    {"ORA_DATE_TO_CHAR", "korva_ora.to_char"},
    {"ORA_DAY_NUMBER", "korva_ora.day_number"},
    {"ORA_DECODE_MATCH", "korva_ora.decode_match"},
    {"ORA_DIV", "korva_ora.div"},
    {"ORA_EXTRACT", "korva_ora.extract"},
    {"ORA_GREATEST", "korva_ora.greatest"},
    {"ORA_INSTR", "korva_ora.instr"},
    {"ORA_LAST_DAY", "korva_ora.last_day"},
    {"ORA_LEAST", "korva_ora.least"},
    {"ORA_NVL", "korva_ora.nvl"},
    {"ORA_KEY_NUMBER", "korva_ora.key_number"},
    {"ORA_LPAD", "korva_ora.lpad"},
    {"ORA_LTRIM", "korva_ora.ltrim"},
    {"ORA_MOD", "korva_ora.mod"},
    {"ORA_MUL", "korva_ora.mul"},
    {"ORA_NUMBER", "korva_ora.number"},
    {"ORA_ORDER_KEY", "korva_ora.order_key"},
    {"ORA_REPLACE", "korva_ora.replace"},
    {"ORA_ROUND", "korva_ora.round"},
    {"ORA_RPAD", "korva_ora.rpad"},
    {"ORA_RTRIM", "korva_ora.rtrim"},
    {"ORA_STORE_NUMBER", "korva_ora.store_number"},
    {"ORA_STORE_TEXT", "korva_ora.store_text"},
    {"ORA_SUBSTR", "korva_ora.substr"},
    {"ORA_SYSDATE", "korva_ora.sysdate"},
    {"ORA_TO_CHAR", "korva_ora.to_char"},
    {"ORA_TO_NUMBER", "korva_ora.to_number"},
    {"ORA_TRIM", "korva_ora.trim"},
    {"ORA_TO_DATE", "korva_ora.to_date"},
    {"ORA_TRUNC_DATE", "korva_ora.trunc_date"},
    {"ORA_TRUNC_NUMBER", "korva_ora.trunc_number"},
    {"ORA_USER", "korva_ora.user_name"},
    {"ORA_WM_CONCAT", "korva_ora.wm_concat"},
    {"ORA_TRIM_CHARACTER", "korva_ora.trim_character"},
    {"ORA_INITCAP", "korva_ora.initcap"},
    {"ORA_ASCII", "korva_ora.ascii"},
    {"ORA_CHR", "korva_ora.chr"},
    {"ORA_TRANSLATE", "korva_ora.translate"},
    {"ORA_POWER", "korva_ora.power"},
    {"ORA_SQRT", "korva_ora.sqrt"},
    {"ORA_EXP", "korva_ora.exp"},
    {"ORA_LN", "korva_ora.ln"},
    {"ORA_LOG", "korva_ora.log"},
    {"ORA_BITAND", "korva_ora.bitand"},
    {"ORA_ROUND_DATE", "korva_ora.round_date"},
    {"ORA_MONTHS_BETWEEN", "korva_ora.months_between"},
    {"ORA_NEXT_DAY", "korva_ora.next_day"},
    {"ORA_AVG", "korva_ora.avg"},
    {"ORA_REGEXP_LIKE", "korva_ora.regexp_like"},
    {"ORA_REGEXP_SUBSTR", "korva_ora.regexp_substr"},
    {"ORA_REGEXP_INSTR", "korva_ora.regexp_instr"},
    {"ORA_REGEXP_REPLACE", "korva_ora.regexp_replace"},
    {"ORA_REGEXP_COUNT", "korva_ora.regexp_count"},
});

}  // namespace

// Each row set by name; the rest keep the defaults of dialect.h, which are SQLite's.
const Dialect& sqliteDialect() {
  static const Dialect dialect = [] {
    Dialect d;
    d.name = "SQLite";
    d.nullSafeEquals = " IS ";
    d.alwaysTrue = "1";
    return d;
  }();
  return dialect;
}

const Dialect& postgresDialect() {
  static const Dialect dialect = [] {
    Dialect d;
    d.name = "PostgreSQL";
    d.lowerCaseNames = true;
    d.numberedBinds = true;
    d.nullSafeEquals = " IS NOT DISTINCT FROM ";
    d.alwaysTrue = "TRUE";
    d.neverTrue = "FALSE";
    d.fromSeparator = " CROSS JOIN ";
    d.greatestOf = "GREATEST";
    d.leastOf = "LEAST";
    d.noLimit = "ALL";
    d.textOrder = " COLLATE \"C\"";
    d.functions = kServerFunctions;
    d.sessionSchema = "pg_temp";
    d.textOnlyConcat = true;
    d.timestampDates = true;
    d.orderedAggregates = true;
    d.checksScalarRows = true;
    d.hierarchicalQueries = false;
    d.wholePartitionJoins = false;
    d.with = "WITH RECURSIVE ";
    d.dualTable = "(SELECT 'X'::varchar AS \"dummy\")";
    d.derivedTableAlias = " AS \"ora$rows\"";
    d.ceiling = "CEIL";
    return d;
  }();
  return dialect;
}

std::optional<std::string> functionName(const Dialect& dialect, std::string_view name) {
  if (dialect.functions.empty()) return std::string(name);
  const auto row = std::find_if(dialect.functions.begin(), dialect.functions.end(),
                                [&](const FunctionSpelling& f) { return f.name == name; });
  if (row == dialect.functions.end() || row->server.empty()) return std::nullopt;
  return std::string(row->server);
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

std::string storedFunction(const Dialect& dialect, std::string_view sqliteName) {
  if (!dialect.lowerCaseNames) return std::string(sqliteName);
  std::string out(sqliteName);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  // A name with its schema already apart is the server catalog's own; the file's flat
  // SCHEMA__PACKAGE__MEMBER parts its schema at the first "__".
  if (out.find('.') != std::string::npos) return out;
  if (const size_t split = out.find("__"); split != std::string::npos) out.replace(split, 2, ".");
  return out;
}

namespace {

// The connection's own tables: the file makes them in every session under their schema's name.
bool isSessionTable(std::string_view schema, std::string_view table) {
  return schema == "KORVA" && table == "CLAUSULA_IN";
}

}  // namespace

std::string quotedTable(const Dialect& dialect, std::string_view catalogName) {
  if (!dialect.lowerCaseNames) return quotedName(dialect, catalogName);
  // The embedded file's flat SCHEMA__TABLE is the server's schema.table.
  size_t split = catalogName.find('.'), width = 1;
  if (split == std::string_view::npos) split = catalogName.find("__"), width = 2;
  if (split == std::string_view::npos) return quotedName(dialect, catalogName);
  const std::string_view schema = catalogName.substr(0, split), table = catalogName.substr(split + width);
  if (!dialect.sessionSchema.empty() && isSessionTable(schema, table))
    return quotedName(dialect, dialect.sessionSchema) + "." + quotedName(dialect, table);
  return quotedName(dialect, schema) + "." + quotedName(dialect, table);
}

}  // namespace korva::sql
