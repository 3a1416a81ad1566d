#pragma once
// The preview's outline: a side list of the report's groups, its summary and legends, each with the
// page it starts on. A click or Enter on an entry asks for its page.

#include <QListWidget>
#include <vector>

#include "platform/report/report_outline.h"

namespace korva::ui {

class PreviewOutline : public QListWidget {
  Q_OBJECT

 public:
  explicit PreviewOutline(QWidget* parent = nullptr);

  void setEntries(const std::vector<korva::report::OutlineEntry>& entries);
  // The page of the entry in this row, from 1; 0 when there is no such row.
  int pageOf(int row) const;

 signals:
  void pageChosen(int pageNumber);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace korva::ui
