/*
 * Picks texts, lines and images out of laid-out pages so that tests can check what is printed.
 * Texts flattens the pages into one list in page and layout order, and the other text searches
 * filter that list. The checks for rules and images read a single page's items directly.
 */
#include "printed_r03.h"

#include <cmath>

namespace korva::reports::test {

std::vector<TextOnPage> Texts(const std::vector<report::Page>& pages) {
  std::vector<TextOnPage> out;
  for (size_t p = 0; p < pages.size(); ++p) {
    for (const report::Item& item : pages[p].items) {
      if (const auto* text = std::get_if<report::TextItem>(&item)) out.push_back({int(p) + 1, *text});
    }
  }
  return out;
}

std::vector<TextOnPage> Occurrences(const std::vector<report::Page>& pages, const QString& text) {
  std::vector<TextOnPage> out;
  for (const TextOnPage& t : Texts(pages)) {
    if (t.item.text == text) out.push_back(t);
  }
  return out;
}

QStringList TextsOfPage(const std::vector<report::Page>& pages, int pagina) {
  QStringList out;
  for (const TextOnPage& t : Texts(pages)) {
    if (t.pagina == pagina) out << t.item.text;
  }
  return out;
}

std::vector<double> VerticalRules(const report::Page& page) {
  std::vector<double> out;
  for (const report::Item& item : page.items) {
    if (const auto* line = std::get_if<report::LineItem>(&item)) {
      // Only lines drawn downwards count; one with its end above its start is left out.
      if (std::abs(line->from.x() - line->to.x()) < 1e-9 && line->to.y() > line->from.y())
        out.push_back(line->from.x());
    }
  }
  return out;
}

bool HasImage(const report::Page& page) {
  for (const report::Item& item : page.items) {
    if (std::holds_alternative<report::ImageItem>(item)) return true;
  }
  return false;
}

std::vector<std::pair<int, int>> LotHeaders(const std::vector<report::Page>& pages) {
  std::vector<std::pair<int, int>> out;
  const std::vector<TextOnPage> all = Texts(pages);
  for (const TextOnPage& caption : all) {
    if (caption.item.text != QStringLiteral("Lote:") || !caption.item.font.italic) continue;
    for (const TextOnPage& value : all) {
      // Caption and value are separate texts, so they are paired by place: same page, tops within
      // 0.01, value to the right of the caption. The value must be italic but not bold. Each text
      // that fits adds an entry, and one that is not a number gives sequence 0.
      if (value.pagina == caption.pagina && value.item.font.italic && !value.item.font.bold &&
          std::abs(value.item.rect.top() - caption.item.rect.top()) < 0.01 &&
          value.item.rect.left() > caption.item.rect.right()) {
        out.emplace_back(caption.pagina, value.item.text.toInt());
      }
    }
  }
  return out;
}

}  // namespace korva::reports::test
