#pragma once

#include "platform/data/date_time.h"

namespace korva::library {

// True when the database server's clock and the computer's clock differ by more than 0.125 day
// (three hours) either way; exactly 0.125 day is still accepted. Compared in whole milliseconds so
// that the day fractions' rounding cannot move the boundary.
bool ServerClockTooDifferent(korva::data::DateTime servidor, korva::data::DateTime local);

}  // namespace korva::library
