#pragma once
// The two editions of report R08. The second (V8) restricts the summary through the selection
// table instead of rewriting its statement, restricts the lot and carcass sets when a chamber's
// header prints instead of at every page header, and lists the carcass sides in one column with
// the column captions at the head of every lot.

#include <QString>

namespace korva::reports::r08 {

enum class Edition { V6, V8 };

// The stored statement `name` of an edition: the second edition's own statements are in sql/V8,
// the others are shared.
QString StoredR08(Edition edition, const QString& name);

}  // namespace korva::reports::r08
