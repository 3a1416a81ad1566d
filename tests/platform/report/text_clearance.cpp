/*
 * Finds texts on laid-out pages that come too near a vertical rule or that print over each other.
 * For the rule check, a page's vertical lines and frame sides are first gathered into an index by
 * millimetre row, then each text asks for the rules crossing the middle of its line. Both checks
 * use the measured width of the text rather than its box, so the measurer must use the same font
 * metrics as the layout for the results to mean anything.
 */
#include "platform/report/text_clearance.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>

namespace korva::report::test {

namespace {

struct Rule {
  double x;
  double top;
  double bottom;
  double halfWidth;
};

// Vertical rules of a page, filed by the millimetre rows they cross, so that each text looks only
// at the rules of its own row.
class RuleIndex {
 public:
  // A rule from 12.3 to 14.1 is filed under rows 12, 13 and 14. It needs top <= bottom, or it may
  // land in no row. Rows hold indices, which stay valid when rules_ grows and reallocates.
  void add(Rule rule) {
    rules_.push_back(rule);
    for (int row = rowOf(rule.top); row <= rowOf(rule.bottom); ++row) rows_[row].push_back(rules_.size() - 1);
  }
  template <class Visit>
  void crossing(double y, Visit visit) const {
    const auto found = rows_.find(rowOf(y));
    if (found == rows_.end()) return;
    // The row is only a coarse filter, so the exact ends are compared here. A rule that ends
    // exactly at y does not cross it.
    for (size_t i : found->second)
      if (rules_[i].top < y && rules_[i].bottom > y) visit(rules_[i]);
  }

 private:
  // Rounds down for negative positions too: -0.5 belongs to row -1, where a plain cast would put
  // it in row 0.
  static int rowOf(double y) { return static_cast<int>(std::floor(y)); }
  std::vector<Rule> rules_;
  std::map<int, std::vector<size_t>> rows_;
};

// Where a text's ink lies across its line box.
std::pair<double, double> inkSpan(const TextItem& text, TextMeasurer& measurer) {
  // The width can exceed the box. Right-aligned text 12 mm wide in a box ending at 50 spans 38 to
  // 50, even if the box starts at 40.
  const double width = measurer.widthMm(text.font, text.text);
  double left = text.rect.left();
  if (text.alignment == Alignment::Right) left = text.rect.right() - width;
  if (text.alignment == Alignment::Center) left = text.rect.center().x() - width / 2;
  return {left, left + width};
}

RuleIndex rulesOf(const Page& page) {
  RuleIndex index;
  for (const Item& item : page.items) {
    if (const auto* line = std::get_if<LineItem>(&item)) {
      if (std::abs(line->from.x() - line->to.x()) > 1e-6) continue;
      // Values, not std::minmax: its pair of references would outlive the temporaries y() returns.
      const double top = std::min(line->from.y(), line->to.y());
      const double bottom = std::max(line->from.y(), line->to.y());
      index.add({line->from.x(), top, bottom, line->widthMm / 2});
    } else if (const auto* rect = std::get_if<RectItem>(&item)) {
      // A frame without a pen width draws no sides, so there is nothing to crowd.
      if (rect->penWidthMm <= 0) continue;
      const QRectF r = rect->rect.normalized();
      index.add({r.left(), r.top(), r.bottom(), rect->penWidthMm / 2});
      index.add({r.right(), r.top(), r.bottom(), rect->penWidthMm / 2});
    }
  }
  return index;
}

}  // namespace

void PrintTo(const CrowdedText& crowded, std::ostream* os) {
  *os << "page " << crowded.page << " \"" << crowded.text.toStdString() << "\" " << crowded.gap
      << " mm from the rule at " << crowded.ruleX << " mm";
}

std::vector<CrowdedText> textsCrowdingRules(const std::vector<Page>& pages, TextMeasurer& measurer,
                                            double clearance) {
  std::vector<CrowdedText> out;
  for (size_t p = 0; p < pages.size(); ++p) {
    const RuleIndex rules = rulesOf(pages[p]);
    for (const Item& item : pages[p].items) {
      const auto* text = std::get_if<TextItem>(&item);
      // A centred text wider than its cell is the design's (a caption in a narrow column).
      if (!text || text->text.trimmed().isEmpty() || text->alignment == Alignment::Center) continue;
      const auto [left, right] = inkSpan(*text, measurer);
      rules.crossing(text->rect.center().y(), [&](const Rule& rule) {
        // At most one of the two distances is positive. For ink from 20 to 49.5 and a 0.2 mm rule
        // at 50 they are -30.1 and 0.4, so the gap is 0.4. With the rule at 30 they are -10.1 and
        // -19.6, giving -10.1.
        const double gap = std::max(left - (rule.x + rule.halfWidth), (rule.x - rule.halfWidth) - right);
        if (gap < clearance) out.push_back({static_cast<int>(p) + 1, text->text, rule.x, gap});
      });
    }
  }
  return out;
}

std::vector<std::pair<QString, QString>> overprintedTexts(const Page& page, TextMeasurer& measurer,
                                                          double top, double bottom) {
  std::vector<const TextItem*> texts;
  for (const Item& item : page.items)
    if (const auto* text = std::get_if<TextItem>(&item))
      if (!text->text.trimmed().isEmpty() && text->rect.center().y() > top &&
          text->rect.center().y() < bottom)
        texts.push_back(text);
  std::vector<std::pair<QString, QString>> out;
  for (size_t i = 0; i < texts.size(); ++i) {
    // Starting after i reports each pair once and never compares a text with itself.
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const TextItem& a = *texts[i];
      const TextItem& b = *texts[j];
      const double sharedHeight =
          std::min(a.rect.bottom(), b.rect.bottom()) - std::max(a.rect.top(), b.rect.top());
      const auto [aLeft, aRight] = inkSpan(a, measurer);
      const auto [bLeft, bRight] = inkSpan(b, measurer);
      // Boxes of neighbouring lines may share up to 0.2 mm of height without counting, and inks
      // that merely touch side by side do not overlap.
      if (sharedHeight > 0.2 && std::min(aRight, bRight) > std::max(aLeft, bLeft))
        out.emplace_back(a.text, b.text);
    }
  }
  return out;
}

}  // namespace korva::report::test
