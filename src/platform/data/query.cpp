/*
 * Runs a row-returning command and gathers its whole result in memory. Opening the query's own
 * dataset leads back here, because the constructor makes the query that dataset's record source,
 * and fetchAll() then binds, steps through the statement and fills a RecordBatch. Nothing is kept
 * between fetches, so a later open sees the current text and parameters.
 */
#include "platform/data/query.h"

#include <QSet>

#include "platform/data/data_error.h"
#include "platform/data/database_session.h"
#include "platform/data/repeated_texts.h"

namespace korva::data {

namespace {

// Fields need distinct names: a repeated column name (two tables' ID_CAMARA) gets a suffix.
void makeNamesUnique(QList<FieldDef>& fields) {
  QSet<QString> taken;
  for (FieldDef& field : fields) {
    QString candidate = field.name;
    // The suffix is always added to the original name, and suffixed names count as taken too: ID,
    // ID, ID_1 become ID, ID_1, ID_1_1.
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
  std::unique_ptr<DatabaseStatement> statement = prepareBound();
  if (!statement->isQuery()) {
    throw DataError(QStringLiteral("O comando%1 não retorna registros.")
                        .arg(this->name().isEmpty() ? QString() : QStringLiteral(" ") + this->name()));
  }
  RecordBatch batch;
  batch.fields = statement->fields();
  std::vector<FieldType> types;
  types.reserve(size_t(batch.fields.size()));
  // The types are copied into a plain vector because the loop below needs one for every cell.
  for (const FieldDef& field : batch.fields) types.push_back(field.type);
  makeNamesUnique(batch.fields);
  const int columnCount = int(batch.fields.size());
  batch.rows = RowStore(columnCount);
  RepeatedTexts repeated(columnCount);
  while (statement->next()) {
    Variant* cells = batch.rows.appendRow();
    for (int c = 0; c < columnCount; ++c) {
      cells[c] = statement->value(c, types[size_t(c)]);
      // Sharing follows the read at once, so a repeated text's own copy lives only until the next
      // cell.
      repeated.share(c, cells[c]);
    }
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
