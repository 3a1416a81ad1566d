/*
 * Turns laid-out pages into plain lists that tests can compare. Texts are first gathered from all
 * pages with their page number, and the searches by text, by page and by lot heading filter that
 * list; lines and images are read from a page's items directly. Nothing is changed or kept between
 * calls.
 */
#include "paginas_r03.h"

#include <cmath>

namespace korva::reports::test {

std::vector<TextoNaPagina> Textos(const std::vector<report::Page>& pages) {
  std::vector<TextoNaPagina> out;
  for (size_t p = 0; p < pages.size(); ++p) {
    for (const report::Item& item : pages[p].items) {
      // Items of other kinds are skipped. The page index starts at 0, so 1 is added to give the
      // printed page number.
      if (const auto* text = std::get_if<report::TextItem>(&item)) out.push_back({int(p) + 1, *text});
    }
  }
  return out;
}

std::vector<TextoNaPagina> Ocorrencias(const std::vector<report::Page>& pages, const QString& text) {
  std::vector<TextoNaPagina> out;
  for (const TextoNaPagina& t : Textos(pages)) {
    // The whole text must match, case included: "UE" is not found inside a longer text.
    if (t.item.text == text) out.push_back(t);
  }
  return out;
}

QStringList TextosDaPagina(const std::vector<report::Page>& pages, int pagina) {
  QStringList out;
  for (const TextoNaPagina& t : Textos(pages)) {
    if (t.pagina == pagina) out << t.item.text;
  }
  return out;
}

std::vector<double> LinhasVerticais(const report::Page& page) {
  std::vector<double> out;
  for (const report::Item& item : page.items) {
    if (const auto* line = std::get_if<report::LineItem>(&item)) {
      // The two x values may differ by rounding, hence the tiny tolerance. Only lines drawn
      // downwards count; one drawn upwards or of no length is left out.
      if (std::abs(line->from.x() - line->to.x()) < 1e-9 && line->to.y() > line->from.y()) out.push_back(line->from.x());
    }
  }
  return out;
}

bool TemImagem(const report::Page& page) {
  for (const report::Item& item : page.items) {
    if (std::holds_alternative<report::ImageItem>(item)) return true;
  }
  return false;
}

std::vector<std::pair<int, int>> CabecalhosDeLote(const std::vector<report::Page>& pages) {
  std::vector<std::pair<int, int>> out;
  const std::vector<TextoNaPagina> all = Textos(pages);
  for (const TextoNaPagina& caption : all) {
    // The italic font tells the lot heading from other texts that read "Lote:".
    if (caption.item.text != QStringLiteral("Lote:") || !caption.item.font.italic) continue;
    for (const TextoNaPagina& value : all) {
      // The value is found by place, not by order: same page, italic but not bold, level with the
      // caption within 0.01 and starting right of its end. Moving the heading's boxes or changing
      // their fonts makes the lot vanish from the result.
      if (value.pagina == caption.pagina && value.item.font.italic && !value.item.font.bold &&
          std::abs(value.item.rect.top() - caption.item.rect.top()) < 0.01 &&
          value.item.rect.left() > caption.item.rect.right()) {
        // A value that is not a number is recorded as 0. A lot whose heading is repeated on a
        // later page gives one entry for each page.
        out.emplace_back(caption.pagina, value.item.text.toInt());
      }
    }
  }
  return out;
}

}  // namespace korva::reports::test
