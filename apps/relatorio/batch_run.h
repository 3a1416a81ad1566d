#pragma once

#include <QString>
#include <QStringList>

#include "batch_options.h"

namespace korva::apps {

struct BatchReport;

// Runs one report as a user would: starts the module as a host's first call does, opens the
// session's connection, opens the report window offscreen, fills its controls from the options and
// presses "&Imprime", answering the print dialog with the PDF file. With --xlsx or --csv it presses
// "&Visualiza" instead and writes the files from the preview (the PDF too, when asked), as a user
// saves and exports them there. Returns the text of the first failure (a message box, an error),
// or an empty text when every file was written; `written` receives the files' names.
QString RunBatchReport(const BatchReport& report, const BatchArguments& arguments, const QString& password,
                       QStringList& written);

}  // namespace korva::apps
