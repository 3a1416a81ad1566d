/*
 * Sets up a date editor and sends Tab straight to QWidget's focus change, skipping QDateTimeEdit's
 * own stepping between sections.
 */
#include "reports/common/caixa_data.h"

namespace korva::reports {

CaixaData::CaixaData(QWidget* parent) : QDateEdit(parent) {
  setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  setCalendarPopup(true);
}

bool CaixaData::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }

}  // namespace korva::reports
