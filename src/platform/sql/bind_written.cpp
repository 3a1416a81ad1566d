// The values INSERT and UPDATE write, checked where the statement itself shows them: a target
// column the table does not have (ORA-00904), a value of a family the column cannot take (a datetime
// into NUMBER, a number into a DATE: ORA-00932). What only the bound or stored values tell (text read
// with the session's settings, the precision of the value itself) is checked when the statement runs.
#include <algorithm>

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

}  // namespace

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
    if (i < targets.size()) writtenValue(targets[i], type, ins.values[i]->position);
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
    refuseGroupFunctions(a.value.get());
  }
}

}  // namespace korva::sql
