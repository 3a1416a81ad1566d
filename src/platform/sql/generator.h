#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sql/ast.h"
#include "platform/sql/binder.h"
#include "platform/sql/catalog.h"
#include "platform/sql/dialect.h"
#include "platform/sql/function_map.h"
#include "platform/sql/translation.h"

namespace korva::sql {

// The names visible in one SELECT: its FROM items with their columns, and the enclosing query's
// scope for correlated references.
struct ScopeColumn {
  std::string name;
  ValueType type = ValueType::Unknown;
  std::string bindName;  // a view's column that is a bare bind
  bool blankPadded = false;
  ColumnLimits limits;     // a table's column: what a value written into it must fit
  bool neverNull = false;  // a NOT NULL column, or a view's column that is one in every branch
  TimeKind time = TimeKind::None;
  int leadingDigits = 9;  // an interval's precisions (see Fragment)
  int fractionDigits = 9;
};

// What a view that computes its analytic aggregates through one stored grouping (see
// partitionWindowJoins) offers the query reading it: the grouping's rows, one per partition with the
// coarser groupings joined, and the view's columns that hold one value per partition, as computed on
// those rows. A MIN or MAX over partitions made of whole partitions of the view is the MIN or MAX over
// those rows: every partition has rows, and each row holds its partition's value.
struct GroupedRows {
  std::string from;
  std::map<std::string, std::string> keys;     // the view's FROM columns that are the grouping's keys
  std::map<std::string, std::string> columns;  // the view's columns with one value per partition
};

// How the query around an inline view reads it, and what the view's SELECT offers that query back:
// query() returns the view's text only, so these travel beside it, from resolveTable() down to the
// view's SELECT and back.
struct ViewReading {
  bool byName = false;            // the view's columns are read by name: their order is nobody's concern
  bool hoistAddedTables = false;  // the view leaves the common tables it adds to the query around it
  bool cheap = false;             // back: the view's SELECT is cheap to run twice (see select())
  std::shared_ptr<const GroupedRows> groups;  // back: the partitions the view's SELECT offers
};

struct ScopeTable {
  std::string name;  // the table's own name (no schema), for references without alias
  std::string schema;
  std::optional<Identifier> alias;
  std::string sqlAlias;  // what the generated SQL calls it
  std::vector<ScopeColumn> columns;
  bool anyColumn = false;
  bool cheapView = false;  // an inline view that may run twice instead of being stored (see select())
  bool optional = false;   // the optional side of an outer join (or beside one): its columns may be NULL
  std::string sqliteName;
  std::vector<std::string> usingColumns;           // joined by USING: never named with this table's qualifier
  std::vector<std::string> naturalColumns;         // the same, joined by NATURAL JOIN
  std::shared_ptr<const GroupedRows> groupedRows;  // an inline view's partitions, when it offers them
};

struct Scope {
  std::vector<ScopeTable> tables;
  const Scope* parent = nullptr;
  const std::vector<OutputColumn>* outputs = nullptr;  // select-list names, for ORDER BY
  bool orderBy = false;                                // resolving an ORDER BY term
};

// Generated SQL of one expression with what is known of its type.
struct Fragment {
  Fragment(std::string sql, ValueType type = ValueType::Unknown, std::string bindName = {})
      : sql(std::move(sql)), type(type), bindName(std::move(bindName)) {}
  std::string sql;
  ValueType type = ValueType::Unknown;
  std::string bindName;      // the expression is a bare bind
  bool blankPadded = false;  // a CHAR column or a text literal: compared without trailing blanks
  bool neverNull = false;    // a column that holds a value on every row the query reads
  TimeKind time = TimeKind::None;
  // An interval's precisions as the server prints it: digits of its leading field (days or years),
  // digits of the fraction of a second.
  int leadingDigits = 9;
  int fractionDigits = 9;
  // Arithmetic or a long literal: the value may be an exact decimal past a double's digits, which
  // only the engine's functions compare and negate.
  bool exactNumber = false;
  // A table's NUMBER column with room for more digits than a double holds: a stored value may be an
  // exact decimal, which SQLite would order after every number.
  bool mayHoldExact = false;
};

// A common table of WITH, as the queries after it see it.
struct CommonTableScope {
  std::string name;
  std::vector<OutputColumn> columns;
  bool defining = false;   // its own query is being generated (a reference would be recursive)
  bool anyColumn = false;  // its columns are not all known (a * over a table of unknown columns)
  int reach = 0;           // levels of queries its definition reads through (see Generator::reach_)
};

// Nothing in the expression but computation: no stored function, sub-query or aggregate of the rows
// (analytic functions allowed). Such a column may be left out of a view, or computed again.
bool plainComputation(const Expr& e);

// Turns a parsed Oracle statement into SQLite SQL: resolves names through the catalog, rewrites
// outer joins, maps functions and operators to their Oracle-semantics forms.
class Generator {
 public:
  Generator(const Catalog& catalog, std::string_view source, const BoundStatement& bound,
            const Dialect& dialect = sqliteDialect())
      : catalog_(catalog), source_(source), bound_(bound), dialect_(dialect) {}
  Translation run(const Statement& statement);

  // Query generation; also used for sub-queries.
  std::string query(const Query& q, const Scope* parent, std::vector<OutputColumn>& outputs,
                    ViewReading* view = nullptr);
  Fragment expr(const Expr& e, const Scope& scope);
  // A function of the printed text as the dialect calls it; ORA-03001 at the expression being printed
  // when the dialect has none.
  std::string fn(std::string_view name) const;
  std::string concatOperand(const Fragment& f) const;
  Fragment orderedListagg(const Expr& e, const Scope& scope);
  std::string dayOperand(const Fragment& f) const;
  // The value of `f` converted to `type` as the server converts implicitly (text to a number or a
  // date, a number or a date to text); unchanged when it already has that type or no type is known.
  std::string convertedTo(const Fragment& f, ValueType type) const;
  // A number literal as the dialect reads it exactly.
  Fragment numberLiteral(const std::string& text) const;

 private:
  std::string queryBody(const Query& q, const Scope* parent, std::vector<OutputColumn>& outputs,
                        ViewReading* view);
  std::string rowLimits(const Query& q);
  // The query's rows within its OFFSET / FETCH, PERCENT and WITH TIES included.
  std::string limitedRows(const Query& q, const std::string& body, const std::vector<OutputColumn>& outputs);
  // WITH name (columns) AS (anchor UNION ALL part reading name): the entry's text for SQLite.
  std::string recursiveCommonTable(const CommonTable& table, CommonTableScope& common);
  // The recursive part of a WITH entry with the hidden path of ancestors each row carries (see
  // recursive_with.cpp); empty when its rows cannot be followed that way.
  std::string guardedStep(const CommonTable& table, const std::vector<size_t>& keys);
  // A select with START WITH / CONNECT BY, as a select over its tree.
  std::string hierarchicalSelect(const Select& s, const Scope* parent, std::vector<OutputColumn>& outputs,
                                 const std::vector<OrderItem>& order, ViewReading* view);
  // `view`: the SELECT is an inline view's whole query, read as it says.
  std::string select(const Select& s, const Scope* parent, std::vector<OutputColumn>& outputs,
                     const std::vector<OrderItem>& orderBy, ViewReading* view = nullptr);
  std::string partitionWindowJoins(const struct PartitionWindowPlan& plan, const std::string& view,
                                   bool viewCheap, const Scope& scope, std::string& source,
                                   std::shared_ptr<GroupedRows>& offered);
  // The columns a NATURAL JOIN joins on: each name of the joined table that a table before it in the
  // FROM item has.
  void naturalJoin(const TableRef& item, const Join& join, Scope& scope, size_t itemStart);
  std::string joinsOf(const TableRef& item, const std::vector<std::string>& joinedSql, size_t first,
                      const Scope& scope);
  // The rows a SELECT's ROWNUM limit allows, as the dialect's LIMIT count.
  std::string rownumCount(const RownumLimit& limit);
  std::string orderBy(const std::vector<OrderItem>& items, const Scope& scope, bool compound,
                      const std::vector<OutputColumn>& outputs, bool distinct = false);
  ScopeTable resolveTable(const TableRef& ref, const Scope* parent);
  // Marks the tables of the select whose columns an outer join may leave NULL.
  void markOptionalTables(const Select& s, Scope& scope) const;
  // Analytic aggregates computed on the partitions of the view below (see GroupedRows).
  bool followsFromGroupsBelow(const struct PartitionWindowPlan& plan, const std::vector<int>& finer, size_t g,
                              const Scope& scope) const;
  Fragment onGroupsBelow(const Expr& e, const Scope& scope);
  std::optional<Fragment> onGroupingRow(const Expr& e, const Scope& scope,
                                        const std::map<std::string, std::string>& columns);
  std::shared_ptr<const GroupedRows> groupedRowsOf(const Select& s, const Scope& scope,
                                                   std::shared_ptr<GroupedRows> below);
  bool holdsOneValuePerPartition(const Expr& e, const Scope& scope, const GroupedRows& below) const;
  bool sameValueOnTheSameRow(const Expr& e, const std::function<bool(const Expr&)>& leaf) const;
  bool isRowFunction(const Expr& call) const;
  ScopeTable resolveTableName(const TableName& table);
  int tableIndexOf(const Expr& name, const Scope& scope) const;
  bool runsOncePerStatement(const Expr& e) const;
  std::string columnName(const SelectItem& item) const;

  // A name as the dialect quotes it; a FROM item's table or common table as the dialect reaches it.
  std::string ident(std::string_view name) const { return quotedName(dialect_, name); }
  std::string sourceName(const ScopeTable& table) const;
  // A bind as the dialect spells it.
  std::string bindText(const std::string& name);
  std::string writtenTextBind(const Fragment& f);
  // A packaged or stored function (the file's KORVA_PEC__PKG_X__F) as the dialect calls it.
  std::string storedFunctionName(const std::string& sqliteName) const;

  Fragment fragment(const Expr& e, const Scope& scope);
  // One function per expression kind; each opens with the rewrite it performs.
  Fragment literal(const Expr& e);
  Fragment bindParameter(const Expr& e);
  Fragment name(const Expr& e, const Scope& scope);
  Fragment unary(const Expr& e, const Scope& scope);
  Fragment logical(const Expr& e, const Scope& scope);
  Fragment comparison(const Expr& e, const Scope& scope);
  Fragment chain(const Expr& e, const Scope& scope);
  Fragment mixedChain(Fragment acc, const std::vector<std::string>& ops, size_t from,
                      std::vector<Fragment>& operands) const;
  Fragment isNull(const Expr& e, const Scope& scope);
  Fragment inList(const Expr& e, const Scope& scope);
  Fragment exists(const Expr& e, const Scope& scope);
  Fragment rowInList(const Expr& e, const Scope& scope);
  Fragment quantified(const Expr& e, const Scope& scope);
  Fragment quantifiedOverRows(const Expr& e, const Scope& scope);
  Fragment between(const Expr& e, const Scope& scope);
  Fragment like(const Expr& e, const Scope& scope);
  Fragment caseExpr(const Expr& e, const Scope& scope);
  Fragment scalarSubquery(const Expr& e, const Scope& scope);
  bool readsDualOnly(const Query& q) const;
  bool keyedToOneRow(const Query& q, const Scope& outer) const;
  Fragment call(const Expr& e, const Scope& scope);
  // A call of one of the engine's own functions that a rewrite put into a tree: the function, and
  // SQLite text that goes before the call's own arguments.
  struct EngineCall {
    std::string function;
    std::vector<std::string> leading;
  };
  Fragment engineCall(const Expr& e, const EngineCall& engine, const Scope& scope);

  Fragment builtin(const Expr& e, const struct BuiltinFunction& f, const Scope& scope);
  Fragment decode(const Expr& e, const Scope& scope);
  Fragment nvl(const Expr& e, const Scope& scope);
  Fragment coalesce(const Expr& e, const Scope& scope);
  Fragment cast(const Expr& e, const Scope& scope);
  Fragment interval(const Expr& e) const;
  Fragment extract(const Expr& e, const Fragment& source) const;
  Fragment temporalSum(Fragment acc, const std::vector<std::string>& ops, size_t from, size_t end,
                       std::vector<Fragment>& operands) const;
  Fragment listagg(const Expr& e, const Scope& scope);
  Fragment keep(const Expr& e, const BuiltinFunction& f, const Scope& scope);
  Fragment valueInFrame(const Expr& e, const BuiltinFunction& f, const Scope& scope);
  Fragment ratioToReport(const Expr& e, const Scope& scope);
  std::string window(const WindowClause& w, const Scope& scope);
  std::string asDate(const Fragment& f) const;
  std::string textOf(const Fragment& f) const;
  void noteBind(const std::string& name, int position);

  Translation insert(const Insert& ins);
  std::vector<const ScopeColumn*> insertTargets(const Insert& ins, const ScopeTable& table,
                                                std::string& columns);
  std::string insertedRows(const Query& q, const ScopeTable& table,
                           const std::vector<const ScopeColumn*>& targets, Translation& tr);
  Translation remove(const Delete& del);
  Translation update(const Update& up);
  // generate_merge.cpp
  Translation merge(const Merge& m);
  void mergeMatched(const MergeMatched& matched, const Scope& both, const std::string& targetTable,
                    Translation& tr);
  void mergeNotMatched(const Merge& m, const MergeNotMatched& notMatched, const Scope& sourceOnly,
                       const std::string& targetTable, Translation& tr);
  // A value written into a table's column, converted to the column's type as the server converts it.
  std::string writtenValue(const Fragment& f, const ScopeColumn& column, const ScopeTable& table,
                           std::vector<WrittenBind>& binds);
  Translation block(const std::vector<ProcedureCallNode>& calls);
  Translation alterSession(const AlterSessionNode& node);

  const Catalog& catalog_;
  std::string_view source_;
  const BoundStatement& bound_;  // names and types of the statement as parsed (rewritten nodes have none)
  const Dialect& dialect_;

  // What the whole statement's text gathers as it is printed, for the Translation: its binds in the
  // order the text names them, the schemas it reads, the names it makes up (unique per statement).
  std::vector<std::string> numberedBinds_;  // with numbered binds: the bind of $1, $2, ...
  std::map<std::string, int> binds_;        // name -> first position in the statement
  std::set<std::string> schemas_;
  int generatedNames_ = 0;
  std::map<const Join*, std::vector<std::string>> naturalColumns_;  // each NATURAL JOIN's columns
  std::map<const Expr*, EngineCall> engineCalls_;  // calls the generator's own rewrites put into trees

  // The walk's depth, read deep inside expressions that know nothing of the query around them.
  int position_ = 0;  // the expression being printed, for the errors of the dialect's printing
  int depth_ = 0;
  // How many levels of queries the query being generated reads through so far: an inline view or a
  // sub-query is one level more than what it reads, a common table counts the levels of its
  // definition. SQLite expands each common table where it is read, so a chain of WITH entries each
  // reading the one before nests as deeply as that many inline views, and its own prepare recurses
  // once per level with no limit of its own.
  int reach_ = 0;
  std::vector<std::vector<CommonTableScope>>
      commonTables_;  // the WITH clauses around the query being generated
  // Common tables the generator adds to the query being generated (MATERIALIZED row sources), and
  // the analytic calls of the select list being generated that read a joined column instead.
  std::vector<std::string> addedCommonTables_;
  std::map<const Expr*, Fragment> windowColumns_;
  // While a CONNECT BY condition is generated: the parent row's scope (PRIOR) and LEVEL's text, which
  // name() reads for a column under PRIOR and for LEVEL.
  const Scope* priorScope_ = nullptr;
  std::string levelSql_;
  // While set, columns of the first table of that scope are named by their value on a grouping row.
  const std::map<std::string, std::string>* groupColumns_ = nullptr;
  const Scope* groupColumnsScope_ = nullptr;
  bool groupColumnMissed_ = false;

  // Set while the query being generated hands its added tables to its parent (see ViewReading), for
  // the groupings generated deep inside it.
  bool addedTablesReachParent_ = false;
  // A select list expanded * over a table of unknown columns: reset before an inline view or a WITH
  // entry is generated and read after, and set by any SELECT inside it (a * reaches through views).
  bool starOverUnknownColumns_ = false;
};

// The server's implicit text of a TIMESTAMP (the session's timestamp format) or an INTERVAL; empty
// for any other fragment.
std::string temporalText(const Generator& g, const Fragment& f);
// The kind of time a + - run or a product gives, from its operands' kinds (DATE + INTERVAL is a
// DATE, TIMESTAMP - TIMESTAMP an INTERVAL DAY TO SECOND, INTERVAL * n an INTERVAL).
TimeKind additiveTimeKind(ValueType resultType, const std::vector<const Fragment*>& operands);
TimeKind productTimeKind(const std::vector<const Fragment*>& operands);
// A + - run that Generator::temporalSum works out: one with a month interval, or one TIMESTAMP less
// another (or a DATE), which it counts to the microsecond.
bool needsTemporalSum(const std::vector<const Fragment*>& operands, const std::string& firstOp, size_t ops);

// Operands joined by `separator` ("(a AND b AND c)"), grouped so SQLite's expression depth stays small.
std::string balancedJoin(std::vector<std::string> parts, std::string_view separator);
// function(a, b, ...) with calls of calls when there are more arguments than SQLite takes; only for
// functions where f(a, b, c) = f(f(a, b), c).
std::string balancedCall(std::string_view function, std::vector<std::string> arguments);

// Whether the table (an inline view, a common table) has two columns named `column`.
bool namedTwice(const ScopeTable& table, const std::string& column);
// Whether a FROM list of the query (or of its inline views) names the common table `name`.
bool readsCommonTable(const Query& q, const std::string& name);
// Whether the expression is the bare pseudo-column ROWNUM.
bool isRownum(const Expr& e);
// Whether ROWNUM appears in the expression, outside sub-queries.
bool mentionsRownum(const Expr& e);
// Whether the expression holds an analytic call (OVER), outside sub-queries.
bool containsAnalytic(const Expr& e);
// The SELECTs whose columns are the view's columns, position by position (UNION ALL branches); false
// when the view's rows depend on every column (DISTINCT, UNION, MINUS, INTERSECT, ORDER BY, FETCH) or
// its columns cannot be counted one by one (*).
bool unionAllBranches(const Query& q, std::vector<Select*>& branches);

std::string quoteLiteral(std::string_view text);

}  // namespace korva::sql
