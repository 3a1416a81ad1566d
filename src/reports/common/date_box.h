#pragma once
// The slaughter date box of the report windows: a date typed as dd/mm/yyyy (or picked from the
// calendar). Tab leaves the box for the next control, as in every other control of the window,
// instead of walking through day, month and year.

#include <QDateEdit>

namespace korva::reports {

class DateBox : public QDateEdit {
  Q_OBJECT

 public:
  explicit DateBox(QWidget* parent = nullptr);

 protected:
  bool focusNextPrevChild(bool next) override;
};

}  // namespace korva::reports
