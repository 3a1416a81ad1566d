// The general legend: one row per destination and maturation state, the first pH range kept.
#include "reports/r10/general_legend.h"

#include <gtest/gtest.h>

#include "platform/data/client_dataset.h"

namespace korva::reports::r10 {
namespace {

// Only the exact title "pH Aceito Maturacao" gives "com Maturação"; another letter case, a plain
// "pH Aceito" or a null title all give "sem Maturação".
TEST(GeneralLegendText, NamesTheMaturationStateOfTheChamberLegend) {
  struct Case {
    const char* name;
    QString descricaoPh;
    QString expected;
  };
  const Case cases[] = {
      {"opening with maturation", "pH Aceito Maturacao", "UE - União Europeia com Maturação"},
      {"opening without maturation", "pH Aceito", "UE - União Europeia sem Maturação"},
      {"the title is compared exactly", "ph aceito maturacao", "UE - União Europeia sem Maturação"},
      {"no title", QString(), "UE - União Europeia sem Maturação"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GeneralLegendText("UE - União Europeia", c.descricaoPh), c.expected) << c.name;
}

// Indexing by descricao before the walk is what puts the rows in text order. The index stays set
// on the dataset afterwards, and the last check of the test below depends on that.
QStringList rows(data::ClientDataset& legend) {
  QStringList out;
  legend.setIndexFieldNames(QStringLiteral("descricao"));
  for (legend.first(); !legend.eof(); legend.next()) {
    out << legend.fieldByName(QStringLiteral("descricao")).asString() + QLatin1Char('|') +
               legend.fieldByName(QStringLiteral("ph")).asString();
  }
  return out;
}

// Shown in the order of the texts (the Portuguese collation: letter case decides last).
TEST(GeneralLegend, KeepsOneRowPerTextWithTheFirstRangeShownInTextOrder) {
  data::ClientDataset legend;
  RebuildGeneralLegend(legend);
  AddToGeneralLegend(legend, "UE - União Europeia sem Maturação", "<= 5,99");
  AddToGeneralLegend(legend, "CHL - Chile com Maturação", ">= 5,50 E <= 6,40");
  // The text matches the first row added, so this range is dropped and the row keeps "<= 5,99".
  AddToGeneralLegend(legend, "UE - União Europeia sem Maturação", "<= 5,80");  // a later chamber
  AddToGeneralLegend(legend, "UE - União Europeia com Maturação", ">= 5,40 E <= 6,19");
  // A text differing only in letter case is a row of its own, and it sorts before its capitalised
  // twin.
  AddToGeneralLegend(legend, "ue - união europeia sem maturação", "<= 5,70");  // other letters
  EXPECT_EQ(
      rows(legend).join(QLatin1Char('\n')).toStdString(),
      QStringList({"CHL - Chile com Maturação|>= 5,50 E <= 6,40",
                   "UE - União Europeia com Maturação|>= 5,40 E <= 6,19",
                   "ue - união europeia sem maturação|<= 5,70", "UE - União Europeia sem Maturação|<= 5,99"})
          .join(QLatin1Char('\n'))
          .toStdString());

  // rows() left the dataset indexed by descricao, so the empty index name checked below shows that
  // rebuilding resets the order as well as the rows.
  RebuildGeneralLegend(legend);
  EXPECT_TRUE(legend.isEmpty()) << "each production starts empty";
  EXPECT_EQ(legend.indexFieldNames(), QString()) << "and in the order rows are added";
}

}  // namespace
}  // namespace korva::reports::r10
