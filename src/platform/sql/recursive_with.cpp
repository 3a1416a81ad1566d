// A WITH entry whose query reads itself: its first rows, then the rows each pass adds from the rows
// of the pass before, as SQLite's recursive common table computes them.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/sql/generator.h"
#include "platform/sql/sql_error.h"

namespace korva::sql {

namespace {

bool readsTable(const TableRef& ref, const std::string& name) {
  if (ref.subquery) return readsCommonTable(*ref.subquery, name);
  if (ref.name.size() == 1 && ref.name[0].text == name) return true;
  for (const Join& j : ref.joins)
    if (readsTable(j.table, name)) return true;
  return false;
}

// The name the recursive part's FROM list gives the entry it reads, empty when it reads it only
// through an inline view.
std::string recursiveReference(const Select& s, const std::string& name) {
  const auto reads = [&](const TableRef& ref) {
    return !ref.subquery && ref.name.size() == 1 && ref.name[0].text == name;
  };
  for (const TableRef& ref : s.from) {
    if (reads(ref)) return ref.alias ? ref.alias->text : name;
    for (const Join& j : ref.joins)
      if (reads(j.table)) return j.table.alias ? j.table.alias->text : name;
  }
  return {};
}

// The columns that tell a cycle: the CYCLE clause's, else every column of the entry.
std::vector<size_t> cycleKeys(const CommonTable& table) {
  std::vector<size_t> keys;
  for (size_t c = 0; c < table.columns.size(); ++c) {
    const auto named = [&](const Identifier& id) { return id.text == table.columns[c].text; };
    if (!table.cycle || std::any_of(table.cycle->columns.begin(), table.cycle->columns.end(), named))
      keys.push_back(c);
  }
  return keys;
}

constexpr const char* kPathColumn = "ora$path";

}  // namespace

// The FROM lists only: the server takes the recursive reference nowhere else.
bool readsCommonTable(const Query& q, const std::string& name) {
  if (!q.select) return readsCommonTable(*q.left, name) || readsCommonTable(*q.right, name);
  for (const CommonTable& t : q.with)
    if (t.name.text == name) return false;  // hidden by an inner entry of the same name
  for (const TableRef& ref : q.select->from)
    if (readsTable(ref, name)) return true;
  return false;
}

// Each row carries the keys of its ancestors in a hidden last column, "ora$path": a row whose key an
// ancestor has is a cycle. With a CYCLE clause the key is its columns, the row gets the mark and no
// rows follow from it; without one the key is the whole row, and such a row would repeat its
// ancestor's rows for ever, so the query stops with ORA-32044. SQLite takes the recursive table
// nowhere but in the recursive part's own FROM, so the path is worked out in that part's select list.
std::string Generator::recursiveCommonTable(const CommonTable& table, CommonTableScope& common) {
  const Query& q = *table.query;
  if (table.columns.empty())
    throw SqlError(32039, "recursive WITH clause must have column alias list", q.position);
  if (q.op != SetOperator::UnionAll || readsCommonTable(*q.left, table.name.text))
    throw SqlError(32040, "recursive WITH clause must use a UNION ALL operation", q.position);
  // The anchor's columns, under the entry's names, are what the recursive part reads.
  std::vector<OutputColumn> columns;
  auto branch = [&](const Query& part, std::vector<OutputColumn>& out) {
    const std::string sql = query(part, nullptr, out);
    const bool plain = part.orderBy.empty() && !part.fetch && !part.offset && !sql.starts_with("WITH ");
    return plain ? sql : "SELECT * FROM (" + sql + ")" + std::string(dialect_.derivedTableAlias);
  };
  const std::string anchor = branch(*q.left, columns);
  if (table.columns.size() != columns.size())
    throw SqlError(32038,
                   "number of WITH clause column names does not match number of elements in select list",
                   q.position);
  for (size_t c = 0; c < columns.size(); ++c) columns[c].name = table.columns[c].text;
  std::string names;
  for (const OutputColumn& c : columns) names += (names.empty() ? "" : ", ") + ident(c.name);
  const std::vector<size_t> keys = cycleKeys(table);
  if (table.cycle) {
    OutputColumn mark;
    mark.name = table.cycle->mark.text;
    mark.type = ValueType::Text;
    columns.push_back(std::move(mark));
  }
  common.columns = columns;
  common.defining = false;
  const std::string step = guardedStep(table, keys);
  if (step.empty()) {
    if (table.cycle)
      throw SqlError(3001, "unimplemented feature: CYCLE over this recursive part", table.cycle->position);
    std::vector<OutputColumn> stepColumns;
    const std::string plainStep = query(*q.right, nullptr, stepColumns);
    if (stepColumns.size() != columns.size())
      throw SqlError(1789, "query block has incorrect number of result columns", q.right->position);
    return ident(table.name.text) + "(" + names + ") AS (" + anchor + " UNION ALL " + plainStep + ")";
  }
  const std::string first = ident("ora$anchor");
  std::string anchorKeys;
  for (size_t k : keys) anchorKeys += ", " + first + "." + ident(table.columns[k].text);
  const std::string guardedAnchor =
      "SELECT * FROM (WITH " + first + "(" + names + ") AS (" + anchor + ") SELECT " + first + ".*, " +
      (table.cycle ? quoteLiteral(table.cycle->defaultValue) + ", " : "") + fn("ORA_CYCLE_PATH") + "(NULL, " +
      (table.cycle ? "0" : "1") + anchorKeys + ") FROM " + first + ")" +
      std::string(dialect_.derivedTableAlias);
  if (table.cycle) names += ", " + ident(table.cycle->mark.text);
  return ident(table.name.text) + "(" + names + ", " + ident(kPathColumn) + ") AS (" + guardedAnchor +
         " UNION ALL " + step + ")";
}

std::string Generator::guardedStep(const CommonTable& table, const std::vector<size_t>& keys) {
  const Query& part = *table.query->right;
  if (!part.select || !part.with.empty() || !part.orderBy.empty() || part.fetch || part.offset) return {};
  const Select& original = *part.select;
  const std::string reference = recursiveReference(original, table.name.text);
  const auto star = [](const SelectItem& item) { return item.expr->kind == ExprKind::Star; };
  if (reference.empty() || std::any_of(original.items.begin(), original.items.end(), star)) return {};
  if (original.items.size() != table.columns.size())
    throw SqlError(1789, "query block has incorrect number of result columns", part.position);
  QueryPtr step = clone(part);
  Select& s = *step->select;
  const std::string parentPath = ident(reference) + "." + ident(kPathColumn);
  std::vector<const Expr*> added;
  const auto engine = [&](const char* function, std::vector<std::string> leading, bool withKeys) {
    auto call = std::make_unique<Expr>();
    call->kind = ExprKind::Call;
    call->position = call->end = part.position;
    call->name = {Identifier{function, false}};
    if (withKeys)
      for (size_t k : keys) call->args.push_back(clone(*original.items[k].expr));
    engineCalls_[call.get()] = {function, std::move(leading)};
    added.push_back(call.get());
    return call;
  };
  if (const auto& cycle = table.cycle) {
    s.items.push_back(
        {engine("ORA_CYCLE_MARK", {parentPath, quoteLiteral(cycle->value), quoteLiteral(cycle->defaultValue)},
                true),
         cycle->mark});
    auto one = std::make_unique<Expr>();
    one->kind = ExprKind::Number;
    one->text = "1";
    auto open = std::make_unique<Expr>();
    open->kind = ExprKind::Binary;
    open->text = "=";
    open->args.push_back(engine("ORA_CYCLE_OPEN", {parentPath}, false));
    open->args.push_back(std::move(one));
    if (s.where) {
      auto both = std::make_unique<Expr>();
      both->kind = ExprKind::Binary;
      both->text = "AND";
      both->args.push_back(std::move(s.where));
      both->args.push_back(std::move(open));
      s.where = std::move(both);
    } else {
      s.where = std::move(open);
    }
  }
  s.items.push_back(
      {engine("ORA_CYCLE_PATH", {parentPath, table.cycle ? "0" : "1"}, true), Identifier{kPathColumn, true}});
  std::vector<OutputColumn> outputs;
  const std::string sql = query(*step, nullptr, outputs);
  for (const Expr* e : added) engineCalls_.erase(e);
  return sql;
}

}  // namespace korva::sql
