// INSERT, UPDATE and DELETE. A value written into a column takes the column's type as the server
// converts it: text read as a number or a date with the session's settings, numbers and dates
// printed as text, NUMBER(p,s) rounded to its scale, and a value that does not fit refused.
#include <algorithm>

#include "platform/sql/generator.h"
#include "platform/sql/sql_error.h"

namespace korva::sql {

namespace {

// The column as ORA-12899 names it: "KORVA"."CLAUSULA_IN"."CARACTER".
std::string columnPath(const ScopeTable& table, const ScopeColumn& column) {
  std::string name = table.name;
  if (const size_t split = table.sqliteName.find("__"); split != std::string::npos)
    name = table.sqliteName.substr(split + 2);
  const std::string path = quoteIdentifierText(name) + "." + quoteIdentifierText(column.name);
  return table.schema.empty() ? path : quoteIdentifierText(table.schema) + "." + path;
}

// The SQLite parameter that carries a bind written into a text column (see WrittenBind). Lower case
// and with '$', so no Oracle bind (upper case) has this name.
std::string textParameterName(const std::string& bind) {
  return ":" + writtenTextName(bind);
}

}  // namespace

std::string writtenTextName(const std::string& bind) {
  return "ora$text$" + bind;
}

// With numbered binds: the written value's own number. When the value's bind was numbered by this
// very value (its first use), that number becomes the written text's, so no number is left unused;
// otherwise the written text gets a number of its own and the bind's other uses keep theirs.
std::string Generator::writtenTextBind(const Fragment& f) {
  if (!numberedBinds_.empty() && numberedBinds_.back() == f.bindName &&
      f.sql == "$" + std::to_string(numberedBinds_.size())) {
    numberedBinds_.back() = writtenTextName(f.bindName);
    return f.sql;
  }
  return bindText(writtenTextName(f.bindName));
}

std::string Generator::writtenValue(const Fragment& f, const ScopeColumn& column, const ScopeTable& table,
                                    std::vector<WrittenBind>& binds) {
  switch (column.type) {
    case ValueType::Number: {
      if (!f.bindName.empty()) binds.push_back({f.bindName, ValueType::Number, {}});
      const ColumnLimits& limits = column.limits;
      if (f.type == ValueType::Number && limits.precision == 0) return f.sql;
      return fn("ORA_STORE_NUMBER") + "(" + f.sql + ", " + std::to_string(limits.precision) + ", " +
             std::to_string(limits.scale) + ")";
    }
    case ValueType::Date:
      if (!f.bindName.empty()) binds.push_back({f.bindName, ValueType::Date, {}});
      return asDate(f);
    case ValueType::Text: {
      std::string value = textOf(f);
      // A bind written into text travels as its text through a parameter of its own (see WrittenBind).
      if (!f.bindName.empty()) {
        value = dialect_.numberedBinds ? writtenTextBind(f) : textParameterName(f.bindName);
        binds.push_back(
            {f.bindName, ValueType::Text, dialect_.numberedBinds ? writtenTextName(f.bindName) : value});
      }
      if (f.type == ValueType::Text && column.limits.size <= 0) return value;
      return fn("ORA_STORE_TEXT") + "(" + value + ", " + std::to_string(std::max(column.limits.size, 0)) +
             ", " + (column.blankPadded ? "1" : "0") + ", " + quoteLiteral(columnPath(table, column)) + ")";
    }
    default:
      return f.sql;
  }
}

ScopeTable Generator::resolveTableName(const TableName& table) {
  TableRef ref;
  ref.name = table.name;
  ref.alias = table.alias;
  ref.position = table.position;
  ScopeTable resolved = resolveTable(ref, nullptr);
  return resolved;
}

std::vector<const ScopeColumn*> Generator::insertTargets(const Insert& ins, const ScopeTable& table,
                                                         std::string& columns) {
  std::vector<const ScopeColumn*> targets;
  if (ins.columns.empty()) {
    for (const ScopeColumn& c : table.columns) targets.push_back(&c);
    return targets;
  }
  for (const Identifier& id : ins.columns) {
    auto it = std::find_if(table.columns.begin(), table.columns.end(),
                           [&](const ScopeColumn& c) { return c.name == id.text; });
    if (it == table.columns.end() && table.anyColumn) {
      catalog_.columnUsed(table.sqliteName, id.text);
      static const ScopeColumn kUnknown;
      targets.push_back(&kUnknown);
      columns += (columns.empty() ? "" : ", ") + ident(id.text);
      continue;
    }
    if (it == table.columns.end())
      throw SqlError(904, quoteIdentifierText(id.text) + ": invalid identifier", ins.table.position);
    targets.push_back(&*it);
    columns += (columns.empty() ? "" : ", ") + ident(it->name);
  }
  return targets;
}

namespace {

void requireSameCount(size_t values, size_t targets, int position) {
  if (values != targets)
    throw SqlError(values < targets ? 947 : 913, values < targets ? "not enough values" : "too many values",
                   position);
}

}  // namespace

Translation Generator::insert(const Insert& ins) {
  Translation tr;
  tr.kind = StatementKind::Insert;
  ScopeTable table = resolveTableName(ins.table);
  std::string columns;
  const std::vector<const ScopeColumn*> targets = insertTargets(ins, table, columns);
  tr.sql = "INSERT INTO " + sourceName(table);
  if (!columns.empty()) tr.sql += " (" + columns + ")";
  if (ins.query) {
    tr.sql += " " + insertedRows(*ins.query, table, targets, tr);
    return tr;
  }
  requireSameCount(ins.values.size(), targets.size(), ins.table.position);
  Scope empty;
  tr.sql += " VALUES (";
  for (size_t i = 0; i < ins.values.size(); ++i) {
    const Fragment f = expr(*ins.values[i], empty);
    tr.sql += (i ? ", " : "") + writtenValue(f, *targets[i], table, tr.writtenBinds);
  }
  tr.sql += ")";
  return tr;
}

// INSERT ... SELECT: the query's rows as they stand when no column needs a conversion, else read
// through a common table with a name for each of its columns (two columns of the query may share a
// name), converted one by one.
std::string Generator::insertedRows(const Query& q, const ScopeTable& table,
                                    const std::vector<const ScopeColumn*>& targets, Translation& tr) {
  std::vector<OutputColumn> outputs;
  const std::string rows = query(q, nullptr, outputs);
  if (table.anyColumn) return rows;
  requireSameCount(outputs.size(), targets.size(), q.position);
  std::string names, values;
  bool converted = false;
  for (size_t i = 0; i < outputs.size(); ++i) {
    const std::string name = ident("ora$value" + std::to_string(i + 1));
    Fragment f(name, outputs[i].type, outputs[i].bindName);
    if (!f.bindName.empty()) f.sql = bindText(f.bindName);  // one value for every row
    const std::string value = writtenValue(f, *targets[i], table, tr.writtenBinds);
    converted = converted || value != f.sql;
    names += (i ? ", " : "") + name;
    values += (i ? ", " : "") + (value == f.sql ? name : value);
  }
  if (!converted) return rows;
  const std::string written = ident("ora$written");
  return "WITH " + written + "(" + names + ") AS (" + rows + ") SELECT " + values + " FROM " + written;
}

Translation Generator::remove(const Delete& del) {
  Translation tr;
  tr.kind = StatementKind::Delete;
  Scope scope;
  ScopeTable table = resolveTableName(del.table);
  const std::string target = sourceName(table);
  table.sqlAlias = del.table.alias ? del.table.alias->text : table.name;
  tr.sql = "DELETE FROM " + target + " AS " + ident(table.sqlAlias);
  scope.tables.push_back(std::move(table));
  if (del.where) tr.sql += " WHERE " + expr(*del.where, scope).sql;
  return tr;
}

Translation Generator::update(const Update& up) {
  Translation tr;
  tr.kind = StatementKind::Update;
  Scope scope;
  ScopeTable table = resolveTableName(up.table);
  const std::string target = sourceName(table);
  table.sqlAlias = up.table.alias ? up.table.alias->text : table.name;
  tr.sql = "UPDATE " + target + " AS " + ident(table.sqlAlias) + " SET ";
  scope.tables.push_back(std::move(table));
  const ScopeTable& t = scope.tables.back();
  for (size_t i = 0; i < up.assignments.size(); ++i) {
    const Assignment& a = up.assignments[i];
    auto it = std::find_if(t.columns.begin(), t.columns.end(),
                           [&](const ScopeColumn& c) { return c.name == a.column.text; });
    if (it == t.columns.end())
      throw SqlError(904, quoteIdentifierText(a.column.text) + ": invalid identifier", a.value->position);
    const Fragment f = expr(*a.value, scope);
    tr.sql += (i ? ", " : "") + ident(it->name) + " = " + writtenValue(f, *it, t, tr.writtenBinds);
  }
  if (up.where) tr.sql += " WHERE " + expr(*up.where, scope).sql;
  return tr;
}

}  // namespace korva::sql
