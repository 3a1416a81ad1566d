// The dataset lists of the report windows: items follow the dataset, the value survives a reload
// even when no row has it any more, and choosing moves the dataset to the chosen row.
#include "reports/common/lookup_list.h"

#include <gtest/gtest.h>

#include "platform/data/client_dataset.h"

namespace korva::reports {
namespace {

using data::ClientDataset;
using data::FieldType;
using data::Variant;

// Binds a lookup list to an in-memory dataset of numbered rows and checks that the two stay in
// step. Filling the dataset changes what the list shows, and choosing in the list moves the
// dataset's cursor. SetUp adds the field definitions once and loads three rows before naming the
// key and shown fields, so each test starts from the same bound list.
class ListaSobreDataset : public ::testing::Test {
 protected:
  void SetUp() override {
    lotes.addFieldDef(QStringLiteral("SEQUENCIA"), FieldType::Int32);
    lotes.addFieldDef(QStringLiteral("PROPRIEDADE_RURAL"), FieldType::String, 60);
    preenche({{0, "< Todos >"}, {1, "( 1 )Ana - Fazenda Boa Vista"}, {2, "( 2 )João - Sítio Água Limpa"}});
    lista.setListSource(&lotes, QStringLiteral("SEQUENCIA"), QStringLiteral("PROPRIEDADE_RURAL"));
  }

  // Closing and creating the dataset again drops the old rows but keeps the field definitions, so
  // a test can call this again to stand for a reload.
  void preenche(const std::vector<std::pair<int, const char*>>& rows) {
    lotes.close();
    lotes.createDataset();
    for (const auto& [sequencia, texto] : rows) {
      lotes.append();
      lotes.fieldByName(QStringLiteral("SEQUENCIA")).setValue(Variant::fromInt32(sequencia));
      lotes.fieldByName(QStringLiteral("PROPRIEDADE_RURAL"))
          .setValue(Variant::fromString(QString::fromUtf8(texto)));
      lotes.post();
    }
  }

  // Declared before the list, which is given its address, so that it is destroyed after it.
  ClientDataset lotes;
  LookupList lista;
};

TEST_F(ListaSobreDataset, ItemsAreTheShownFieldOfEveryRow) {
  ASSERT_EQ(lista.count(), 3);
  EXPECT_EQ(lista.itemText(0), QStringLiteral("< Todos >"));
  EXPECT_EQ(lista.itemText(2), QStringLiteral("( 2 )João - Sítio Água Limpa"));
}

TEST_F(ListaSobreDataset, ChoosingMovesTheDatasetAndRunsCloseUp) {
  int closeUps = 0;
  lista.OnCloseUp = [&] { ++closeUps; };
  ASSERT_TRUE(lista.Choose(Variant::fromFloat64(2.0))) << "a float key finds the integer row";
  EXPECT_EQ(closeUps, 1);
  EXPECT_EQ(lista.currentIndex(), 2);
  EXPECT_EQ(lotes.fieldByName(QStringLiteral("SEQUENCIA")).asInteger(), 2);
  // Key 9 is in no row: Choose returns false, OnCloseUp does not run again and the key stays 2.
  EXPECT_FALSE(lista.Choose(Variant::fromInt32(9)));
  EXPECT_EQ(closeUps, 1);
  EXPECT_EQ(lista.KeyValue().toInt32(), 2) << "an unknown key changes nothing";
}

TEST_F(ListaSobreDataset, TheValueSurvivesAReloadWithoutItsRow) {
  lista.setKeyValue(Variant::fromInt32(2));
  // Nothing is called on the list after the refill; it must notice the new rows by itself.
  preenche({{0, "< Todos >"}, {5, "( 5 )Outro"}});
  EXPECT_EQ(lista.count(), 2);
  EXPECT_EQ(lista.currentIndex(), -1) << "nothing shown";
  EXPECT_EQ(lista.KeyValue().toInt32(), 2) << "but the value is kept for the run";
  preenche({{0, "< Todos >"}, {2, "( 2 )De volta"}});
  EXPECT_EQ(lista.currentText(), QStringLiteral("( 2 )De volta"));
}

}  // namespace
}  // namespace korva::reports
