/*
 * Fills a three-column grid from top to bottom, with row_ as the next free row. Each method that
 * adds a parameter places its parts in that row and moves row_ on with the last of them, so the
 * order of calls is the order on the window. The finishing call comes after the last row.
 */
#include "reports/common/report_window_builder.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

#include "reports/common/date_box.h"
#include "reports/common/list_filter.h"
#include "reports/common/lookup_list.h"
#include "reports/common/situation_captions.h"

namespace korva::reports {

SituationGroup::SituationGroup(QWidget* parent) : box_(new QGroupBox(parent)) {
  box_->setObjectName(QStringLiteral("rgSituacao"));
  auto* layout = new QHBoxLayout(box_);
  for (int index = 0; index < 3; ++index) {
    // The buttons share the box as parent, and Qt makes radio buttons with one parent exclusive,
    // so checking one clears the others.
    buttons_[index] = new QRadioButton(SituationCaptionAt(index), box_);
    layout->addWidget(buttons_[index]);
  }
  buttons_[2]->setChecked(true);
}

int SituationGroup::index() const {
  for (int index = 0; index < 3; ++index) {
    if (buttons_[index]->isChecked()) return index;
  }
  return -1;
}

void SituationGroup::setIndex(int index) {
  // An index outside 0 to 2 is ignored and the choice stays as it was; -1 does not clear it.
  if (index >= 0 && index < 3) buttons_[index]->setChecked(true);
}

ReportWindowBuilder::ReportWindowBuilder(QWidget* clientArea)
    : area_(clientArea), grid_(new QGridLayout(clientArea)) {
  grid_->setContentsMargins(12, 10, 12, 10);
  grid_->setHorizontalSpacing(8);
}

// Does not move row_ on, so it has to be called before the control is placed, or the caption would
// land one row too low.
void ReportWindowBuilder::caption(const QString& text, QWidget* buddy) {
  auto* label = new QLabel(text, area_);
  label->setBuddy(buddy);
  grid_->addWidget(label, row_, 0, Qt::AlignRight | Qt::AlignVCenter);
}

LookupList* ReportWindowBuilder::addLookupList(const QString& captionText, const QString& objectName,
                                               data::ClientDataset& rows, const QString& keyField,
                                               const QString& listField) {
  auto* list = new LookupList(area_);
  list->setObjectName(objectName);
  list->setMinimumWidth(320);
  // Fills the list at once if the dataset is open. The list keeps a pointer to the rows and
  // follows them from here on.
  list->setListSource(&rows, keyField, listField);
  caption(captionText, list);
  grid_->addWidget(list, row_++, 1, 1, 2);
  return list;
}

LookupList* ReportWindowBuilder::addLineList(data::ClientDataset& lines) {
  return addLookupList(QStringLiteral("Linha Produção"), QStringLiteral("DBLookupComboBoxLinha"), lines,
                       QStringLiteral("ID_LINHA_PRODUCAO"), QStringLiteral("DESCRICAO"));
}

DateBox* ReportWindowBuilder::addDateBox() {
  auto* box = new DateBox(area_);
  box->setObjectName(QStringLiteral("cxDateEditDataAbate"));
  caption(QStringLiteral("Data do Abate"), box);
  grid_->addWidget(box, row_++, 1, Qt::AlignLeft);
  return box;
}

void ReportWindowBuilder::addFilter(ListFilter& filter) {
  // Aligned to the top, as the memo is several lines high and a centred caption would stand beside
  // its middle.
  grid_->addWidget(filter.Caption, row_, 0, Qt::AlignRight | Qt::AlignTop);
  grid_->addWidget(filter.Memo, row_, 1);
  auto* picker = new QHBoxLayout;
  picker->addWidget(filter.Button);
  picker->addWidget(filter.Label);
  // Takes up the spare width, so the button and the label stay together at the left even when the
  // label's text changes length.
  picker->addStretch(1);
  // Only this last placement moves row_ on, which keeps caption, memo and picker in one row.
  grid_->addLayout(picker, row_++, 2, Qt::AlignTop);
}

void ReportWindowBuilder::addCaptioned(const QString& captionText, QWidget* control) {
  caption(captionText, control);
  grid_->addWidget(control, row_++, 1, 1, 2);
}

void ReportWindowBuilder::addSituationGroup(SituationGroup& group) {
  addCaptioned(QStringLiteral("Situação"), group.box());
}

QCheckBox* ReportWindowBuilder::addCheckBox(const QString& objectName, const QString& text, bool checked,
                                            int columns) {
  auto* box = new QCheckBox(text, area_);
  box->setObjectName(objectName);
  box->setChecked(checked);
  // The box starts in the second column, in line with the controls above it; with columns = 2 it
  // also covers the third, for a long text.
  grid_->addWidget(box, row_++, 1, 1, columns);
  return box;
}

void ReportWindowBuilder::finish() {
  // row_ is now the first unused row, and it alone stretches, so the parameters keep their heights
  // at the top. A control added after this would land in the stretched row.
  grid_->setRowStretch(row_, 1);
}

}  // namespace korva::reports
