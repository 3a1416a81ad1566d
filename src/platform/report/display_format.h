#pragma once

#include <QString>
#include <QVariant>

namespace korva::report {

// Formats a field value as the plant's documents print it: Brazilian separators ("1.234,50"),
// date patterns such as "dd/mm/yyyy hh:nn" (in a date pattern "mm" right after an hour means
// minutes, as "nn" does) and number patterns such as "#,0.00;-#,0.00" (positive; negative;
// zero sections, "0" a digit always shown, "#" a digit shown when significant, "," grouping).
// With no pattern a date prints "dd/mm/yyyy" (plus " hh:nn:ss" when it has a time of day) and
// a number in its shortest exact form. Null values print nothing.
QString formatValue(const QVariant& value, const QString& pattern = {}, bool blankWhenZero = false);

QString formatNumber(double value, const QString& pattern);
QString formatDateTime(const QDateTime& value, const QString& pattern);

}  // namespace korva::report
