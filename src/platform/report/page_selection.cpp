/*
 * Picks the texts of a page that an area touches and turns them into text for the clipboard. Both
 * steps group the texts into lines by their drawn boxes; the picked list is flat, so the lines are
 * worked out again when it is copied.
 */
#include "platform/report/page_selection.h"

#include <algorithm>

#include "platform/report/page_search.h"

namespace korva::report {

namespace {

bool sameLine(const QRectF& a, const QRectF& b) {
  // Heights 4 and 6 allow the middles to be 2 apart: 10 and 11.9 share a line, 10 and 12.1 do not.
  return std::abs(a.center().y() - b.center().y()) <= std::min(a.height(), b.height()) / 2;
}

// Lines from the top, each left to right.
std::vector<std::vector<SelectedText>> lines(std::vector<SelectedText> texts) {
  std::stable_sort(texts.begin(), texts.end(),
                   [](const SelectedText& a, const SelectedText& b) { return a.rect.top() < b.rect.top(); });
  std::vector<std::vector<SelectedText>> out;
  for (SelectedText& text : texts) {
    // Each text is compared with the topmost one of the current line, so small steps down cannot
    // chain several lines into one.
    if (out.empty() || !sameLine(out.back().front().rect, text.rect)) out.emplace_back();
    out.back().push_back(std::move(text));
  }
  for (auto& line : out)
    std::stable_sort(line.begin(), line.end(), [](const SelectedText& a, const SelectedText& b) {
      return a.rect.left() < b.rect.left();
    });
  return out;
}

}  // namespace

std::vector<SelectedText> textsUnder(const Page& page, const QRectF& area, TextMeasurer& measurer) {
  std::vector<SelectedText> picked;
  // A drag straight along a line has no height, and still crosses the texts on its way.
  constexpr double kThin = 1e-3;
  QRectF normalized = area.normalized();
  // QRectF::intersects is false for a rectangle without width or height, so a flat area is widened
  // by a thousandth of a millimetre on either side.
  if (normalized.width() <= 0) normalized.adjust(-kThin, 0, kThin, 0);
  if (normalized.height() <= 0) normalized.adjust(0, -kThin, 0, kThin);
  for (const Item& item : page.items) {
    const auto* text = std::get_if<TextItem>(&item);
    if (!text || text->text.trimmed().isEmpty()) continue;
    const QRectF box = drawnTextBox(*text, measurer);
    if (box.intersects(normalized)) picked.push_back({box, text->text});
  }
  std::vector<SelectedText> ordered;
  for (auto& line : lines(std::move(picked)))
    for (SelectedText& text : line) ordered.push_back(std::move(text));
  return ordered;
}

QString selectionText(const std::vector<SelectedText>& texts) {
  QStringList out;
  for (const auto& line : lines(texts)) {
    QStringList runs;
    for (const SelectedText& text : line) runs << text.text;
    out << runs.join(QLatin1Char('\t'));
  }
  return out.join(QLatin1Char('\n'));
}

}  // namespace korva::report
