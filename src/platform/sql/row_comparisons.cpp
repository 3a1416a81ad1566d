// Comparisons with more than one value: a row of values in IN, and ANY / SOME / ALL over a list or
// a sub-query's rows, each true, false or unknown (NULL) as on the server.
#include <string>
#include <vector>

#include "platform/sql/generator.h"
#include "platform/sql/sql_error.h"

namespace korva::sql {

namespace {

ExprPtr node(ExprKind kind, const Expr& at, std::string text = {}) {
  auto e = std::make_unique<Expr>();
  e->kind = kind;
  e->position = at.position;
  e->end = at.end;
  e->text = std::move(text);
  return e;
}

ExprPtr compared(const std::string& op, const Expr& left, const Expr& right) {
  ExprPtr e = node(ExprKind::Binary, left, op);
  e->args.push_back(clone(left));
  e->args.push_back(clone(right));
  return e;
}

// The operands joined by AND or OR; one operand stands alone.
ExprPtr joined(const char* op, std::vector<ExprPtr> operands, const Expr& at) {
  if (operands.size() == 1) return std::move(operands[0]);
  ExprPtr e = node(ExprKind::Binary, at, op);
  e->args = std::move(operands);
  return e;
}

void checkRowLength(size_t expected, size_t given, int position) {
  if (given > expected) throw SqlError(913, "too many values", position);
  if (given < expected) throw SqlError(947, "not enough values", position);
}

}  // namespace

// (a, b) IN ((1, 2), (3, 4)) is (a = 1 AND b = 2) OR (a = 3 AND b = 4), NULLs included; a sub-query's
// rows are compared as SQLite compares row values.
Fragment Generator::rowInList(const Expr& e, const Scope& scope) {
  const Expr& row = *e.args[0];
  if (e.query) {
    std::vector<OutputColumn> outputs;
    const std::string sub = query(*e.query, &scope, outputs);
    checkRowLength(row.args.size(), outputs.size(), e.query->position);
    std::string values;
    for (size_t i = 0; i < row.args.size(); ++i) {
      const Fragment f = expr(*row.args[i], scope);
      const std::string value =
          outputs[i].type == ValueType::Date ? asDate(f) : convertedTo(f, outputs[i].type);
      values += (i ? ", " : "") + value;
    }
    return {"((" + values + ")" + (e.negated ? " NOT IN (" : " IN (") + sub + "))", ValueType::Number};
  }
  std::vector<ExprPtr> alternatives;
  for (size_t i = 1; i < e.args.size(); ++i) {
    const Expr& item = *e.args[i];
    if (item.kind != ExprKind::List) throw SqlError(920, "invalid relational operator", item.position);
    checkRowLength(row.args.size(), item.args.size(), item.position);
    std::vector<ExprPtr> equalities;
    for (size_t c = 0; c < row.args.size(); ++c)
      equalities.push_back(compared("=", *row.args[c], *item.args[c]));
    alternatives.push_back(joined("AND", std::move(equalities), item));
  }
  ExprPtr any = joined("OR", std::move(alternatives), e);
  if (!e.negated) return expr(*any, scope);
  ExprPtr none = node(ExprKind::Unary, e, "NOT");
  none->args.push_back(std::move(any));
  return expr(*none, scope);
}

// x op ANY (a, b) is x op a OR x op b; x op ALL (a, b) is x op a AND x op b.
Fragment Generator::quantified(const Expr& e, const Scope& scope) {
  if (e.args[0]->kind == ExprKind::List)
    throw SqlError(3001, "unimplemented feature: a row of values compared with " + e.ops[0], e.position);
  if (e.query) return quantifiedOverRows(e, scope);
  std::vector<ExprPtr> comparisons;
  for (size_t i = 1; i < e.args.size(); ++i) comparisons.push_back(compared(e.text, *e.args[0], *e.args[i]));
  return expr(*joined(e.ops[0] == "ALL" ? "AND" : "OR", std::move(comparisons), e), scope);
}

// Over a sub-query's rows: ANY is true when one row compares true, else unknown when one compares
// unknown, else false (no rows: false); ALL is false when one row compares false, else unknown when
// one compares unknown, else true (no rows: true).
Fragment Generator::quantifiedOverRows(const Expr& e, const Scope& scope) {
  std::vector<OutputColumn> outputs;
  const std::string sub = query(*e.query, &scope, outputs);
  checkRowLength(1, outputs.size(), e.query->position);
  const Fragment left = expr(*e.args[0], scope);
  const Fragment right("\"ora$rows\"." + ident(outputs[0].name), outputs[0].type);
  std::string l = left.sql, r = right.sql;
  if (left.type == ValueType::Date || right.type == ValueType::Date) {
    if (left.type != ValueType::Date) l = asDate(left);
    if (right.type != ValueType::Date) r = asDate(right);
  } else if (left.type == ValueType::Number || right.type == ValueType::Number) {
    l = convertedTo(left, ValueType::Number);
    r = convertedTo(right, ValueType::Number);
  }
  const std::string comparison = "(" + l + " " + e.text + " " + r + ")";
  auto someRow = [&](const std::string& condition) {
    return "EXISTS (SELECT 1 FROM (" + sub + ") AS \"ora$rows\" WHERE " + condition + ")";
  };
  const bool all = e.ops[0] == "ALL";
  const std::string decided = all ? someRow("NOT " + comparison) : someRow(comparison);
  const std::string yes(dialect_.alwaysTrue), no(dialect_.neverTrue);
  return {"(CASE WHEN " + decided + " THEN " + (all ? no : yes) + " WHEN " +
              someRow(comparison + " IS NULL") + " THEN NULL ELSE " + (all ? yes : no) + " END)",
          ValueType::Number};
}

}  // namespace korva::sql
