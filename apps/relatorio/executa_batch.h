#pragma once

#include <QString>

namespace korva::apps {

struct OpcoesBatch;

// Runs one report as a user would: opens the module's session on the database, opens the report
// window offscreen, fills its controls and presses "&Imprime" with the printer set to the PDF file.
// Returns the error text of the first failure, or an empty text when the PDF was written.
QString ExecutaBatch(const OpcoesBatch& opcoes);

}  // namespace korva::apps
