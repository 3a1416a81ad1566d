#pragma once
// How a report's legend writes split a list of codes read from a report row (the anomaly codes and
// the conforming-destination codes of R08 and R10) into items:
//   - items are separated by commas; blanks (spaces and control characters) also end an item and
//     are dropped, so "1, 2" gives the same items as "1,2" and "1 2";
//   - blanks before the first item and around a comma are skipped;
//   - two commas in a row give an empty item between them;
//   - an item that begins with a double quote runs to the closing double quote and is taken without
//     the quotes; a doubled double quote inside it stands for one double quote; blanks and commas
//     inside the quotes belong to the item; an unclosed quote runs to the end of the text;
//   - a comma at the very end gives a last, empty item (which matches no legend row);
//   - an empty or all-blank text gives no item.
// The rule is the same for every caller; what an item must be (an integer, a text) is the caller's.

#include <QString>
#include <QStringList>

namespace korva::reports {

QStringList SplitLegendCodes(const QString& text);

}  // namespace korva::reports
