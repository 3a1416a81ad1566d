#pragma once

namespace korva::report {

// Every geometry of a report is kept in millimetres; a report whose author thinks in inches
// converts at the boundary with these helpers.
inline constexpr double kMmPerInch = 25.4;
inline constexpr double kMmPerPoint = 25.4 / 72.0;

enum class Unit { Millimetre, Inch };

inline constexpr double inchesToMm(double inches) {
  return inches * kMmPerInch;
}
inline constexpr double mmToInches(double mm) {
  return mm / kMmPerInch;
}
inline constexpr double pointsToMm(double points) {
  return points * kMmPerPoint;
}

inline constexpr double toMm(double value, Unit unit) {
  return unit == Unit::Inch ? inchesToMm(value) : value;
}
inline constexpr double fromMm(double mm, Unit unit) {
  return unit == Unit::Inch ? mmToInches(mm) : mm;
}

}  // namespace korva::report
