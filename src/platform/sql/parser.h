#pragma once

#include <string_view>

#include "platform/sql/ast.h"

namespace korva::sql {

// Parses one Oracle statement: a query, INSERT, UPDATE, DELETE, MERGE, an anonymous block of procedure
// calls, or SET ROLE. A trailing semicolon is allowed after a SQL statement. Throws SqlError
// with the position where it stopped; never accepts part of a statement silently.
Statement parseStatement(std::string_view sql);

}  // namespace korva::sql
