/*
 * Checks the global mapping lists that BuildRegistry creates and ReleaseRegistry frees. The
 * fixture builds the registry before a test body and releases it afterwards, so the Campos
 * variables are valid pointers between those two calls. One test reads entries by position,
 * another looks them up by key, and the last drives the release and the rebuild itself.
 */
#include "export_mapping/registro_mapeamento.h"

#include <gtest/gtest.h>

namespace {

using korva::export_mapping::BuildRegistry;
using korva::export_mapping::ReleaseRegistry;

class RegistroMapeamento : public ::testing::Test {
 protected:
  void SetUp() override { BuildRegistry(); }
  void TearDown() override { ReleaseRegistry(); }
};

TEST_F(RegistroMapeamento, ListsHoldTheirEntriesInOrder) {
  struct Expected {
    TListaMapeamento* list;
    int count;
    const char* firstKey;
    const char* lastApi;
  };
  // The table copies the list pointers, so it has to be filled after SetUp has run; pointers
  // copied before a release would dangle.
  const Expected cases[] = {
      {CamposLoteAbate, 36, "NUMERO_ORDEM_PRODUCAO", "id_monitoramento"},
      {CamposNotaFiscal, 3, "CHAVE_ACESSO", "serie"},
      {CamposCarcaca, 23, "id_acabamento", "in_cod_barra_ind"},
      {CamposPesagemLote, 5, "DATA_ABATE", "in_nr_lote_abate"},
      {CamposPesagem, 4, "DATA_ABATE", "in_peso"},
      {CamposCarcacaLote, 4, "DATA_ABATE", "in_nr_lote_abate"},
      {CamposFaixaLote, 8, "data_abate", "v_nr_escala_abate"},
      {CamposMeiaCarcaca, 4, "dt_abate", "in_nr_lado"},
  };
  for (const Expected& c : cases) {
    ASSERT_NE(c.list, nullptr);
    EXPECT_EQ(c.list->Count(), c.count) << c.firstKey;
    EXPECT_EQ(c.list->Key(0), QString::fromUtf8(c.firstKey));
    // Reading the entry at count - 1 ties the last position to the expected size: for
    // CamposNotaFiscal, index 2 must be serie.
    EXPECT_EQ(c.list->Item(c.count - 1).NomeColunaAPI(), QString::fromUtf8(c.lastApi));
  }
  const TDeDadosParaJSON& fourth = CamposLoteAbate->Item(3);
  EXPECT_EQ(fourth.NomeColunaDataSet(), "PROPRIEDADE_RURAL");
  EXPECT_EQ(fourth.NomeColunaAPI(), "faz_nome");
  EXPECT_EQ(fourth.TipoDoCampoJSON(), TJSONTipoCampo::tpString);
  EXPECT_EQ(static_cast<int>(TJSONTipoCampo::tpMoney), 6);
}

TEST_F(RegistroMapeamento, LookupIgnoresCaseAndFindsTheFirstEntry) {
  struct Lookup {
    TListaMapeamento* list;
    const char* key;
    const char* api;  // nullptr: not found
  };
  const Lookup cases[] = {
      {CamposLoteAbate, "data_abate", "dt_abate"},
      {CamposLoteAbate, " ", "faz_num_lar_lau"},  // the first of the blank keys
      {CamposCarcaca, "PESO", "in_peso"},
      {CamposMeiaCarcaca, "NR_LADO", "in_nr_lado"},
      {CamposLoteAbate, "", nullptr},
      {CamposLoteAbate, "DATA_ABATE ", nullptr},  // keys are compared whole, no trimming
  };
  for (const Lookup& c : cases) {
    const TDeDadosParaJSON* found = c.list->Find(QString::fromUtf8(c.key));
    if (c.api == nullptr) {
      EXPECT_EQ(found, nullptr) << '"' << c.key << '"';
    } else {
      ASSERT_NE(found, nullptr) << c.key;
      EXPECT_EQ(found->NomeColunaAPI(), QString::fromUtf8(c.api));
    }
  }
  int blanks = 0;
  for (int i = 0; i < CamposLoteAbate->Count(); ++i) blanks += CamposLoteAbate->Key(i) == " " ? 1 : 0;
  // Lines 7, 8, 9, 11 and 35 of the lot list are fed by no column.
  EXPECT_EQ(blanks, 5);
}

TEST_F(RegistroMapeamento, ReleaseFreesEveryMappingAndClearsTheVariables) {
  // 87 is the sum of the eight list sizes expected in the first test: 36 + 3 + 23 + 5 + 4 + 4 + 8
  // + 4. A column added to a list changes both places.
  EXPECT_EQ(ReleaseRegistry(), 87);
  EXPECT_EQ(CamposLoteAbate, nullptr);
  EXPECT_EQ(CamposMeiaCarcaca, nullptr);
  // The variables are null by now, so a repeated release has nothing to free and reports 0.
  EXPECT_EQ(ReleaseRegistry(), 0);
  BuildRegistry();  // a second load of the module builds the same registry again
  EXPECT_EQ(CamposFaixaLote->Count(), 8);
}

}  // namespace
