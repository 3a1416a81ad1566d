// The race option's column arithmetic, in the report's unit (inches).
#include "reports/r03/breed_columns.h"

#include <gtest/gtest.h>

namespace korva::reports::r03 {
namespace {

// Checks where the movable columns land when the race column is shown or hidden. Positions are
// given in millimetres and turned into inches by this factor, the unit the placement works in.
// Columns are chained from the right end of the fixed Sexo box, each overlapping its left
// neighbour by d, and the last one stretches to a fixed right edge.
constexpr double kMm = 1.0 / 25.4;
const ColumnPosition kSexo{110.1 * kMm, 28.8 * kMm};
const ColumnPosition kRaca{138.6 * kMm, 27.5 * kMm};
const ColumnPosition kHabilitacao{165.9 * kMm, 27.5 * kMm};
const double kLine09 = 283.9 * kMm;
constexpr double d = kSobreposicaoPol;

TEST(ColunasRaca, EachMovedBoxStartsDBeforeItsLeftNeighbourEnds) {
  struct Case {
    const char* why;
    bool exibe;
    double habilitacaoLeft;
    double motivoLeft;
  };
  // Sexo ends at 110.1 + 28.8 = 138.9 mm; less d, this is where the next visible column starts.
  const double sexoEnd = kSexo.left + kSexo.width - d;
  const Case cases[] = {
      {"race shown: Raça after Sexo, Habilitação after Raça", true, sexoEnd + kRaca.width - d,
       sexoEnd + kRaca.width - d + kHabilitacao.width - d},
      {"race hidden: Habilitação takes Raça's place", false, sexoEnd, sexoEnd + kHabilitacao.width - d},
  };
  for (const Case& c : cases) {
    const MovableColumns moved = PlaceBreedColumns(c.exibe, kSexo, kRaca, kHabilitacao, kLine09);
    EXPECT_EQ(moved.racaVisivel, c.exibe) << c.why;
    EXPECT_DOUBLE_EQ(moved.habilitacao.left, c.habilitacaoLeft) << c.why;
    EXPECT_DOUBLE_EQ(moved.habilitacao.width, kHabilitacao.width) << c.why;
    EXPECT_DOUBLE_EQ(moved.motivo.left, c.motivoLeft) << c.why;
    // The right edge is the same in both cases, so any shift of the left side changes the width
    // instead.
    EXPECT_DOUBLE_EQ(moved.motivo.left + moved.motivo.width, kLine09 + d)
        << c.why << ": ends d past ppLine09";
  }
  const MovableColumns shown = PlaceBreedColumns(true, kSexo, kRaca, kHabilitacao, kLine09);
  EXPECT_DOUBLE_EQ(shown.raca.left, kSexo.left + kSexo.width - d);
  // The chain gives 110.1 + 28.8 + 27.5 + 27.5 = 193.9 mm less three overlaps, so a changed d
  // moves this value by three times as much.
  EXPECT_NEAR(shown.motivo.left / kMm, 193.1, 0.05) << "the design place, within rounding";
  EXPECT_NEAR(shown.motivo.width / kMm, 91.0, 0.1);
}

// Hiding race moves the left side of motivo back by 27.5 mm less d, since one overlap goes away
// with the column.
TEST(ColunasRaca, WithoutRaceTheReasonsColumnGainsTheRemovedWidthLessD) {
  const MovableColumns shown = PlaceBreedColumns(true, kSexo, kRaca, kHabilitacao, kLine09);
  const MovableColumns hidden = PlaceBreedColumns(false, kSexo, kRaca, kHabilitacao, kLine09);
  EXPECT_DOUBLE_EQ(hidden.motivo.width - shown.motivo.width, kRaca.width - d);
}

}  // namespace
}  // namespace korva::reports::r03
