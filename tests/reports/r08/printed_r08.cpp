/*
 * Rebuilds the rows of the R08 report from the position and font of its laid-out texts. The pages
 * are first flattened to text items; a cell is then found by sharing the top edge of an anchor
 * text and having its centre inside the column. Chamber headers are collected first, and the
 * carcass rows take their chamber from them, carried over from page to page. The edition sets the
 * column widths and the number of tables side by side. Legends are read by layout order instead of
 * position.
 */
#include "printed_r08.h"

#include <algorithm>
#include <cmath>

#include "reports/r08/carcass_list_layout.h"

namespace korva::reports::test {

namespace {

constexpr double kMargin = 6.35;
// Distance from the first table to the second, not a page position: the second starts at 6.35 +
// 145.3 = 151.65.
constexpr double kSecondColumnLeft = 145.3;

bool sameLine(const report::TextItem& a, const report::TextItem& b) {
  return std::abs(a.rect.top() - b.rect.top()) < 0.01;
}

// The left and right edges of `column` (0-based) of the table starting at `left`.
std::pair<double, double> columnEdges(double left, r08::Edition edition, int column) {
  const QList<r08::CarcassColumn>& columns = r08::CarcassColumns(edition);
  double from = left;
  // Adds the widths of the columns before this one, so column 2 starts at left plus the widths of
  // columns 0 and 1.
  for (int i = 0; i < column; ++i) from += columns[i].width;
  return {from, from + columns[column].width};
}

bool inColumn(const report::TextItem& item, double left, r08::Edition edition, int column) {
  const auto [from, to] = columnEdges(left, edition, column);
  // Testing the centre makes the result independent of how the text is aligned in its cell.
  const double centre = item.rect.center().x();
  return centre > from && centre < to;
}

// The text of the cell of `column` (0-based) on the row of `anchor`, in the table starting at `left`.
QString cellOnRow(const std::vector<report::TextItem>& items, const report::TextItem& anchor, double left,
                  r08::Edition edition, int column) {
  for (const report::TextItem& item : items) {
    if (sameLine(item, anchor) && inColumn(item, left, edition, column)) return item.text;
  }
  // A row without a text in this column gives a null string, which toInt() in PrintedSides turns
  // into 0.
  return {};
}

}  // namespace

std::vector<report::TextItem> TextItems(const std::vector<report::Page>& pages, int page) {
  std::vector<report::TextItem> out;
  for (size_t p = 0; p < pages.size(); ++p) {
    if (page != 0 && int(p) + 1 != page) continue;
    for (const report::Item& item : pages[p].items) {
      if (const auto* text = std::get_if<report::TextItem>(&item)) out.push_back(*text);
    }
  }
  return out;
}

QStringList Texts(const std::vector<report::Page>& pages, int page) {
  QStringList out;
  for (const report::TextItem& item : TextItems(pages, page)) out << item.text;
  return out;
}

std::vector<std::pair<int, QString>> ChamberHeaders(const std::vector<report::Page>& pages) {
  std::vector<std::pair<int, QString>> out;
  for (int page = 1; page <= int(pages.size()); ++page) {
    const std::vector<report::TextItem> items = TextItems(pages, page);
    for (const report::TextItem& caption : items) {
      if (caption.text != QStringLiteral("Câmara:") || !caption.font.bold) continue;
      // The page header's "Câmara:" is followed by the chamber filter, not bold; the chamber
      // header's by the chamber, and then by the maturation box.
      const report::TextItem* nearest = nullptr;
      for (const report::TextItem& value : items) {
        // Bold texts on the caption's line and to its right compete, and the leftmost wins, so the
        // box further right is not taken for the chamber.
        if (sameLine(value, caption) && value.font.bold && value.rect.left() > caption.rect.right() &&
            (!nearest || value.rect.left() < nearest->rect.left()))
          nearest = &value;
      }
      if (nearest) out.emplace_back(page, nearest->text);
    }
  }
  return out;
}

std::vector<PrintedSide> PrintedSides(const std::vector<report::Page>& pages, r08::Edition edition) {
  std::vector<PrintedSide> out;
  const std::vector<std::pair<int, QString>> headers = ChamberHeaders(pages);
  // Kept outside the page loop: a page without a header continues the list of the chamber before
  // it.
  QString camara;
  const int tables = edition == r08::Edition::V6 ? 2 : 1;
  for (int page = 1; page <= int(pages.size()); ++page) {
    for (const auto& [headerPage, text] : headers)
      if (headerPage == page) camara = text;
    const std::vector<report::TextItem> items = TextItems(pages, page);
    for (int table = 0; table < tables; ++table) {
      const double left = kMargin + table * kSecondColumnLeft;
      std::vector<report::TextItem> bands;
      for (const report::TextItem& item : items) {
        const bool isBand = item.text == QStringLiteral("A") || item.text == QStringLiteral("B") ||
                            item.text == QStringLiteral("AB");
        // The band anchors a row. Bold texts and an "A" in another column are left out, so that
        // titles do not count as carcasses.
        if (isBand && !item.font.bold && inColumn(item, left, edition, 2)) bands.push_back(item);
      }
      // Sorts by height so that the rows come out top to bottom, whatever the order of the layout.
      std::sort(bands.begin(), bands.end(), [](const report::TextItem& a, const report::TextItem& b) {
        return a.rect.top() < b.rect.top();
      });
      for (const report::TextItem& band : bands) {
        const int lot = cellOnRow(items, band, left, edition, 0).toInt();
        const int seq = cellOnRow(items, band, left, edition, 1).toInt();
        out.push_back({page, camara, Side(lot, seq, band.text)});
      }
    }
  }
  return out;
}

QStringList LegendRows(const std::vector<report::Page>& pages, const QString& title) {
  const QStringList all = Texts(pages);
  const QStringList ends = {QStringLiteral("Legenda Habilitações"), QStringLiteral("Legenda Conforme Para"),
                            QStringLiteral("Legenda Anomalias"),
                            QStringLiteral("Inspetor da Rastreabilidade"),
                            QStringLiteral("QUILLMAR Software")};
  QStringList rows;
  // Takes the last text equal to the title. The rows end at the next entry of ends or with the
  // texts; an absent title gives an empty list.
  const qsizetype start = all.lastIndexOf(title);
  if (start < 0) return rows;
  for (qsizetype i = start + 1; i < all.size() && !ends.contains(all[i]); ++i) rows << all[i];
  return rows;
}

}  // namespace korva::reports::test
