// FETCH FIRST n PERCENT ROWS and FETCH ... WITH TIES, which SQLite's LIMIT cannot say alone.
#include <string>
#include <vector>

#include "platform/sql/generator.h"
#include "platform/sql/sql_error.h"

namespace korva::sql {

namespace {

// CEIL(x) for SQLite builds without the math functions; x at least 0.
std::string roundedUp(const std::string& x, const Dialect& dialect) {
  if (!dialect.ceiling.empty()) return "CAST(" + std::string(dialect.ceiling) + "(" + x + ") AS INTEGER)";
  return "(CAST(" + x + " AS INTEGER) + (" + x + " > CAST(" + x + " AS INTEGER)))";
}

}  // namespace

std::string Generator::limitedRows(const Query& q, const std::string& body,
                                   const std::vector<OutputColumn>& outputs) {
  if (!q.fetch || (!q.fetchPercent && !q.withTies)) return body + rowLimits(q);
  if (q.offset)
    throw SqlError(3001, "unimplemented feature: OFFSET beside FETCH ... PERCENT or WITH TIES",
                   q.offset->position);
  const Scope none;
  const std::string count = "(" + convertedTo(expr(*q.fetch, none), ValueType::Number) + ")";
  // The server rounds a share of the rows up: 50 PERCENT of 5 rows is 3.
  auto share = [&](const std::string& rows) {
    return std::string(dialect_.greatestOf) + "(0, " +
           roundedUp(rows + " * " + count + " / 100.0", dialect_) + ")";
  };
  if (!q.withTies || q.orderBy.empty()) {
    if (!q.fetchPercent) return body + rowLimits(q);
    return body + " LIMIT (SELECT " + share("COUNT(*)") + " FROM (" + body + ")" +
           std::string(dialect_.derivedTableAlias) + ")";
  }
  // Rows tie when they sort equal: the rank of a row is one more than the rows sorting before it, so
  // the first n rows and their ties are the rows ranked n or less.
  std::string keys;
  for (const OrderItem& item : q.orderBy) {
    const Expr& e = *item.expr;
    const OutputColumn* column = nullptr;
    if (e.kind == ExprKind::Number && e.text.find('.') == std::string::npos) {
      const long position = std::strtol(e.text.c_str(), nullptr, 10);
      if (position >= 1 && position <= static_cast<long>(outputs.size())) column = &outputs[position - 1];
    } else if (e.kind == ExprKind::Name) {
      for (const OutputColumn& c : outputs)
        if (c.name == e.name.back().text) column = &c;
    }
    if (!column)
      throw SqlError(
          3001, "unimplemented feature: FETCH ... WITH TIES ordered by what the select list does not give",
          e.position);
    const bool nullsFirst =
        item.nulls == NullsOrder::Default ? item.descending : item.nulls == NullsOrder::First;
    const std::string_view collation = column->type == ValueType::Text ? dialect_.textOrder : "";
    keys += (keys.empty() ? "" : ", ") + ident(column->name) + std::string(collation) +
            (item.descending ? " DESC" : " ASC") + (nullsFirst ? " NULLS FIRST" : " NULLS LAST");
  }
  std::string columns;
  for (const OutputColumn& c : outputs) columns += (columns.empty() ? "" : ", ") + ident(c.name);
  const std::string limit = q.fetchPercent
                                ? share("\"ora$count\"")
                                : "CAST(" + std::string(dialect_.greatestOf) + "(0, " +
                                      std::string(dialect_.leastOf) + "(" + fn("ORA_TRUNC_NUMBER") + "(" +
                                      count + ", NULL), 9000000000000000000)) AS INTEGER)";
  return "SELECT " + columns + " FROM (SELECT *, RANK() OVER (ORDER BY " + keys + ") AS \"ora$rank\"" +
         (q.fetchPercent ? ", COUNT(*) OVER () AS \"ora$count\"" : "") + " FROM (" + body + ")" +
         std::string(dialect_.derivedTableAlias) + ")" + std::string(dialect_.derivedTableAlias) +
         " WHERE \"ora$rank\" <= " + limit + " ORDER BY \"ora$rank\"";
}

}  // namespace korva::sql
