// Operator chains (a OR b OR ..., a + b - c ..., a || b || ...) as SQLite text within SQLite's own
// limits. SQLite parses a flat "a OR b OR c" into a tree as deep as the chain and refuses trees deeper
// than 1000; its parser stack overflows past about 30 nested calls or 90 nested parentheses; and a
// function takes at most 127 arguments. Long chains are therefore cut into groups, and groups of
// groups, so the depth of the text grows with the logarithm of the chain's length.
#include <algorithm>

#include "platform/sql/generator.h"
#include "platform/sql/sql_error.h"

namespace korva::sql {

namespace {

constexpr size_t kGroup = 64;

// "(a OP b OP c)" for a group of operands.
std::string joinGroup(std::vector<std::string>& parts, size_t begin, size_t end, std::string_view separator) {
  std::string out = "(";
  for (size_t i = begin; i < end; ++i) {
    if (i > begin) out += separator;
    out += std::move(parts[i]);
  }
  return out + ")";
}

struct SignedTerm {
  std::string sql;
  bool negative = false;
};

// Date arithmetic in binary, as SQLite adds (day counts are no decimals: DATE - DATE stays the exact
// difference of the two doubles). t0 ± t1 ± t2 ... grouped; a group that starts with a minus takes its sign
// outside and flips the signs inside: a - b + c - d = a - (b - c + d).
std::string signedSum(std::vector<SignedTerm> terms) {
  auto group = [](std::vector<SignedTerm>& list, size_t begin, size_t end) {
    const bool lead = list[begin].negative;
    std::string out = "(" + std::move(list[begin].sql);
    for (size_t i = begin + 1; i < end; ++i)
      out += (list[i].negative != lead ? " - " : " + ") + std::move(list[i].sql);
    return SignedTerm{out + ")", lead};
  };
  while (terms.size() > kGroup) {
    std::vector<SignedTerm> grouped;
    for (size_t i = 0; i < terms.size(); i += kGroup)
      grouped.push_back(group(terms, i, std::min(terms.size(), i + kGroup)));
    terms = std::move(grouped);
  }
  SignedTerm all = group(terms, 0, terms.size());
  return all.negative ? "(- " + all.sql + ")" : all.sql;
}

// t0 ± t1 ± t2 ...: ORA_ADD('+-+', t0, t1, t2) adds the terms as exact decimals (0.1 + 0.2 - 0.3 is
// 0, as on the server); a long chain becomes sums of sums, each with at most kGroup terms.
std::string exactSum(const Generator& g, std::vector<SignedTerm> terms) {
  auto call = [&g](std::vector<SignedTerm>& list, size_t begin, size_t end) {
    std::string signs, arguments;
    for (size_t i = begin; i < end; ++i) {
      signs += list[i].negative ? '-' : '+';
      arguments += ", " + std::move(list[i].sql);
    }
    return SignedTerm{g.fn("ORA_ADD") + "('" + signs + "'" + arguments + ")", false};
  };
  while (terms.size() > kGroup) {
    std::vector<SignedTerm> grouped;
    for (size_t i = 0; i < terms.size(); i += kGroup)
      grouped.push_back(call(terms, i, std::min(terms.size(), i + kGroup)));
    terms = std::move(grouped);
  }
  return call(terms, 0, terms.size()).sql;
}

enum class Family { Additive, Concatenation, Product, Division };

Family familyOf(const std::string& op) {
  if (op == "||") return Family::Concatenation;
  if (op == "*") return Family::Product;
  if (op == "/") return Family::Division;
  return Family::Additive;
}

// Arithmetic reads text as a number the way the server does (ORA-01722 when it is none); SQLite would
// silently take 0. A bare bind may hold text too.
std::string numericOperand(const Generator& g, const Fragment& f) {
  if (f.type == ValueType::Text || !f.bindName.empty()) return g.fn("ORA_TO_NUMBER") + "(" + f.sql + ")";
  return f.sql;
}

// The result type of date arithmetic: DATE + n and DATE - n are dates, DATE - DATE a number.
ValueType additiveType(ValueType left, const std::string& op, ValueType right) {
  if (op == "+" && (left == ValueType::Date || right == ValueType::Date)) return ValueType::Date;
  if (op == "-" && left == ValueType::Date && right != ValueType::Date) return ValueType::Date;
  return ValueType::Number;
}

}  // namespace

// An operand of date arithmetic: a DATE as its day number where the database keeps dates as
// timestamps (the sum goes back to a DATE through ORA_DATE_IN_RANGE), anything else as a number.
std::string Generator::dayOperand(const Fragment& f) const {
  if (dialect_.timestampDates && f.type == ValueType::Date) return fn("ORA_DAY_NUMBER") + "(" + f.sql + ")";
  return numericOperand(*this, f);
}

std::string balancedJoin(std::vector<std::string> parts, std::string_view separator) {
  if (parts.size() == 1) return std::move(parts[0]);
  while (parts.size() > kGroup) {
    std::vector<std::string> grouped;
    // The unary plus (a no-op on values) keeps SQLite from splitting the groups of a long WHERE back
    // into one flat, deep AND chain when it pushes conditions into a view.
    for (size_t i = 0; i < parts.size(); i += kGroup)
      grouped.push_back("+" + joinGroup(parts, i, std::min(parts.size(), i + kGroup), separator));
    parts = std::move(grouped);
  }
  return joinGroup(parts, 0, parts.size(), separator);
}

std::string balancedCall(std::string_view function, std::vector<std::string> arguments) {
  constexpr size_t kArguments = 100;  // SQLite allows 127
  auto callOf = [&](size_t begin, size_t end) {
    std::string out = std::string(function) + "(";
    for (size_t i = begin; i < end; ++i) out += (i > begin ? ", " : "") + std::move(arguments[i]);
    return out + ")";
  };
  while (arguments.size() > kArguments) {
    std::vector<std::string> grouped;
    for (size_t i = 0; i < arguments.size(); i += kArguments)
      grouped.push_back(callOf(i, std::min(arguments.size(), i + kArguments)));
    arguments = std::move(grouped);
  }
  return callOf(0, arguments.size());
}

// AND / OR: every operand at one level, grouped for SQLite's depth limit.
Fragment Generator::logical(const Expr& e, const Scope& scope) {
  std::vector<std::string> parts;
  parts.reserve(e.args.size());
  for (const ExprPtr& operand : e.args) parts.push_back(expr(*operand, scope).sql);
  return {balancedJoin(std::move(parts), " " + e.text + " "), ValueType::Number};
}

// A chain of one precedence level, left to right, cut into runs of one operator family:
// || runs become one ORA_CONCAT (NULL operands ignored, numbers printed as the server prints them);
// + - runs one exact decimal sum (ORA_ADD: 0.1 + 0.2 - 0.3 is 0), or SQLite's own sum when a DATE
// takes part; * runs an exact product (ORA_MUL: 1.1 * 3 is 3.3); / runs divisions to the server's
// digits that refuse a zero divisor (ORA_DIV). Runs that alternate + - and || are one ORA_CHAIN, since a call
// per run would nest as deep as the chain is long.
Fragment Generator::chain(const Expr& e, const Scope& scope) {
  std::vector<Fragment> operands;
  operands.reserve(e.args.size());
  for (const ExprPtr& operand : e.args) operands.push_back(expr(*operand, scope));

  // The runs from `i` on that ORA_CHAIN can take: it knows no DATE (a DATE sum is SQLite's own, with
  // its calendar check), so it starts after the last + - run with a DATE among its operands.
  // Nor intervals: a sum of them is an interval, whose text is not a number's.
  const auto temporal = [](const Fragment& f) {
    return f.type == ValueType::Date || f.time != TimeKind::None;
  };
  size_t mixedFrom = 0;
  for (size_t k = 0; k < e.ops.size(); ++k)
    if (familyOf(e.ops[k]) == Family::Additive &&
        (temporal(operands[k + 1]) || (k == 0 && temporal(operands[0])))) {
      while (k < e.ops.size() && familyOf(e.ops[k]) == Family::Additive) ++k;
      mixedFrom = k;
    }

  Fragment acc = std::move(operands[0]);
  size_t i = 0;
  while (i < e.ops.size()) {
    const Family family = familyOf(e.ops[i]);
    size_t end = i;
    while (end < e.ops.size() && familyOf(e.ops[end]) == family) ++end;
    if (i >= mixedFrom && end < e.ops.size() &&
        (family == Family::Additive || family == Family::Concatenation)) {
      acc = mixedChain(std::move(acc), e.ops, i, operands);
      break;
    }
    switch (family) {
      case Family::Concatenation: {
        std::vector<std::string> parts{concatOperand(acc)};
        for (size_t k = i; k < end; ++k) parts.push_back(concatOperand(operands[k + 1]));
        acc = Fragment(balancedCall(fn("ORA_CONCAT"), std::move(parts)), ValueType::Text);
        break;
      }
      case Family::Additive: {
        std::vector<const Fragment*> run{&acc};
        for (size_t k = i; k < end; ++k) run.push_back(&operands[k + 1]);
        if (needsTemporalSum(run, e.ops[i], end - i)) {
          acc = temporalSum(std::move(acc), e.ops, i, end, operands);
          break;
        }
        const TimeKind accTime = acc.time;
        std::vector<SignedTerm> terms{{acc.sql, false}};
        std::vector<SignedTerm> numbers{{dayOperand(acc), false}};
        ValueType type = acc.type;
        bool dates = acc.type == ValueType::Date;
        for (size_t k = i; k < end; ++k) {
          Fragment& operand = operands[k + 1];
          type = additiveType(type, e.ops[k], operand.type);
          dates = dates || operand.type == ValueType::Date;
          numbers.push_back({dayOperand(operand), e.ops[k] == "-"});
          terms.push_back({std::move(operand.sql), e.ops[k] == "-"});
        }
        if (!dates) {
          acc = Fragment(exactSum(*this, std::move(terms)), type);
          acc.exactNumber = true;
        }
        // SQLite's sum knows no calendar: a day past 9999-12-31 must be ORA-01841, not year 10000.
        else if (type == ValueType::Date)
          acc = Fragment(fn("ORA_DATE_IN_RANGE") + "(" + signedSum(std::move(numbers)) + ")", type);
        else
          acc = Fragment(signedSum(std::move(numbers)), type);
        Fragment first("", ValueType::Unknown);
        first.time = accTime;
        run[0] = &first;
        acc.time = additiveTimeKind(type, run);
        break;
      }
      case Family::Product: {
        std::vector<const Fragment*> run{&acc};
        for (size_t k = i; k < end; ++k) run.push_back(&operands[k + 1]);
        const TimeKind time = productTimeKind(run);
        std::vector<std::string> factors{numericOperand(*this, acc)};
        for (size_t k = i; k < end; ++k) factors.push_back(numericOperand(*this, operands[k + 1]));
        acc = Fragment(balancedCall(fn("ORA_MUL"), std::move(factors)), ValueType::Number);
        acc.exactNumber = true;
        // A month interval counts whole months: INTERVAL '1' MONTH * 1.5 is one month.
        if (time == TimeKind::YearMonth) acc.sql = fn("ORA_TRUNC_NUMBER") + "(" + acc.sql + ", 0)";
        acc.time = time;
        break;
      }
      case Family::Division: {
        const TimeKind time = acc.time == TimeKind::DaySecond ? acc.time : TimeKind::None;
        // Each division nests one call, and SQLite's parser stack holds about 30: past the first
        // kExactDivisions the rest divide once by the product of their divisors (a zero among them
        // still raises ORA-01476; the quotient may differ from dividing one by one in its last digit).
        constexpr size_t kExactDivisions = 8;
        const size_t exact = std::min(end, i + kExactDivisions);
        for (size_t k = i; k < exact; ++k)
          acc = Fragment(fn("ORA_DIV") + "(" + acc.sql + ", " + operands[k + 1].sql + ")", ValueType::Number);
        if (exact < end) {
          std::vector<std::string> divisors;
          for (size_t k = exact; k < end; ++k) divisors.push_back(numericOperand(*this, operands[k + 1]));
          const std::string product =
              divisors.size() == 1 ? divisors[0] : balancedCall(fn("ORA_MUL"), std::move(divisors));
          acc = Fragment(fn("ORA_DIV") + "(" + acc.sql + ", " + product + ")", ValueType::Number);
        }
        acc.time = time;
        acc.exactNumber = true;
        break;
      }
    }
    i = end;
  }
  return acc;
}

// acc ops[from] x ops[from + 1] y ... for + - and || runs, none with a DATE in a sum:
// ORA_CHAIN('+|-', levels, acc, x, y, ...) computes them left to right, each run as ORA_CONCAT or
// ORA_ADD would. SQLite takes at most 127 arguments: past kArguments operands they go in packs
// (ORA_CHAIN_PACK) of kArguments, and packs of packs, `levels` deep, so a chain of any length nests
// only a few calls.
Fragment Generator::mixedChain(Fragment acc, const std::vector<std::string>& ops, size_t from,
                               std::vector<Fragment>& operands) const {
  constexpr size_t kArguments = 100;  // SQLite allows 127
  std::string operators;
  std::vector<std::string> arguments;
  arguments.reserve(ops.size() - from + 1);
  // A DATE concatenated is its text in the session's format, as in ORA_CONCAT.
  arguments.push_back(ops[from] == "||" ? textOf(acc) : std::move(acc.sql));
  for (size_t k = from; k < ops.size(); ++k) {
    const bool concatenation = ops[k] == "||";
    operators += concatenation ? '|' : ops[k][0];
    arguments.push_back(concatenation ? textOf(operands[k + 1]) : std::move(operands[k + 1].sql));
  }
  size_t levels = 0;
  while (arguments.size() > kArguments) {
    std::vector<std::string> packs;
    for (size_t i = 0; i < arguments.size(); i += kArguments) {
      std::string pack = fn("ORA_CHAIN_PACK") + "(";
      for (size_t k = i; k < std::min(arguments.size(), i + kArguments); ++k)
        pack += (k > i ? ", " : "") + std::move(arguments[k]);
      packs.push_back(pack + ")");
    }
    arguments = std::move(packs);
    ++levels;
  }
  std::string sql = fn("ORA_CHAIN") + "('" + operators + "', " + std::to_string(levels);
  for (std::string& argument : arguments) sql += ", " + std::move(argument);
  Fragment result(sql + ")", ops.back() == "||" ? ValueType::Text : ValueType::Number);
  result.exactNumber = result.type == ValueType::Number;
  return result;
}

}  // namespace korva::sql
