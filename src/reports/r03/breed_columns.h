#pragma once
// The race option of the R03 table: with "Exibe Raça" the "Raça" column stands between "Sexo" and
// "Habilitação"; without it "Habilitação" moves into its place and "Motivo Desclassificação" widens
// to the table's closing line. Boxes overlap their left neighbour by d = 0.0105 inch, the width of
// their border. The report's length unit is the inch, so the arithmetic is done in inches.

namespace korva::reports::r03 {

inline constexpr double kSobreposicaoPol = 0.0105;

struct ColumnPosition {
  double left = 0.0;  // inches
  double width = 0.0;
};

struct MovableColumns {
  bool racaVisivel = true;
  ColumnPosition raca;
  ColumnPosition habilitacao;
  ColumnPosition motivo;
};

// The moved columns for the option, from the design boxes of "Sexo", "Raça" and "Habilitação" and
// the left of the closing line ppLine09. The race box keeps its design place when hidden.
MovableColumns PlaceBreedColumns(bool exibeRaca, ColumnPosition sexo, ColumnPosition raca,
                                 ColumnPosition habilitacao, double leftLinhaFechamento);

}  // namespace korva::reports::r03
