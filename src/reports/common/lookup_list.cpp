/*
 * Keeps the keys in a list parallel to the items, so an item's index finds its key. A dataset
 * event rebuilds both lists; a user's choice goes the other way, from index to key value, and then
 * moves the dataset to that row. The rebuilding_ flag separates the two directions: while it is
 * set, index changes made by the code are not taken for choices.
 */
#include "reports/common/lookup_list.h"

#include <QFocusEvent>

#include "platform/data/client_dataset.h"
#include "platform/data/value_compare.h"
#include "platform/toolkit/events.h"

namespace korva::reports {

using data::ClientDataset;
using data::DatasetEvent;

LookupList::LookupList(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  connect(this, &QComboBox::activated, this, [this](int index) {
    chooseIndex(index);
    if (OnCloseUp) toolkit::runEvent(OnCloseUp);
  });
  // Catches changes that do not close the list, such as setCurrentIndex from outside. Index -1
  // means nothing is shown and must not touch the kept value.
  connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!rebuilding_ && index >= 0) chooseIndex(index);
  });
}

LookupList::~LookupList() {
  // The observer captures this object, so it must not stay registered after the box is gone.
  if (dataset_ != nullptr && observerId_ >= 0) dataset_->removeObserver(observerId_);
}

void LookupList::setListSource(ClientDataset* dataset, const QString& keyField, const QString& listField) {
  if (dataset_ != nullptr && observerId_ >= 0) dataset_->removeObserver(observerId_);
  dataset_ = dataset;
  keyField_ = keyField;
  listField_ = listField;
  observerId_ = dataset_->addObserver([this](DatasetEvent event) {
    if (event == DatasetEvent::Destroyed) {
      // Forgets the pointer first, so the rebuild only empties the list and the destructor does
      // not call a dataset that no longer exists.
      dataset_ = nullptr;
      observerId_ = -1;
      rebuildItems();
    } else if (event == DatasetEvent::Opened || event == DatasetEvent::Closed ||
               event == DatasetEvent::RowsChanged) {
      rebuildItems();
    }
  });
  rebuildItems();
}

void LookupList::rebuildItems() {
  // Adding the first item to an empty combo box makes it current. Without the flag that would
  // overwrite the kept value with the first row's key.
  rebuilding_ = true;
  clear();
  keys_.clear();
  if (dataset_ != nullptr && dataset_->active()) {
    const ClientDataset::Bookmark current = dataset_->bookmark();
    const data::Field& key = dataset_->fieldByName(keyField_);
    const data::Field& shown = dataset_->fieldByName(listField_);
    for (dataset_->first(); !dataset_->eof(); dataset_->next()) {
      keys_.append(key.value());
      addItem(shown.asString());
    }
    // The loop leaves the dataset at its end, so the old row is restored first; showKey then moves
    // to the row of the kept value if there is one.
    if (dataset_->bookmarkValid(current)) dataset_->gotoBookmark(current);
  }
  showKey();
  rebuilding_ = false;
}

void LookupList::setKeyValue(const data::Variant& value) {
  keyValue_ = value;
  // Restored rather than cleared, so a call made during a rebuild does not end the rebuild's
  // protection early.
  const bool wasRebuilding = rebuilding_;
  rebuilding_ = true;
  showKey();
  rebuilding_ = wasRebuilding;
}

void LookupList::showKey() {
  int found = -1;
  // The first match wins when several rows have the same key.
  for (int index = 0; index < keys_.size() && found < 0; ++index) {
    if (data::sameValue(keys_[index], keyValue_)) found = index;
  }
  setCurrentIndex(found);
  if (found >= 0 && dataset_ != nullptr && dataset_->active()) dataset_->locate(keyField_, keyValue_);
}

bool LookupList::Choose(const data::Variant& value) {
  for (int index = 0; index < keys_.size(); ++index) {
    if (!data::sameValue(keys_[index], value)) continue;
    setCurrentIndex(index);
    // Needed even after setCurrentIndex, which sends no signal when the index is already current;
    // the dataset may have moved to another row since.
    chooseIndex(index);
    if (OnCloseUp) OnCloseUp();
    return true;
  }
  return false;
}

void LookupList::chooseIndex(int index) {
  if (index < 0 || index >= keys_.size()) return;
  setKeyValue(keys_[index]);
}

void LookupList::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  const Qt::FocusReason reason = event->reason();
  if (OnExit && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
    toolkit::runEvent(OnExit);
}

}  // namespace korva::reports
