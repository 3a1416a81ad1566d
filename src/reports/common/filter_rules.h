#pragma once
// The rules of one free-list filter, apart from its widgets: what the picker does with the memo's
// lines and the selection table, what the label beside the button says, and what the run writes.

#include <QString>
#include <QStringList>

#include "reports/common/filter_settings.h"
#include "reports/common/filter_writing.h"
#include "reports/common/multiple_search.h"

namespace korva::reports {

class FilterRules {
 public:
  explicit FilterRules(FilterSettings settings) : settings_(std::move(settings)) {}

  const FilterSettings& settings() const { return settings_; }

  // Rebuilds the picker's key from the counted lines of the memo (when this filter does), so the
  // candidates exclude what the memo holds. A line that is not an integer stops here, with the
  // lines before it already written.
  void RefreshExclusions(const QStringList& memoLines) const;

  // The picker's run from the exclusions to the memo: refreshes the exclusions, asks `search` on
  // `sql` and appends each returned code to `memoLines` (and, for the R03 destinations, writes it
  // under the key at once). False when the dialog returned nothing: the memo is unchanged.
  // On a database error the codes appended before it stay in `memoLines`.
  bool Pick(QStringList& memoLines, const QString& sql, const MultipleSearch& search) const;

  // The label beside the button after the memo loses the focus.
  QString LabelAfterExit(const QString& memoText) const;

  // The write routine of a run (GravaFiltroDestinos, GravaFiltroLotes, GravaFiltroCamaras).
  WrittenFilter Write(const QStringList& memoLines) const;

 private:
  FilterSettings settings_;
};

}  // namespace korva::reports
