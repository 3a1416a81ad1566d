#pragma once
// The colours of a data cell of the multiple-selection grid: the selected row in white on dark
// blue; inactive rows in red while the active filter row is shown; everything else black on white.

#include <QColor>
#include <QString>

namespace korva::search {

struct CellColors {
  QColor text;
  QColor background;
};

inline const QColor kSelectedRowBackground = QColor(10, 36, 106);

CellColors CellColorsFor(bool selectedRow, bool activeFilterShown, const QString& activeValue);

}  // namespace korva::search
