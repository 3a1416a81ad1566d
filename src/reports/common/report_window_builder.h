#pragma once
// How the report windows lay out their parameters: a grid in the window's client area, one row per
// parameter, the caption right-aligned in the first column, the control in the second (wide ones
// over the second and third), a filter's picker button and label in the third.
//
//   Linha Produção  [ 1 - LINHA 1                         v]
//    Data do Abate  [05/03/2025 v]
//      Habilitação  [ memo      ]  [..] <Todas>
//         Situação  ( ) Conforme  ( ) Não Conforme  (o) Todas
//
// The builder makes the controls every report window has (the production-line list, the date box,
// the "Situação" group) with their component names and defaults, and places the ones a window
// makes itself. The window keeps its own controls, tab order and handlers.

#include <QString>

#include "platform/data/date_time.h"

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QRadioButton;
class QWidget;

namespace korva::data {
class ClientDataset;
}

namespace korva::reports {

class DateBox;
class ListFilter;
class LookupList;

// "Situação": 0 "Conforme", 1 "Não Conforme", 2 "Todas" (chosen at creation).
class SituationGroup {
 public:
  explicit SituationGroup(QWidget* parent);
  QGroupBox* box() const { return box_; }
  QRadioButton* button(int index) const { return buttons_[index]; }
  int index() const;  // -1 when none is chosen
  void setIndex(int index);

 private:
  QGroupBox* box_;
  QRadioButton* buttons_[3] = {};
};

class ReportWindowBuilder {
 public:
  explicit ReportWindowBuilder(QWidget* clientArea);

  // "Linha Produção": the production lines of the dataset (ID_LINHA_PRODUCAO, showing DESCRICAO).
  LookupList* addLineList(data::ClientDataset& lines);
  // "Data do Abate".
  DateBox* addDateBox();
  // A lookup list over a dataset under a caption, as wide as the line list.
  LookupList* addLookupList(const QString& caption, const QString& objectName, data::ClientDataset& rows,
                            const QString& keyField, const QString& listField);
  // A free-list filter: its caption, memo, picker button and label.
  void addFilter(ListFilter& filter);
  // "Situação", placed under its caption.
  void addSituationGroup(SituationGroup& group);
  // A control under a caption, over the second and third columns.
  void addCaptioned(const QString& caption, QWidget* control);
  // A check box without a caption.
  QCheckBox* addCheckBox(const QString& objectName, const QString& text, bool checked, int columns = 1);
  // Ends the rows: the space left goes below them.
  void finish();

 private:
  void caption(const QString& text, QWidget* buddy);

  QWidget* area_;
  QGridLayout* grid_;
  int row_ = 0;
};

}  // namespace korva::reports
