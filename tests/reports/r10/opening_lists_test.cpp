// The id lists pasted into the R10 statements and the rewrite of their opening conditions.
#include "reports/r10/opening_lists.h"

#include <gtest/gtest.h>

#include "platform/data/data_error.h"

namespace korva::reports::r10 {
namespace {

// The ids arrive as doubles, and Qt's default number format keeps six significant digits: 1234567
// would become "1.23457e+06" in the statement. The ten-digit case also lies beyond the range of a
// 32-bit integer.
TEST(IdList, WritesEachIdAsPlainDigitsInOrderWithRepeats) {
  struct Case {
    const char* name;
    std::vector<double> ids;
    QString expected;
  };
  const Case cases[] = {
      {"one id", {8}, "8"},
      {"order and repeats kept (two openings of one chamber)", {3, 3, 1}, "3,3,1"},
      {"seven digits: no exponent", {1234567}, "1234567"},
      {"ten digits: no exponent, no grouping", {9876543210.0}, "9876543210"},
      {"a million: no grouping", {1000000}, "1000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(IdList(c.ids), c.expected) << c.name;
}

// Only the comparison and its parameter are replaced, the column before them stays as written. The
// sample lists stand for openings 8 and 9, both of chamber 3, hence the repeated "3,3".
TEST(StatementForOpenings, TurnsEveryOpeningAndChamberConditionIntoAListIgnoringCase) {
  struct Case {
    const char* name;
    QString stored;
    QString expected;
  };
  const Case cases[] = {
      {"both halves of a union and the chamber",
       "WHERE I.ID_HISTORICO_ABERTURA_CAMARA = :ID_HISTORICO_ABERTURA_CAMARA\nUNION ALL\n"
       "WHERE I.ID_HISTORICO_ABERTURA_CAMARA = :Id_Historico_Abertura_Camara\nAND H.ID_CAMARA = :ID_CAMARA",
       "WHERE I.ID_HISTORICO_ABERTURA_CAMARA IN (8,9)\nUNION ALL\n"
       "WHERE I.ID_HISTORICO_ABERTURA_CAMARA IN (8,9)\nAND H.ID_CAMARA IN (3,3)"},
      {"lower case", "i.x = :id_historico_abertura_camara and h.id_camara = :id_camara",
       "i.x IN (8,9) and h.id_camara IN (3,3)"},
      {"a condition written without the blank is not one of ours", "x =:ID_CAMARA", "x =:ID_CAMARA"},
  };
  for (const Case& c : cases) EXPECT_EQ(StatementForOpenings(c.stored, "8,9", "3,3"), c.expected) << c.name;
}

// An empty list would paste "IN ()", which Oracle does not accept. Each list is checked even when
// the statement has no condition for it: the first call has only a chamber condition and still
// throws for the missing openings.
TEST(StatementForOpenings, RefusesAnEmptyList) {
  EXPECT_THROW(StatementForOpenings(" = :ID_CAMARA", QString(), "3"), data::DataError);
  EXPECT_THROW(StatementForOpenings(" = :ID_CAMARA", "8", QString()), data::DataError);
}

}  // namespace
}  // namespace korva::reports::r10
