#pragma once
// A drop-down list over an in-memory dataset (the production-line and lot boxes of the report
// windows): it shows one field of every row and has the key field of the chosen row as its value.
//
// - The items follow the dataset: they are rebuilt whenever it opens, closes or changes rows.
// - The value is kept when the items are rebuilt, also when no row has it any more (the box then
//   shows nothing, as a lookup box does), so a run after a reload uses the value chosen before.
// - Choosing a row (by the list or by code) moves the dataset to that row, so the window reads the
//   other fields of the chosen row from the dataset.
// - OnCloseUp runs when the user picks from the list; OnExit when the box loses the focus.

#include <QComboBox>
#include <functional>

#include "platform/data/variant.h"

namespace korva::data {
class ClientDataset;
}

namespace korva::reports {

class LookupList : public QComboBox {
  Q_OBJECT

 public:
  explicit LookupList(QWidget* parent = nullptr);
  ~LookupList() override;

  void setListSource(data::ClientDataset* dataset, const QString& keyField, const QString& listField);

  const data::Variant& KeyValue() const { return keyValue_; }
  // Shows the row with this key (moving the dataset to it); nothing shown when there is none.
  void setKeyValue(const data::Variant& value);

  // As the user picking the row with this key from the list: the value changes and OnCloseUp runs
  // (its errors propagate). False, and nothing changes, when no row has the key.
  bool Choose(const data::Variant& value);

  std::function<void()> OnCloseUp;
  std::function<void()> OnExit;

 protected:
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void rebuildItems();
  void chooseIndex(int index);
  void showKey();

  data::ClientDataset* dataset_ = nullptr;
  int observerId_ = -1;
  QString keyField_;
  QString listField_;
  QList<data::Variant> keys_;
  data::Variant keyValue_;
  bool rebuilding_ = false;
};

}  // namespace korva::reports
