#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korva::sql {

// The Oracle statement as parsed: plain data, owned top-down. Positions are byte offsets in the
// statement text, so errors and unaliased column names can point back at the source.

struct Identifier {
  std::string text;  // upper case unless quoted; quoted names keep their exact text
  bool quoted = false;
  friend bool operator==(const Identifier&, const Identifier&) = default;
};

struct Expr;
struct Query;
using ExprPtr = std::unique_ptr<Expr>;
using QueryPtr = std::unique_ptr<Query>;

enum class NullsOrder { Default, First, Last };

struct OrderItem {
  ExprPtr expr;
  bool descending = false;
  NullsOrder nulls = NullsOrder::Default;
};

struct WindowClause {
  std::vector<ExprPtr> partitionBy;
  std::vector<OrderItem> orderBy;
  std::string frame;  // "ROWS BETWEEN 1 PRECEDING AND CURRENT ROW", as SQLite spells it; empty: the default
};

enum class ExprKind {
  Number,  // text: as written
  String,  // text: the value
  Null,
  Bind,        // text: name, upper case
  Name,        // name: one to three parts (column, table.column, SYSDATE, package function)
  Star,        // name: qualifier parts, empty for a bare *
  Unary,       // text: "-", "+", "NOT", "PRIOR" (a CONNECT BY condition's parent row); args[0]
  Binary,      // text: "=", "<>", "<", "<=", ">", ">=" with args[0], args[1]; "AND" / "OR" with every operand
               // of the chain in args (two or more), so a long chain is one wide node, not a deep one
  Chain,       // one precedence level left to right: args[0] ops[0] args[1] ops[1] args[2] ... where the
               // operators are + - || (one level, as on the server) or * /
  IsNull,      // args[0]; negated for IS NOT NULL
  In,          // args[0] IN (args[1..]) or IN (query); negated for NOT IN
  Exists,      // query
  Between,     // args[0] BETWEEN args[1] AND args[2]
  Like,        // args[0] LIKE args[1] [ESCAPE args[2]]
  Case,        // hasOperand: args[0] is the operand; then WHEN/THEN pairs; hasElse: last is ELSE
  Call,        // name(args), distinct, starArgument (COUNT(*)), over, within (LISTAGG ... WITHIN GROUP, or
               // KEEP (DENSE_RANK text ORDER BY ...) with text "FIRST" or "LAST");
               // text: CAST's target type, EXTRACT's field, TRIM's LEADING / TRAILING / BOTH
  Subquery,    // (query) used as a value
  List,        // (args[0], args[1], ...): a row of values, compared as one with IN
  Quantified,  // args[0] text ANY|ALL (args[1..]) or (query): text the comparison operator, ops[0] "ANY"
               // (also written SOME) or "ALL"
};

struct Expr {
  ExprKind kind = ExprKind::Null;
  int position = 0;
  int end = 0;  // one past the last byte of the expression's source
  std::string text;
  std::vector<Identifier> name;
  std::vector<ExprPtr> args;
  std::vector<std::string> ops;  // Chain: the operator before each operand after the first
  QueryPtr query;
  std::unique_ptr<WindowClause> over;
  std::unique_ptr<WindowClause> within;  // the ORDER BY of WITHIN GROUP
  bool outerJoin = false;                // column(+)
  bool negated = false;
  bool distinct = false;
  bool starArgument = false;
  bool hasOperand = false;
  bool hasElse = false;
  bool ignoreNulls = false;  // FIRST_VALUE, LAST_VALUE, NTH_VALUE, LAG, LEAD ... IGNORE NULLS
  bool fromLast = false;     // NTH_VALUE ... FROM LAST
};

struct SelectItem {
  ExprPtr expr;
  std::optional<Identifier> alias;
};

enum class JoinKind { Inner, Left, Right, Full, Cross };

struct Join;

// One item of a FROM list: a table or an inline view, with the ANSI joins written after it.
struct TableRef {
  std::vector<Identifier> name;  // schema, table (empty for an inline view)
  QueryPtr subquery;
  std::optional<Identifier> alias;
  int position = 0;
  std::vector<Join> joins;
};

struct Join {
  JoinKind kind = JoinKind::Inner;
  TableRef table;  // without joins of its own
  ExprPtr on;
  std::vector<Identifier> usingColumns;
  int position = 0;
  bool natural = false;  // NATURAL JOIN: USING every column name both sides have
};

// START WITH ... CONNECT BY [NOCYCLE] ... [ORDER SIBLINGS BY ...]: the rows of the FROM item as a
// hierarchy, read depth first.
struct Hierarchy {
  ExprPtr startWith;  // none: every row is a root
  ExprPtr connectBy;
  bool noCycle = false;
  std::vector<OrderItem> siblingsOrder;
  int position = 0;
};

// ROWNUM <= n, or its kin, among a SELECT's conditions: the first rows its WHERE lets through, as the
// server counts them, before it groups, aggregates, computes analytic functions, removes duplicates
// or sorts. It reads back as `ROWNUM <= rows`, `ROWNUM <= :n` or `ROWNUM < :n`.
struct RownumLimit {
  long long rows = 0;          // how many rows, when no bind gives them
  ExprPtr bind;                // the bind that gives them
  bool belowBind = false;      // ROWNUM < :n: CEIL(:n) - 1 rows; else TRUNC(:n)
  bool beforeTheRest = false;  // the SELECT also groups, aggregates, sorts or removes duplicates
  int position = 0;
};

struct Select {
  bool distinct = false;
  std::vector<SelectItem> items;
  std::vector<TableRef> from;
  ExprPtr where;
  std::unique_ptr<RownumLimit> rownum;
  std::unique_ptr<Hierarchy> hierarchy;
  std::vector<ExprPtr> groupBy;
  ExprPtr having;
};

enum class SetOperator { None, UnionAll, Union, Minus, Intersect };

// A query: one SELECT, or two queries joined by a set operator; ORDER BY applies to the whole.
// CYCLE columns SET mark TO 'value' DEFAULT 'value' of a recursive WITH entry: a row whose columns
// repeat an ancestor's is marked and not followed further.
struct CycleClause {
  std::vector<Identifier> columns;
  Identifier mark;
  std::string value;         // the mark of a row that closes a cycle
  std::string defaultValue;  // of every other row
  int position = 0;
  friend bool operator==(const CycleClause&, const CycleClause&) = default;
};

struct CommonTable {
  Identifier name;
  std::vector<Identifier> columns;
  QueryPtr query;
  std::optional<CycleClause> cycle;
};

struct Query {
  std::vector<CommonTable> with;  // WITH name AS (query), ...: names visible in the whole query
  std::unique_ptr<Select> select;
  SetOperator op = SetOperator::None;
  QueryPtr left;
  QueryPtr right;
  std::vector<OrderItem> orderBy;
  ExprPtr offset;             // OFFSET n ROWS
  ExprPtr fetch;              // FETCH FIRST n ROWS ONLY
  bool fetchPercent = false;  // FETCH FIRST n PERCENT ROWS: n per cent of the rows, rounded up
  bool withTies = false;      // ... WITH TIES: also the rows that sort equal to the last one
  int position = 0;
};

struct TableName {
  std::vector<Identifier> name;
  std::optional<Identifier> alias;
  int position = 0;
};

struct Insert {
  TableName table;
  std::vector<Identifier> columns;
  std::vector<ExprPtr> values;  // VALUES (...)
  QueryPtr query;               // or INSERT ... SELECT
};

struct Delete {
  TableName table;
  ExprPtr where;
};

struct Assignment {
  Identifier column;
  ExprPtr value;
};

struct Update {
  TableName table;
  std::vector<Assignment> assignments;
  ExprPtr where;
};

// MERGE INTO target USING source ON (condition) with its two branches, each at most once: the target
// rows the condition matches are updated (and then deleted where DELETE WHERE holds), the source rows
// it matches to no target row are inserted.
struct MergeMatched {
  std::vector<Assignment> assignments;
  ExprPtr where;
  ExprPtr deleteWhere;
};

struct MergeNotMatched {
  std::vector<Identifier> columns;  // empty: every column of the target, in order
  std::vector<ExprPtr> values;
  ExprPtr where;
};

struct Merge {
  TableName target;
  TableRef source;  // a table or a sub-query, with its alias; no joins
  ExprPtr on;
  std::unique_ptr<MergeMatched> matched;
  std::unique_ptr<MergeNotMatched> notMatched;
  bool notMatchedFirst = false;  // written WHEN NOT MATCHED before WHEN MATCHED
  int position = 0;
};

struct ProcedureCallNode {
  std::vector<Identifier> name;
  std::vector<ExprPtr> args;
  int position = 0;
};

struct SetRoleNode {
  Identifier role;
  std::optional<std::string> password;  // as written
};

// ALTER SESSION SET name = 'value' ...: each parameter with its value as written.
struct AlterSessionNode {
  std::vector<std::pair<Identifier, std::string>> settings;
  std::vector<int> positions;  // of each parameter's name
};

struct Statement {
  QueryPtr query;
  std::unique_ptr<Insert> insert;
  std::unique_ptr<Delete> remove;
  std::unique_ptr<Update> update;
  std::unique_ptr<Merge> merge;
  std::vector<ProcedureCallNode> block;  // BEGIN ... END;
  bool isBlock = false;
  std::unique_ptr<SetRoleNode> setRole;
  std::unique_ptr<AlterSessionNode> alterSession;
};

// Deep copy and structural equality (positions are ignored by equality).
ExprPtr clone(const Expr& expr);
QueryPtr clone(const Query& query);
std::unique_ptr<RownumLimit> clone(const RownumLimit& limit);
bool equal(const Expr& a, const Expr& b);
bool equal(const Query& a, const Query& b);
bool equal(const Statement& a, const Statement& b);
std::unique_ptr<Merge> clone(const Merge& merge);

// Joins name parts with dots: KORVA.PKG_KORVA.GET_EMPRESA.
std::string joinName(const std::vector<Identifier>& name);

}  // namespace korva::sql
