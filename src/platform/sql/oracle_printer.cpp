// Queries and statements back to Oracle text; expressions are in oracle_expr_printer.cpp.
#include "platform/sql/oracle_printer.h"

#include "platform/sql/oracle_print_parts.h"

namespace korva::sql {

namespace {

using namespace oracle_print;

// Doubles embedded quotes, the reverse of what the lexer does when it reads a string: it's is
// printed as 'it''s'.
std::string quotedText(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

std::string cycleClause(const CycleClause& c) {
  return " CYCLE " + identifierList(c.columns) + " SET " + identifier(c.mark) + " TO " + quotedText(c.value) +
         " DEFAULT " + quotedText(c.defaultValue);
}

std::string commonTables(const std::vector<CommonTable>& with) {
  std::string out;
  for (const CommonTable& t : with) {
    // An empty `out` marks the first table, so WITH appears once and commas separate the rest.
    // With no tables the result stays empty, which toOracle(const Query&) relies on to leave out
    // the blank.
    out += out.empty() ? "WITH " : ", ";
    out += identifier(t.name);
    if (!t.columns.empty()) out += " (" + identifierList(t.columns) + ")";
    out += " AS (" + toOracle(*t.query) + ")";
    if (t.cycle) out += cycleClause(*t.cycle);
  }
  return out;
}

// Declared ahead because join() and tableRef() call each other: the right side of a join is a
// table reference that may carry joins itself.
std::string tableRef(const TableRef& t);

std::string joinKeyword(JoinKind kind) {
  switch (kind) {
    case JoinKind::Inner:
      return "JOIN";
    case JoinKind::Left:
      return "LEFT JOIN";
    case JoinKind::Right:
      return "RIGHT JOIN";
    case JoinKind::Full:
      return "FULL JOIN";
    case JoinKind::Cross:
      return "CROSS JOIN";
  }
  return "JOIN";
}

std::string join(const Join& j) {
  std::string out =
      std::string(j.natural ? " NATURAL " : " ") + joinKeyword(j.kind) + " " + tableRef(j.table);
  // Joins nested in the joined table are already in `out`, so this condition lands after theirs.
  // In `A JOIN B JOIN C ON x ON y`, x belongs to B and C, and y to A and the result of that join.
  if (j.on) out += " ON " + toOracle(*j.on);
  if (!j.usingColumns.empty()) out += " USING (" + identifierList(j.usingColumns) + ")";
  return out;
}

// The server takes no AS before a table alias.
std::string tableRef(const TableRef& t) {
  // A subquery takes precedence over the name. The alias must come before the joins, or it would
  // attach to the last joined table.
  std::string out = t.subquery ? "(" + toOracle(*t.subquery) + ")" : qualifiedName(t.name);
  if (t.alias) out += " " + identifier(*t.alias);
  for (const Join& j : t.joins) out += join(j);
  return out;
}

std::string selectItems(const std::vector<SelectItem>& items) {
  std::string out;
  for (const SelectItem& item : items) {
    out += (out.empty() ? "" : ", ") + toOracle(*item.expr);
    if (item.alias) out += " AS " + identifier(*item.alias);
  }
  return out;
}

std::string fromList(const std::vector<TableRef>& from) {
  std::string out;
  for (const TableRef& t : from) out += (out.empty() ? "" : ", ") + tableRef(t);
  return out;
}

// connectBy is dereferenced without a test, so a Hierarchy must have one; startWith may be null.
// The siblings order is not printed here because it belongs after GROUP BY and HAVING;
// toOracle(const Query&) adds it.
std::string hierarchy(const Hierarchy& h) {
  std::string out = h.startWith ? " START WITH " + toOracle(*h.startWith) : "";
  out += std::string(" CONNECT BY ") + (h.noCycle ? "NOCYCLE " : "") + toOracle(*h.connectBy);
  return out;
}

std::string rownumCondition(const RownumLimit& limit) {
  // `rows` counts only when there is no bind: 10 gives ROWNUM <= 10. With a bind, belowBind
  // chooses between < and <=.
  if (!limit.bind) return "ROWNUM <= " + std::to_string(limit.rows);
  return std::string(limit.belowBind ? "ROWNUM < " : "ROWNUM <= ") + toOracle(*limit.bind);
}

std::string select(const Select& s) {
  std::string out = std::string("SELECT ") + (s.distinct ? "DISTINCT " : "") + selectItems(s.items);
  out += " FROM " + fromList(s.from);
  if (s.where) {
    // The limit reads back as one more AND: an OR above it keeps its parentheses.
    const bool either = s.rownum && s.where->kind == ExprKind::Binary && s.where->text == "OR";
    // With a limit of 10, `a = 1 OR b = 2` must become `(a = 1 OR b = 2) AND ROWNUM <= 10`. Bare,
    // the AND would bind to `b = 2` alone, and rows with a = 1 would escape the limit.
    out += " WHERE " + (either ? "(" + toOracle(*s.where) + ")" : toOracle(*s.where));
  }
  // The limit is stored apart from the condition, so it opens the WHERE clause itself when there
  // is no other condition.
  if (s.rownum) out += (s.where ? " AND " : " WHERE ") + rownumCondition(*s.rownum);
  if (s.hierarchy) out += hierarchy(*s.hierarchy);
  if (!s.groupBy.empty()) out += " GROUP BY " + expressionList(s.groupBy);
  if (s.having) out += " HAVING " + toOracle(*s.having);
  return out;
}

const char* setOperator(SetOperator op) {
  switch (op) {
    case SetOperator::UnionAll:
      return "UNION ALL";
    case SetOperator::Union:
      return "UNION";
    case SetOperator::Minus:
      return "MINUS";
    case SetOperator::Intersect:
      return "INTERSECT";
    case SetOperator::None:
      break;
  }
  return "";
}

// Clauses that would otherwise be read as the whole compound's.
bool hasClausesOfItsOwn(const Query& q) {
  return !q.with.empty() || !q.orderBy.empty() || q.offset || q.fetch;
}

// Set operators join left to right, so only the right branch needs parentheses to stay a compound.
std::string branch(const Query& q, bool right) {
  // For A MINUS (B UNION C) the right branch has an operator and keeps its parentheses; without
  // them it would read as (A MINUS B) UNION C. A compound on the left prints bare, since left to
  // right is already its meaning.
  const bool enclose = hasClausesOfItsOwn(q) || (right && q.op != SetOperator::None);
  return enclose ? "(" + toOracle(q) + ")" : toOracle(q);
}

std::string body(const Query& q) {
  // A query body is either one select or a compound. When `select` is null, both `left` and
  // `right` must be set.
  if (q.select) return select(*q.select);
  return branch(*q.left, false) + " " + setOperator(q.op) + " " + branch(*q.right, true);
}

std::string tableName(const TableName& t) {
  return qualifiedName(t.name) + (t.alias ? " " + identifier(*t.alias) : "");
}

std::string insert(const Insert& ins) {
  std::string out = "INSERT INTO " + tableName(ins.table);
  if (!ins.columns.empty()) out += " (" + identifierList(ins.columns) + ")";
  // `query` decides the form: when it is set, `values` is ignored.
  if (!ins.query) return out + " VALUES (" + expressionList(ins.values) + ")";
  // INSERT takes a WITH only inside parentheses.
  const std::string query = toOracle(*ins.query);
  return out + " " + (ins.query->with.empty() ? query : "(" + query + ")");
}

std::string remove(const Delete& del) {
  std::string out = "DELETE FROM " + tableName(del.table);
  // A null condition prints no WHERE, and the statement then covers the whole table. update()
  // works the same way.
  if (del.where) out += " WHERE " + toOracle(*del.where);
  return out;
}

std::string update(const Update& up) {
  std::string out = "UPDATE " + tableName(up.table) + " SET ";
  for (size_t i = 0; i < up.assignments.size(); ++i)
    out +=
        (i ? ", " : "") + identifier(up.assignments[i].column) + " = " + toOracle(*up.assignments[i].value);
  if (up.where) out += " WHERE " + toOracle(*up.where);
  return out;
}

std::string mergeMatched(const MergeMatched& m) {
  std::string out = " WHEN MATCHED THEN UPDATE SET ";
  for (size_t i = 0; i < m.assignments.size(); ++i)
    out += (i ? ", " : "") + identifier(m.assignments[i].column) + " = " + toOracle(*m.assignments[i].value);
  if (m.where) out += " WHERE " + toOracle(*m.where);
  // DELETE WHERE is part of the update branch and has to follow its WHERE. Oracle applies it to
  // rows this branch has updated, testing their new values.
  if (m.deleteWhere) out += " DELETE WHERE " + toOracle(*m.deleteWhere);
  return out;
}

std::string mergeNotMatched(const MergeNotMatched& m) {
  std::string out = " WHEN NOT MATCHED THEN INSERT";
  if (!m.columns.empty()) out += " (" + identifierList(m.columns) + ")";
  out += " VALUES (" + expressionList(m.values) + ")";
  // This condition filters which unmatched source rows are inserted, so it follows the VALUES
  // list.
  if (m.where) out += " WHERE " + toOracle(*m.where);
  return out;
}

std::string merge(const Merge& m) {
  // MERGE requires the parentheses around its ON condition, unlike the ON of a join.
  std::string out =
      "MERGE INTO " + tableName(m.target) + " USING " + tableRef(m.source) + " ON (" + toOracle(*m.on) + ")";
  const std::string matched = m.matched ? mergeMatched(*m.matched) : "";
  const std::string notMatched = m.notMatched ? mergeNotMatched(*m.notMatched) : "";
  // A branch that is absent is an empty string, and each one present starts with its own blank, so
  // the two can be joined in either order.
  return out + (m.notMatchedFirst ? notMatched + matched : matched + notMatched);
}

std::string block(const std::vector<ProcedureCallNode>& calls) {
  std::string out = "BEGIN ";
  for (const ProcedureCallNode& c : calls) {
    // A call without arguments prints without parentheses. Two calls give `BEGIN A; B(1); END;`.
    out += qualifiedName(c.name);
    if (!c.args.empty()) out += "(" + expressionList(c.args) + ")";
    out += "; ";
  }
  return out + "END;";
}

std::string alterSession(const AlterSessionNode& node) {
  std::string out = "ALTER SESSION SET";
  // One SET carries all the settings, separated by blanks and not commas: `ALTER SESSION SET A =
  // 'x' B = 'y'`. Values are printed as string literals whatever they hold.
  for (const auto& [name, value] : node.settings) {
    std::string quoted = "'";
    for (char c : value) quoted += c == '\'' ? std::string("''") : std::string(1, c);
    out += " " + identifier(name) + " = " + quoted + "'";
  }
  return out;
}

// The password is replaced: printed statements end up in logs, traces and test output, and the role
// password must reach none of them. The placeholder still parses, as a password nobody has.
std::string setRole(const SetRoleNode& role) {
  std::string out = "SET ROLE " + identifier(role.role);
  // With a password present, the printed text is therefore for reading and not for execution: the
  // server would be given the placeholder.
  if (role.password) out += std::string(" IDENTIFIED BY ") + kHiddenPassword;
  return out;
}

}  // namespace

// Adds no parentheses around the query; callers that nest it, such as tableRef() and
// commonTables(), write their own. The clauses after the body apply to the whole query, compound
// or not, and must stay in this order for the text to parse.
std::string toOracle(const Query& q) {
  std::string out = commonTables(q.with);
  out += (out.empty() ? "" : " ") + body(q);
  if (q.select && q.select->hierarchy && !q.select->hierarchy->siblingsOrder.empty())
    out += " ORDER SIBLINGS BY " + orderItems(q.select->hierarchy->siblingsOrder);
  if (!q.orderBy.empty()) out += " ORDER BY " + orderItems(q.orderBy);
  // OFFSET goes before FETCH, as in `OFFSET 20 ROWS FETCH FIRST 10 ROWS ONLY`. fetchPercent and
  // withTies are independent, so `FETCH FIRST 5 PERCENT ROWS WITH TIES` is possible too.
  if (q.offset) out += " OFFSET " + sumOperand(*q.offset) + " ROWS";
  if (q.fetch)
    out += " FETCH FIRST " + sumOperand(*q.fetch) + (q.fetchPercent ? " PERCENT" : "") +
           (q.withTies ? " ROWS WITH TIES" : " ROWS ONLY");
  return out;
}

// The first form found set is printed and the others are ignored, so a Statement should hold just
// one. If none is set, the result is an empty string and not an error.
std::string toOracle(const Statement& st) {
  if (st.isBlock) return block(st.block);
  if (st.setRole) return setRole(*st.setRole);
  if (st.alterSession) return alterSession(*st.alterSession);
  if (st.query) return toOracle(*st.query);
  if (st.insert) return insert(*st.insert);
  if (st.remove) return remove(*st.remove);
  if (st.update) return update(*st.update);
  if (st.merge) return merge(*st.merge);
  return "";
}

}  // namespace korva::sql
