#pragma once

#include "platform/data/field.h"
#include "platform/data/type_mapping.h"
#include "platform/data/variant.h"
#include "platform/sqlite/column_info.h"
#include "platform/sqlite/value.h"

// Conversions between the embedded engine's values and column descriptions and this layer's
// variants and field definitions.
namespace korva::data::engine {

// The column as the Oracle driver reports it: NUMBER(p,s>0) and NUMBER without precision are
// formatted decimals, NUMBER(p) a decimal, DATE a date-time, VARCHAR2/CHAR text.
DriverColumnType driverColumnType(const sqlite::ColumnInfo& column);

// The field a column becomes after the connection's mapping rules.
FieldDef fieldDefFor(const sqlite::ColumnInfo& column);

// A column value in the kind of its field (a 32-bit integer field gets Int32 values, and so on).
Variant fieldValue(const sqlite::Value& value, FieldType type);

// A parameter value for the engine, in the kind it was set with.
sqlite::Value bindValue(const Variant& value);

}  // namespace korva::data::engine
