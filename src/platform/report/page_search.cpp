/*
 * Finds text in laid-out pages, ignoring accents and case, and gives the box of each match in
 * millimetres. Query and item texts go through the same folding, and the index kept with each
 * folded character leads a match back to the original text. That range is then measured to get its
 * box, with the item's alignment taken into account.
 */
#include "platform/report/page_search.h"

#include "platform/report/text_measurer.h"

namespace korva::report {

namespace {

// One character without its accents and case; a character may fold to more than one ("ß" -> "ss").
QString foldedCharacter(QChar c) {
  QString out;
  for (QChar part : QString(c).normalized(QString::NormalizationForm_KD))
    if (part.category() != QChar::Mark_NonSpacing) out += part;
  return out.toCaseFolded();
}

// The folded text, with the index in the original text of each folded character.
struct FoldedText {
  QString text;
  std::vector<int> origin;
};

FoldedText folded(const QString& text) {
  FoldedText out;
  for (int i = 0; i < text.size(); ++i) {
    const QString part = foldedCharacter(text[i]);
    out.text += part;
    out.origin.insert(out.origin.end(), size_t(part.size()), i);
  }
  return out;
}

double textLeft(const TextItem& item, double width) {
  switch (item.alignment) {
    case Alignment::Right:
      return item.rect.right() - width;
    case Alignment::Center:
      return item.rect.left() + (item.rect.width() - width) / 2;
    case Alignment::Left:
      break;
  }
  return item.rect.left();
}

// The box of the characters [first, last) of the item's text, where the renderer draws them.
QRectF characterBox(const TextItem& item, int first, int last, TextMeasurer& measurer) {
  // The whole text's width places its left edge; the widths of the two prefixes then place the
  // range within it.
  const double whole = measurer.widthMm(item.font, item.text);
  const double before = measurer.widthMm(item.font, QStringView(item.text).left(first));
  const double upTo = measurer.widthMm(item.font, QStringView(item.text).left(last));
  const double left = textLeft(item, whole);
  return QRectF(left + before, item.rect.top(), upTo - before, measurer.lineHeightMm(item.font));
}

void findInItem(const TextItem& item, int page, const QString& key, TextMeasurer& measurer,
                std::vector<SearchHit>& hits) {
  const FoldedText text = folded(item.text);
  // The key must not be empty. The search resumes after each match, so "aa" in "aaaa" gives two
  // hits.
  for (qsizetype at = text.text.indexOf(key); at >= 0; at = text.text.indexOf(key, at + key.size())) {
    // "Straße" folds to "strasse" with origins 0,1,2,3,4,4,5. The key "se" matches at 5, so first
    // is 4 and last is 6, and the box covers "ße".
    const int first = text.origin[size_t(at)];
    const int last = text.origin[size_t(at + key.size() - 1)] + 1;
    hits.push_back({page, characterBox(item, first, last, measurer)});
  }
}

}  // namespace

QRectF drawnTextBox(const TextItem& item, TextMeasurer& measurer) {
  return characterBox(item, 0, int(item.text.size()), measurer);
}

QString searchKey(const QString& text) {
  return folded(text).text;
}

std::vector<SearchHit> findInPages(const std::vector<Page>& pages, const QString& query,
                                   TextMeasurer& measurer) {
  std::vector<SearchHit> hits;
  const QString key = searchKey(query);
  // A query of nothing but combining accents also folds to an empty key.
  if (key.isEmpty()) return hits;
  for (size_t p = 0; p < pages.size(); ++p)
    for (const Item& item : pages[p].items)
      if (const auto* text = std::get_if<TextItem>(&item)) findInItem(*text, int(p), key, measurer, hits);
  return hits;
}

}  // namespace korva::report
