#pragma once

#include <QString>

namespace korva::reports::r03 {

// The text of one of the R03 window's stored statements (src/reports/r03/sql/<name>.sql, compiled
// in), exactly as stored, without the file's final line end.
QString InstrucaoR03(const QString& name);

}  // namespace korva::reports::r03
