#include "platform/report/printed_rows.h"

#include <algorithm>
#include <cmath>

#include "platform/report/data_pipeline.h"

namespace korva::report {

namespace {

constexpr double kSameLineMm = 1.0;  // texts whose tops are this close print on one line

// A text component where its band prints it (regions flattened into the band).
struct PlacedText {
  const TextComponent* text;
  double left, top, width;
};

void placeTexts(const std::vector<std::unique_ptr<Component>>& list, double dx, double dy,
                std::vector<PlacedText>& out) {
  for (const auto& c : list) {
    if (!c->visible) continue;
    if (auto* region = dynamic_cast<const Region*>(c.get())) {
      placeTexts(region->children, dx + region->left, dy + region->top, out);
    } else if (auto* text = dynamic_cast<const TextComponent*>(c.get())) {
      out.push_back({text, dx + text->left, dy + text->top, text->width});
    }
  }
}

std::vector<PlacedText> textsOf(const Band& band) {
  std::vector<PlacedText> texts;
  placeTexts(band.components, 0.0, 0.0, texts);
  std::stable_sort(texts.begin(), texts.end(), [](const PlacedText& a, const PlacedText& b) {
    if (std::abs(a.top - b.top) > kSameLineMm) return a.top < b.top;
    return a.left < b.left;
  });
  return texts;
}

PrintedCell cellOf(const TextComponent& text) {
  PrintedCell cell{text.text(), {}};
  if (auto* field = dynamic_cast<const DataText*>(&text)) {
    if (field->pipeline) cell.value = field->pipeline->value(field->field);
  } else if (auto* calc = dynamic_cast<const Calc*>(&text)) {
    cell.value = calc->total;
  }
  return cell;
}

bool isField(const TextComponent& text) {
  return dynamic_cast<const DataText*>(&text) != nullptr || dynamic_cast<const Calc*>(&text) != nullptr;
}

QString withoutColon(QString caption) {
  caption = caption.trimmed();
  if (caption.endsWith(QLatin1Char(':'))) caption.chop(1);
  return caption.trimmed();
}

// A column printed under no title of its own report (its titles stand in the report around it):
// named by the data field it prints, which a reader of the sheet knows, rather than by the
// component's name in the layout.
QString untitledColumn(const TextComponent& text) {
  if (const auto* data = dynamic_cast<const DataText*>(&text); data && !data->field.isEmpty())
    return data->field;
  return text.name;
}

// The caption printed on the field's line, to its left, nearest to it. A caption titles the first
// field after it only: a field further along the line ("Câmara: 03 ... RESFRIAMENTO") is named by
// its data field, so the columns are told apart.
QString captionBeside(const std::vector<PlacedText>& texts, const PlacedText& field) {
  const PlacedText* best = nullptr;
  for (const PlacedText& t : texts) {
    if (isField(*t.text) || std::abs(t.top - field.top) > kSameLineMm || t.left >= field.left) continue;
    if (!best || t.left > best->left) best = &t;
  }
  if (!best) return untitledColumn(*field.text);
  for (const PlacedText& t : texts)
    if (isField(*t.text) && std::abs(t.top - field.top) <= kSameLineMm && t.left > best->left &&
        t.left < field.left)
      return untitledColumn(*field.text);
  return withoutColon(best->text->text());
}

// The caption printed above the field's column: of the captions of the band before the rows whose
// span holds the field's middle, the lowest (a title over several columns stands higher).
QString captionAbove(const std::vector<PlacedText>& titles, const PlacedText& field) {
  const double middle = field.left + field.width / 2.0;
  const PlacedText* best = nullptr;
  for (const PlacedText& t : titles) {
    if (isField(*t.text) || middle < t.left || middle > t.left + t.width) continue;
    if (!best || t.top > best->top) best = &t;
  }
  if (!best) return untitledColumn(*field.text);
  // A title broken by hand into lines of the same width ("Motivo Descla-" over "ssificação").
  std::vector<const PlacedText*> lines;
  for (const PlacedText& t : titles) {
    if (isField(*t.text) || std::abs(t.left - best->left) > kSameLineMm ||
        std::abs(t.width - best->width) > kSameLineMm || t.top > best->top)
      continue;
    lines.push_back(&t);
  }
  std::stable_sort(lines.begin(), lines.end(), [](auto* a, auto* b) { return a->top < b->top; });
  QString caption;
  for (const PlacedText* line : lines) {
    const QString part = line->text->text().trimmed();
    if (caption.endsWith(QLatin1Char('-')))
      caption.chop(1);
    else if (!caption.isEmpty())
      caption += QLatin1Char(' ');
    caption += part;
  }
  return caption;
}

enum class Role { Detail, GroupHeader, Totals, Other };

struct BandPlace {
  const Report* report;
  Role role;
  const Group* group = nullptr;
};

class Collector {
 public:
  explicit Collector(const Report& root) { scan(root, QStringLiteral("Detalhe")); }

  void bandPrinted(const Band& band) {
    const auto place = places_.find(&band);
    if (place == places_.end()) return;
    const BandPlace& where = place->second;
    switch (where.role) {
      case Role::GroupHeader:
        openGroup(band, where);
        lastHeading_[where.report] = &band;
        break;
      case Role::Detail:
        addDetailRow(band, *where.report);
        break;
      case Role::Totals:
        addTotals(band);
        break;
      case Role::Other:
        lastHeading_[where.report] = &band;
        break;
    }
  }

  std::vector<PrintedSheet> take() {
    std::vector<PrintedSheet> sheets;
    for (const Report* r : order_) sheets.push_back(std::move(details_[r]));
    if (!totals_.rows.empty()) sheets.push_back(std::move(totals_));
    return sheets;
  }

 private:
  void scan(const Report& r, const QString& defaultName) {
    sheetNames_[&r] = r.sheetName.isEmpty() ? defaultName : r.sheetName;
    auto& self = const_cast<Report&>(r);
    places_[&self.detail()] = {&r, Role::Detail};
    for (const auto& g : r.groups()) {
      places_[&g->header] = {&r, Role::GroupHeader, g.get()};
      places_[&g->footer] = {&r, Role::Totals};
    }
    if (Band* summary = r.summary()) places_[summary] = {&r, Role::Totals};
    for (Band* other : {r.title(), r.columnHeader()})
      if (other) places_[other] = {&r, Role::Other};
    for (const Band* band : bandsOf(r)) scanSubReports(band->components);
  }

  static std::vector<const Band*> bandsOf(const Report& r) {
    std::vector<const Band*> bands{&const_cast<Report&>(r).detail()};
    for (Band* b :
         {r.title(), r.pageHeader(), r.pageFooter(), r.columnHeader(), r.columnFooter(), r.summary()})
      if (b) bands.push_back(b);
    for (const auto& g : r.groups()) {
      bands.push_back(&g->header);
      bands.push_back(&g->footer);
    }
    return bands;
  }

  void scanSubReports(const std::vector<std::unique_ptr<Component>>& list) {
    for (const auto& c : list) {
      if (auto* sub = dynamic_cast<const SubReport*>(c.get())) {
        scan(*sub->child, sub->name);
      } else if (auto* region = dynamic_cast<const Region*>(c.get())) {
        scanSubReports(region->children);
      }
    }
  }

  // The fields a group header prints lead each of its rows, under the captions beside them.
  void openGroup(const Band& band, const BandPlace& where) {
    std::vector<std::pair<QString, PrintedCell>>& fields = groupFields_[where.group];
    fields.clear();
    const std::vector<PlacedText> texts = textsOf(band);
    for (const PlacedText& t : texts)
      if (isField(*t.text)) fields.emplace_back(captionBeside(texts, t), cellOf(*t.text));
  }

  void addDetailRow(const Band& band, const Report& r) {
    std::vector<PrintedCell> row;
    QStringList titles;
    for (const auto& g : r.groups()) {
      for (const auto& [caption, cell] : groupFields_[g.get()]) {
        titles << caption;
        row.push_back(cell);
      }
    }
    const auto heading = lastHeading_.find(&r);
    const std::vector<PlacedText> above =
        heading != lastHeading_.end() ? textsOf(*heading->second) : std::vector<PlacedText>();
    for (const PlacedText& t : textsOf(band)) {
      titles << (above.empty() ? untitledColumn(*t.text) : captionAbove(above, t));
      row.push_back(cellOf(*t.text));
    }
    PrintedSheet& sheet = details_[&r];
    if (sheet.name.isEmpty()) {
      sheet.name = sheetNames_[&r];
      order_.push_back(&r);
    }
    if (sheet.titles.isEmpty()) sheet.titles = titles;
    sheet.rows.push_back(std::move(row));
  }

  // One row per printed line of the band.
  void addTotals(const Band& band) {
    totals_.name = totalsSheetName();
    std::vector<PrintedCell> line;
    double lineTop = 0.0;
    for (const PlacedText& t : textsOf(band)) {
      PrintedCell cell = cellOf(*t.text);
      if (cell.text.trimmed().isEmpty()) continue;
      if (!line.empty() && std::abs(t.top - lineTop) > kSameLineMm) totals_.rows.push_back(std::move(line));
      if (line.empty()) lineTop = t.top;
      line.push_back(std::move(cell));
    }
    if (!line.empty()) totals_.rows.push_back(std::move(line));
  }

  std::map<const Band*, BandPlace> places_;
  std::map<const Report*, QString> sheetNames_;
  std::map<const Group*, std::vector<std::pair<QString, PrintedCell>>> groupFields_;
  std::map<const Report*, const Band*> lastHeading_;
  std::map<const Report*, PrintedSheet> details_;
  std::vector<const Report*> order_;
  PrintedSheet totals_;
};

}  // namespace

QString totalsSheetName() {
  return QStringLiteral("Totais");
}

std::vector<PrintedSheet> collectPrintedRows(LayoutEngine& engine, Report& report) {
  Collector collector(report);
  engine.setBandObserver([&](const Band& band) { collector.bandPrinted(band); });
  engine.run(report, [](Page&&) {});
  engine.setBandObserver({});
  return collector.take();
}

}  // namespace korva::report
