// The values INSERT and UPDATE write, checked where the statement itself shows them: a target
// column the table does not have (ORA-00904), a value of a family the column cannot take (a datetime
// into NUMBER, a number into a DATE: ORA-00932). What only the bound or stored values tell (text read
// with the session's settings, the precision of a computed or bound value) is checked when the
// statement runs; a number literal too large for its column is refused here too (ORA-01438).
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/sql/binder_walk.h"
#include "platform/sql/sql_error.h"

namespace korva::sql {

namespace {

[[noreturn]] void inconsistent(OracleType expected, OracleType got, int position) {
  throw SqlError(
      932,
      std::string("inconsistent datatypes: expected ") + familyName(expected) + " got " + familyName(got),
      position);
}

// The power of ten just above a number literal once rounded to `scale` places (123.4 is below 10^3,
// 0.05 below 10^-1), as the server rounds a written value: half away from zero. None for zero.
std::optional<long> magnitudeAfterRounding(const std::string& literal, long scale) {
  std::string digits;
  long point = -1;  // digits before the decimal point
  size_t at = 0;
  for (; at < literal.size() && literal[at] != 'E' && literal[at] != 'e'; ++at) {
    if (literal[at] == '.')
      point = static_cast<long>(digits.size());
    else if (std::isdigit(static_cast<unsigned char>(literal[at])))
      digits += literal[at];
  }
  if (point < 0) point = static_cast<long>(digits.size());
  if (at < literal.size()) point += std::strtol(literal.c_str() + at + 1, nullptr, 10);
  const size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return std::nullopt;
  digits.erase(0, first);
  point -= static_cast<long>(first);
  const long kept = point + scale;  // digits left once rounded
  if (kept < 0) return std::nullopt;
  if (kept >= static_cast<long>(digits.size())) return point;
  const bool up = digits[static_cast<size_t>(kept)] >= '5';
  digits.resize(static_cast<size_t>(kept));
  if (up && digits.find_first_not_of('9') == std::string::npos) return point + 1;  // 9.99 -> 10.0
  if (!up && digits.find_first_not_of('0') == std::string::npos) return std::nullopt;
  return point;
}

// A number written as it stands (a literal, with or without its sign).
const Expr* numberLiteral(const Expr& e) {
  if (e.kind == ExprKind::Number) return &e;
  if (e.kind == ExprKind::Unary && (e.text == "-" || e.text == "+") && e.args[0]->kind == ExprKind::Number)
    return e.args[0].get();
  return nullptr;
}

}  // namespace

// NUMBER(p,s) holds values below 10^(p-s) once rounded to s places: a literal past it can never be
// written (ORA-01438).
void Binder::writtenLiteral(const BoundTable& table, const BoundColumn* column, const Expr& value) const {
  const Expr* literal = numberLiteral(value);
  if (!column || !literal || column->type.family != TypeFamily::Number) return;
  const auto info = catalog_.findTable(table.schema, table.name);
  const auto index = static_cast<size_t>(column - table.columns.data());
  if (!info || index >= info->columnLimits.size()) return;
  const ColumnLimits& limits = info->columnLimits[index];
  if (limits.precision <= 0) return;
  const auto magnitude = magnitudeAfterRounding(literal->text, limits.scale);
  if (magnitude && *magnitude > limits.precision - limits.scale)
    throw SqlError(1438, "value larger than specified precision allowed for this column", value.position);
}

const BoundColumn* Binder::targetColumn(const BoundTable& table, const Identifier& column,
                                        int position) const {
  if (table.anyColumn) return nullptr;
  const auto same = [&](const BoundColumn& c) { return c.name == column.text; };
  const auto found = std::find_if(table.columns.begin(), table.columns.end(), same);
  if (found == table.columns.end())
    throw SqlError(904, quoteIdentifierText(column.text) + ": invalid identifier", position);
  return &*found;
}

void Binder::writtenValue(const BoundColumn* column, OracleType value, int position) const {
  if (!column || !value.known()) return;
  if (column->type.family == TypeFamily::Number && (value.datetime() || value.family == TypeFamily::Interval))
    inconsistent(column->type, value, position);
  if (column->type.datetime() && value.family == TypeFamily::Number)
    inconsistent(column->type, value, position);
}

// The target columns of an INSERT: those it lists, else every column of the table in order.
std::vector<const BoundColumn*> Binder::insertTargets(const Insert& ins, const BoundTable& table) const {
  std::vector<const BoundColumn*> targets;
  if (ins.columns.empty()) {
    for (const BoundColumn& c : table.columns) targets.push_back(&c);
    return targets;
  }
  for (const Identifier& c : ins.columns) targets.push_back(targetColumn(table, c, ins.table.position));
  return targets;
}

void Binder::insert(const Insert& ins) {
  const BoundTable table = namedTable(ins.table.name, ins.table.position);
  const std::vector<const BoundColumn*> targets = insertTargets(ins, table);
  for (size_t i = 0; i < ins.values.size(); ++i) {
    const OracleType type = expr(*ins.values[i], emptyScope());
    if (i >= targets.size()) continue;
    writtenValue(targets[i], type, ins.values[i]->position);
    writtenLiteral(table, targets[i], *ins.values[i]);
  }
  if (!ins.query) return;
  std::vector<BoundColumn> outputs;
  query(*ins.query, -1, outputs);
  for (size_t i = 0; i < outputs.size() && i < targets.size(); ++i)
    writtenValue(targets[i], outputs[i].type, ins.query->position);
}

void Binder::updateAssignments(const Update& up, int scope) {
  const BoundTable& table = out_.scopes[static_cast<size_t>(scope)].tables.front();
  for (const Assignment& a : up.assignments) {
    const BoundColumn* column = targetColumn(table, a.column, a.value->position);
    writtenValue(column, expr(*a.value, scope), a.value->position);
    writtenLiteral(table, column, *a.value);
    refuseGroupFunctions(a.value.get());
  }
}

}  // namespace korva::sql
