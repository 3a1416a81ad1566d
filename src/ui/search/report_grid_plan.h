#pragma once
// How the multiple-selection dialog lays its grid out for one result: which result column each
// grid column shows, which grid columns are visible, what the search-column list offers and
// whether the columns are sized to their content or share the grid's width.
//
// The grid has a fixed set of columns: the mark column (0), nine data columns (1 to 9) and the
// hidden active-flag column.

#include <QString>
#include <QStringList>
#include <array>

namespace korva::search {

inline constexpr int kMarkColumn = 0;
inline constexpr int kDataColumns = 9;
inline constexpr int kActiveColumn = kDataColumns + 1;
inline constexpr int kGridColumns = kDataColumns + 2;

struct ReportGridPlan {
  // The result column each grid column shows; empty: unbound. The active column is bound to
  // nomeCampoAtivo when the filter row is shown.
  std::array<QString, kGridColumns> bindings;
  // Grid columns 1 .. visibleUpTo - 1 are shown, the others among 1 .. 9 hidden.
  int visibleUpTo = 1;
  bool fitToContent = false;    // true: every column sized to its content
  QStringList searchColumns;    // the search-column list, without SEL and the active column
  int activeResultColumn = -1;  // position of the active column in the result, -1 when none
};

// Lays the grid out for the result's column names. Throws DataError (Portuguese) when the result
// has more columns than the grid holds.
ReportGridPlan PlanReportGrid(const QStringList& resultColumns, bool multiple, const QString& nomeCampoAtivo);

// The active column the dialog uses: nomeCampoAtivo as given, or "ATIVO" when none is given and
// the statement contains those letters anywhere.
QString EffectiveActiveColumn(const QString& nomeCampoAtivo, const QString& sql);

}  // namespace korva::search
