/*
 * Each filter's settings start from a value-initialised structure, so a field left unset here
 * keeps the default of its declaration. The functions outside the unnamed namespace return a
 * shared base as it is, return it with a few fields replaced, or fill a structure of their own.
 * All return by value, so a change made for one window cannot reach another.
 */
#include "reports/common/configuracao_filtro.h"

#include "reports/common/chaves_clausula_in.h"
#include "reports/common/grava_filtro.h"

namespace korva::reports {

namespace {

ConfiguracaoFiltro destinos() {
  ConfiguracaoFiltro c;
  c.chave = c.chaveGravacao = ChavesClausulaIn::kDestinos;
  c.tipo = TipoValorFiltro::Texto;
  c.rotuloMemo = QStringLiteral("Habilitação");
  c.rotuloInicial = kTodas;
  c.rotuloTodos = kTodas;
  c.todasLista = kTodas;
  return c;
}

ConfiguracaoFiltro camaras() {
  ConfiguracaoFiltro c;
  c.chave = c.chaveGravacao = ChavesClausulaIn::kCamarasExcluidas;
  c.tipo = TipoValorFiltro::Inteiro;
  c.rotuloMemo = QStringLiteral("Câmara");
  c.rotuloInicial = kTodas;
  c.rotuloTodos = kTodas;
  c.todasLista = kTodas;
  return c;
}

}  // namespace

ConfiguracaoFiltro ConfiguracaoDestinosR03() {
  ConfiguracaoFiltro c = destinos();
  c.renovaExclusoes = false;
  c.gravaAoEscolher = true;
  c.atualizaRotuloAoEscolher = false;
  c.rotuloInicial = QStringLiteral("<Todos>");
  c.rotuloTodos = kTodasR03;
  c.todasLista = kTodasR03;
  return c;
}

ConfiguracaoFiltro ConfiguracaoDestinos() { return destinos(); }

ConfiguracaoFiltro ConfiguracaoLotes() {
  ConfiguracaoFiltro c;
  c.chave = c.chaveGravacao = ChavesClausulaIn::kLotes;
  c.tipo = TipoValorFiltro::Inteiro;
  c.exigeDataAbate = true;
  c.rotuloMemo = QStringLiteral("Lote");
  c.rotuloInicial = kTodas;
  c.rotuloTodos = QStringLiteral("<Todos>");
  c.todasLista = kTodas;
  return c;
}

ConfiguracaoFiltro ConfiguracaoCamarasR08() { return camaras(); }

ConfiguracaoFiltro ConfiguracaoCamarasR10() {
  ConfiguracaoFiltro c = camaras();
  // The picker stays on key 1 while the run writes key 2.
  c.chaveGravacao = ChavesClausulaIn::kCamarasR10;
  c.f3AbrePesquisa = false;
  return c;
}

}  // namespace korva::reports
