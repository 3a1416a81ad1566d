/*
 * Carries values between the packages written in C++ and SQLite. Arguments are bound by kind, rows
 * are stepped with failures turned into exceptions, and columns come back as optionals in which no
 * value means NULL. Empty text becomes NULL both when bound and when returned through textResult.
 * The argument helpers check dates and bands before a package uses them and raise coded Oracle
 * errors.
 */
#include "plantdb/stored_code_support.h"

#include "platform/sql/identifier_case.h"
#include "platform/sqlite/database_file_errors.h"
#include "platform/sqlite/oracle_error.h"
#include "platform/sqlite/text_format.h"

namespace korva::plantdb {

using sqlite::Value;

namespace {
constexpr int kInvalidBand = 20003;  // the packages' raise_application_error code
}  // namespace

void bindValue(sqlite3_stmt* statement, int index, const Value& value) {
  switch (value.kind()) {
    case Value::Kind::Null:
      sqlite3_bind_null(statement, index);
      break;
    case Value::Kind::Integer:
      sqlite3_bind_int64(statement, index, value.toInt64());
      break;
    case Value::Kind::Float:
    case Value::Kind::DateTime:
      // A date is bound as its day count, so in SQL it compares with stored dates as a plain
      // number.
      sqlite3_bind_double(statement, index, value.asDays());
      break;
    case Value::Kind::Text: {
      const std::string text = value.toText();
      if (text.empty()) {
        sqlite3_bind_null(statement, index);
      } else {
        // SQLite must take its own copy: `text` dies at the end of this case, while the statement
        // is stepped later.
        sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      }
      break;
    }
    case Value::Kind::Blob: {
      const auto& blob = value.asBlob();
      sqlite3_bind_blob(statement, index, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
      break;
    }
  }
}

bool CachedQuery::next() {
  const int rc = sqlite3_step(statement_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // A damaged, locked or unwritable file is the file's fault wherever it is met: the caller gets the
  // same coded error naming the file as from its own statements, not a recursive SQL error.
  if (auto fileError = sqlite::databaseFileError(session_.handle())) throw *fileError;
  throw sqlite::OracleError(sqlite::ora::kGeneric, std::string("error occurred at recursive SQL level: ") +
                                                       sqlite3_errmsg(session_.handle()));
}

std::optional<std::string> columnText(sqlite3_stmt* statement, int column) {
  if (sqlite3_column_type(statement, column) == SQLITE_NULL) return std::nullopt;
  // The text is fetched before its byte count, so the count is that of the UTF-8 form. Empty text
  // comes back as an empty string, not as nullopt.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

std::optional<double> columnNumber(sqlite3_stmt* statement, int column) {
  if (sqlite3_column_type(statement, column) == SQLITE_NULL) return std::nullopt;
  return sqlite3_column_double(statement, column);
}

Value textResult(const std::optional<std::string>& text) {
  if (!text || text->empty()) return Value::null();
  return Value::text(*text);
}

std::optional<double> dateArgument(sqlite::Session& session, const Value& value) {
  if (value.isNullOrEmpty()) return std::nullopt;
  // Text is read in the session's date format, so the same string can be valid in one session and
  // raise an error in another; other kinds are taken as day counts.
  if (value.kind() == Value::Kind::Text) {
    auto days = sqlite::parseDate(value.toText(), session.state().nls.dateFormat);
    if (!days)
      throw sqlite::OracleError(sqlite::ora::kDateFormat,
                                "a non-numeric character was found where a numeric was expected");
    return days;
  }
  return value.asDays();
}

std::string bandArgument(const Value& value) {
  // Folding comes first, so "ab" is accepted and returned as "AB", while the error quotes the text
  // as it was given.
  const std::string band = sql::upperIdentifier(value.toText());
  if (band != "A" && band != "B" && band != "AB") {
    throw sqlite::OracleError(kInvalidBand, "Banda inválida: '" + value.toText() + "' (use A, B ou AB).");
  }
  return band;
}

}  // namespace korva::plantdb
