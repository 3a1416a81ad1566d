#pragma once
// Reading laid-out R03 pages in tests: texts with their place, font and page.

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/report/display_list.h"

namespace korva::reports::test {

struct TextoNaPagina {
  int pagina;  // 1-based
  report::TextItem item;
};

std::vector<TextoNaPagina> Textos(const std::vector<report::Page>& pages);
// Texts equal to `text`.
std::vector<TextoNaPagina> Ocorrencias(const std::vector<report::Page>& pages, const QString& text);
// The texts of one page (1-based) in layout order.
QStringList TextosDaPagina(const std::vector<report::Page>& pages, int pagina);
// Vertical lines of a page, by their x.
std::vector<double> LinhasVerticais(const report::Page& page);
bool TemImagem(const report::Page& page);

// The lot sequence printed in each lot heading, with its page (the italic value beside "Lote:").
std::vector<std::pair<int, int>> CabecalhosDeLote(const std::vector<report::Page>& pages);

}  // namespace korva::reports::test
