#include "reports/r03/breed_columns.h"

namespace korva::reports::r03 {

MovableColumns PlaceBreedColumns(bool exibeRaca, ColumnPosition sexo, ColumnPosition raca,
                                 ColumnPosition habilitacao, double leftLinhaFechamento) {
  const double d = kSobreposicaoPol;
  MovableColumns result;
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
