/*
 * Turns the text of one statement into a Statement tree by recursive descent over a token list
 * made up front. The leading words choose the branch; queries and expressions then call each other
 * for sub-queries, with one method for each precedence level of an expression. The methods share
 * one cursor: each starts at its first unread token and leaves the cursor after the last one it
 * used. A nesting counter, also shared, bounds the recursion. Errors are thrown as SqlError with a
 * server code and a source position, and end the parse.
 */
#include "platform/sql/parser.h"

#include <algorithm>
#include <array>

#include "platform/sql/lexer.h"
#include "platform/sql/sql_error.h"

namespace korva::sql {

namespace {

// The server's reserved words: never an alias or a name without quotes.
constexpr std::string_view kReservedWords[] = {
    "ACCESS",     "ADD",      "ALL",        "ALTER",    "AND",        "ANY",        "AS",        "ASC",
    "AUDIT",      "BETWEEN",  "BY",         "CHAR",     "CHECK",      "CLUSTER",    "COLUMN",    "COMMENT",
    "COMPRESS",   "CONNECT",  "CREATE",     "CURRENT",  "DATE",       "DECIMAL",    "DEFAULT",   "DELETE",
    "DESC",       "DISTINCT", "DROP",       "ELSE",     "EXCLUSIVE",  "EXISTS",     "FILE",      "FLOAT",
    "FOR",        "FROM",     "GRANT",      "GROUP",    "HAVING",     "IDENTIFIED", "IMMEDIATE", "IN",
    "INCREMENT",  "INDEX",    "INITIAL",    "INSERT",   "INTEGER",    "INTERSECT",  "INTO",      "IS",
    "LEVEL",      "LIKE",     "LOCK",       "LONG",     "MAXEXTENTS", "MINUS",      "MLSLABEL",  "MODE",
    "MODIFY",     "NOAUDIT",  "NOCOMPRESS", "NOT",      "NOWAIT",     "NULL",       "NUMBER",    "OF",
    "OFFLINE",    "ON",       "ONLINE",     "OPTION",   "OR",         "ORDER",      "PCTFREE",   "PRIOR",
    "PUBLIC",     "RAW",      "RENAME",     "RESOURCE", "REVOKE",     "ROW",        "ROWID",     "ROWNUM",
    "ROWS",       "SELECT",   "SESSION",    "SET",      "SHARE",      "SIZE",       "SMALLINT",  "START",
    "SUCCESSFUL", "SYNONYM",  "SYSDATE",    "TABLE",    "THEN",       "TO",         "TRIGGER",   "UID",
    "UNION",      "UNIQUE",   "UPDATE",     "USER",     "VALIDATE",   "VALUES",     "VARCHAR",   "VARCHAR2",
    "VIEW",       "WHENEVER", "WHERE",      "WITH"};

// Keywords the server does not reserve but that start the next clause, so they are no alias here.
constexpr std::string_view kClauseWords[] = {
    "CASE",  "WHEN",    "END",   "JOIN",   "LEFT",   "RIGHT",     "INNER",  "FULL", "CROSS",
    "OUTER", "NATURAL", "USING", "FETCH",  "OFFSET", "ESCAPE",    "NULLS",  "OVER", "PARTITION",
    "PIVOT", "UNPIVOT", "MODEL", "SAMPLE", "EXCEPT", "RETURNING", "WINDOW", "LIMIT"};

// Reserved words that are still expressions: pseudo-columns and functions without parentheses.
constexpr std::string_view kReservedExpressions[] = {"USER", "SYSDATE", "UID", "ROWNUM", "ROWID", "LEVEL"};

// The array's length is deduced from its type, so a word can be added to a table without a count
// to keep in step. The comparison is exact: the word must come in the upper case the tables use.
template <size_t N>
bool among(const std::string_view (&words)[N], std::string_view word) {
  return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

bool isReserved(const std::string& word) {
  return among(kReservedWords, word);
}
// The test for an unquoted word that cannot be an alias by itself. LEFT is not reserved, yet in
// `FROM a LEFT JOIN b` it must not become the alias of a.
bool endsAnItem(const std::string& word) {
  return isReserved(word) || among(kClauseWords, word);
}

// The depth limit keeps hostile input from exhausting the stack.
constexpr int kMaxDepth = 200;
// Counted afresh in each query() call, because the loop there reads a chain without raising
// depth_.
constexpr int kMaxCompound = 100;
// Applied to the column lists of WITH and INSERT and to the values of an INSERT.
constexpr size_t kMaxColumns = 1000;

// One instance parses one statement: the cursor starts at the first token and statement() does not
// set it back.
class Parser {
 public:
  // The whole text is tokenized before parsing starts. peek() needs at least one token, and the
  // end checks need the list to close with an End token. Only a view of the text is kept, and
  // setRole() reads from it again, so the text must outlive the parser.
  explicit Parser(std::string_view sql) : sql_(sql), tokens_(tokenize(sql)) {}

  Statement statement() {
    Statement st;
    // A block returns early because block() reads its own closing semicolon and checks for the end
    // of the input itself.
    if (peek().isWord("BEGIN")) {
      st.isBlock = true;
      st.block = block();
      return st;
    }
    if (peek().isWord("SET") && peek(1).isWord("ROLE")) {
      st.setRole = setRole();
    } else if (peek().isWord("ALTER") && peek(1).isWord("SESSION")) {
      st.alterSession = alterSession();
    } else if (peek().isWord("SELECT") || peek().isWord("WITH") || peek().isSymbol("(")) {
      st.query = query();
    } else if (peek().isWord("MERGE")) {
      st.merge = merge();
    } else if (peek().isWord("INSERT")) {
      st.insert = insert();
    } else if (peek().isWord("DELETE")) {
      st.remove = remove();
    } else if (peek().isWord("UPDATE")) {
      st.update = update();
    } else {
      fail(900, "invalid SQL statement");
    }
    // One closing semicolon is optional. Whatever still follows was taken by no clause, such as
    // the second `=` of `WHERE a = b = c`, and ends in 933 here.
    if (peek().isSymbol(";")) advance();
    if (peek().kind != TokenKind::End) fail(933, "SQL command not properly ended");
    return st;
  }

 private:
  // ---- tokens -----------------------------------------------------------------------------
  const Token& peek(size_t ahead = 0) const {
    // Looking past the end gives the last token, so callers can test peek(1) without a bounds
    // check of their own.
    const size_t i = std::min(pos_ + ahead, tokens_.size() - 1);
    return tokens_[i];
  }
  const Token& advance() {
    // The reference stays valid after the cursor moves, since the token list does not change
    // during the parse. On the last token the cursor stays where it is.
    const Token& t = tokens_[pos_];
    if (pos_ + 1 < tokens_.size()) ++pos_;
    return t;
  }
  // The source offset just past the last token read, which finish() records as a node's end. In
  // `ab + c` the token c has position 5 and length 1, so after reading it the result is 6.
  int previousEnd() const {
    if (pos_ == 0) return 0;
    const Token& t = tokens_[pos_ - 1];
    return t.position + t.length;
  }
  // The position is that of the next unread token. Code that has already gone past the offending
  // place throws SqlError itself, with a position it saved earlier.
  [[noreturn]] void fail(int code, const std::string& text) const {
    throw SqlError(code, text, peek().position);
  }
  bool acceptWord(const char* w) {
    if (!peek().isWord(w)) return false;
    advance();
    return true;
  }
  bool acceptSymbol(const char* s) {
    if (!peek().isSymbol(s)) return false;
    advance();
    return true;
  }
  void expectWord(const char* w, int code = 933, const char* text = "SQL command not properly ended") {
    if (!acceptWord(w)) fail(code, text);
  }
  // Parentheses have error codes of their own; any other missing symbol is reported as 933.
  void expectSymbol(const char* s) {
    if (acceptSymbol(s)) return;
    if (std::string_view(s) == ")") fail(907, "missing right parenthesis");
    if (std::string_view(s) == "(") fail(906, "missing left parenthesis");
    fail(933, "SQL command not properly ended");
  }

  // Before the next name or value of a column list: the server's tables and views hold 1000 columns.
  void roomForAnotherColumn(size_t listed) const {
    // With 1000 columns listed, the next one is refused before it is read, so the error points at
    // the one too many.
    if (listed >= kMaxColumns) fail(1792, "maximum number of columns in a table or view is 1000");
  }

  // The last column named (at `at`) must not be named before it in the same list (A and "A" are one).
  static void refuseDuplicateColumn(const std::vector<Identifier>& columns, int at, int code = 957,
                                    const char* text = "duplicate column name") {
    // Must be called right after the new column is pushed: back() needs a non-empty list, and the
    // last entry is compared with those before it. The quoted flag takes no part, so after A and B
    // a quoted "A" is refused, while a quoted "a" is a different text and passes.
    const auto same = [&](const Identifier& c) { return c.text == columns.back().text; };
    if (std::any_of(columns.begin(), columns.end() - 1, same)) throw SqlError(code, text, at);
  }

  // Raises the shared depth for as long as the guard lives, so every return path lowers it again.
  // Level 200 is accepted and level 201 throws. A throwing constructor runs no destructor and
  // leaves depth_ raised, which does no harm because the class catches nothing and the parse ends
  // there. A new method that can recurse without passing through a guarded one needs its own
  // guard.
  struct DepthGuard {
    explicit DepthGuard(Parser& p) : p(p) {
      if (++p.depth_ > kMaxDepth) p.fail(3001, "unimplemented feature: statement nested too deeply");
    }
    ~DepthGuard() { --p.depth_; }
    Parser& p;
  };

  // The quoted flag is kept beside the text because later tests depend on it: call(), for one,
  // recognises its special functions only by unquoted names. Reserved words are not tested here;
  // callers that must tell a name from a keyword look first, as atAlias() does.
  Identifier identifier(const char* what = "invalid identifier") {
    const Token& t = peek();
    if (t.kind == TokenKind::QuotedIdentifier) {
      advance();
      return {t.text, true};
    }
    if (t.kind == TokenKind::Identifier) {
      advance();
      return {t.text, false};
    }
    fail(904, what);
  }

  // Only looks and reads nothing, so the caller decides what to do. A quoted name can be an alias
  // whatever it spells; an unquoted word must not be one that ends the item.
  bool atAlias() const {
    const Token& t = peek();
    if (t.kind == TokenKind::QuotedIdentifier) return true;
    return t.kind == TokenKind::Identifier && !endsAnItem(t.text);
  }

  std::optional<Identifier> optionalAlias() {
    if (acceptWord("AS")) {
      // After AS only the reserved words are refused, not the clause words: `x AS left` has an
      // alias, while in `x left` the word is left for the caller.
      if (peek().kind == TokenKind::Identifier && isReserved(peek().text))
        fail(923, "FROM keyword not found where expected");
      return identifier();
    }
    if (atAlias()) return identifier();
    return std::nullopt;
  }

  // ---- queries -----------------------------------------------------------------------------
  QueryPtr query() {
    // Sub-queries, inline views and parenthesized queries all come through here, so this guard
    // counts each of them as a level.
    DepthGuard guard(*this);
    std::vector<CommonTable> with;
    if (acceptWord("WITH")) with = commonTables();
    QueryPtr left = queryTerm();
    int compoundLength = 0;
    // Set operators have one precedence and group to the left: `a UNION b MINUS c` becomes
    // Minus(Union(a, b), c). Each round wraps what was read so far as the left side of a new
    // query.
    while (true) {
      SetOperator op = SetOperator::None;
      if (peek().isWord("UNION")) {
        advance();
        op = acceptWord("ALL") ? SetOperator::UnionAll : SetOperator::Union;
      } else if (acceptWord("MINUS")) {
        op = SetOperator::Minus;
      } else if (acceptWord("INTERSECT")) {
        op = SetOperator::Intersect;
      } else {
        break;
      }
      // Each set operator nests the query one level deeper; the chain shares the nesting budget.
      if (++compoundLength > kMaxCompound)
        fail(3001, "unimplemented feature: more than 100 queries joined by set operators");
      auto compound = std::make_unique<Query>();
      compound->position = left->position;
      compound->op = op;
      compound->left = std::move(left);
      compound->right = queryTerm();
      left = std::move(compound);
    }
    // Clauses written after a parenthesized query that has its own apply to its rows, after its own:
    // (SELECT ... ORDER BY a FETCH FIRST 1 ROWS ONLY) FETCH FIRST 5 ROWS ONLY is one row. The query is
    // then read as an inline view, so the outer clauses cannot overwrite or reorder the inner ones.
    if (hasRowClauses(*left) && (peek().isWord("ORDER") || peek().isWord("OFFSET") || peek().isWord("FETCH")))
      left = inlineViewOf(std::move(left));
    if (peek().isWord("ORDER") && peek(1).isWord("SIBLINGS")) {
      // Only a single hierarchical SELECT qualifies. A compound query has no select, and a query
      // just wrapped by inlineViewOf() has a select without a hierarchy.
      if (!left->select || !left->select->hierarchy || hasRowClauses(*left))
        fail(30929, "ORDER SIBLINGS BY clause not allowed here");
      advance(), advance();
      expectWord("BY", 924, "missing BY keyword");
      left->select->hierarchy->siblingsOrder = orderItems();
    }
    if (peek().isWord("ORDER")) {
      advance();
      expectWord("BY", 924, "missing BY keyword");
      // ORDER BY inside a branch of a set operation is not allowed by the server either.
      left->orderBy = orderItems();
    }
    rowLimits(*left);
    // The names of this WITH go in front of those a parenthesized query brought along. `WITH a AS
    // (...) (WITH b AS (...) SELECT ...)` gives the list a, b, in written order, so b still comes
    // after the a it may refer to.
    left->with.insert(left->with.begin(), std::make_move_iterator(with.begin()),
                      std::make_move_iterator(with.end()));
    return left;
  }

  // Tells query() whether a parenthesized query already has clauses that an outer ORDER BY, OFFSET
  // or FETCH would overwrite.
  static bool hasRowClauses(const Query& q) { return !q.orderBy.empty() || q.offset || q.fetch; }

  // SELECT * FROM (inner): the rows of a query, in its order, for clauses of their own.
  static QueryPtr inlineViewOf(QueryPtr inner) {
    auto outer = std::make_unique<Query>();
    outer->position = inner->position;
    outer->select = std::make_unique<Select>();
    auto star = std::make_unique<Expr>();
    star->kind = ExprKind::Star;
    // Start and end are equal because this star stands nowhere in the source text.
    star->position = star->end = inner->position;
    outer->select->items.push_back(SelectItem{std::move(star), std::nullopt});
    TableRef view;
    // The position has to be copied before the next line gives the query away, after which `inner`
    // is null.
    view.position = inner->position;
    view.subquery = std::move(inner);
    outer->select->from.push_back(std::move(view));
    return outer;
  }

  // name [(columns)] AS (query), ...
  std::vector<CommonTable> commonTables() {
    if (peek().isWord("FUNCTION") || peek().isWord("PROCEDURE"))
      fail(3001, "unimplemented feature: PL/SQL in WITH");
    std::vector<CommonTable> tables;
    do {
      CommonTable table;
      table.name = identifier("invalid identifier");
      if (acceptSymbol("(")) {
        do {
          roomForAnotherColumn(table.columns.size());
          const int at = peek().position;
          table.columns.push_back(identifier());
          refuseDuplicateColumn(table.columns, at, 32049,
                                "duplicate name found in column alias list for WITH clause");
        } while (acceptSymbol(","));
        expectSymbol(")");
      }
      expectWord("AS", 905, "missing keyword");
      expectSymbol("(");
      table.query = query();
      expectSymbol(")");
      // Refused by name at this point. Otherwise the word would reach select() and be reported as
      // a missing SELECT keyword.
      if (peek().isWord("SEARCH"))
        fail(3001, "unimplemented feature: " + peek().text + " clause of a recursive WITH clause");
      if (peek().isWord("CYCLE")) table.cycle = cycleClause();
      tables.push_back(std::move(table));
    } while (acceptSymbol(","));
    return tables;
  }

  // CYCLE column, ... SET mark TO 'value' DEFAULT 'value'
  CycleClause cycleClause() {
    CycleClause cycle;
    // The caller has only looked at the word CYCLE; this reads it and keeps its position for the
    // clause.
    cycle.position = advance().position;
    do {
      const int at = peek().position;
      cycle.columns.push_back(identifier());
      refuseDuplicateColumn(cycle.columns, at);
    } while (acceptSymbol(","));
    expectWord("SET", 971, "missing SET keyword");
    cycle.mark = identifier();
    expectWord("TO", 905, "missing keyword");
    cycle.value = stringLiteral();
    expectWord("DEFAULT", 905, "missing keyword");
    cycle.defaultValue = stringLiteral();
    return cycle;
  }

  std::string stringLiteral() {
    if (peek().kind != TokenKind::String) fail(1780, "string literal required");
    return advance().text;
  }

  // OFFSET n ROW[S] and FETCH FIRST|NEXT n ROW[S] ONLY.
  void rowLimits(Query& q) {
    // Both clauses are optional but come in this order; without them offset and fetch stay null,
    // which hasRowClauses() relies on. The amounts are read with additive(), not expression(),
    // since a number of rows is not a condition. ROW and ROWS are interchangeable, as are FIRST
    // and NEXT.
    if (acceptWord("OFFSET")) {
      q.offset = additive();
      if (!acceptWord("ROWS")) expectWord("ROW", 905, "missing keyword");
    }
    if (acceptWord("FETCH")) {
      if (!acceptWord("FIRST")) expectWord("NEXT", 905, "missing keyword");
      // The number may be left out: `FETCH FIRST ROW ONLY` means one row, so a Number node with
      // the text 1 stands in for it and later code finds a count in either form.
      if (peek().isWord("ROW") || peek().isWord("ROWS")) {
        auto one = make(ExprKind::Number, peek().position);
        one->text = "1";
        q.fetch = finish(std::move(one));
      } else {
        q.fetch = additive();
      }
      q.fetchPercent = acceptWord("PERCENT");
      if (!acceptWord("ROWS")) expectWord("ROW", 905, "missing keyword");
      if (acceptWord("WITH")) {
        expectWord("TIES", 905, "missing keyword");
        q.withTies = true;
      } else {
        expectWord("ONLY", 905, "missing keyword");
      }
    }
  }

  // Parentheses leave no node behind: the inner query is returned itself, with its own ORDER BY
  // and row limits still on it. That is why query() has to check for such clauses before it adds
  // more.
  QueryPtr queryTerm() {
    if (peek().isSymbol("(")) {
      advance();
      QueryPtr inner = query();
      expectSymbol(")");
      return inner;
    }
    auto q = std::make_unique<Query>();
    q->position = peek().position;
    q->select = select();
    return q;
  }

  std::unique_ptr<Select> select() {
    expectWord("SELECT", 928, "missing SELECT keyword");
    auto s = std::make_unique<Select>();
    // UNIQUE is an older spelling of DISTINCT and sets the same flag. ALL is the default, so it is
    // read and leaves no trace in the tree.
    if (acceptWord("DISTINCT") || acceptWord("UNIQUE"))
      s->distinct = true;
    else
      acceptWord("ALL");
    do {
      s->items.push_back(selectItem());
    } while (acceptSymbol(","));
    expectWord("FROM", 923, "FROM keyword not found where expected");
    do {
      s->from.push_back(tableRef());
      // ANSI joins belong to the FROM item just read, not to the whole list: in `FROM a, b JOIN c
      // ON ...` the join is stored with b, and a stays an item without joins.
      joins(s->from.back());
    } while (acceptSymbol(","));
    // The same check runs after FROM, after WHERE and the hierarchy, and after HAVING. A clause it
    // names would otherwise be left unread and end in a general syntax error.
    refuseUnsupportedClause();
    if (acceptWord("WHERE")) s->where = expression();
    if (peek().isWord("START") || peek().isWord("CONNECT")) s->hierarchy = hierarchy();
    refuseUnsupportedClause();
    if (peek().isWord("GROUP")) {
      advance();
      expectWord("BY", 924, "missing BY keyword");
      // These words are not reserved, so without this test `ROLLUP(a, b)` would be read as an
      // ordinary function call and grouped by as an expression.
      if (peek().isWord("ROLLUP") || peek().isWord("CUBE") || peek().isWord("GROUPING"))
        fail(3001, "unimplemented feature: " + peek().text + " in GROUP BY");
      do {
        s->groupBy.push_back(expression());
      } while (acceptSymbol(","));
    }
    if (acceptWord("HAVING")) s->having = expression();
    refuseUnsupportedClause();
    return s;
  }

  // START WITH and CONNECT BY in either order.
  std::unique_ptr<Hierarchy> hierarchy() {
    auto h = std::make_unique<Hierarchy>();
    h->position = peek().position;
    // Does nothing when START is not the next word, so it can be tried both before and after
    // CONNECT BY. The second try is made only if the first found nothing; a second START WITH
    // therefore stays unread and is refused by the caller.
    auto startWith = [&] {
      if (!acceptWord("START")) return;
      expectWord("WITH", 905, "missing keyword");
      h->startWith = expression();
    };
    startWith();
    expectWord("CONNECT", 905, "missing keyword");
    expectWord("BY", 924, "missing BY keyword");
    h->noCycle = acceptWord("NOCYCLE");
    h->connectBy = expression();
    if (!h->startWith) startWith();
    return h;
  }

  // Clauses of the server's SELECT the engine does not run: named, so nobody reads a syntax error.
  void refuseUnsupportedClause() {
    const Token& t = peek();
    if (t.isWord("PIVOT") || t.isWord("UNPIVOT") || t.isWord("MODEL") || t.isWord("MATCH_RECOGNIZE"))
      fail(3001, "unimplemented feature: " + t.text);
    if (t.isWord("FOR") && peek(1).isWord("UPDATE")) fail(3001, "unimplemented feature: FOR UPDATE");
    if (t.isWord("SAMPLE")) fail(3001, "unimplemented feature: SAMPLE");
  }

  // The ANSI joins after a FROM item: [INNER] JOIN, LEFT|RIGHT|FULL [OUTER] JOIN with ON or USING,
  // CROSS JOIN.
  void joins(TableRef& item) {
    // Joins are added to the item in written order as a flat list. The condition of each join must
    // follow its own table directly, so `a JOIN b JOIN c ON ... ON ...` is refused at the second
    // JOIN.
    while (true) {
      Join join;
      join.position = peek().position;
      if (acceptWord("NATURAL")) {
        join.natural = true;
        // When INNER is accepted the side is not looked for, so `NATURAL INNER LEFT JOIN` fails at
        // LEFT. Without a side the join keeps its default kind.
        if (!acceptWord("INNER") &&
            (peek().isWord("LEFT") || peek().isWord("RIGHT") || peek().isWord("FULL"))) {
          const std::string side = advance().text;
          join.kind = side == "LEFT" ? JoinKind::Left : side == "RIGHT" ? JoinKind::Right : JoinKind::Full;
          acceptWord("OUTER");
        }
        expectWord("JOIN", 905, "missing keyword");
        // A natural join takes no ON or USING, so it is complete here and skips the condition
        // check at the end of the loop.
        join.table = tableRef();
        item.joins.push_back(std::move(join));
        continue;
      }
      if (acceptWord("JOIN")) {
        join.kind = JoinKind::Inner;
      } else if (peek().isWord("INNER") && peek(1).isWord("JOIN")) {
        advance(), advance();
        join.kind = JoinKind::Inner;
      } else if (peek().isWord("CROSS") && peek(1).isWord("JOIN")) {
        advance(), advance();
        join.kind = JoinKind::Cross;
      } else if (peek().isWord("LEFT") || peek().isWord("RIGHT") || peek().isWord("FULL")) {
        // The side is copied into a string because the optional OUTER and the required JOIN are
        // read before it is compared.
        const std::string side = advance().text;
        acceptWord("OUTER");
        expectWord("JOIN", 905, "missing keyword");
        join.kind = side == "LEFT" ? JoinKind::Left : side == "RIGHT" ? JoinKind::Right : JoinKind::Full;
      } else if (peek().isWord("CROSS") || peek().isWord("OUTER")) {
        fail(3001, "unimplemented feature: " + peek().text + " APPLY");
      } else {
        // Anything that starts no join ends the list. Nothing has been read in this round, so the
        // caller sees the word unchanged; the empty Join is dropped.
        return;
      }
      join.table = tableRef();
      // A CROSS JOIN ends with its table. The other kinds reaching this point must have ON or
      // USING, and a missing one is an error rather than a join without a condition.
      if (join.kind != JoinKind::Cross) {
        if (acceptWord("ON")) {
          join.on = expression();
        } else if (acceptWord("USING")) {
          expectSymbol("(");
          do {
            join.usingColumns.push_back(identifier());
          } while (acceptSymbol(","));
          expectSymbol(")");
        } else {
          fail(905, "missing keyword");
        }
      }
      item.joins.push_back(std::move(join));
    }
  }

  SelectItem selectItem() {
    SelectItem item;
    // table.* or schema.table.*
    if (peek().isSymbol("*")) {
      // This branch is the bare star. The qualified forms are read by nameOrCall() through
      // expression() and come back as a Star node as well, with the qualifier in its name.
      auto star = std::make_unique<Expr>();
      star->kind = ExprKind::Star;
      star->position = peek().position;
      advance();
      star->end = previousEnd();
      item.expr = std::move(star);
      return item;
    }
    item.expr = expression();
    // A star stands for many columns, so no alias is looked for; one written after it stays unread
    // and fails at the FROM check.
    if (item.expr->kind != ExprKind::Star) item.alias = optionalAlias();
    return item;
  }

  TableRef tableRef() {
    TableRef ref;
    ref.position = peek().position;
    if (peek().isSymbol("(")) {
      advance();
      // Tested before query() is called, so that `(a JOIN b ON ...)` is named as an unsupported
      // form instead of a missing SELECT.
      if (!peek().isWord("SELECT") && !peek().isWord("WITH") && !peek().isSymbol("("))
        fail(3001, "unimplemented feature: joins in parentheses");
      ref.subquery = query();
      expectSymbol(")");
    } else if (peek().isWord("TABLE") || peek().isWord("LATERAL") || peek().isWord("XMLTABLE") ||
               peek().isWord("JSON_TABLE")) {
      fail(3001, "unimplemented feature: " + peek().text + " in FROM");
    } else {
      ref.name.push_back(identifier("invalid table name"));
      while (peek().isSymbol(".")) {
        advance();
        ref.name.push_back(identifier("invalid table name"));
      }
      // At most schema.table is accepted. The error is thrown with the saved start of the name,
      // because the cursor is already past it.
      if (ref.name.size() > 2) throw SqlError(903, "invalid table name", ref.position);
    }
    // Oracle takes no AS before a table alias.
    if (atAlias()) ref.alias = identifier();
    return ref;
  }

  // Shared by the ORDER BY of queries, windows, WITHIN GROUP and KEEP. ASC is the default and is
  // dropped; without NULLS the item keeps its default, which leaves the placing of nulls to later
  // code.
  std::vector<OrderItem> orderItems() {
    std::vector<OrderItem> items;
    do {
      OrderItem item;
      item.expr = expression();
      if (acceptWord("DESC"))
        item.descending = true;
      else
        acceptWord("ASC");
      if (acceptWord("NULLS")) {
        if (acceptWord("FIRST"))
          item.nulls = NullsOrder::First;
        else if (acceptWord("LAST"))
          item.nulls = NullsOrder::Last;
        else
          fail(933, "SQL command not properly ended");
      }
      items.push_back(std::move(item));
    } while (acceptSymbol(","));
    return items;
  }

  // ---- expressions, lowest precedence first -----------------------------------------------
  ExprPtr make(ExprKind kind, int position) {
    auto e = std::make_unique<Expr>();
    e->kind = kind;
    e->position = position;
    return e;
  }
  // Call it only after the node's last token has been read, since the end is taken from the
  // cursor.
  ExprPtr finish(ExprPtr e) {
    e->end = previousEnd();
    return e;
  }
  // The position is read from the left operand before that operand is moved into the new node. The
  // node spans from the start of its left operand to the end of its right one.
  ExprPtr binary(std::string op, ExprPtr left, ExprPtr right) {
    auto e = make(ExprKind::Binary, left->position);
    e->text = std::move(op);
    e->args.push_back(std::move(left));
    e->args.push_back(std::move(right));
    return finish(std::move(e));
  }

  // The entry for every full expression: parenthesized ones, function arguments and CASE parts
  // come back through here, so each of these nestings uses one level of the depth limit.
  ExprPtr expression() {
    DepthGuard guard(*this);
    return orExpr();
  }

  // AND and OR chains become one node holding every operand: no chain length deepens the tree.
  ExprPtr logicalChain(const char* op, ExprPtr (Parser::*operand)()) {
    // A single operand is returned as it is, without a node around it. `a OR b OR c` gives one OR
    // node with three args. A chain in parentheses is an operand of its own, so `a AND (b AND c)`
    // keeps an AND inside an AND, and code that splits conjunctions has to go down into it.
    ExprPtr first = (this->*operand)();
    if (!peek().isWord(op)) return first;
    auto e = make(ExprKind::Binary, first->position);
    e->text = op;
    e->args.push_back(std::move(first));
    while (acceptWord(op)) e->args.push_back((this->*operand)());
    return finish(std::move(e));
  }

  ExprPtr orExpr() { return logicalChain("OR", &Parser::andExpr); }
  // Being the operand of orExpr(), this binds tighter: `a AND b OR c` becomes OR(AND(a, b), c).
  ExprPtr andExpr() { return logicalChain("AND", &Parser::notExpr); }

  // NOT takes the whole condition after it: `NOT a = b` is NOT(a = b). It calls itself for `NOT
  // NOT a` without going through expression(), hence the guard of its own.
  ExprPtr notExpr() {
    if (peek().isWord("NOT")) {
      DepthGuard guard(*this);
      const int at = advance().position;
      auto e = make(ExprKind::Unary, at);
      e->text = "NOT";
      e->args.push_back(notExpr());
      return finish(std::move(e));
    }
    return predicate();
  }

  // Reads one condition, or a plain value when no condition operator follows. Operands are read
  // with additive(), so a condition can be an operand only inside parentheses, and AND and OR are
  // left to the callers above.
  ExprPtr predicate() {
    if (peek().isWord("EXISTS")) {
      auto e = make(ExprKind::Exists, advance().position);
      expectSymbol("(");
      e->query = query();
      expectSymbol(")");
      return finish(std::move(e));
    }
    // One condition: the server takes no condition as the operand of another (a = b = c is refused).
    ExprPtr left = additive();
    {
      const Token& t = peek();
      if (t.kind == TokenKind::Symbol &&
          (t.text == "=" || t.text == "<>" || t.text == "!=" || t.text == "^=" || t.text == "<" ||
           t.text == "<=" || t.text == ">" || t.text == ">=")) {
        std::string op = advance().text;
        // The three spellings of "not equal" become one here, so later code has a single operator
        // to compare with.
        if (op == "!=" || op == "^=") op = "<>";
        // The parenthesis is part of the test because ANY and SOME followed by anything else are
        // left to additive(), which decides whether they can be names.
        if ((peek().isWord("ANY") || peek().isWord("SOME") || peek().isWord("ALL")) && peek(1).isSymbol("("))
          return quantified(std::move(op), std::move(left));
        left = binary(op, std::move(left), additive());
        return left;
      }
      if (t.isWord("IS")) {
        advance();
        // The node starts where the tested operand starts, so its span covers the whole condition
        // and not just the words IS NULL.
        auto e = make(ExprKind::IsNull, left->position);
        e->negated = acceptWord("NOT");
        expectWord("NULL", 908, "missing NULL keyword");
        e->args.push_back(std::move(left));
        left = finish(std::move(e));
        return left;
      }
      bool negated = false;
      // NOT is read only when the word after it shows that it belongs to this condition. Otherwise
      // it stays unread for the caller.
      if (t.isWord("NOT") && (peek(1).isWord("IN") || peek(1).isWord("LIKE") || peek(1).isWord("BETWEEN"))) {
        advance();
        negated = true;
      }
      if (acceptWord("IN")) {
        left = inList(std::move(left), negated);
        return left;
      }
      if (acceptWord("LIKE")) {
        // The args are the value, the pattern and, only with ESCAPE, a third one; their number
        // tells whether an escape was written.
        auto e = make(ExprKind::Like, left->position);
        e->negated = negated;
        e->args.push_back(std::move(left));
        e->args.push_back(additive());
        if (acceptWord("ESCAPE")) e->args.push_back(additive());
        left = finish(std::move(e));
        return left;
      }
      if (acceptWord("BETWEEN")) {
        auto e = make(ExprKind::Between, left->position);
        e->negated = negated;
        e->args.push_back(std::move(left));
        // The bounds must not be read with expression(), which would swallow the AND between them.
        // In `x BETWEEN 1 AND 2 AND y = 3` the first AND is taken here and the second is left to
        // andExpr(), giving AND(Between(x, 1, 2), y = 3).
        e->args.push_back(additive());
        expectWord("AND", 905, "missing keyword");
        e->args.push_back(additive());
        left = finish(std::move(e));
        return left;
      }
      if (negated) fail(920, "invalid relational operator");
      return left;
    }
  }

  // a op ANY|SOME|ALL (list or query)
  ExprPtr quantified(std::string op, ExprPtr left) {
    // The comparison goes to `text` and the quantifier to the first entry of `ops`, with SOME
    // stored as ANY, its synonym. The first arg is the left operand; the list's values follow it,
    // or the query is set and there are no further args.
    auto e = make(ExprKind::Quantified, left->position);
    e->text = std::move(op);
    e->ops.push_back(advance().text == "ALL" ? "ALL" : "ANY");
    e->args.push_back(std::move(left));
    expectSymbol("(");
    // Two tokens are examined so that a query in extra parentheses, `((SELECT ...))`, is read as a
    // query, while `((1), (2))` is read as a list of values.
    if (peek().isWord("SELECT") || peek().isWord("WITH") ||
        (peek().isSymbol("(") && peek(1).isWord("SELECT"))) {
      e->query = query();
    } else {
      do {
        e->args.push_back(expression());
      } while (acceptSymbol(","));
    }
    expectSymbol(")");
    return finish(std::move(e));
  }

  // Laid out like a quantified comparison: the tested value is the first arg and the list follows
  // it, or the query is set. With `x IN (1, 2)` the node has three args, so code that walks the
  // list must start at the second.
  ExprPtr inList(ExprPtr left, bool negated) {
    auto e = make(ExprKind::In, left->position);
    e->negated = negated;
    e->args.push_back(std::move(left));
    expectSymbol("(");
    if (peek().isWord("SELECT") || peek().isWord("WITH") ||
        (peek().isSymbol("(") && peek(1).isWord("SELECT"))) {
      e->query = query();
    } else {
      do {
        e->args.push_back(expression());
      } while (acceptSymbol(","));
    }
    expectSymbol(")");
    return finish(std::move(e));
  }

  // Operators of one precedence, left to right, as one Chain node. The server gives + - and || one
  // precedence; * and / the next.
  ExprPtr operatorChain(std::initializer_list<const char*> operators, ExprPtr (Parser::*operand)()) {
    // Tests without reading. It must accept exactly the operators given, since the loop below
    // reads whatever token it approves.
    auto atOperator = [&] {
      for (const char* op : operators)
        if (peek().isSymbol(op)) return true;
      return false;
    };
    ExprPtr first = (this->*operand)();
    if (!atOperator()) return first;
    // There is one operator fewer than operands, and ops[i] stands between args[i] and args[i +
    // 1]. `a - b + c` has the args a, b, c and the ops -, +, and has to be evaluated from the
    // left: (a - b) + c. As with AND and OR, a long chain does not deepen the tree.
    auto e = make(ExprKind::Chain, first->position);
    e->args.push_back(std::move(first));
    while (atOperator()) {
      e->ops.push_back(advance().text);
      e->args.push_back((this->*operand)());
    }
    return finish(std::move(e));
  }

  ExprPtr additive() { return operatorChain({"+", "-", "||"}, &Parser::multiplicative); }
  // Its operands are read by unary() and it is itself the operand of additive(), so `a + b * c`
  // becomes a + chain whose second operand is the * chain.
  ExprPtr multiplicative() { return operatorChain({"*", "/"}, &Parser::unary); }

  ExprPtr unary() {
    // PRIOR is treated as a sign-like operator: it applies to the operand right after it, so
    // `PRIOR a + 1` is (PRIOR a) + 1. A run such as `- - - x` recurses here without passing
    // through expression(), so it needs its own guard.
    if (peek().isSymbol("-") || peek().isSymbol("+") || peek().isWord("PRIOR")) {
      DepthGuard guard(*this);
      const Token& t = advance();
      auto e = make(ExprKind::Unary, t.position);
      e->text = t.text;
      e->args.push_back(unary());
      return finish(std::move(e));
    }
    return primary();
  }

  // Chooses by the kind of the next token. Within the identifier case the order matters: the
  // special forms are tested first, because NULL, CASE and DATE would otherwise be refused as
  // words that cannot start an expression.
  ExprPtr primary() {
    const Token& t = peek();
    switch (t.kind) {
      case TokenKind::Number: {
        auto e = make(ExprKind::Number, t.position);
        e->text = advance().text;
        return finish(std::move(e));
      }
      case TokenKind::String: {
        auto e = make(ExprKind::String, t.position);
        e->text = advance().text;
        return finish(std::move(e));
      }
      case TokenKind::Bind: {
        auto e = make(ExprKind::Bind, t.position);
        e->text = advance().text;
        return finish(std::move(e));
      }
      case TokenKind::Symbol:
        // Any other symbol where a value should start, as in `a + * b`, is a missing expression.
        if (t.isSymbol("(")) return parenthesized();
        fail(936, "missing expression");
      case TokenKind::Identifier:
        if (t.text == "NULL") {
          auto e = make(ExprKind::Null, advance().position);
          return finish(std::move(e));
        }
        if (t.text == "CASE") return caseExpr();
        // The word is a literal's prefix only when a string follows. TIMESTAMP is not reserved, so
        // without a string it goes on to be read as a name.
        if ((t.text == "DATE" || t.text == "TIMESTAMP") && peek(1).kind == TokenKind::String)
          return dateLiteral();
        if (t.text == "INTERVAL" && peek(1).kind == TokenKind::String) return intervalLiteral();
        // CAST, EXTRACT and TRIM have keywords between their arguments that call() cannot read.
        // Without the parenthesis they are ordinary names, for instance of columns.
        if (peek(1).isSymbol("(")) {
          if (t.text == "CAST") return castCall();
          if (t.text == "EXTRACT") return extractCall();
          if (t.text == "TRIM") return trimCall();
        }
        // Catches an expression that is missing before the next clause: in `SELECT a, FROM t` the
        // word FROM is refused here instead of becoming a column. SYSDATE and the other reserved
        // expressions are let through.
        if (endsAnItem(t.text) && !among(kReservedExpressions, t.text)) fail(936, "missing expression");
        return nameOrCall();
      case TokenKind::QuotedIdentifier:
        return nameOrCall();
      case TokenKind::End:
        fail(936, "missing expression");
    }
    fail(936, "missing expression");
  }

  // DATE 'YYYY-MM-DD' and TIMESTAMP 'YYYY-MM-DD HH24:MI:SS[.ff]': TO_DATE and TO_TIMESTAMP calls in
  // that fixed format (a TIMESTAMP keeps its fraction of a second).
  ExprPtr dateLiteral() {
    const Token& word = advance();
    const bool timestamp = word.text == "TIMESTAMP";
    const Token& text = advance();
    auto e = make(ExprKind::Call, word.position);
    e->name = {Identifier{timestamp ? "TO_TIMESTAMP" : "TO_DATE", false}};
    auto value = make(ExprKind::String, text.position);
    value->text = text.text;
    auto format = make(ExprKind::String, text.position);
    // The fraction is recognised by a point in the literal's text: '2024-01-31 10:20:30.5' gets
    // the format ending in .FF, '2024-01-31 10:20:30' the one without it. The text itself is not
    // checked against the format here.
    const bool fraction = text.text.find('.') != std::string::npos;
    format->text = !timestamp ? "YYYY-MM-DD"
                   : fraction ? "YYYY-MM-DD HH24:MI:SS.FF"
                              : "YYYY-MM-DD HH24:MI:SS";
    // The format is not in the source, so it is given the same span as the literal's text.
    e->args.push_back(finish(std::move(value)));
    e->args.push_back(finish(std::move(format)));
    return finish(std::move(e));
  }

  // A field of an INTERVAL literal's qualifier, with its precision if written: DAY(3), SECOND(2).
  std::string intervalField() {
    static constexpr std::string_view kFields[] = {"YEAR", "MONTH", "DAY", "HOUR", "MINUTE", "SECOND"};
    if (peek().kind != TokenKind::Identifier || !among(kFields, peek().text))
      fail(30089, "missing or invalid <datetime field>");
    // The field and its precision are joined into one spelling without blanks, so `DAY ( 3 )`
    // comes out as DAY(3). Only the token's kind is checked; the size of the number is not.
    std::string field = advance().text;
    if (acceptSymbol("(")) {
      if (peek().kind != TokenKind::Number) fail(30088, "datetime/interval precision is out of range");
      field += "(" + advance().text + ")";
      expectSymbol(")");
    }
    return field;
  }

  // INTERVAL 'text' field [TO field]: an INTERVAL call holding the text, its qualifier in `text`
  // ("DAY", "YEAR TO MONTH", "DAY(3) TO SECOND"); the generator reads the value.
  ExprPtr intervalLiteral() {
    const int at = advance().position;
    // primary() has already seen that a string follows the word INTERVAL, so it is taken without a
    // test.
    const Token& text = advance();
    auto e = make(ExprKind::Call, at);
    e->name = {Identifier{"INTERVAL", false}};
    e->text = intervalField();
    // The second field is added to the first as plain text. Whether the two make sense together,
    // and in this order, is not decided here.
    if (acceptWord("TO")) e->text += " TO " + intervalField();
    auto value = make(ExprKind::String, text.position);
    value->text = text.text;
    e->args.push_back(finish(std::move(value)));
    return finish(std::move(e));
  }

  // CAST(expr AS type): the type's spelling in `text` ("NUMBER(10,2)", "VARCHAR2(20)", "DATE").
  ExprPtr castCall() {
    auto e = make(ExprKind::Call, advance().position);
    e->name = {Identifier{"CAST", false}};
    expectSymbol("(");
    if (peek().isWord("MULTISET")) fail(3001, "unimplemented feature: CAST ... MULTISET");
    e->args.push_back(expression());
    expectWord("AS", 905, "missing keyword");
    // A type is one word with optional numbers in parentheses. Whether such a type exists is not
    // checked here.
    if (peek().kind != TokenKind::Identifier) fail(902, "invalid datatype");
    e->text = advance().text;
    if (acceptSymbol("(")) {
      e->text += "(";
      do {
        if (peek().kind != TokenKind::Number) fail(902, "invalid datatype");
        e->text += advance().text;
        // The length unit is dropped: `VARCHAR2(20 CHAR)` is stored as VARCHAR2(20).
        if (peek().isWord("CHAR") || peek().isWord("BYTE")) advance();
        // The comma is copied while it is still unread, because the loop condition reads it.
        // NUMBER(10, 2) is thus built as NUMBER( then 10 then a comma then 2 and the closing
        // parenthesis, without blanks.
        if (peek().isSymbol(",")) e->text += ",";
      } while (acceptSymbol(","));
      expectSymbol(")");
      e->text += ")";
    }
    if (peek().isWord("DEFAULT")) fail(3001, "unimplemented feature: CAST ... DEFAULT ON CONVERSION ERROR");
    expectSymbol(")");
    return finish(std::move(e));
  }

  // EXTRACT(field FROM expr), the field in `text`.
  ExprPtr extractCall() {
    auto e = make(ExprKind::Call, advance().position);
    e->name = {Identifier{"EXTRACT", false}};
    expectSymbol("(");
    static constexpr std::string_view kFields[] = {"YEAR", "MONTH", "DAY", "HOUR", "MINUTE", "SECOND"};
    if (peek().kind != TokenKind::Identifier || !among(kFields, peek().text)) {
      // A word followed by FROM is a well-formed call with a field the engine does not have, so it
      // is named. Anything else is treated as a syntax error.
      if (peek().kind == TokenKind::Identifier && peek(1).isWord("FROM"))
        fail(3001, "unimplemented feature: EXTRACT(" + peek().text + ")");
      fail(907, "missing right parenthesis");
    }
    e->text = advance().text;
    expectWord("FROM", 923, "FROM keyword not found where expected");
    e->args.push_back(expression());
    expectSymbol(")");
    return finish(std::move(e));
  }

  // TRIM([LEADING | TRAILING | BOTH] [set] FROM expr) or TRIM(expr); `text` holds the side, args are
  // the source then the character to trim.
  ExprPtr trimCall() {
    const int at = peek().position;
    const size_t start = pos_;
    advance();
    advance();  // (
    std::string side;
    if (peek().isWord("LEADING") || peek().isWord("TRAILING") || peek().isWord("BOTH")) side = advance().text;
    ExprPtr first;
    // The expression before FROM is the set to trim. In `TRIM(LEADING FROM x)` there is none, and
    // `first` stays null.
    if (!peek().isWord("FROM")) first = expression();
    if (!acceptWord("FROM")) {
      if (!side.empty()) fail(923, "FROM keyword not found where expected");
      pos_ = start;  // the plain function TRIM(expr)
      return nameOrCall();
    }
    auto e = make(ExprKind::Call, at);
    e->name = {Identifier{"TRIM", false}};
    // Trimming both ends is the default and is written out, so a call read in this form has a side
    // in `text`. `TRIM('0' FROM x)` gives BOTH with the args x and '0'; without a set only x is
    // there.
    e->text = side.empty() ? "BOTH" : side;
    e->args.push_back(expression());
    if (first) e->args.push_back(std::move(first));
    expectSymbol(")");
    return finish(std::move(e));
  }

  // Has three results: a Subquery node for a query, a List node for two or more values such as
  // `(a, b)`, and otherwise the inner expression itself. Parentheses around a single value need no
  // node because the tree's shape keeps the grouping: in `(a + b) * c` the + chain is simply the
  // first operand of the * chain.
  ExprPtr parenthesized() {
    const int at = advance().position;
    if (peek().isWord("SELECT") || peek().isWord("WITH")) {
      auto e = make(ExprKind::Subquery, at);
      e->query = query();
      expectSymbol(")");
      return finish(std::move(e));
    }
    ExprPtr inner = expression();
    if (peek().isSymbol(",")) {
      auto list = make(ExprKind::List, at);
      list->args.push_back(std::move(inner));
      while (acceptSymbol(",")) list->args.push_back(expression());
      expectSymbol(")");
      return finish(std::move(list));
    }
    expectSymbol(")");
    // The span is widened to take in the parentheses, so an outer node that starts with this one
    // starts at its opening parenthesis.
    inner->position = at;
    inner->end = previousEnd();
    return inner;
  }

  // All parts share one flat args list: the operand if there is one, then WHEN and THEN in pairs,
  // then the ELSE. `CASE x WHEN 1 THEN 'a' ELSE 'b' END` has the args x, 1, 'a', 'b'. Since the
  // list alone does not show which is which, hasOperand and hasElse must be read along with it.
  ExprPtr caseExpr() {
    auto e = make(ExprKind::Case, advance().position);
    if (!peek().isWord("WHEN")) {
      e->hasOperand = true;
      e->args.push_back(expression());
    }
    // At least one WHEN is required; the loop below would accept none.
    if (!peek().isWord("WHEN")) fail(905, "missing keyword");
    while (acceptWord("WHEN")) {
      e->args.push_back(expression());
      expectWord("THEN", 905, "missing keyword");
      e->args.push_back(expression());
    }
    if (acceptWord("ELSE")) {
      e->hasElse = true;
      e->args.push_back(expression());
    }
    expectWord("END", 905, "missing keyword");
    return finish(std::move(e));
  }

  ExprPtr nameOrCall() {
    const int at = peek().position;
    std::vector<Identifier> name{identifier()};
    while (peek().isSymbol(".")) {
      advance();
      // Only a star directly after a point ends a name this way. The words read so far become the
      // star's qualifier, so `s.t.*` has the name s, t.
      if (peek().isSymbol("*")) {
        advance();
        auto star = make(ExprKind::Star, at);
        star->name = std::move(name);
        return finish(std::move(star));
      }
      name.push_back(identifier());
    }
    // The longest form is three parts, as in schema.table.column or schema.package.function.
    if (name.size() > 3) throw SqlError(904, "invalid identifier", at);
    if (peek().isSymbol("(")) return call(std::move(name), at);
    auto e = make(ExprKind::Name, at);
    e->name = std::move(name);
    // The mark arrives as one symbol token, which is why the test for a call's opening parenthesis
    // just above does not take it for an empty argument list.
    if (acceptSymbol("(+)")) e->outerJoin = true;
    return finish(std::move(e));
  }

  // RESPECT NULLS is what an analytic function does anyway; IGNORE NULLS, written in the call or
  // after it, skips the rows whose value is NULL.
  void nullsTreatment(Expr& e) {
    // Both words are tested before either is read, so a lone RESPECT or IGNORE stays available to
    // the caller, for instance as an alias.
    if (peek().isWord("RESPECT") && peek(1).isWord("NULLS")) {
      advance(), advance();
    } else if (peek().isWord("IGNORE") && peek(1).isWord("NULLS")) {
      advance(), advance();
      e.ignoreNulls = true;
    }
  }

  // Reads the arguments and then the optional parts after them, in the order the grammar sets.
  // `at` is the start of the name, which the caller has already read. The trailing parts have to
  // be taken here, before the caller looks for an alias: WITHIN and KEEP are in neither word table
  // and would pass for one.
  ExprPtr call(std::vector<Identifier> name, int at) {
    // XML and JSON functions have argument syntax of their own (VALUE, PASSING, RETURNING ...).
    if (name.size() == 1 && !name[0].quoted &&
        (name[0].text.rfind("XML", 0) == 0 || name[0].text.rfind("JSON", 0) == 0))
      throw SqlError(3001, "unimplemented feature: " + name[0].text + " (XML and JSON functions)", at);
    auto e = make(ExprKind::Call, at);
    e->name = std::move(name);
    expectSymbol("(");
    // A star as the whole argument list, as in COUNT(*), sets a flag and leaves args empty. The
    // flag is what sets it apart from a call without arguments.
    if (acceptSymbol("*")) {
      e->starArgument = true;
    } else if (!peek().isSymbol(")")) {
      // DISTINCT is accepted for any function name here; ALL is the default and is dropped.
      if (acceptWord("DISTINCT"))
        e->distinct = true;
      else
        acceptWord("ALL");
      do {
        e->args.push_back(expression());
        nullsTreatment(*e);
      } while (acceptSymbol(","));
    }
    expectSymbol(")");
    const bool nthValue = e->name.size() == 1 && !e->name[0].quoted && e->name[0].text == "NTH_VALUE";
    // Limited to NTH_VALUE, because after any other call FROM begins the select's FROM clause.
    // FROM FIRST is the default and leaves the flag false.
    if (nthValue && peek().isWord("FROM") && (peek(1).isWord("FIRST") || peek(1).isWord("LAST"))) {
      e->fromLast = peek(1).isWord("LAST");
      advance(), advance();
    }
    // Second chance for the words written after the parenthesis. It has to come after FROM FIRST |
    // LAST and before OVER, where the grammar puts them.
    nullsTreatment(*e);
    if (peek().isWord("OVER")) {
      advance();
      e->over = windowClause();
    }
    if (peek().isWord("WITHIN")) {
      advance();
      expectWord("GROUP", 905, "missing keyword");
      // WITHIN GROUP must come before OVER. An OVER already read means they were written the other
      // way round.
      if (e->over) fail(933, "SQL command not properly ended");
      auto within = std::make_unique<WindowClause>();
      expectSymbol("(");
      expectWord("ORDER", 905, "missing keyword");
      expectWord("BY", 924, "missing BY keyword");
      within->orderBy = orderItems();
      expectSymbol(")");
      e->within = std::move(within);
      if (peek().isWord("OVER")) {
        advance();
        e->over = windowClause();
      }
    }
    if (peek().isWord("KEEP") && !e->within && !e->over) keep(*e);
    return finish(std::move(e));
  }

  // KEEP (DENSE_RANK FIRST | LAST ORDER BY ...) [OVER (PARTITION BY ...)]: the ORDER BY is held where
  // WITHIN GROUP's is, FIRST or LAST in the call's text.
  void keep(Expr& e) {
    advance();
    expectSymbol("(");
    expectWord("DENSE_RANK", 905, "missing keyword");
    if (!peek().isWord("FIRST") && !peek().isWord("LAST")) fail(905, "missing keyword");
    e.text = peek().isWord("FIRST") ? "FIRST" : "LAST";
    advance();
    auto order = std::make_unique<WindowClause>();
    expectWord("ORDER", 905, "missing keyword");
    expectWord("BY", 924, "missing BY keyword");
    order->orderBy = orderItems();
    expectSymbol(")");
    e.within = std::move(order);
    if (peek().isWord("OVER")) {
      advance();
      e.over = windowClause();
    }
  }

  // All three parts are optional but come in a fixed order, so `OVER ()` gives an empty clause.
  // The caller has already read the word OVER.
  std::unique_ptr<WindowClause> windowClause() {
    auto w = std::make_unique<WindowClause>();
    expectSymbol("(");
    if (acceptWord("PARTITION")) {
      expectWord("BY", 924, "missing BY keyword");
      do {
        w->partitionBy.push_back(expression());
      } while (acceptSymbol(","));
    }
    if (acceptWord("ORDER")) {
      expectWord("BY", 924, "missing BY keyword");
      w->orderBy = orderItems();
    }
    if (peek().isWord("ROWS") || peek().isWord("RANGE")) {
      if (w->orderBy.empty()) fail(30485, "missing ORDER BY expression in the window clause");
      // The frame is kept as text with single blanks: `ROWS BETWEEN 1 PRECEDING AND CURRENT ROW`
      // is stored just so, and `ROWS 2 PRECEDING` keeps its short form. Without a frame the text
      // is left as it was created. Whether the start comes before the end is not checked.
      w->frame = advance().text;
      if (acceptWord("BETWEEN")) {
        w->frame += " BETWEEN " + frameBound();
        expectWord("AND", 905, "missing keyword");
        w->frame += " AND " + frameBound();
      } else {
        w->frame += " " + frameBound();
      }
    }
    expectSymbol(")");
    return w;
  }

  // UNBOUNDED PRECEDING | UNBOUNDED FOLLOWING | CURRENT ROW | n PRECEDING | n FOLLOWING, n a number.
  std::string frameBound() {
    if (acceptWord("UNBOUNDED")) {
      if (acceptWord("PRECEDING")) return "UNBOUNDED PRECEDING";
      if (acceptWord("FOLLOWING")) return "UNBOUNDED FOLLOWING";
      fail(905, "missing keyword");
    }
    if (acceptWord("CURRENT")) {
      expectWord("ROW", 905, "missing keyword");
      return "CURRENT ROW";
    }
    // A bound that is an expression or a bind variable is refused by name, since the frame is
    // stored as text and has no place for a tree.
    if (peek().kind != TokenKind::Number)
      fail(3001, "unimplemented feature: window frame offsets other than numbers");
    std::string bound = advance().text;
    if (acceptWord("PRECEDING")) return bound + " PRECEDING";
    if (acceptWord("FOLLOWING")) return bound + " FOLLOWING";
    fail(905, "missing keyword");
  }

  // ---- other statements --------------------------------------------------------------------
  TableName tableName(bool allowAlias) {
    TableName t;
    t.position = peek().position;
    t.name.push_back(identifier("invalid table name"));
    while (acceptSymbol(".")) t.name.push_back(identifier("invalid table name"));
    if (t.name.size() > 2) throw SqlError(903, "invalid table name", t.position);
    if (allowAlias && atAlias()) t.alias = identifier();
    return t;
  }

  std::unique_ptr<Insert> insert() {
    advance();
    expectWord("INTO", 925, "missing INTO keyword");
    auto ins = std::make_unique<Insert>();
    ins->table = tableName(false);
    if (acceptSymbol("(")) {
      do {
        roomForAnotherColumn(ins->columns.size());
        const int at = peek().position;
        ins->columns.push_back(identifier());
        refuseDuplicateColumn(ins->columns, at);
      } while (acceptSymbol(","));
      expectSymbol(")");
    }
    if (acceptWord("VALUES")) {
      expectSymbol("(");
      do {
        roomForAnotherColumn(ins->values.size());
        ins->values.push_back(expression());
      } while (acceptSymbol(","));
      expectSymbol(")");
      // The counts can be compared only when the columns are listed; without a list the table's
      // own columns decide, and those are not known here. `(a, b) VALUES (1)` has too few values
      // and gives 947, `(a) VALUES (1, 2)` too many and gives 913.
      if (!ins->columns.empty() && ins->columns.size() != ins->values.size())
        throw SqlError(ins->columns.size() > ins->values.size() ? 947 : 913,
                       ins->columns.size() > ins->values.size() ? "not enough values" : "too many values",
                       ins->table.position);
    } else if (peek().isWord("SELECT") || peek().isWord("WITH") || peek().isSymbol("(")) {
      // The number of columns the query returns is not compared with the list here.
      ins->query = query();
    } else {
      fail(926, "missing VALUES keyword");
    }
    return ins;
  }

  std::unique_ptr<Delete> remove() {
    advance();
    // The word FROM is optional in a DELETE, so its absence is not an error.
    acceptWord("FROM");
    auto del = std::make_unique<Delete>();
    del->table = tableName(true);
    if (acceptWord("WHERE")) del->where = expression();
    return del;
  }

  std::unique_ptr<Update> update() {
    advance();
    auto up = std::make_unique<Update>();
    up->table = tableName(true);
    expectWord("SET", 971, "missing SET keyword");
    // Holds just the column names, in the form refuseDuplicateColumn() compares. The qualifier is
    // dropped first, so `t.a = 1, a = 2` is refused as a duplicate.
    std::vector<Identifier> assigned;
    do {
      Assignment a;
      const int at = peek().position;
      a.column = identifier();
      if (peek().isSymbol(".")) {  // alias.column
        advance();
        a.column = identifier();
      }
      assigned.push_back(a.column);
      refuseDuplicateColumn(assigned, at);
      expectSymbol("=");
      a.value = expression();
      up->assignments.push_back(std::move(a));
    } while (acceptSymbol(","));
    if (acceptWord("WHERE")) up->where = expression();
    return up;
  }

  // MERGE INTO target USING source ON (condition) WHEN MATCHED ... WHEN NOT MATCHED ..., the two
  // branches in either order, each at most once.
  std::unique_ptr<Merge> merge() {
    // The caller has only looked at the word MERGE; reading it here supplies the statement's
    // position.
    auto m = std::make_unique<Merge>();
    m->position = advance().position;
    expectWord("INTO", 925, "missing INTO keyword");
    m->target = tableName(true);
    expectWord("USING", 905, "missing keyword");
    // The source may be a table or a query in parentheses with an alias. tableRef() alone reads no
    // joins, so a join as the source has to be written inside a query.
    m->source = tableRef();
    expectWord("ON", 969, "missing ON keyword");
    expectSymbol("(");
    m->on = expression();
    expectSymbol(")");
    while (peek().isWord("WHEN")) {
      advance();
      const bool notMatched = acceptWord("NOT");
      expectWord("MATCHED", 905, "missing keyword");
      expectWord("THEN", 905, "missing keyword");
      // A branch that is already filled means the same WHEN was written twice.
      if (notMatched ? !!m->notMatched : !!m->matched) fail(905, "missing keyword");
      if (notMatched) {
        // True when no MATCHED branch has been read before this one, which also holds when there
        // is none at all. Must be set while reading, since the two branches are stored apart and
        // their order would be lost.
        m->notMatchedFirst = !m->matched;
        m->notMatched = mergeInsert();
      } else {
        m->matched = mergeUpdate();
      }
    }
    // The loop accepts no branch at all, so a MERGE that would do nothing is refused here.
    if (!m->matched && !m->notMatched) fail(905, "missing keyword");
    return m;
  }

  std::unique_ptr<MergeMatched> mergeUpdate() {
    expectWord("UPDATE", 905, "missing keyword");
    expectWord("SET", 971, "missing SET keyword");
    auto matched = std::make_unique<MergeMatched>();
    std::vector<Identifier> assigned;
    do {
      Assignment a;
      const int at = peek().position;
      a.column = identifier();
      if (acceptSymbol(".")) a.column = identifier();  // alias.column
      assigned.push_back(a.column);
      refuseDuplicateColumn(assigned, at);
      expectSymbol("=");
      a.value = expression();
      matched->assignments.push_back(std::move(a));
    } while (acceptSymbol(","));
    if (acceptWord("WHERE")) matched->where = expression();
    // DELETE is part of the update branch and comes after its WHERE. The two conditions are kept
    // apart: `where` chooses the rows to update, `deleteWhere` those to delete.
    if (acceptWord("DELETE")) {
      expectWord("WHERE", 905, "missing keyword");
      matched->deleteWhere = expression();
    }
    return matched;
  }

  std::unique_ptr<MergeNotMatched> mergeInsert() {
    expectWord("INSERT", 905, "missing keyword");
    auto notMatched = std::make_unique<MergeNotMatched>();
    if (acceptSymbol("(")) {
      do {
        const int at = peek().position;
        notMatched->columns.push_back(identifier());
        // The qualifier was pushed first and is replaced by the column name. This has to happen
        // before the duplicate check, which would otherwise compare the qualifiers.
        if (acceptSymbol(".")) notMatched->columns.back() = identifier();  // alias.column
        refuseDuplicateColumn(notMatched->columns, at);
      } while (acceptSymbol(","));
      expectSymbol(")");
    }
    expectWord("VALUES", 926, "missing VALUES keyword");
    expectSymbol("(");
    do {
      notMatched->values.push_back(expression());
    } while (acceptSymbol(","));
    expectSymbol(")");
    // As in INSERT, the counts are compared only when a column list was written.
    if (!notMatched->columns.empty() && notMatched->columns.size() != notMatched->values.size()) {
      const bool fewer = notMatched->values.size() < notMatched->columns.size();
      fail(fewer ? 947 : 913, fewer ? "not enough values" : "too many values");
    }
    if (acceptWord("WHERE")) notMatched->where = expression();
    return notMatched;
  }

  // A block is a list of procedure calls, each closed by a semicolon; declarations, assignments
  // and nested statements are not read. It also checks the end of the input, because statement()
  // returns its result without a further test.
  std::vector<ProcedureCallNode> block() {
    advance();  // BEGIN
    std::vector<ProcedureCallNode> calls;
    while (!peek().isWord("END")) {
      // Without this test a block that lacks its END would reach the name check below and be
      // reported less clearly; the loop itself stops only at END.
      if (peek().kind == TokenKind::End) pls("END");
      ProcedureCallNode call;
      call.position = peek().position;
      if (peek().kind != TokenKind::Identifier || isReserved(peek().text)) pls(peek().text);
      call.name.push_back(identifier());
      while (acceptSymbol(".")) call.name.push_back(identifier());
      if (acceptSymbol("(")) {
        // `p;` and `p();` both give a call with an empty args list.
        if (!peek().isSymbol(")")) {
          do {
            call.args.push_back(expression());
          } while (acceptSymbol(","));
        }
        expectSymbol(")");
      }
      if (!acceptSymbol(";")) pls(peek().text);
      calls.push_back(std::move(call));
    }
    advance();  // END
    if (!acceptSymbol(";")) pls(peek().text);
    if (peek().kind != TokenKind::End) pls(peek().text);
    // Tested after the whole block has been read, so the position is that of BEGIN, the first
    // token, rather than the cursor's.
    if (calls.empty()) throw SqlError(6550, "PLS-00103: Encountered the symbol \"END\"", tokens_[0].position);
    return calls;
  }

  [[noreturn]] void pls(const std::string& symbol) const {
    fail(6550, "PLS-00103: Encountered the symbol \"" +
                   (symbol.empty() ? std::string("end-of-file") : symbol) + "\"");
  }

  // ALTER SESSION SET name = value [name = value ...]; a value is a text literal or a word.
  std::unique_ptr<AlterSessionNode> alterSession() {
    advance(), advance();
    expectWord("SET", 922, "missing or invalid option");
    auto node = std::make_unique<AlterSessionNode>();
    do {
      // positions and settings grow together: the entry at one index belongs to the setting at the
      // same index, so an error found later can point at its name.
      node->positions.push_back(peek().position);
      Identifier name = identifier("invalid option for ALTER SESSION");
      expectSymbol("=");
      const Token& t = peek();
      if (t.kind != TokenKind::String && t.kind != TokenKind::Identifier)
        fail(922, "missing or invalid option");
      // Only the text of the value is kept; whether it was written as a literal or as a word is
      // not recorded.
      node->settings.emplace_back(std::move(name), advance().text);
    } while (peek().kind != TokenKind::End);
    return node;
  }

  std::unique_ptr<SetRoleNode> setRole() {
    // The words SET and ROLE, which statement() has already checked.
    advance();
    advance();
    auto role = std::make_unique<SetRoleNode>();
    role->role = identifier();
    if (acceptWord("IDENTIFIED")) {
      expectWord("BY", 924, "missing BY keyword");
      const Token& t = peek();
      // A password may be a word, a quoted name or a number. A string literal in single quotes is
      // refused.
      if (t.kind != TokenKind::Identifier && t.kind != TokenKind::QuotedIdentifier &&
          t.kind != TokenKind::Number)
        fail(988, "missing or invalid password(s)");
      // The password as written: unquoted passwords keep their case too.
      role->password =
          t.kind == TokenKind::QuotedIdentifier ? t.text : std::string(sql_.substr(t.position, t.length));
      advance();
    }
    return role;
  }

  std::string_view sql_;
  std::vector<Token> tokens_;
  // Index of the next unread token. advance() stops at the last one, so it stays inside the list.
  size_t pos_ = 0;
  // Number of DepthGuards alive at the moment, over queries and expressions together.
  int depth_ = 0;
};

}  // namespace

// Either the whole text is one valid statement or an SqlError is thrown; no partial tree is
// returned. Each call has a parser of its own, so calls share no state.
Statement parseStatement(std::string_view sql) {
  return Parser(sql).statement();
}

}  // namespace korva::sql
