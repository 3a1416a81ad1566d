#pragma once

#include <optional>
#include <string>

#include "platform/data/variant.h"
#include "platform/postgres/server_connection.h"
#include "platform/sql/translation.h"
#include "platform/sqlite/column_info.h"
#include "platform/sqlite/value.h"

// Conversions between the PostgreSQL server's values and this layer's: a bound value as the server
// reads it, and a result column and its text as the Oracle driver reports them, so the server's
// columns go through the connection's type mapping exactly as the file's do.
namespace korva::data::server {

// Text as text, numbers as numeric in their exact decimal text, dates as timestamp
// 'YYYY-MM-DD HH24:MI:SS' (with the milliseconds when there are any); an empty text is NULL, as
// NULL itself, untyped so the statement's context decides.
postgres::ServerValue bindValue(const Variant& value);

// A result column as the Oracle driver describes it: a plain column reports its declared type
// (numeric(p,s) is NUMBER(p,s), varchar(n) VARCHAR2(n), char(n) CHAR(n), timestamp DATE), an
// expression the type of its family with no precision. `output` is the translator's column, which
// names it. An interval, which the server holds as its count of days or months, is VARCHAR2(30), as
// the file reports it.
sqlite::ColumnInfo columnInfo(const postgres::ServerColumnType& type, const sql::OutputColumn* output,
                              const std::string& serverName);

// A cell as the engine's value: numbers exact as far as the value carries them, dates as their day
// count, bytea as its bytes, NULL as NULL; an interval (`output`'s time kind) as its Oracle text with
// the precisions the translator gave it ("+02 00:00:00"), as the file reads it.
sqlite::Value cellValue(const std::optional<std::string>& text, const postgres::ServerColumnType& type,
                        const sql::OutputColumn* output = nullptr);

}  // namespace korva::data::server
