/*
 * Picks a cell's colours: selection outranks the active test, and while that filter shows only "1"
 * counts as active.
 */
#include "ui/search/cell_colors.h"

namespace korva::search {

CellColors CellColorsFor(bool selectedRow, bool activeFilterShown, const QString& activeValue) {
  if (selectedRow) return {Qt::white, kSelectedRowBackground};
  const bool active = !activeFilterShown || activeValue == QLatin1String("1");
  return {active ? QColor(Qt::black) : QColor(Qt::red), Qt::white};
}

}  // namespace korva::search
