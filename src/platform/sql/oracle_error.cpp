/*
 * Builds what() through SqlError::format and keeps code, bare text and position for the accessors.
 */
#include "platform/sql/oracle_error.h"

#include "platform/sql/sql_error.h"

namespace korva::sql {

OracleError::OracleError(int code, const std::string& text, int position)
    : std::runtime_error(SqlError::format(code, text)), code_(code), text_(text), position_(position) {}

}  // namespace korva::sql
