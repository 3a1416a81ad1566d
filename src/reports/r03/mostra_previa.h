#pragma once

class QWidget;

namespace korva::report {
class Report;
}

namespace korva::reports::r03 {

// Shows a prepared report in a new preview window owned by `owner`, modally; the preview window is
// released when it closes, also when showing fails.
void MostraPrevia(QWidget* owner, report::Report& report);

}  // namespace korva::reports::r03
