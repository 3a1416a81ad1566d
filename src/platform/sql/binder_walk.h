#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/sql/binder.h"

namespace korva::sql {

// Group and analytic functions in a clause that reads single rows (WHERE, ON, GROUP BY): ORA-00934,
// ORA-30483; group functions in a value an UPDATE writes: ORA-00934.
void refuseFunctionsOfGroups(const Expr* e);
void refuseGroupFunctions(const Expr* e);

// The walk that fills a BoundStatement: one method per construct, scopes by index into the result.
class Binder {
 public:
  Binder(const Catalog& catalog, std::string_view source, BoundStatement& out)
      : catalog_(catalog), source_(source), out_(out) {}
  void statement(const Statement& st);

 private:
  struct CommonTable {
    std::string name;
    std::vector<BoundColumn> columns;
    bool anyColumn = false;
    bool defining = true;
  };

  void query(const Query& q, int parent, std::vector<BoundColumn>& outputs);
  void merge(const Merge& m);  // bind_merge.cpp
  // bind_written.cpp
  void insert(const Insert& ins);
  void updateAssignments(const Update& up, int scope);
  std::vector<const BoundColumn*> insertTargets(const Insert& ins, const BoundTable& table) const;
  const BoundColumn* targetColumn(const BoundTable& table, const Identifier& column, int position) const;
  void writtenValue(const BoundColumn* column, OracleType value, int position) const;
  void writtenLiteral(const BoundTable& table, const BoundColumn* column, const Expr& value) const;
  void cycleColumns(const sql::CycleClause& cycle, std::vector<BoundColumn>& columns);
  void joinNaturally(std::vector<BoundTable>& tables, size_t itemStart);
  void select(const Select& s, int parent, std::vector<BoundColumn>& outputs,
              const std::vector<OrderItem>& order);
  BoundTable table(const TableRef& ref);
  BoundTable namedTable(const std::vector<Identifier>& name, int position);
  void selectList(const Select& s, int scope, std::vector<BoundColumn>& outputs);
  void orderBy(const std::vector<OrderItem>& items, int scope, const std::vector<BoundColumn>& outputs,
               bool compound);
  void window(const WindowClause& w, int scope);
  int emptyScope();

  OracleType expr(const Expr& e, int scope);
  OracleType typed(const Expr& e, int scope);
  OracleType name(const Expr& e, int scope);
  OracleType chain(const Expr& e, int scope);
  OracleType comparison(const Expr& e, int scope);
  OracleType caseExpr(const Expr& e, int scope);
  OracleType call(const Expr& e, int scope);
  OracleType builtin(const Expr& e, const struct BuiltinFunction& f, const std::vector<OracleType>& args);
  OracleType subquery(const Query& q, int scope);

  // Group and analytic functions where the server allows them, and a grouped query listing only its
  // keys and group functions of its rows (bind_groups.cpp).
  void checkGroupFunctions(const Select& s, int scope, const std::vector<OrderItem>& order) const;
  void checkDistinctOrder(const Select& s, int scope, const std::vector<OrderItem>& order) const;
  bool sameGroupValue(const Expr& a, const Expr& b, int scope) const;
  const Expr* ungroupedColumn(const Expr& e, const std::vector<const Expr*>& keys, int scope) const;
  bool ownColumn(const Expr& e, int scope) const;

  const Catalog& catalog_;
  std::string_view source_;
  BoundStatement& out_;
  std::vector<std::vector<CommonTable>> with_;              // the WITH clauses around the query being bound
  const std::vector<BoundColumn>* orderOutputs_ = nullptr;  // select-list names while ORDER BY is bound
  bool starOverUnknownColumns_ = false;
  int emptyScope_ = -1;
  int depth_ = 0;
};

}  // namespace korva::sql
