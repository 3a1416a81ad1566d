#pragma once

#include "platform/data/variant.h"

namespace korva::data {

enum class TextCase { Sensitive, Insensitive };

// Orders two field values the way the in-memory datasets sort and match them:
// - Null (and Empty) sorts before every value and equals only Null;
// - numbers (any width), currency and date-times compare by value, so the 32-bit 12 equals the
//   float 12.0 and a key read from a float master field finds the integer detail rows;
// - text compares in the Portuguese (Brazil) collation: accents and case only break ties
//   ("agua" < "Água" < "aguas"), or ignoring case when asked;
// - a number against text converts the text when it reads as a number, else both compare as text.
// Returns <0, 0 or >0.
int compareValues(const Variant& a, const Variant& b, TextCase textCase = TextCase::Sensitive);

// Equality for locate, filters and master-detail links: exact text (or case-insensitive), numbers
// and dates by value, Null equal to Null only.
bool sameValue(const Variant& a, const Variant& b, TextCase textCase = TextCase::Sensitive);

}  // namespace korva::data
