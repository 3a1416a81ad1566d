#include "reports/r03/colunas_raca.h"

namespace korva::reports::r03 {

ColunasMoveis PosicionaColunasRaca(bool exibeRaca, PosicaoColuna sexo, PosicaoColuna raca,
                                   PosicaoColuna habilitacao, double leftLinhaFechamento) {
  const double d = kSobreposicaoPol;
  ColunasMoveis result;
  result.racaVisivel = exibeRaca;
  result.raca = raca;
  result.habilitacao.width = habilitacao.width;
  if (exibeRaca) {
    result.raca.left = sexo.left + sexo.width - d;
    result.habilitacao.left = result.raca.left + raca.width - d;
  } else {
    result.habilitacao.left = sexo.left + sexo.width - d;
  }
  result.motivo.left = result.habilitacao.left + habilitacao.width - d;
  // The last column ends d beyond the closing line, so its border lies under the line.
  result.motivo.width = leftLinhaFechamento - result.motivo.left + d;
  return result;
}

}  // namespace korva::reports::r03
