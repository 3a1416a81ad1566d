// The module's one multiple-selection dialog serves every picker of every window: a search typed
// in one picker must not follow the dialog into the next. Driven in the R08 window on the demo
// plant, as an operator does: a destination found by its code, then F3 in the lot memo.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "demo_plant.h"
#include "platform/toolkit/message_box.h"
#include "platform/toolkit/modal_driver.h"
#include "reports/common/list_filter.h"
#include "reports/common/multiple_search.h"
#include "reports/r08/tf_rmapeamento_camara_resfriamento_v6.h"
#include "ui/search/tf_pesquisa_global7_report.h"

namespace korva::reports {
namespace {

class PickersInR08 : public ::testing::Test {
 protected:
  void SetUp() override {
    window = toolkit::Form::create<TF_RMapeamentoCamaraResfriamentoV6>();
    window->showNonModal();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->EnterSlaughterDate(test::DemoDate());
  }
  void TearDown() override {
    delete window;
    // The pickers' dialog, made on first use, runs on this test's session, which ends with it.
    delete MultipleSelectionDialog();
  }

  test::PlantSession session;
  TF_RMapeamentoCamaraResfriamentoV6* window = nullptr;
  std::vector<toolkit::MessageRequest> messages;
  toolkit::ScopedMessageBoxHandler boxes{[this](const toolkit::MessageRequest& m) { messages.push_back(m); }};
};

TEST_F(PickersInR08, TheLotPickerOpensOnAllLotsAfterASearchInTheDestinationPicker) {
  QString destination;
  {
    toolkit::ScopedModalDriver driver([&](toolkit::Form& form) {
      auto& dialog = static_cast<TF_PesquisaGlobal7Report&>(form);
      ASSERT_GE(dialog.gridModel->rowCount(), 2);
      destination = dialog.gridModel->cellText(0, 1);
      // The code of the first destination, typed with "=": one row, the dialog confirms it.
      dialog.cmbCampo->setCurrentIndex(dialog.cmbCampo->findText(QStringLiteral("Destino")));
      dialog.cmbOperador->setCurrentIndex(dialog.cmbOperador->findText(QStringLiteral("=")));
      QTest::keyClicks(dialog.edtPesquisa, destination);
      QTest::keyClick(dialog.edtPesquisa, Qt::Key_Return);
    });
    QTest::mouseClick(window->b_pesquisaDestino, Qt::LeftButton);
  }
  ASSERT_FALSE(destination.isEmpty());
  EXPECT_EQ(window->edtDestinos->toPlainText(), destination);

  bool shown = false;
  QString text;
  QStringList offered;
  {
    toolkit::ScopedModalDriver driver([&](toolkit::Form& form) {
      auto& dialog = static_cast<TF_PesquisaGlobal7Report&>(form);
      shown = dialog.isVisible();
      text = dialog.edtPesquisa->text();
      for (int row = 0; row < dialog.gridModel->rowCount(); ++row)
        offered << dialog.gridModel->cellText(row, 1);
      dialog.B_Cancela->click();
    });
    window->edtLote->setFocus();
    QTest::keyClick(window->edtLote, Qt::Key_F3);
  }
  test::PlantFile plant;
  QStringList lots;
  for (const std::string& row : plant.rows(
           "SELECT L.SEQUENCIA FROM KORVA_PEC__LOTE_ABATE L JOIN KORVA_PEC__ORDEM_COMPRA_GADO O"
           " ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO WHERE O.CODIGO_EMPRESA = 1 AND L.DATA = " +
           std::to_string(test::DemoDay()) + " ORDER BY L.SEQUENCIA"))
    lots << QString::fromStdString(row);
  EXPECT_TRUE(shown) << "the lot dialog confirmed a lot the operator never saw";
  EXPECT_EQ(text, QString());
  EXPECT_EQ(offered, lots);
  EXPECT_TRUE(window->edtLote->toPlainText().isEmpty()) << "nothing was added to the lot memo";
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace korva::reports
