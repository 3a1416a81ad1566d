/*
 * Passes the report by address to TCF_Preview7, which shows it for the owner.
 */
#include "reports/r03/mostra_previa.h"

#include "ui/framework/tcf_preview7.h"

namespace korva::reports::r03 {

void MostraPrevia(QWidget* owner, report::Report& report) { TCF_Preview7::showReport(owner, &report); }

}  // namespace korva::reports::r03
