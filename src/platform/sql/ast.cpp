/*
 * Makes deep copies of the parsed statement tree and decides whether two trees are structurally
 * the same. The public clone and equal overloads and the file-local helpers call each other
 * recursively: an expression holding a sub-query leads into the query functions, which lead back
 * to expressions through select lists, conditions and orderings. A copy shares no node with its
 * source, so either may be changed or destroyed without touching the other. Comparison is of
 * written form, not of meaning, and lists are compared in order. Scalars, list sizes and the
 * presence of optional children are generally checked first, which is what lets the later lines
 * index and dereference both sides together.
 */
#include "platform/sql/ast.h"

namespace korva::sql {

namespace {

// Items own their expression through a unique_ptr, so the vector cannot simply be copied; each
// element is rebuilt. An item without an expression is not allowed here.
std::vector<OrderItem> cloneOrder(const std::vector<OrderItem>& items) {
  std::vector<OrderItem> out;
  for (const OrderItem& item : items)
    out.push_back(OrderItem{clone(*item.expr), item.descending, item.nulls});
  return out;
}

TableRef cloneTable(const TableRef& t) {
  // The initialisers follow the declaration order of TableRef, so reordering its fields means
  // changing this line. An inline view has a subquery to copy; a plain table keeps a null one.
  TableRef out{t.name, t.subquery ? clone(*t.subquery) : nullptr, t.alias, t.position, {}};
  for (const Join& j : t.joins) {
    // The joined table goes through cloneTable again, so any joins nested in it would be copied
    // too. A null ON condition, as with USING or NATURAL, stays null.
    Join copy{j.kind,         cloneTable(j.table), j.on ? clone(*j.on) : nullptr,
              j.usingColumns, j.position,          j.natural};
    out.joins.push_back(std::move(copy));
  }
  return out;
}

// Serves both windows of an expression, over and within. The frame is plain text, so assignment is
// enough.
std::unique_ptr<WindowClause> cloneWindow(const WindowClause& w) {
  auto out = std::make_unique<WindowClause>();
  for (const ExprPtr& p : w.partitionBy) out->partitionBy.push_back(clone(*p));
  out->orderBy = cloneOrder(w.orderBy);
  out->frame = w.frame;
  return out;
}

std::unique_ptr<Hierarchy> cloneHierarchy(const Hierarchy& h) {
  auto out = std::make_unique<Hierarchy>();
  if (h.startWith) out->startWith = clone(*h.startWith);
  // Copied without a check, unlike START WITH: a Hierarchy must have its CONNECT BY condition.
  out->connectBy = clone(*h.connectBy);
  out->noCycle = h.noCycle;
  out->siblingsOrder = cloneOrder(h.siblingsOrder);
  out->position = h.position;
  return out;
}

// Optional clauses are copied only when present, so an absent WHERE or HAVING stays null in the
// copy.
std::unique_ptr<Select> cloneSelect(const Select& s) {
  auto out = std::make_unique<Select>();
  out->distinct = s.distinct;
  for (const SelectItem& item : s.items) out->items.push_back(SelectItem{clone(*item.expr), item.alias});
  for (const TableRef& t : s.from) out->from.push_back(cloneTable(t));
  if (s.where) out->where = clone(*s.where);
  if (s.rownum) out->rownum = clone(*s.rownum);
  if (s.hierarchy) out->hierarchy = cloneHierarchy(*s.hierarchy);
  for (const ExprPtr& g : s.groupBy) out->groupBy.push_back(clone(*g));
  if (s.having) out->having = clone(*s.having);
  return out;
}

// The enum values must match, not the resulting order: A with NullsOrder::Default and A with
// NullsOrder::Last are unequal, even where the server would sort both alike.
bool equalOrder(const std::vector<OrderItem>& a, const std::vector<OrderItem>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].descending != b[i].descending || a[i].nulls != b[i].nulls || !equal(*a[i].expr, *b[i].expr))
      return false;
  return true;
}

// Declared ahead because the comparison is mutually recursive: a query's tables may hold
// sub-queries, which are queries again.
bool equalQuery(const Query& a, const Query& b);

bool equalTable(const TableRef& x, const TableRef& y) {
  // Identifiers compare with their quoted flag, so NOME and "NOME" differ although their text is
  // the same. The double negation turns a pointer into a bool, so that presence is compared and
  // not the address.
  if (x.name != y.name || x.alias != y.alias || !!x.subquery != !!y.subquery ||
      x.joins.size() != y.joins.size())
    return false;
  if (x.subquery && !equalQuery(*x.subquery, *y.subquery)) return false;
  for (size_t i = 0; i < x.joins.size(); ++i) {
    const Join &j = x.joins[i], &k = y.joins[i];
    if (j.kind != k.kind || j.natural != k.natural || j.usingColumns != k.usingColumns || !!j.on != !!k.on ||
        !equalTable(j.table, k.table))
      return false;
    // Both sides have an ON condition or neither has, as checked just above, so testing one side
    // is enough.
    if (j.on && !equal(*j.on, *k.on)) return false;
  }
  return true;
}

// Frames are compared as text: an empty frame and a spelled-out default frame count as different.
bool equalWindow(const WindowClause& a, const WindowClause& b) {
  if (a.partitionBy.size() != b.partitionBy.size() || a.frame != b.frame) return false;
  for (size_t i = 0; i < a.partitionBy.size(); ++i)
    if (!equal(*a.partitionBy[i], *b.partitionBy[i])) return false;
  return equalOrder(a.orderBy, b.orderBy);
}

bool equalHierarchy(const Hierarchy* a, const Hierarchy* b) {
  // Reached with at least one side missing, it gives true only when both are. Past this line both
  // pointers can be dereferenced.
  if (!a || !b) return !a && !b;
  if (a->noCycle != b->noCycle || !!a->startWith != !!b->startWith || !equal(*a->connectBy, *b->connectBy))
    return false;
  if (a->startWith && !equal(*a->startWith, *b->startWith)) return false;
  return equalOrder(a->siblingsOrder, b->siblingsOrder);
}

bool equalSelect(const Select& a, const Select& b) {
  if (a.distinct != b.distinct || a.items.size() != b.items.size() || a.from.size() != b.from.size() ||
      a.groupBy.size() != b.groupBy.size() || !!a.where != !!b.where || !!a.having != !!b.having)
    return false;
  // An alias is part of the item: the same expression with and without an alias is unequal.
  for (size_t i = 0; i < a.items.size(); ++i)
    if (a.items[i].alias != b.items[i].alias || !equal(*a.items[i].expr, *b.items[i].expr)) return false;
  for (size_t i = 0; i < a.from.size(); ++i)
    if (!equalTable(a.from[i], b.from[i])) return false;
  for (size_t i = 0; i < a.groupBy.size(); ++i)
    if (!equal(*a.groupBy[i], *b.groupBy[i])) return false;
  if (a.where && !equal(*a.where, *b.where)) return false;
  if (a.having && !equal(*a.having, *b.having)) return false;
  if (!!a.rownum != !!b.rownum) return false;
  // A limit of :n with <= and one with < differ only in belowBind, yet admit different numbers of
  // rows, so the flag must be compared along with the bind.
  if (a.rownum &&
      (a.rownum->rows != b.rownum->rows || a.rownum->belowBind != b.rownum->belowBind ||
       a.rownum->beforeTheRest != b.rownum->beforeTheRest || !!a.rownum->bind != !!b.rownum->bind ||
       (a.rownum->bind && !equal(*a.rownum->bind, *b.rownum->bind))))
    return false;
  return equalHierarchy(a.hierarchy.get(), b.hierarchy.get());
}

// The order of WITH entries counts, as does the order of the operands: A UNION B is not equal to B
// UNION A.
bool equalQuery(const Query& a, const Query& b) {
  if (a.op != b.op || !!a.select != !!b.select || !equalOrder(a.orderBy, b.orderBy) ||
      a.with.size() != b.with.size() || !!a.offset != !!b.offset || !!a.fetch != !!b.fetch ||
      a.fetchPercent != b.fetchPercent || a.withTies != b.withTies)
    return false;
  if ((a.offset && !equal(*a.offset, *b.offset)) || (a.fetch && !equal(*a.fetch, *b.fetch))) return false;
  for (size_t i = 0; i < a.with.size(); ++i)
    if (a.with[i].name != b.with[i].name || a.with[i].columns != b.with[i].columns ||
        a.with[i].cycle != b.with[i].cycle || !equalQuery(*a.with[i].query, *b.with[i].query))
      return false;
  // A query is either a SELECT or a set operation. Without a select, left and right are
  // dereferenced unchecked, so both must be set.
  if (a.select) return equalSelect(*a.select, *b.select);
  return equalQuery(*a.left, *b.left) && equalQuery(*a.right, *b.right);
}

// Two absent expressions are equal; one absent and one present are not. The null test before equal
// keeps the dereference from being reached when both are absent.
bool equalOptional(const ExprPtr& a, const ExprPtr& b) {
  return !!a == !!b && (!a || equal(*a, *b));
}

bool equalList(const std::vector<ExprPtr>& a, const std::vector<ExprPtr>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!equal(*a[i], *b[i])) return false;
  return true;
}

// Leaves the position out, so the same table named at different places in the text compares equal.
bool equalTableName(const TableName& a, const TableName& b) {
  return a.name == b.name && a.alias == b.alias;
}

// Column lists are compared as written: an insert that names its columns differs from one that
// leaves them out, even if both would fill the same columns.
bool equalInsert(const Insert& a, const Insert& b) {
  if (!equalTableName(a.table, b.table) || a.columns != b.columns || !equalList(a.values, b.values) ||
      !!a.query != !!b.query)
    return false;
  return !a.query || equalQuery(*a.query, *b.query);
}

bool equalDelete(const Delete& a, const Delete& b) {
  return equalTableName(a.table, b.table) && equalOptional(a.where, b.where);
}

// Assignments are compared pairwise in order: SET A = 1, B = 2 is not equal to SET B = 2, A = 1.
bool equalUpdate(const Update& a, const Update& b) {
  if (!equalTableName(a.table, b.table) || a.assignments.size() != b.assignments.size() ||
      !equalOptional(a.where, b.where))
    return false;
  for (size_t i = 0; i < a.assignments.size(); ++i)
    if (a.assignments[i].column != b.assignments[i].column ||
        !equal(*a.assignments[i].value, *b.assignments[i].value))
      return false;
  return true;
}

bool equalAssignments(const std::vector<Assignment>& a, const std::vector<Assignment>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].column != b[i].column || !equal(*a[i].value, *b[i].value)) return false;
  return true;
}

// The update condition and the DELETE WHERE condition are compared separately, since either may be
// absent without the other.
bool equalMatched(const MergeMatched& a, const MergeMatched& b) {
  return equalAssignments(a.assignments, b.assignments) && equalOptional(a.where, b.where) &&
         equalOptional(a.deleteWhere, b.deleteWhere);
}

bool equalNotMatched(const MergeNotMatched& a, const MergeNotMatched& b) {
  return a.columns == b.columns && equalList(a.values, b.values) && equalOptional(a.where, b.where);
}

// Both absent, or both present and equal.
template <typename T, typename Equal>
bool equalPart(const std::unique_ptr<T>& a, const std::unique_ptr<T>& b, Equal same) {
  // The presence test comes first, so when a is set b is too, and the callback gets two valid
  // references.
  return !!a == !!b && (!a || same(*a, *b));
}

// The ON condition is dereferenced unchecked, so a Merge must have one. The written order of the
// branches counts through notMatchedFirst.
bool equalMerge(const Merge& a, const Merge& b) {
  return equalTableName(a.target, b.target) && equalTable(a.source, b.source) && equal(*a.on, *b.on) &&
         a.notMatchedFirst == b.notMatchedFirst && equalPart(a.matched, b.matched, equalMatched) &&
         equalPart(a.notMatched, b.notMatched, equalNotMatched);
}

// Calls must match in number and sequence, since a block's calls in another order are another
// block.
bool equalBlock(const std::vector<ProcedureCallNode>& a, const std::vector<ProcedureCallNode>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].name != b[i].name || !equalList(a[i].args, b[i].args)) return false;
  return true;
}

// Compares the name and value pairs in order and leaves the separate list of positions out.
bool equalAlterSession(const AlterSessionNode& a, const AlterSessionNode& b) {
  return a.settings == b.settings;
}

bool equalSetRole(const SetRoleNode& a, const SetRoleNode& b) {
  return a.role == b.role && a.password == b.password;
}

}  // namespace

// Fields are copied one by one because the owned children rule out a plain copy. A field added to
// Expr must be added here, and in equal if it affects meaning. The source range is kept, so errors
// raised on a copy still point at the original text.
ExprPtr clone(const Expr& e) {
  auto out = std::make_unique<Expr>();
  out->kind = e.kind;
  out->position = e.position;
  out->end = e.end;
  out->text = e.text;
  out->name = e.name;
  for (const ExprPtr& a : e.args) out->args.push_back(clone(*a));
  out->ops = e.ops;
  if (e.query) out->query = clone(*e.query);
  if (e.over) out->over = cloneWindow(*e.over);
  if (e.within) out->within = cloneWindow(*e.within);
  out->outerJoin = e.outerJoin;
  out->negated = e.negated;
  out->distinct = e.distinct;
  out->starArgument = e.starArgument;
  out->hasOperand = e.hasOperand;
  out->hasElse = e.hasElse;
  out->ignoreNulls = e.ignoreNulls;
  out->fromLast = e.fromLast;
  return out;
}

std::unique_ptr<RownumLimit> clone(const RownumLimit& limit) {
  auto out = std::make_unique<RownumLimit>();
  out->rows = limit.rows;
  if (limit.bind) out->bind = clone(*limit.bind);
  out->belowBind = limit.belowBind;
  out->beforeTheRest = limit.beforeTheRest;
  out->position = limit.position;
  return out;
}

// Null children stay null, so the copy keeps the shape of its source: a SELECT, or a set operator
// with its two sides.
QueryPtr clone(const Query& q) {
  auto out = std::make_unique<Query>();
  for (const CommonTable& c : q.with)
    out->with.push_back(CommonTable{c.name, c.columns, clone(*c.query), c.cycle});
  if (q.offset) out->offset = clone(*q.offset);
  if (q.fetch) out->fetch = clone(*q.fetch);
  out->fetchPercent = q.fetchPercent;
  out->withTies = q.withTies;
  if (q.select) out->select = cloneSelect(*q.select);
  out->op = q.op;
  if (q.left) out->left = clone(*q.left);
  if (q.right) out->right = clone(*q.right);
  out->orderBy = cloneOrder(q.orderBy);
  out->position = q.position;
  return out;
}

// Compares all fields but position and end. The flags matter because args alone is ambiguous: CASE
// A WHEN B THEN C END and CASE WHEN A THEN B ELSE C END both hold three args, and only hasOperand
// and hasElse tell them apart.
bool equal(const Expr& a, const Expr& b) {
  if (a.kind != b.kind || a.text != b.text || a.name != b.name || a.args.size() != b.args.size() ||
      a.ops != b.ops || a.outerJoin != b.outerJoin || a.negated != b.negated || a.distinct != b.distinct ||
      a.starArgument != b.starArgument || a.hasOperand != b.hasOperand || a.hasElse != b.hasElse ||
      a.ignoreNulls != b.ignoreNulls || a.fromLast != b.fromLast || !!a.query != !!b.query ||
      !!a.over != !!b.over || !!a.within != !!b.within)
    return false;
  for (size_t i = 0; i < a.args.size(); ++i)
    if (!equal(*a.args[i], *b.args[i])) return false;
  if (a.query && !equalQuery(*a.query, *b.query)) return false;
  if (a.over && !equalWindow(*a.over, *b.over)) return false;
  if (a.within && !equalWindow(*a.within, *b.within)) return false;
  return true;
}

bool equal(const Query& a, const Query& b) {
  return equalQuery(a, b);
}

// Compares all the kinds of statement in turn. Kinds absent on both sides count as equal, so a
// query against an insert fails on presence alone. The helper equalQuery is passed because the
// overloaded name equal could not be deduced as a template argument.
bool equal(const Statement& a, const Statement& b) {
  return a.isBlock == b.isBlock && equalBlock(a.block, b.block) && equalPart(a.query, b.query, equalQuery) &&
         equalPart(a.insert, b.insert, equalInsert) && equalPart(a.remove, b.remove, equalDelete) &&
         equalPart(a.update, b.update, equalUpdate) && equalPart(a.setRole, b.setRole, equalSetRole) &&
         equalPart(a.alterSession, b.alterSession, equalAlterSession) &&
         equalPart(a.merge, b.merge, equalMerge);
}

namespace {

// For children that may be null; clone itself takes a reference and needs a node.
ExprPtr cloneOptional(const ExprPtr& e) {
  return e ? clone(*e) : nullptr;
}

}  // namespace

std::unique_ptr<Merge> clone(const Merge& m) {
  auto out = std::make_unique<Merge>();
  out->target = TableName{m.target.name, m.target.alias, m.target.position};
  out->source = cloneTable(m.source);
  out->on = clone(*m.on);
  // The branch stays null when it was not written, which equalMerge tells apart from a branch that
  // is present.
  if (m.matched) {
    out->matched = std::make_unique<MergeMatched>();
    for (const Assignment& a : m.matched->assignments)
      out->matched->assignments.push_back(Assignment{a.column, clone(*a.value)});
    out->matched->where = cloneOptional(m.matched->where);
    out->matched->deleteWhere = cloneOptional(m.matched->deleteWhere);
  }
  if (m.notMatched) {
    out->notMatched = std::make_unique<MergeNotMatched>();
    out->notMatched->columns = m.notMatched->columns;
    for (const ExprPtr& v : m.notMatched->values) out->notMatched->values.push_back(clone(*v));
    out->notMatched->where = cloneOptional(m.notMatched->where);
  }
  out->notMatchedFirst = m.notMatchedFirst;
  out->position = m.position;
  return out;
}

std::string joinName(const std::vector<Identifier>& name) {
  std::string out;
  for (const Identifier& part : name) {
    // The dot goes in only once there is text before it, so A, B, C gives A.B.C and an empty list
    // gives an empty string. Quoting is not restored in the result.
    if (!out.empty()) out += '.';
    out += part.text;
  }
  return out;
}

}  // namespace korva::sql
