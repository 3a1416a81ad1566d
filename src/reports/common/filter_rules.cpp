/*
 * Carries a filter's memo lines to the selection table and back from the picker, steered by the
 * settings it holds. Picking first rebuilds the exclusions, then runs the search and appends the
 * codes; a run later writes the memo under writeKey, which may differ from the picker's key.
 */
#include "reports/common/filter_rules.h"

#include "platform/data/variant.h"
#include "reports/common/memo_lines.h"
#include "session/database_routines.h"

namespace korva::reports {

using data::Variant;

void FilterRules::RefreshExclusions(const QStringList& memoLines) const {
  if (!settings_.refreshExclusions) return;
  LimpaClausulaIn(settings_.key);
  for (const QString& line : CountedLines(memoLines)) {
    const Variant value = settings_.kind == FilterValueKind::Integer ? Variant::fromInt32(LineToInteger(line))
                                                                     : Variant::fromString(line);
    InsereClausulaIn(settings_.key, value);
  }
}

bool FilterRules::Pick(QStringList& memoLines, const QString& sql, const MultipleSearch& search) const {
  RefreshExclusions(memoLines);
  const std::optional<QStringList> escolhidos = search(sql);
  // By now the exclusions may already be rewritten, even though the memo stays as it was.
  if (!escolhidos) return false;
  for (const QString& code : *escolhidos) {
    memoLines.append(code);
    // Written as text whatever the kind; DestinationFilterR03, which turns this on, is of kind
    // Text.
    if (settings_.writeOnPick) InsereClausulaIn(settings_.key, Variant::fromString(code));
  }
  return true;
}

QString FilterRules::LabelAfterExit(const QString& memoText) const {
  return memoText.trimmed().isEmpty() ? settings_.blankLabel : QString();
}

WrittenFilter FilterRules::Write(const QStringList& memoLines) const {
  if (settings_.kind == FilterValueKind::Integer) {
    return WriteIntegerFilter(settings_.writeKey, memoLines, settings_.allCaption);
  }
  return WriteTextFilter(settings_.writeKey, memoLines, settings_.allCaption);
}

}  // namespace korva::reports
