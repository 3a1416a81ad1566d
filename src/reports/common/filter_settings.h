#pragma once
// What tells the free-list filters of the report windows apart (destinations, lots, chambers of
// R03, R08 and R10). Everything else about a filter is the same in every window.

#include <QString>
#include <cstdint>

namespace korva::reports {

enum class FilterValueKind {
  Text,     // destination codes, written to CARACTER as typed
  Integer,  // lot sequences and chamber codes, converted and written to NUMERO
};

struct FilterSettings {
  std::int32_t key = 0;       // the picker's key (its candidates exclude the rows of this key)
  std::int32_t writeKey = 0;  // the key the write routine fills when a run starts
  FilterValueKind kind = FilterValueKind::Text;
  // The picker rebuilds its key from the memo before the dialog opens, so a line deleted by hand
  // is offered again. The R03 destination picker does not.
  bool refreshExclusions = true;
  // Each picked code goes under the key at once (R03 destinations), so it is not offered again.
  bool writeOnPick = false;
  // After a pick the label beside the button is refreshed; the R03 destination picker leaves that
  // to the memo's exit.
  bool labelOnPick = true;
  // The lot candidates depend on the slaughter date: without one the picker only warns.
  bool needsSlaughterDate = false;
  // F3, Shift+F3 and Ctrl+F3 in the memo open the picker.
  bool f3OpensPicker = true;

  QString memoCaption;   // caption left of the memo
  QString initialLabel;  // label beside the button when the window is created
  QString blankLabel;    // label beside the button when the memo is left blank
  QString allCaption;    // heading caption written by the run when no line counts
};

// The filters of each window, as the member table of the report windows has them.
FilterSettings DestinationFilterR03();
FilterSettings DestinationFilter();  // R08 and R10
FilterSettings LotFilter();          // R08 and R10
FilterSettings ChamberFilterR08();
FilterSettings ChamberFilterR10();

}  // namespace korva::reports
