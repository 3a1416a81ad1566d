// The filter's widgets offscreen: F3 (with or without Shift or Ctrl) opens the picker where the
// window allows it, the label follows the memo when the memo is left, the lot picker warns without a
// date, and a cancelled dialog changes nothing.
#include "reports/common/list_filter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/toolkit/message_box.h"
#include "platform/toolkit/modal_driver.h"
#include "reports/common/candidate_sql.h"
#include "reports/common/clausula_in_keys.h"
#include "reports/common/clausula_in_rows.h"
#include "reports/common/demo_plant.h"
#include "session/database_routines.h"
#include "support/test_paths.h"
#include "ui/search/tf_pesquisa_global7_report.h"

namespace korva::reports {
namespace {

// Puts a filter into a real window on an open session. The search is replaced by one that records
// the statement and answers with resposta, or cancels; message boxes are collected instead of
// shown, so a test can check which of them a key or click led to.
class FiltroNaJanela : public ::testing::Test {
 protected:
  // A window with the filter and one more control to leave the memo for.
  void monta(FilterSettings configuracao) {
    filtro = new ListFilter(std::move(configuracao), {"edtLote", "btnLote", "txtLote"}, &janela);
    auto* layout = new QVBoxLayout(&janela);
    layout->addWidget(filtro->Memo);
    layout->addWidget(filtro->Button);
    layout->addWidget(filtro->Label);
    outro = new QLineEdit(&janela);
    layout->addWidget(outro);
    filtro->setCandidateSql([] { return QStringLiteral("candidatos"); });
    // Reads cancela and resposta when called, so a test may set them after monta().
    filtro->setSearch([this](const QString& sql) -> std::optional<QStringList> {
      sqls << sql;
      if (cancela) return std::nullopt;
      return resposta;
    });
    janela.show();
    janela.activateWindow();
    // Focus moves and key presses reach the widgets dependably only in an active window, so the
    // tests wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    // The memo starts with the focus, so moving it to outro later counts as leaving the memo.
    filtro->Memo->setFocus();
  }

  void SetUp() override { LimpaClausulaIn(ClausulaInKeys::kDestinations); }

  // Declared before the window, so it is destroyed after it: the widgets are gone before the
  // connection closes.
  test::PlantSession sessao;
  QWidget janela;
  ListFilter* filtro = nullptr;
  QLineEdit* outro = nullptr;
  QStringList sqls;
  QStringList resposta;
  bool cancela = false;
  std::vector<toolkit::MessageRequest> mensagens;
  // Declared after mensagens, which it fills, so the handler is removed before the list is
  // destroyed.
  toolkit::ScopedMessageBoxHandler caixas{
      [this](const toolkit::MessageRequest& m) { mensagens.push_back(m); }};
};

TEST_F(FiltroNaJanela, F3WithOrWithoutShiftOrCtrlOpensThePicker) {
  monta(DestinationFilterR03());
  resposta = {"UE"};
  // This search answers UE whatever is excluded, so three presses leave three equal lines: the
  // filter appends without looking for duplicates.
  for (Qt::KeyboardModifiers modifiers :
       {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
        Qt::KeyboardModifiers(Qt::ControlModifier)}) {
    QTest::keyClick(filtro->Memo, Qt::Key_F3, modifiers);
  }
  EXPECT_EQ(sqls, (QStringList{"candidatos", "candidatos", "candidatos"}));
  EXPECT_EQ(filtro->Memo->toPlainText(), QStringLiteral("UE\nUE\nUE")) << "each run appends";
  EXPECT_TRUE(mensagens.empty());
}

TEST_F(FiltroNaJanela, F3DoesNothingWhereTheWindowHasNoShortcut) {
  monta(ChamberFilterR10());
  // The memo has the focus, so the key does arrive; an empty sqls shows that the search was not
  // called.
  QTest::keyClick(filtro->Memo, Qt::Key_F3);
  EXPECT_TRUE(sqls.isEmpty());
}

TEST_F(FiltroNaJanela, R03DestinationPickLeavesTheLabelToTheMemoExit) {
  monta(DestinationFilterR03());
  EXPECT_EQ(filtro->Label->text(), QStringLiteral("<Todos>")) << "caption at creation";
  resposta = {"CHL", "RUS"};
  QTest::mouseClick(filtro->Button, Qt::LeftButton);
  EXPECT_EQ(filtro->Memo->toPlainText(), QStringLiteral("CHL\nRUS"));
  EXPECT_EQ(filtro->Label->text(), QStringLiteral("<Todos>")) << "not yet";
  // With the focus back in the memo, the next move to another control is an exit, and that is what
  // refreshes the label for R03.
  EXPECT_TRUE(filtro->Memo->hasFocus());
  EXPECT_EQ(test::RowsOfKey(ClausulaInKeys::kDestinations), (QStringList{"CHL|", "RUS|"}));
  outro->setFocus();
  EXPECT_EQ(filtro->Label->text(), QString()) << "the memo was left holding codes";
  // Clearing the text alone is not an exit, so the memo is entered and left once more to bring up
  // the "everything" text.
  filtro->Memo->clear();
  filtro->Memo->setFocus();
  outro->setFocus();
  EXPECT_EQ(filtro->Label->text(), QStringLiteral("< Todas >"));
}

TEST_F(FiltroNaJanela, OtherPickersRefreshTheLabelRightAfterThePick) {
  FilterSettings destinos = DestinationFilter();
  monta(destinos);
  resposta = {"UE"};
  QTest::mouseClick(filtro->Button, Qt::LeftButton);
  // The focus has not been moved to another control here; the pick itself empties the label.
  EXPECT_EQ(filtro->Label->text(), QString());
}

TEST_F(FiltroNaJanela, CancellingLeavesMemoAndLabelAsTheyWere) {
  monta(DestinationFilter());
  filtro->Memo->setPlainText(QStringLiteral("UE"));
  // No label rule gives this text, and a refresh would empty the label because the memo holds a
  // code, so a refresh after cancelling would show.
  filtro->Label->setText(QStringLiteral("antes"));
  cancela = true;
  QTest::mouseClick(filtro->Button, Qt::LeftButton);
  EXPECT_EQ(sqls.size(), 1);
  EXPECT_EQ(filtro->Memo->toPlainText(), QStringLiteral("UE"));
  EXPECT_EQ(filtro->Label->text(), QStringLiteral("antes"));
}

TEST_F(FiltroNaJanela, LotPickerWithoutADateOnlyWarns) {
  monta(LotFilter());
  // A date value of 0 counts as no date entered.
  filtro->setSlaughterDate([] { return data::DateTime(0.0); });
  QTest::mouseClick(filtro->Button, Qt::LeftButton);
  // Stops the test here if there is no message, since the next lines index into the list.
  ASSERT_EQ(mensagens.size(), 1u);
  EXPECT_EQ(mensagens[0].kind, toolkit::MessageKind::Warning);
  EXPECT_EQ(mensagens[0].text, QStringLiteral("Atenção! Informe a Data do Abate antes de informar o Lote. "));
  EXPECT_TRUE(sqls.isEmpty());

  // The date function is asked again at each click, so replacing it is enough for the same button
  // to open the picker.
  filtro->setSlaughterDate([] { return data::DateTime::fromDate(2026, 3, 10); });
  resposta = {"4"};
  QTest::mouseClick(filtro->Button, Qt::LeftButton);
  EXPECT_EQ(filtro->Memo->toPlainText(), QStringLiteral("4"));
}

TEST_F(FiltroNaJanela, ANonIntegerLineIsShownAndTheDialogStaysClosed) {
  monta(LotFilter());
  // A date is needed first, or the click would end at the date warning and the lines would not be
  // looked at.
  filtro->setSlaughterDate([] { return data::DateTime::fromDate(2026, 3, 10); });
  filtro->Memo->setPlainText(QStringLiteral("2\nlote 3"));
  QTest::mouseClick(filtro->Button, Qt::LeftButton);
  // The conversion of "lote 3" fails before the search is called, and the filter turns the error
  // into a message box instead of letting it out of the click.
  ASSERT_EQ(mensagens.size(), 1u);
  EXPECT_EQ(mensagens[0].kind, toolkit::MessageKind::Error);
  EXPECT_EQ(mensagens[0].text, QStringLiteral("'lote 3' não é um valor inteiro válido."));
  EXPECT_TRUE(sqls.isEmpty());
  EXPECT_EQ(filtro->Memo->toPlainText(), QStringLiteral("2\nlote 3"));
}

TEST_F(FiltroNaJanela, TheModulesDialogOffersTheCandidatesAndReturnsTheMarkedOnes) {
  monta(DestinationFilter());
  QFile stored(korva::test::sourceDir() + QStringLiteral("/src/reports/r08/sql/PesquisaDestinos.sql"));
  ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
  const QString sql = DestinationCandidatesSql(QString::fromUtf8(stored.readAll()));
  // From here on the report's own statement and the module's real dialog take the place of the
  // recorded ones set up by monta().
  filtro->setCandidateSql([sql] { return sql; });
  filtro->setSearch(ModuleMultipleSearch());
  filtro->Memo->setPlainText(QStringLiteral("UE"));
  int shown = 0;
  bool multiple = false;
  // The dialog is modal, so the click below does not return until it closes. The driver must be in
  // place before that click; it marks everything and presses OK from inside.
  toolkit::ScopedModalDriver driver([&](toolkit::Form& form) {
    auto* dialogo = qobject_cast<TF_PesquisaGlobal7Report*>(&form);
    ASSERT_NE(dialogo, nullptr);
    ++shown;
    multiple = dialogo->parametrosPesquisa.utilizaMultiplasSelecao;
    dialogo->SelecionarTodos();
    QTest::mouseClick(dialogo->B_OK, Qt::LeftButton);
  });
  QTest::mouseClick(filtro->Button, Qt::LeftButton);
  // Checked first, so that an error box is reported with its text and not as missing lines further
  // down.
  ASSERT_TRUE(mensagens.empty()) << mensagens.front().text.toStdString();
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(multiple);
  const QStringList lines = filtro->Lines();
  // UE plus at least one picked code; the exact number depends on the demo's destinations.
  ASSERT_GE(lines.size(), 2);
  EXPECT_EQ(lines.first(), QStringLiteral("UE"));
  EXPECT_EQ(lines.count(QStringLiteral("UE")), 1) << "the memo's code was not offered again";
  EXPECT_TRUE(lines.contains(QStringLiteral("CHL")));
  EXPECT_FALSE(lines.contains(QStringLiteral("CONS"))) << "internal destinations are not candidates";
}

}  // namespace
}  // namespace korva::reports
