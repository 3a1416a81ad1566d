#pragma once

#include <QString>
#include <functional>
#include <map>

#include "platform/data/client_dataset.h"

namespace korva::data {

// A record source in front of another one (a query) that keeps every result it fetched under a
// key its user chooses, and answers a later fetch under the same key with a copy of the kept
// result, without running the statement again. For a report whose two passes read the same data
// within one production: the second pass gets the first pass's rows.
//
// The key must name everything the result depends on (statement text, parameters); forget() drops
// every kept result, at the start of each production.
class RememberedResults : public RecordSource {
 public:
  explicit RememberedResults(RecordSource& source) : source_(source) {}

  // The next fetch answers with the result kept under `key` or, when there is none, calls
  // `prepare` (which sets the statement's text and parameters), fetches and keeps the result.
  void select(QString key, std::function<void()> prepare);
  RecordBatch fetchAll() override;
  void forget() { kept_.clear(); }

 private:
  RecordSource& source_;
  std::map<QString, RecordBatch> kept_;
  QString key_;
  std::function<void()> prepare_;
};

}  // namespace korva::data
