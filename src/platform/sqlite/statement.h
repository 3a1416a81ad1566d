#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sqlite/column_info.h"
#include "platform/sqlite/value.h"

namespace korva::sqlite {

class Session;
struct PreparedStatement;

// One Oracle statement prepared on a session. Parameters are named binds (":Chave"), matched
// without regard to case, one value per name for every occurrence. A query is stepped with
// next(); anything else runs with execute(). Bound values never enter the SQL text.
class Statement {
 public:
  Statement(Statement&&) noexcept;
  Statement& operator=(Statement&&) noexcept;
  ~Statement();

  const std::string& oracleSql() const;
  // Distinct bind names in upper case, in the order of their first occurrence.
  const std::vector<std::string>& parameterNames() const;
  bool isQuery() const;

  // Unknown name: ORA-01036. An empty text binds NULL, as on the server.
  void bind(std::string_view name, const Value& value);
  void clearBindings();

  // Result columns of a query (empty for other statements).
  const std::vector<ColumnInfo>& columns() const;

  // Runs a non-query to completion; on a query, starts it over (the next next() gives row one).
  void execute();
  // Steps a query: true when a row is ready to read with value().
  bool next();
  Value value(int column) const;
  int rowsAffected() const { return rowsAffected_; }
  // Back to before the first row; binds are kept.
  void reset();

 private:
  friend class Session;
  Statement(Session& session, std::shared_ptr<const PreparedStatement> prepared);
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int rowsAffected_ = 0;
};

}  // namespace korva::sqlite
