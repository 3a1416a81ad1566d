#pragma once

#include "platform/sql/oracle_error.h"

namespace korva::sqlite {

using OracleError = sql::OracleError;

// The Oracle errors the engine raises, by their server numbers.
namespace ora {
inline constexpr int kInvalidLogon = 1017;          // invalid username/password; logon denied
inline constexpr int kTableNotFound = 942;          // table or view does not exist
inline constexpr int kInvalidIdentifier = 904;      // invalid identifier
inline constexpr int kInvalidNumber = 1722;         // invalid number
inline constexpr int kDivisorIsZero = 1476;         // divisor is equal to zero
inline constexpr int kMissingRolePassword = 1979;   // missing or invalid password for role
inline constexpr int kRoleNotGranted = 1924;        // role not granted or does not exist
inline constexpr int kBindNotFound = 1036;          // illegal variable name/number
inline constexpr int kNotAllVariablesBound = 1008;  // not all variables bound
inline constexpr int kInvalidSqlStatement = 900;    // invalid SQL statement
inline constexpr int kCommandNotEnded = 933;        // SQL command not properly ended
inline constexpr int kMissingExpression = 936;      // missing expression
inline constexpr int kMissingRightParen = 907;      // missing right parenthesis
inline constexpr int kUnsupported = 3001;           // unimplemented feature
inline constexpr int kNotConnected = 3114;          // not connected to ORACLE
inline constexpr int kProcedureNotFound = 6550;     // PLS-00201: identifier must be declared
inline constexpr int kWrongArguments = 909;         // invalid number of arguments
inline constexpr int kDateFormat = 1858;  // a non-numeric character was found where a numeric was expected
inline constexpr int kSingleRowSubquery = 1427;  // single-row subquery returns more than one row
inline constexpr int kConnectByLoop = 1436;      // CONNECT BY loop in user data
inline constexpr int kUnstableRows = 30926;      // unable to get a stable set of rows in the source tables
inline constexpr int kGeneric = 604;             // error occurred at recursive SQL level
}  // namespace ora

}  // namespace korva::sqlite
