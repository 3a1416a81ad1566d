/*
 * Runs a command that returns rows and delivers the whole result as one batch, with field
 * definitions first and then each row converted to its field's type. open() works through the
 * query's own dataset, which has this object as its record source.
 */
#include "platform/data/query.h"

#include <QSet>

#include "platform/data/data_error.h"
#include "platform/data/engine_values.h"
#include "platform/sqlite/statement.h"

namespace korva::data {

namespace {

// Fields need distinct names: a repeated column name (two tables' ID_CAMARA) gets a suffix.
void makeNamesUnique(QList<FieldDef>& fields) {
  // Names are compared in upper case, so "Id" and "ID" collide. Suffixed names are taken too: A,
  // A, A_1 becomes A, A_1, A_1_1.
  QSet<QString> taken;
  for (FieldDef& field : fields) {
    QString candidate = field.name;
    for (int n = 1; taken.contains(candidate.toUpper()); ++n)
      candidate = field.name + QStringLiteral("_%1").arg(n);
    field.name = candidate;
    taken.insert(candidate.toUpper());
  }
}

}  // namespace

Query::Query(Connection& connection, QString name) : Command(connection, name), result_(std::move(name)) {
  result_.setSource(this);
}

RecordBatch Query::fetchAll() {
  sqlite::Statement statement = prepareBound();
  if (!statement.isQuery()) {
    throw DataError(QStringLiteral("O comando%1 não retorna registros.")
                        .arg(this->name().isEmpty() ? QString() : QStringLiteral(" ") + this->name()));
  }
  RecordBatch batch;
  const std::vector<sqlite::ColumnInfo>& columns = statement.columns();
  std::vector<FieldType> types;
  types.reserve(columns.size());
  for (const sqlite::ColumnInfo& column : columns) {
    batch.fields.append(engine::fieldDefFor(column));
    // Kept parallel to the columns by position, so the renaming below cannot disturb the
    // conversion of the cells.
    types.push_back(batch.fields.last().type);
  }
  makeNamesUnique(batch.fields);
  const int columnCount = int(columns.size());
  // The store's block width comes from this count, so it must be set before the first appendRow().
  batch.rows = RowStore(columnCount);
  while (statement.next()) {
    Variant* cells = batch.rows.appendRow();
    for (int c = 0; c < columnCount; ++c) cells[c] = engine::fieldValue(statement.value(c), types[size_t(c)]);
  }
  return batch;
}

void Query::open() {
  result_.open();
}

void Query::close() {
  result_.close();
}

}  // namespace korva::data
