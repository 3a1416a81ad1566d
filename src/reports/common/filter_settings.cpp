#include "reports/common/filter_settings.h"

#include "reports/common/clausula_in_keys.h"
#include "reports/common/filter_writing.h"

namespace korva::reports {

namespace {

FilterSettings destinos() {
  FilterSettings c;
  c.chave = c.chaveGravacao = ClausulaInKeys::kDestinations;
  c.tipo = FilterValueKind::Texto;
  c.rotuloMemo = QStringLiteral("Habilitação");
  c.rotuloInicial = kTodas;
  c.rotuloTodos = kTodas;
  c.todasLista = kTodas;
  return c;
}

FilterSettings camaras() {
  FilterSettings c;
  c.chave = c.chaveGravacao = ClausulaInKeys::kExcludedChambers;
  c.tipo = FilterValueKind::Inteiro;
  c.rotuloMemo = QStringLiteral("Câmara");
  c.rotuloInicial = kTodas;
  c.rotuloTodos = kTodas;
  c.todasLista = kTodas;
  return c;
}

}  // namespace

FilterSettings DestinationFilterR03() {
  FilterSettings c = destinos();
  c.renovaExclusoes = false;
  c.gravaAoEscolher = true;
  c.atualizaRotuloAoEscolher = false;
  c.rotuloInicial = QStringLiteral("<Todos>");
  c.rotuloTodos = kTodasR03;
  c.todasLista = kTodasR03;
  return c;
}

FilterSettings DestinationFilter() {
  return destinos();
}

FilterSettings LotFilter() {
  FilterSettings c;
  c.chave = c.chaveGravacao = ClausulaInKeys::kLots;
  c.tipo = FilterValueKind::Inteiro;
  c.exigeDataAbate = true;
  c.rotuloMemo = QStringLiteral("Lote");
  c.rotuloInicial = kTodas;
  c.rotuloTodos = QStringLiteral("<Todos>");
  c.todasLista = kTodas;
  return c;
}

FilterSettings ChamberFilterR08() {
  return camaras();
}

FilterSettings ChamberFilterR10() {
  FilterSettings c = camaras();
  c.chaveGravacao = ClausulaInKeys::kR10Chambers;
  c.f3AbrePesquisa = false;
  return c;
}

}  // namespace korva::reports
