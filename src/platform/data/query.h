#pragma once

#include "platform/data/client_dataset.h"
#include "platform/data/command.h"

namespace korva::data {

// A statement that returns rows. It is the record source of any number of in-memory datasets
// (setSource(&query)); each open of such a dataset runs the statement again with the query's
// current text and parameters and fetches the whole result.
//
// A query can also be read directly: open() fetches into its own dataset, result().
//
// Result columns become fields after the connection's type mapping rules; a column name that
// repeats gets "_1", "_2", ... appended, so every field can be found by name.
class Query : public Command, public RecordSource {
 public:
  explicit Query(Connection& connection, QString name = QString());

  RecordBatch fetchAll() override;

  void open();
  void close();
  bool active() const { return result_.active(); }
  ClientDataset& result() { return result_; }
  const ClientDataset& result() const { return result_; }
  Field& fieldByName(const QString& name) { return result_.fieldByName(name); }
  bool eof() const { return result_.eof(); }
  void first() { result_.first(); }
  void next() { result_.next(); }
  int recordCount() const { return result_.recordCount(); }

 private:
  ClientDataset result_;
};

}  // namespace korva::data
