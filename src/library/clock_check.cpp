/*
 * Rounds both day counts to whole milliseconds, then tests their signed difference against a fixed
 * tolerance.
 */
#include "library/clock_check.h"

#include <cmath>
#include <cstdint>

namespace korva::library {
namespace {

constexpr std::int64_t kMillisecondsPerDay = 86'400'000;
// Comes to 10,800,000 ms; the strict comparisons below accept that exact value.
constexpr std::int64_t kTolerance = kMillisecondsPerDay / 8;  // 0.125 day

std::int64_t milliseconds(korva::data::DateTime value) {
  return std::llround(value.days() * static_cast<double>(kMillisecondsPerDay));
}

}  // namespace

bool ServerClockTooDifferent(korva::data::DateTime servidor, korva::data::DateTime local) {
  const std::int64_t difference = milliseconds(servidor) - milliseconds(local);
  return difference > kTolerance || difference < -kTolerance;
}

}  // namespace korva::library
