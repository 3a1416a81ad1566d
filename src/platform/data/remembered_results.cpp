#include "platform/data/remembered_results.h"

namespace korva::data {

void RememberedResults::select(QString key, std::function<void()> prepare) {
  key_ = std::move(key);
  prepare_ = std::move(prepare);
}

RecordBatch RememberedResults::fetchAll() {
  auto kept = kept_.find(key_);
  if (kept == kept_.end()) {
    if (prepare_) prepare_();
    // A failed fetch keeps nothing: the next one runs the statement again.
    kept = kept_.emplace(key_, source_.fetchAll()).first;
  }
  return RecordBatch{kept->second.fields, kept->second.rows.copy()};
}

}  // namespace korva::data
