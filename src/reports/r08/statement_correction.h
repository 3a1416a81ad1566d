#pragma once
// A correction of a stored R08 statement applied when a window loads it: every place `pattern`
// matches is replaced by `replacement`. The count is checked first: a statement with another number
// of such places is not the stored one the correction was written for, and running it with only part
// of its branches corrected would print a report that looks right and is not (DataError naming what
// was counted).

#include <QRegularExpression>
#include <QString>

namespace korva::reports::r08 {

QString CorrectedStatement(const QString& statement, const QRegularExpression& pattern,
                           const QString& replacement, int expected, const QString& whatIsCounted);

}  // namespace korva::reports::r08
