// The binder: every name of a statement resolved against the catalog and the query's scopes, every
// expression given its type, before anything is generated. Scopes are explicit: a SELECT's FROM items,
// with the enclosing SELECT's for correlated names; an inline view or a common table sees none of the
// query reading it.
#include "platform/sql/binder.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "platform/sql/binder_walk.h"
#include "platform/sql/sql_error.h"

namespace korva::sql {

namespace {

// Past this many nested queries the generator refuses the statement; the binder leaves them unbound.
constexpr int kMaxDepth = 150;

// An alias hides the table's own name: for a table named EMP with alias E, only E matches. A
// schema in front of the qualifier is not compared here.
bool matches(const BoundTable& table, const Identifier& qualifier) {
  if (table.alias) return table.alias->text == qualifier.text;
  return table.name == qualifier.text;
}

bool hasColumn(const BoundTable& table, const std::string& column) {
  return std::any_of(table.columns.begin(), table.columns.end(),
                     [&](const BoundColumn& c) { return c.name == column; });
}

// An inline view or common table can put out two columns of one name, and then even a qualified
// reference to that name is ambiguous.
bool namedTwice(const BoundTable& table, const std::string& column) {
  return std::count_if(table.columns.begin(), table.columns.end(),
                       [&](const BoundColumn& c) { return c.name == column; }) > 1;
}

// Holds for NATURAL joins too, since joinNaturally records its common columns in usingColumns as
// well.
bool joinedByUsing(const BoundTable& table, const std::string& column) {
  return std::find(table.usingColumns.begin(), table.usingColumns.end(), column) != table.usingColumns.end();
}

// An unqualified column that another table of the same query also has names neither. A USING column
// is one column of the tables its join brings together, and still ambiguous beside another FROM
// item's column of that name.
bool heldByAnotherTable(const BoundScope& scope, const BoundTable& found, const std::string& column) {
  return std::any_of(scope.tables.begin(), scope.tables.end(), [&](const BoundTable& other) {
    // The table itself is recognised by its address, so `found` must be a reference into
    // scope.tables; a copy would count as another table and make its own columns ambiguous.
    if (&other == &found || !hasColumn(other, column)) return false;
    // In FROM a JOIN b USING (id), c the id of a and b is one column, both being of item 0; if c
    // has an id too, its item is 1 and the name is ambiguous.
    const bool oneJoinedColumn =
        other.item == found.item && joinedByUsing(found, column) && joinedByUsing(other, column);
    return !oneJoinedColumn;
  });
}

}  // namespace

// Shows the name as written, each part quoted and joined by dots: e.sal with parts E and SAL
// becomes "E"."SAL".
[[noreturn]] void throwInvalidIdentifier(const Expr& e) {
  std::string shown;
  for (const Identifier& part : e.name) shown += (shown.empty() ? "" : ".") + quoteIdentifierText(part.text);
  throw SqlError(904, shown + ": invalid identifier", e.position);
}

// A quote inside the name is doubled, so A"B is shown as "A""B".
std::string quoteIdentifierText(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

// The name of a select item without an alias: its source text in upper case without spaces, except
// inside quotes. nvl(a, 'x y') gives NVL(A,'x y'). A doubled quote closes and at once reopens the
// quoted part, so it needs no case of its own.
std::string expressionName(std::string_view source) {
  std::string out;
  char quote = 0;
  for (char c : source) {
    if (quote) {
      out += c;
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
      out += c;
    } else if (!std::isspace(static_cast<unsigned char>(c))) {
      out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
  }
  return out;
}

// An expression the binder did not reach, such as one in a query nested past kMaxDepth, has an
// unknown type and raises no error.
OracleType BoundStatement::typeOf(const Expr& e) const {
  const auto found = types.find(&e);
  return found == types.end() ? OracleType{} : found->second;
}

const ColumnBinding* BoundStatement::columnOf(const Expr& e) const {
  const auto found = columns.find(&e);
  return found == columns.end() ? nullptr : &found->second;
}

// Null also for a name or position bound to the select list, whose binding has table -1.
const BoundTable* BoundStatement::tableOf(const Expr& e) const {
  const ColumnBinding* c = columnOf(e);
  if (!c || c->table < 0) return nullptr;
  return &scopes[static_cast<size_t>(c->scope)].tables[static_cast<size_t>(c->table)];
}

// The result is keyed by the addresses of the statement's expressions, so the statement must stay
// in place while the result is used. `source` must be the text that the expressions' positions
// count from, since selectList cuts column names out of it.
BoundStatement bindStatement(const Statement& statement, const Catalog& catalog, std::string_view source) {
  BoundStatement out;
  // About one expression node per four bytes of text: the maps grow once instead of rehashing.
  out.types.reserve(source.size() / 4);
  out.columns.reserve(source.size() / 8);
  Binder(catalog, source, out).statement(statement);
  return out;
}

// ---- statements ------------------------------------------------------------------------------

void Binder::statement(const Statement& st) {
  std::vector<BoundColumn> outputs;
  if (st.query) {
    query(*st.query, -1, outputs);
  } else if (st.merge) {
    merge(*st.merge);
  } else if (st.insert) {
    insert(*st.insert);
  } else if (st.update || st.remove) {
    const TableName& name = st.update ? st.update->table : st.remove->table;
    BoundTable table = namedTable(name.name, name.position);
    table.alias = name.alias;
    // Scopes are referred to by index, taken just before the push, because the vector may move its
    // elements as it grows.
    const int scope = static_cast<int>(out_.scopes.size());
    out_.scopes.push_back({-1, {std::move(table)}});
    if (st.update) updateAssignments(*st.update, scope);
    const ExprPtr& where = st.update ? st.update->where : st.remove->where;
    if (where) expr(*where, scope);
    refuseFunctionsOfGroups(where.get());
  }
}

// ---- queries ---------------------------------------------------------------------------------

void Binder::query(const Query& q, int parent, std::vector<BoundColumn>& outputs) {
  // Undoes the depth and the level of common tables on each way out, including the early return
  // below and a thrown SqlError.
  struct Leave {
    int& depth;
    std::vector<std::vector<CommonTable>>& with;
    ~Leave() {
      --depth;
      with.pop_back();
    }
  } leave{++depth_, with_};
  // The level is pushed before the depth check because Leave pops one level even when the query is
  // left unbound.
  with_.emplace_back();
  if (depth_ > kMaxDepth) return;
  for (const auto& table : q.with) {
    // The entry is listed before its own query is bound, so a recursive reference finds it here
    // and not a catalog table of the same name. Entries after it see it, those before it do not.
    with_.back().push_back({table.name.text, {}, false, true});
    std::vector<BoundColumn> columns;
    // selectList raises this flag when a star covers a table of unknown columns, so it is cleared
    // before the entry's query and read after it.
    starOverUnknownColumns_ = false;
    query(*table.query, -1, columns);
    // The entry's column list renames the outputs only when the counts agree; otherwise the
    // query's own names stay.
    if (table.columns.size() == columns.size())
      for (size_t c = 0; c < columns.size(); ++c) columns[c].name = table.columns[c].text;
    // Runs after the renaming, because CYCLE refers to the columns by the entry's names.
    if (table.cycle) cycleColumns(*table.cycle, columns);
    // The nested query has popped its own level, so back() is this query's level again. It is
    // looked up anew because the nested push may have moved the levels.
    with_.back().back().columns = std::move(columns);
    with_.back().back().anyColumn = starOverUnknownColumns_;
    with_.back().back().defining = false;
  }
  if (q.select) {
    select(*q.select, parent, outputs, q.orderBy);
  } else if (q.left && q.right) {
    // A set operator takes its names from the left side and a type from the right only where the
    // left has none: SELECT NULL ... UNION SELECT 1 ... gives a NUMBER column.
    std::vector<BoundColumn> right;
    query(*q.left, parent, outputs);
    query(*q.right, parent, right);
    for (size_t i = 0; i < outputs.size() && i < right.size(); ++i)
      if (!outputs[i].type.known()) outputs[i].type = right[i].type;
    if (!q.orderBy.empty()) orderBy(q.orderBy, emptyScope(), outputs, true);
  }
  if (q.offset) expr(*q.offset, emptyScope());
  if (q.fetch) expr(*q.fetch, emptyScope());
}

// CYCLE names columns of the entry and adds its mark, a text, after them.
void Binder::cycleColumns(const sql::CycleClause& cycle, std::vector<BoundColumn>& columns) {
  for (const Identifier& c : cycle.columns) {
    const auto same = [&](const BoundColumn& column) { return column.name == c.text; };
    if (std::none_of(columns.begin(), columns.end(), same))
      throw SqlError(904, quoteIdentifierText(c.text) + ": invalid identifier", cycle.position);
  }
  // The mark is appended after the check, so CYCLE cannot list its own mark column unless the
  // entry already has a column of that name.
  columns.push_back({cycle.mark.text, OracleType{TypeFamily::Varchar2}});
}

// Where a value sees no table: the row counts of OFFSET and FETCH, the ORDER BY of a set operator
// (which names the select list only), the VALUES of an INSERT.
int Binder::emptyScope() {
  // Made on first need and then shared by later callers, so no table may be added to it.
  if (emptyScope_ < 0) {
    emptyScope_ = static_cast<int>(out_.scopes.size());
    out_.scopes.push_back({});
  }
  return emptyScope_;
}

BoundTable Binder::namedTable(const std::vector<Identifier>& name, int position) {
  BoundTable table;
  // Only an unqualified name can mean a common table; with a schema in front the lookup goes
  // straight to the catalog.
  const std::string schema = name.size() == 2 ? name[0].text : "";
  table.name = name.back().text;
  if (schema.empty()) {
    // The innermost WITH is searched first, so its entry hides one of the same name in an
    // enclosing query.
    for (auto level = with_.rbegin(); level != with_.rend(); ++level) {
      for (const CommonTable& common : *level) {
        if (common.name != table.name) continue;
        table.columns = common.columns;
        // A common table read inside its own definition is left to the generator to refuse.
        table.anyColumn = common.anyColumn || common.defining;
        return table;
      }
    }
  }
  const auto info = catalog_.findTable(schema, table.name);
  if (!info) throw SqlError(942, "table or view does not exist", position);
  // The catalog's schema is kept even when the statement gave none, so that name() can check a
  // reference of the form schema.table.column.
  table.schema = info->schema;
  table.anyColumn = info->anyColumn;
  for (size_t i = 0; i < info->columns.size(); ++i) {
    // The catalog's lists run parallel to its columns but may be shorter; a column past the end of
    // one gets an unknown type, no blank padding or no timestamp mark.
    const ValueType type = i < info->columnTypes.size() ? info->columnTypes[i] : ValueType::Unknown;
    const bool padded = i < info->blankPadded.size() && info->blankPadded[i];
    const bool timestamp = i < info->timestampColumns.size() && info->timestampColumns[i];
    // The timestamp mark goes before the value type, because ValueType has one Date for both and
    // oracleTypeOf would make it a DATE.
    table.columns.push_back(
        {info->columns[i], timestamp ? OracleType{TypeFamily::Timestamp} : oracleTypeOf(type, padded)});
  }
  return table;
}

BoundTable Binder::table(const TableRef& ref) {
  if (!ref.subquery) {
    BoundTable table = namedTable(ref.name, ref.position);
    table.alias = ref.alias;
    return table;
  }
  BoundTable table;
  table.alias = ref.alias;
  starOverUnknownColumns_ = false;
  // Parent -1 cuts the view off from the FROM items around it, while common tables stay visible
  // through with_.
  query(*ref.subquery, -1, table.columns);
  table.anyColumn = starOverUnknownColumns_;
  return table;
}

// NATURAL JOIN: the columns the joined table shares with the tables before it in its FROM item are
// one column each, as with USING. Tables of unknown columns are left to the generator to refuse.
void Binder::joinNaturally(std::vector<BoundTable>& tables, size_t itemStart) {
  for (size_t t = itemStart; t < tables.size(); ++t)
    if (tables[t].anyColumn) return;
  // The joined table must already be the last of `tables`, as select leaves it.
  const BoundTable& joined = tables.back();
  std::vector<std::string> common;
  for (const BoundColumn& c : joined.columns)
    for (size_t t = itemStart; t + 1 < tables.size(); ++t)
      if (std::any_of(tables[t].columns.begin(), tables[t].columns.end(),
                      [&](const BoundColumn& other) { return other.name == c.name; })) {
        // Added once however many earlier tables have it: for a(id, x) NATURAL JOIN b(id, y) the
        // list is just id.
        common.push_back(c.name);
        break;
      }
  for (const std::string& c : common)
    for (size_t t = itemStart; t < tables.size(); ++t) {
      // Each table of the item is marked, even one without the column; that does no harm, since
      // the marks are consulted only for a column the table has.
      tables[t].usingColumns.push_back(c);
      // Kept apart from usingColumns so that name() can tell ORA-25155 from ORA-25154.
      tables[t].naturalColumns.push_back(c);
    }
}

void Binder::select(const Select& s, int parent, std::vector<BoundColumn>& outputs,
                    const std::vector<OrderItem>& order) {
  const int scope = static_cast<int>(out_.scopes.size());
  out_.scopes.push_back({parent, {}});
  out_.selectScopes[&s] = scope;
  // Fetched anew at each use: binding a view or a subquery pushes scopes, which may move the
  // vector and leave a kept reference dangling.
  auto tables = [&]() -> std::vector<BoundTable>& { return out_.scopes[static_cast<size_t>(scope)].tables; };
  for (size_t item = 0; item < s.from.size(); ++item) {
    const TableRef& ref = s.from[item];
    const size_t itemStart = tables().size();
    // Bound before it joins the scope, so a view in FROM cannot see its neighbours.
    BoundTable first = table(ref);
    first.item = static_cast<int>(item);
    tables().push_back(std::move(first));
    for (const Join& join : ref.joins) {
      BoundTable joined = table(join.table);
      joined.item = static_cast<int>(item);
      tables().push_back(std::move(joined));
      for (const Identifier& c : join.usingColumns)
        for (size_t t = itemStart; t < tables().size(); ++t) tables()[t].usingColumns.push_back(c.text);
      if (join.natural) joinNaturally(tables(), itemStart);
      // Bound as soon as its table is added, so ON sees the tables up to this join but none that
      // follow.
      if (join.on) expr(*join.on, scope);
    }
  }
  if (s.where) expr(*s.where, scope);
  for (const ExprPtr& key : s.groupBy) expr(*key, scope);
  if (s.having) expr(*s.having, scope);
  // The select list comes before ORDER BY, which looks up names and positions in `outputs`, and
  // the checks come last, once the expressions have their types and bindings.
  selectList(s, scope, outputs);
  orderBy(order, scope, outputs, false);
  checkGroupFunctions(s, scope, order);
  checkDistinctOrder(s, scope, order);
}

void Binder::selectList(const Select& s, int scope, std::vector<BoundColumn>& outputs) {
  for (const SelectItem& item : s.items) {
    const Expr& e = *item.expr;
    if (e.kind == ExprKind::Star) {
      for (const BoundTable& table : out_.scopes[static_cast<size_t>(scope)].tables) {
        if (!e.name.empty() && !matches(table, e.name.back())) continue;
        // The known columns are still put out; the flag tells the caller that the list may be
        // incomplete.
        if (table.anyColumn) starOverUnknownColumns_ = true;
        outputs.insert(outputs.end(), table.columns.begin(), table.columns.end());
      }
      continue;
    }
    const OracleType type = expr(e, scope);
    // The alias if there is one, else the last part of a plain name (e.sal gives SAL), else the
    // expression's source text.
    std::string name = item.alias ? item.alias->text
                       : e.kind == ExprKind::Name
                           ? e.name.back().text
                           : expressionName(source_.substr(static_cast<size_t>(e.position),
                                                           static_cast<size_t>(e.end - e.position)));
    outputs.push_back({std::move(name), type});
  }
}

// ORDER BY names a select-list column by its alias or its position, or (in a plain SELECT) reads any
// expression of the FROM items. After a set operator it takes only positions and names of the list,
// matched by their last part; the generator refuses anything else (ORA-01785).
void Binder::orderBy(const std::vector<OrderItem>& items, int scope, const std::vector<BoundColumn>& outputs,
                     bool compound) {
  // While this is set, name() looks in the select list first; the outer value is put back at the
  // end because queries nest.
  const auto* outer = std::exchange(orderOutputs_, &outputs);
  for (const OrderItem& item : items) {
    const Expr& e = *item.expr;
    if (e.kind == ExprKind::Number) {
      const long position = std::strtol(e.text.c_str(), nullptr, 10);
      // A number outside the list, or one with a decimal point, is left unbound here.
      if (position >= 1 && position <= static_cast<long>(outputs.size()) &&
          e.text.find('.') == std::string::npos) {
        // Table -1 and column -2 mark a select-list column, and the last field is its index from
        // 0: ORDER BY 2 stores 1. The type is recorded by hand because expr is not called for a
        // position.
        out_.columns[&e] = {scope, -1, -2, static_cast<int>(position - 1)};
        out_.types[&e] = outputs[static_cast<size_t>(position - 1)].type;
      }
    } else if (!compound) {
      expr(e, scope);
    } else if (e.kind == ExprKind::Name) {
      // The first output of that name wins, and a name that matches none stays unbound.
      for (size_t c = 0; c < outputs.size(); ++c) {
        if (outputs[c].name != e.name.back().text) continue;
        out_.columns[&e] = {scope, -1, -2, static_cast<int>(c)};
        out_.types[&e] = outputs[c].type;
        break;
      }
    }
  }
  orderOutputs_ = outer;
}

void Binder::window(const WindowClause& w, int scope) {
  for (const ExprPtr& key : w.partitionBy) expr(*key, scope);
  // Goes through expr and not orderBy, so a number here is a plain value and not a select-list
  // position.
  for (const OrderItem& item : w.orderBy) expr(*item.expr, scope);
}

OracleType Binder::subquery(const Query& q, int scope) {
  std::vector<BoundColumn> outputs;
  // A subquery inside ORDER BY must not resolve its names against the outer select list, so that
  // list is hidden while the subquery is bound.
  const auto* outer = std::exchange(orderOutputs_, nullptr);
  query(q, scope, outputs);
  orderOutputs_ = outer;
  // Only a single column gives a value its type; a row of several, or a query left unbound for its
  // depth, gives an unknown type.
  return outputs.size() == 1 ? outputs[0].type : OracleType{};
}

// ---- names -----------------------------------------------------------------------------------

OracleType Binder::name(const Expr& e, int scope) {
  const auto& parts = e.name;
  // These words win over a column of the same name, which can then be reached only quoted or
  // qualified.
  if (parts.size() == 1 && !parts[0].quoted) {
    const std::string& word = parts[0].text;
    if (word == "SYSDATE" || word == "CURRENT_DATE") return {TypeFamily::Date};
    if (word == "SYSTIMESTAMP" || word == "CURRENT_TIMESTAMP" || word == "LOCALTIMESTAMP")
      return {TypeFamily::Timestamp};
    if (word == "USER") return {TypeFamily::Varchar2};
    if (word == "ROWNUM") return {TypeFamily::Number};
    // Pseudo-columns the engine does not offer: the generator refuses them with their own words.
    if (word == "LEVEL" || word == "ROWID" || word == "UID") return {};
  }
  // ORDER BY may name a column of the select list.
  if (orderOutputs_ && parts.size() == 1) {
    // Comes before the FROM items, so in ORDER BY an alias hides a table column of the same name.
    for (size_t c = 0; c < orderOutputs_->size(); ++c) {
      if ((*orderOutputs_)[c].name != parts[0].text) continue;
      out_.columns[&e] = {scope, -1, -2, static_cast<int>(c)};
      return (*orderOutputs_)[c].type;
    }
  }
  const Identifier* qualifier = parts.size() >= 2 ? &parts[parts.size() - 2] : nullptr;
  const std::string& column = parts.back().text;
  bool qualifierFound = false;
  // Goes outward from the innermost query; the first level that has the name decides, so an inner
  // column hides an outer one and ambiguity is judged within one level.
  for (int s = scope; s >= 0; s = out_.scopes[static_cast<size_t>(s)].parent) {
    const BoundScope& level = out_.scopes[static_cast<size_t>(s)];
    for (size_t t = 0; t < level.tables.size(); ++t) {
      const BoundTable& table = level.tables[t];
      if (qualifier) {
        // The schema counts only for a three-part name on a table without an alias.
        const bool sameTable = table.alias ? table.alias->text == qualifier->text
                                           : table.name == qualifier->text &&
                                                 (parts.size() < 3 || table.schema == parts[0].text);
        if (!sameTable) continue;
        qualifierFound = true;
      }
      for (size_t c = 0; c < table.columns.size(); ++c) {
        if (table.columns[c].name != column) continue;
        // Tested before USING, because a NATURAL column is in usingColumns too and would otherwise
        // get the other message.
        if (qualifier && std::find(table.naturalColumns.begin(), table.naturalColumns.end(), column) !=
                             table.naturalColumns.end())
          throw SqlError(25155, "column used in NATURAL join cannot have qualifier", e.position);
        if (qualifier && joinedByUsing(table, column))
          throw SqlError(25154, "column part of USING clause cannot have qualifier", e.position);
        if ((!qualifier && heldByAnotherTable(level, table, column)) || namedTwice(table, column))
          throw SqlError(918, "column ambiguously defined", e.position);
        // Stores the level where the column was found, which differs from `scope` for a correlated
        // name.
        out_.columns[&e] = {s, static_cast<int>(t), static_cast<int>(c)};
        return table.columns[c].type;
      }
      // A table of unknown columns takes a name not found among its known ones, with column -1 and
      // no type, and the tables after it are not searched.
      if (table.anyColumn) {
        out_.columns[&e] = {s, static_cast<int>(t), -1};
        return {};
      }
      // Once the qualifier names a table, a missing column is an error at once; an outer table of
      // the same name is not tried.
      if (qualifier) throwInvalidIdentifier(e);
    }
  }
  // A packaged function called without parentheses (KORVA.PKG_KORVA.Get_Empresa).
  if (!qualifierFound && !(parts.size() == 1 && parts[0].quoted))
    if (const auto fn = catalog_.findFunction(joinName(parts))) return oracleTypeOf(fn->resultType);
  throwInvalidIdentifier(e);
}

}  // namespace korva::sql
