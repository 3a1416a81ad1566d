#pragma once

#include <QString>

#include "batch_options.h"

namespace korva::apps {

struct BatchReport;

// Runs one report as a user would: starts the module as a host's first call does, opens the
// session's connection, opens the report window offscreen, fills its controls from the options and
// presses "&Imprime", answering the print dialog with the PDF file. Returns the text of the first
// failure (a message box, an error), or an empty text when the PDF was written.
QString RunBatchReport(const BatchReport& report, const BatchArguments& arguments, const QString& password);

}  // namespace korva::apps
