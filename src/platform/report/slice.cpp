/*
 * Finds where a laid-out slice may be cut and divides it there. The cut search gathers the ranges
 * that must stay whole and tests candidate positions against them; the split then shares the
 * contents out around the chosen position and shifts the lower part so that it starts at zero
 * again. Nothing is kept between calls, and the input slice is left unchanged.
 */
#include "platform/report/slice.h"

#include <algorithm>

namespace korva::report {

namespace {

constexpr double kEpsilon = 1e-6;

bool isSolid(const Item& item) {
  return std::holds_alternative<TextItem>(item) || std::holds_alternative<ImageItem>(item);
}

std::vector<std::pair<double, double>> solidRanges(const Slice& slice) {
  std::vector<std::pair<double, double>> ranges = slice.keeps;
  for (const Item& item : slice.items)
    if (isSolid(item)) ranges.emplace_back(itemTop(item), itemBottom(item));
  return ranges;
}

bool crossesAny(const std::vector<std::pair<double, double>>& ranges, double y) {
  // Touching an edge is not crossing, so a range's own top and bottom remain usable as cuts.
  return std::any_of(ranges.begin(), ranges.end(),
                     [y](const auto& r) { return r.first < y - kEpsilon && r.second > y + kEpsilon; });
}

// The part of an item between y0 and y1.
Item clipped(const Item& item, double y0, double y1) {
  Item part = item;
  std::visit(
      [&](auto& it) {
        using T = std::decay_t<decltype(it)>;
        // Texts and images match neither branch and come back whole, so one crossing the cut would
        // land in both halves.
        if constexpr (std::is_same_v<T, LineItem>) {
          it.from.setY(std::clamp(it.from.y(), y0, y1));
          it.to.setY(std::clamp(it.to.y(), y0, y1));
        } else if constexpr (std::is_same_v<T, RectItem>) {
          it.rect.setTop(std::max(it.rect.top(), y0));
          it.rect.setBottom(std::min(it.rect.bottom(), y1));
        }
      },
      part);
  return part;
}

}  // namespace

double drawnHeight(const Slice& slice) {
  double bottom = 0.0;
  for (const Item& item : slice.items) bottom = std::max(bottom, itemBottom(item));
  for (const auto& kept : slice.keeps) bottom = std::max(bottom, kept.second);
  return std::min(bottom, slice.height);
}

double bestCut(const Slice& slice, double limit) {
  const auto ranges = solidRanges(slice);
  // The largest valid cut is either the limit or the edge of some range, so no other position
  // needs testing. With limit 100 and a text from 90 to 105, 100 crosses it and 105 is too far,
  // which leaves 90.
  std::vector<double> candidates{limit};
  for (const auto& r : ranges) {
    candidates.push_back(r.first);
    candidates.push_back(r.second);
  }
  double best = 0.0;
  for (double c : candidates)
    if (c > kEpsilon && c <= limit + kEpsilon && c > best && !crossesAny(ranges, c))
      best = std::min(c, limit);
  return best;
}

std::pair<Slice, Slice> splitSlice(const Slice& slice, double cut) {
  Slice upper = slice, lower = slice;
  upper.items.clear();
  lower.items.clear();
  upper.height = cut;
  lower.height = std::max(0.0, slice.height - cut);
  upper.keeps.clear();
  lower.keeps.clear();
  // Outline entries belong to the slice's top, so they stay with the upper part alone.
  lower.outline.clear();
  for (const auto& k : slice.keeps) {
    if (k.second <= cut + kEpsilon)
      upper.keeps.push_back(k);
    else
      lower.keeps.emplace_back(k.first - cut, k.second - cut);
  }
  for (const Item& item : slice.items) {
    const double top = itemTop(item), bottom = itemBottom(item);
    // A text or image starting at the cut and ending within the tolerance below it goes to the
    // lower part.
    if (bottom <= cut + kEpsilon && !(isSolid(item) && top >= cut - kEpsilon && bottom > cut)) {
      upper.items.push_back(item);
    } else if (top >= cut - kEpsilon) {
      Item moved = item;
      translate(moved, 0, -cut);
      lower.items.push_back(moved);
    } else {
      upper.items.push_back(clipped(item, top, cut));
      lower.items.push_back(clipped(item, cut, bottom));
      translate(lower.items.back(), 0, -cut);
    }
  }
  return {std::move(upper), std::move(lower)};
}

}  // namespace korva::report
