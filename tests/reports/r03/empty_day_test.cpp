// R03 for choices that find no animal, through the window and its preview: the page says what was
// asked (line, date, lot, destinations, situation, user) and that nothing was found, with zero
// totals, and raises no message. A following run with animals prints its own values again.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include "platform/report/page_viewer.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/message_box.h"
#include "platform/toolkit/modal_driver.h"
#include "printed_r03.h"
#include "reports/common/demo_plant.h"
#include "reports/r03/trough_window.h"
#include "ui/framework/preview_test_support.h"
#include "ui/framework/tcf_preview7.h"

namespace korva::reports::test {
namespace {

class R03EmptyDay : public ::testing::Test {
 protected:
  R03EmptyDay() : window(toolkit::Form::create<TF_RRastreabilidade_CalhaSangriaV6>()) {}
  ~R03EmptyDay() override { delete window; }

  void SetUp() override {
    window->showNonModal();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  }

  // "&Visualiza", and the pages of the preview it opens.
  std::vector<report::Page> preview() {
    std::vector<report::Page> pages;
    toolkit::ScopedModalDriver driver([&](toolkit::Form& form) {
      auto* shown = qobject_cast<TCF_Preview7*>(&form);
      ASSERT_NE(shown, nullptr);
      korva::test::producePreviewPages(*shown);
      pages = shown->ppViewer1->pages();
    });
    QTest::mouseClick(window->B_Visualiza, Qt::LeftButton);
    return pages;
  }

  PlantSession session;
  TF_RRastreabilidade_CalhaSangriaV6* window;
  std::vector<toolkit::MessageRequest> messages;
  toolkit::ScopedMessageBoxHandler boxes{[this](const toolkit::MessageRequest& m) { messages.push_back(m); }};
};

// The text printed right after a caption on page 1 (captions and values print in that order).
QString valueAfter(const std::vector<report::Page>& pages, const QString& caption) {
  const QStringList texts = TextsOfPage(pages, 1);
  const qsizetype at = texts.indexOf(caption);
  return at < 0 || at + 1 >= texts.size() ? QStringLiteral("<no %1>").arg(caption) : texts[at + 1];
}

TEST_F(R03EmptyDay, TheEmptyPageShowsTheChoicesAndZeroTotals) {
  PlantFile plant;
  const QDate emptyDay = DemoDate().addDays(-40);
  ASSERT_EQ(plant.number("SELECT COUNT(*) FROM KORVA_PEC__REGISTRO_ABATE WHERE DATA_ABATE = " +
                         std::to_string(DemoDay() - 40)),
            0);
  const std::vector<std::string> line =
      plant.rows("SELECT DESCRICAO FROM KORVA_PCP__LINHA_PRODUCAO WHERE ID_LINHA_PRODUCAO = " +
                 std::to_string(kLineOfCompany2));
  ASSERT_EQ(line.size(), 1u);
  const int lot = static_cast<int>(
      plant.number("SELECT MAX(L.SEQUENCIA) FROM KORVA_PEC__LOTE_ABATE L JOIN KORVA_PEC__ORDEM_COMPRA_GADO O"
                   " ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO WHERE O.ID_LINHA_PRODUCAO = " +
                   std::to_string(kLineOfCompany2) + " AND L.DATA = " + std::to_string(DemoDay())));
  ASSERT_GT(lot, 0);

  // A lot chosen on the demo day stays chosen when the date moves to a day without animals.
  ASSERT_TRUE(window->ChooseLine(kLineOfCompany2));
  window->EnterSlaughterDate(DemoDate());
  ASSERT_TRUE(window->ChooseLot(lot));
  window->EnterSlaughterDate(emptyDay);
  window->edtDestinos->setPlainText(QStringLiteral("UE\nMI"));
  window->setSituationIndex(1);
  const std::vector<report::Page> pages = preview();
  EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
  ASSERT_TRUE(window->reportData().cds_Relatorio.isEmpty());
  ASSERT_EQ(pages.size(), 1u);

  EXPECT_EQ(valueAfter(pages, QStringLiteral("Linha Produção:")), QString::fromStdString(line[0]));
  EXPECT_EQ(valueAfter(pages, QStringLiteral("Data do Abate:")),
            emptyDay.toString(QStringLiteral("dd/MM/yyyy")));
  EXPECT_EQ(valueAfter(pages, QStringLiteral("Lote:")), QString::number(lot));
  EXPECT_EQ(valueAfter(pages, QStringLiteral("Habilitação:")), QStringLiteral("UE, MI"));
  EXPECT_EQ(valueAfter(pages, QStringLiteral("Usuário:")), QStringLiteral("OPERADOR"));
  EXPECT_EQ(Occurrences(pages, QStringLiteral("Nenhum animal encontrado. Situação: Não Conforme")).size(),
            1u);
  for (const char* caption : {"Conforme", "Não Conforme", "Total"})
    EXPECT_EQ(valueAfter(pages, QString::fromUtf8(caption)), QStringLiteral("0")) << caption;
  EXPECT_TRUE(Occurrences(pages, QStringLiteral("Pecuarista:")).empty()) << "no lot section";

  // The next run finds animals: the page fields read its rows, and the empty note is gone.
  window->EnterSlaughterDate(DemoDate());
  window->edtDestinos->clear();
  window->setSituationIndex(2);
  const std::vector<report::Page> withAnimals = preview();
  ASSERT_FALSE(window->reportData().cds_Relatorio.isEmpty());
  EXPECT_EQ(valueAfter(withAnimals, QStringLiteral("Data do Abate:")),
            DemoDate().toString(QStringLiteral("dd/MM/yyyy")));
  EXPECT_EQ(LotHeaders(withAnimals).size(), 1u);
  EXPECT_TRUE(Occurrences(withAnimals, QStringLiteral("Nenhum animal encontrado. Situação: Todas")).empty());
}

}  // namespace
}  // namespace korva::reports::test
