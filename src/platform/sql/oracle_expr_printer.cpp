// Expressions back to Oracle text, parenthesized by precedence.
//
// The parser reads, loosest first: OR, AND, NOT, one condition (comparison, IS NULL, IN, LIKE,
// BETWEEN, EXISTS) over sums, the chain + - || over the chain * /, signs, then primaries. An
// operand is printed in parentheses when its own level is looser than the place it stands in
// requires. A chain or an AND/OR inside one of its own level is parenthesized too, even as the first
// operand: the parser would read `a - b - c` as one chain of three, not as `(a - b) - c`.
#include <string>

#include "platform/sql/oracle_print_parts.h"
#include "platform/sql/oracle_printer.h"

namespace korva::sql {

namespace {

using namespace oracle_print;

// Loosest first, as the parser descends.
enum class Level { Or, And, Not, Condition, Sum, Product, Sign, Primary };

bool isSign(const Expr& e) {
  return e.kind == ExprKind::Unary && e.text != "NOT";
}

Level levelOf(const Expr& e) {
  switch (e.kind) {
    case ExprKind::Binary:
      return e.text == "OR" ? Level::Or : e.text == "AND" ? Level::And : Level::Condition;
    case ExprKind::Unary:
      return isSign(e) ? Level::Sign : Level::Not;
    case ExprKind::Chain:
      return !e.ops.empty() && (e.ops[0] == "*" || e.ops[0] == "/") ? Level::Product : Level::Sum;
    case ExprKind::IsNull:
    case ExprKind::In:
    case ExprKind::Exists:
    case ExprKind::Between:
    case ExprKind::Like:
    case ExprKind::Quantified:
      return Level::Condition;
    default:
      return Level::Primary;
  }
}

// The operand as the place it stands in reads it: at least `tightest` binds it without parentheses.
std::string operand(const Expr& e, Level tightest) {
  const std::string text = toOracle(e);
  return levelOf(e) < tightest ? "(" + text + ")" : text;
}

std::string quotedString(const std::string& value) {
  std::string out = "'";
  for (char c : value) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

std::string logical(const Expr& e) {
  const Level inner = e.text == "OR" ? Level::And : Level::Not;
  std::string out;
  for (const ExprPtr& a : e.args) out += (out.empty() ? "" : " " + e.text + " ") + operand(*a, inner);
  return out;
}

std::string binary(const Expr& e) {
  if (e.text == "AND" || e.text == "OR") return logical(e);
  return operand(*e.args[0], Level::Sum) + " " + e.text + " " + operand(*e.args[1], Level::Sum);
}

// `- -1` must not lose its blank (`--` opens a comment): a sign under a sign stands in parentheses.
std::string unary(const Expr& e) {
  const Expr& arg = *e.args[0];
  if (!isSign(e)) return "NOT " + operand(arg, Level::Not);
  if (e.text == "PRIOR") return "PRIOR " + operand(arg, Level::Sign);
  // "- -1" would open a comment; "-PRIOR a" is no such pair.
  const bool signOfASign = isSign(arg) && arg.text != "PRIOR";
  return e.text + (signOfASign ? "(" + toOracle(arg) + ")" : operand(arg, Level::Sign));
}

std::string chain(const Expr& e) {
  const Level inner = levelOf(e) == Level::Product ? Level::Sign : Level::Product;
  std::string out = operand(*e.args[0], inner);
  for (size_t i = 1; i < e.args.size(); ++i) out += " " + e.ops[i - 1] + " " + operand(*e.args[i], inner);
  return out;
}

std::string negation(const Expr& e) {
  return e.negated ? " NOT" : "";
}

std::string isNull(const Expr& e) {
  return operand(*e.args[0], Level::Sum) + " IS" + negation(e) + " NULL";
}

std::string in(const Expr& e) {
  std::string list;
  for (size_t i = 1; i < e.args.size(); ++i) list += (i > 1 ? ", " : "") + toOracle(*e.args[i]);
  const std::string inside = e.query ? toOracle(*e.query) : list;
  return operand(*e.args[0], Level::Sum) + negation(e) + " IN (" + inside + ")";
}

std::string quantified(const Expr& e) {
  std::string list;
  for (size_t i = 1; i < e.args.size(); ++i) list += (i > 1 ? ", " : "") + toOracle(*e.args[i]);
  const std::string inside = e.query ? toOracle(*e.query) : list;
  return operand(*e.args[0], Level::Sum) + " " + e.text + " " + e.ops[0] + " (" + inside + ")";
}

std::string exists(const Expr& e) {
  return std::string(e.negated ? "NOT " : "") + "EXISTS (" + toOracle(*e.query) + ")";
}

std::string between(const Expr& e) {
  return operand(*e.args[0], Level::Sum) + negation(e) + " BETWEEN " + operand(*e.args[1], Level::Sum) +
         " AND " + operand(*e.args[2], Level::Sum);
}

std::string like(const Expr& e) {
  std::string out =
      operand(*e.args[0], Level::Sum) + negation(e) + " LIKE " + operand(*e.args[1], Level::Sum);
  if (e.args.size() > 2) out += " ESCAPE " + operand(*e.args[2], Level::Sum);
  return out;
}

std::string caseExpr(const Expr& e) {
  std::string out = "CASE";
  size_t i = 0;
  if (e.hasOperand) out += " " + toOracle(*e.args[i++]);
  const size_t pairsEnd = e.hasElse ? e.args.size() - 1 : e.args.size();
  for (; i + 2 <= pairsEnd; i += 2)
    out += " WHEN " + toOracle(*e.args[i]) + " THEN " + toOracle(*e.args[i + 1]);
  if (e.hasElse) out += " ELSE " + toOracle(*e.args.back());
  return out + " END";
}

std::string window(const WindowClause& w) {
  std::string out;
  auto add = [&out](const std::string& part) { out += (out.empty() ? "" : " ") + part; };
  if (!w.partitionBy.empty()) add("PARTITION BY " + expressionList(w.partitionBy));
  if (!w.orderBy.empty()) add("ORDER BY " + orderItems(w.orderBy));
  if (!w.frame.empty()) add(w.frame);
  return "(" + out + ")";
}

bool isBuiltIn(const Expr& call, const char* name) {
  return call.name.size() == 1 && !call.name[0].quoted && call.name[0].text == name;
}

// The calls the parser reads with syntax of their own keep it: CAST(x AS type),
// EXTRACT(field FROM x), TRIM(side [set] FROM x), INTERVAL 'text' qualifier. A plain TRIM(x) has no
// side.
bool special(const Expr& e, std::string& out) {
  if (isBuiltIn(e, "CAST") && !e.text.empty()) {
    out = "CAST(" + toOracle(*e.args[0]) + " AS " + e.text + ")";
  } else if (isBuiltIn(e, "INTERVAL") && !e.text.empty() && e.args.size() == 1) {
    out = "INTERVAL " + toOracle(*e.args[0]) + " " + e.text;
  } else if (isBuiltIn(e, "EXTRACT") && !e.text.empty()) {
    out = "EXTRACT(" + e.text + " FROM " + toOracle(*e.args[0]) + ")";
  } else if (isBuiltIn(e, "TRIM") && !e.text.empty()) {
    const std::string set = e.args.size() > 1 ? " " + toOracle(*e.args[1]) : "";
    out = "TRIM(" + e.text + set + " FROM " + toOracle(*e.args[0]) + ")";
  } else {
    return false;
  }
  return true;
}

std::string arguments(const Expr& e) {
  if (e.starArgument) return "*";
  return (e.distinct ? "DISTINCT " : "") + expressionList(e.args);
}

std::string call(const Expr& e) {
  std::string out;
  if (!special(e, out)) out = qualifiedName(e.name) + "(" + arguments(e) + ")";
  if (e.fromLast) out += " FROM LAST";
  if (e.ignoreNulls) out += " IGNORE NULLS";
  if (e.within && (e.text == "FIRST" || e.text == "LAST"))
    out += " KEEP (DENSE_RANK " + e.text + " ORDER BY " + orderItems(e.within->orderBy) + ")";
  else if (e.within)
    out += " WITHIN GROUP (ORDER BY " + orderItems(e.within->orderBy) + ")";
  if (e.over) out += " OVER " + window(*e.over);
  return out;
}

std::string name(const Expr& e) {
  return qualifiedName(e.name) + (e.outerJoin ? "(+)" : "");
}

std::string star(const Expr& e) {
  return e.name.empty() ? "*" : qualifiedName(e.name) + ".*";
}

}  // namespace

std::string oracle_print::sumOperand(const Expr& e) {
  return operand(e, Level::Sum);
}

std::string toOracle(const Expr& e) {
  switch (e.kind) {
    case ExprKind::Number:
      return e.text;
    case ExprKind::String:
      return quotedString(e.text);
    case ExprKind::Null:
      return "NULL";
    case ExprKind::Bind:
      return ":" + e.text;
    case ExprKind::Name:
      return name(e);
    case ExprKind::Star:
      return star(e);
    case ExprKind::Unary:
      return unary(e);
    case ExprKind::Binary:
      return binary(e);
    case ExprKind::Chain:
      return chain(e);
    case ExprKind::IsNull:
      return isNull(e);
    case ExprKind::In:
      return in(e);
    case ExprKind::Exists:
      return exists(e);
    case ExprKind::Between:
      return between(e);
    case ExprKind::Like:
      return like(e);
    case ExprKind::Case:
      return caseExpr(e);
    case ExprKind::Call:
      return call(e);
    case ExprKind::Subquery:
      return "(" + toOracle(*e.query) + ")";
    case ExprKind::List:
      return "(" + expressionList(e.args) + ")";
    case ExprKind::Quantified:
      return quantified(e);
  }
  return "";
}

}  // namespace korva::sql
