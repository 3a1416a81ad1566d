// MERGE: the target and the source are the two tables of the ON condition and of the matched branch;
// the inserted values see the source alone, since a row is inserted where no target row matched.
#include <algorithm>
#include <set>

#include "platform/sql/binder_walk.h"
#include "platform/sql/sql_error.h"

namespace korva::sql {

namespace {

// The target's columns the ON condition reads (target is table 0 of `scope`).
void targetColumnsRead(const Expr& e, const BoundStatement& out, int scope, std::set<std::string>& names) {
  if (const ColumnBinding* c = out.columnOf(e); c && c->scope == scope && c->table == 0 && c->column >= 0)
    names.insert(
        out.scopes[static_cast<size_t>(scope)].tables[0].columns[static_cast<size_t>(c->column)].name);
  for (const ExprPtr& a : e.args) targetColumnsRead(*a, out, scope, names);
}

// The name the server shows for a target column: the table as written (its alias when it has one).
std::string targetColumnText(const TableName& target, const Identifier& column) {
  const Identifier& table = target.alias ? *target.alias : target.name.back();
  return quoteIdentifierText(table.text) + "." + quoteIdentifierText(column.text);
}

}  // namespace

void Binder::merge(const Merge& m) {
  BoundTable target = namedTable(m.target.name, m.target.position);
  target.alias = m.target.alias;
  BoundTable source = table(m.source);
  source.item = 1;
  const int both = static_cast<int>(out_.scopes.size());
  out_.scopes.push_back({-1, {target, source}});
  const int sourceOnly = static_cast<int>(out_.scopes.size());
  out_.scopes.push_back({-1, {std::move(source)}});
  expr(*m.on, both);
  refuseFunctionsOfGroups(m.on.get());
  if (m.matched) {
    std::set<std::string> onColumns;
    targetColumnsRead(*m.on, out_, both, onColumns);
    for (const Assignment& a : m.matched->assignments) {
      const BoundColumn* column = targetColumn(target, a.column, a.value->position);
      if (onColumns.count(a.column.text))
        throw SqlError(
            38104,
            "Columns referenced in the ON Clause cannot be updated: " + targetColumnText(m.target, a.column),
            a.value->position);
      writtenValue(column, expr(*a.value, both), a.value->position);
      writtenLiteral(target, column, *a.value);
      refuseGroupFunctions(a.value.get());
    }
    for (const ExprPtr* where : {&m.matched->where, &m.matched->deleteWhere})
      if (*where) expr(**where, both), refuseFunctionsOfGroups(where->get());
  }
  if (m.notMatched) {
    std::vector<const BoundColumn*> targets;
    for (const Identifier& c : m.notMatched->columns)
      targets.push_back(targetColumn(target, c, m.target.position));
    if (m.notMatched->columns.empty())
      for (const BoundColumn& c : target.columns) targets.push_back(&c);
    if (m.notMatched->columns.empty() && !target.anyColumn &&
        m.notMatched->values.size() != target.columns.size()) {
      const bool fewer = m.notMatched->values.size() < target.columns.size();
      throw SqlError(fewer ? 947 : 913, fewer ? "not enough values" : "too many values", m.target.position);
    }
    for (size_t i = 0; i < m.notMatched->values.size(); ++i) {
      const Expr& v = *m.notMatched->values[i];
      const OracleType type = expr(v, sourceOnly);
      if (i < targets.size())
        writtenValue(targets[i], type, v.position), writtenLiteral(target, targets[i], v);
      refuseGroupFunctions(&v);
    }
    if (m.notMatched->where)
      expr(*m.notMatched->where, sourceOnly), refuseFunctionsOfGroups(m.notMatched->where.get());
  }
}

}  // namespace korva::sql
