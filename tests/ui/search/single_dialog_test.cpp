// The single-selection search dialog, driven through its modal seam on a real plant database.
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>
#include <memory>

#include "platform/toolkit/modal_driver.h"
#include "search_fixture.h"
#include "ui/search/tf_pesquisa_global7.h"

namespace korva::test {
namespace {

using Dialog = TF_PesquisaGlobal7;
using korva::data::Variant;

// The fields count from 1: field 1 is the code and field 2 the description. The quoted aliases
// become the grid titles that columnTitled looks for, so renaming one breaks the lookups by title.
// The query does not filter on the active flag, so chambers 109 and 121 are listed too.
const QString kCamaras = QStringLiteral(
    "SELECT C.CODIGO_CAMARA \"Código\", C.DESCRICAO \"Descrição\" FROM KORVA_MAT.CAMARA C "
    "ORDER BY C.CODIGO_CAMARA");

// Each test gets one dialog on the fixture's connection and may open it several times. The same
// window is reused between calls, which lets a test check what one call leaves behind for the
// next.
class SingleDialogTest : public SearchDialogFixture {
 protected:
  void SetUp() override {
    SearchDialogFixture::SetUp();
    dialog.reset(korva::toolkit::Form::create<Dialog>(connection()));
  }
  void TearDown() override {
    // The dialog was created on the connection held by Global_Library, so it has to go before the
    // base class deletes that object.
    dialog.reset();
    SearchDialogFixture::TearDown();
  }

  // Open is modal, so the test's steps cannot follow the call; they are passed as `user` and run
  // by the driver while the window is showing. The value Open returns comes back once the window
  // is closed. By default the code is returned and the description is searched.
  Variant open(const QString& sql, const std::function<void(Dialog&)>& user, int resultField = 1,
               int defaultField = 2, int defaultOperator = 3, pgStyle style = pgWordSearch,
               const QString& orderField = QString()) {
    // The driver stays in scope until Open has returned, so the references it captures remain
    // valid for the whole modal run.
    korva::toolkit::ScopedModalDriver driver([&](korva::toolkit::Form& form) {
      auto& shown = static_cast<Dialog&>(form);
      // The steps need a window on the screen, as clicks and focus mean nothing on a hidden one,
      // so `user` is not run for it.
      if (!shown.isVisible()) return;
      // Shortcuts such as F3 reach only the active window; a real X server activates it a
      // moment after the showing.
      ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
      user(shown);
    });
    return dialog->Open(sql, resultField, defaultField, defaultOperator, style, orderField);
  }

  // Return in the search box starts the search. A search that leaves one row also confirms and
  // closes the window, so steps that go on working in the dialog need a text matching several
  // rows.
  static void typeSearch(Dialog& d, const QString& text) {
    d.edtPesquisa->clear();
    typeText(d.edtPesquisa, text);
    QTest::keyClick(d.edtPesquisa, Qt::Key_Return);
  }
  // Works for queries with a column titled "Código"; the destination query has none, so its test
  // reads the "Destino" column itself.
  static QStringList codes(Dialog& d) {
    return columnTexts(*d.grdPesquisa, columnTitled(*d.grdPesquisa, "Código"));
  }
  static QStringList searchColumns(Dialog& d) {
    QStringList names;
    for (int i = 0; i < d.cmbCampo->count(); ++i) names << d.cmbCampo->itemText(i);
    return names;
  }

  std::unique_ptr<Dialog> dialog;
};

TEST_F(SingleDialogTest, ShowsEveryRowWithoutSearchingAndASearchLeavingOneRowConfirms) {
  QStringList before;
  bool focusOnSearch = false;
  bool closedBySearch = false;
  const Variant value = open(
      kCamaras,
      [&](Dialog& d) {
        before = codes(d);
        focusOnSearch = (d.focusWidget() == d.edtPesquisa);
        typeSearch(d, QStringLiteral("maturação"));
        // Read while the driver's steps are still running, so a hidden window here is the work of
        // the search and not of the end of the call.
        closedBySearch = !d.isVisible();
      },
      /*resultField=*/1);
  EXPECT_EQ(before, (QStringList{"103", "107", "109", "110", "121"}));
  EXPECT_TRUE(focusOnSearch);
  EXPECT_TRUE(closedBySearch);
  EXPECT_EQ(value.toString(), QStringLiteral("107"));
}

// Mode 2 is "Finalizado", which matches the end of the text. Descriptions 103 and 110 both end in
// "resfriamento" but differ in case, so finding both depends on the case option as well. Two rows
// are left, so the window must not confirm by itself.
TEST_F(SingleDialogTest, SearchesKeepThePreselectedColumnAndModeAndLeaveTwoRowsOpen) {
  QStringList afterSearch;
  QString column, mode;
  int currentRow = -1;
  const Variant value = open(
      kCamaras,
      [&](Dialog& d) {
        column = d.cmbCampo->currentText();
        mode = d.cmbOperador->currentText();
        QTest::mouseClick(d.rbMinusculas, Qt::LeftButton);
        typeSearch(d, QStringLiteral("RESFRIAMENTO"));
        afterSearch = codes(d);
        // recNo counts from 1, so the first row gives 0.
        currentRow = d.cds_Pesquisa.recNo() - 1;
        // Down moves from chamber 103 to 110, and Return then confirms that row. Result field 2
        // makes the returned value its description.
        QTest::keyClick(d.grdPesquisa, Qt::Key_Down);
        QTest::keyClick(d.grdPesquisa, Qt::Key_Return);
      },
      /*resultField=*/2, /*defaultField=*/2, /*defaultOperator=*/2);
  EXPECT_EQ(column, QStringLiteral("Descrição"));
  EXPECT_EQ(mode, QStringLiteral("Finalizado"));
  EXPECT_EQ(afterSearch, (QStringList{"103", "110"}));
  EXPECT_EQ(currentRow, 0);
  EXPECT_EQ(value.toString(), QStringLiteral("câmara 10 - resfriamento"));
}

TEST_F(SingleDialogTest, ACallStartsWithNoSearchTextWhateverTheCallBeforeLeft) {
  open(kCamaras, [&](Dialog& d) {
    // Leaves both a search text and a case option other than the default behind, the two things
    // the second call must not inherit.
    QTest::mouseClick(d.rbIdentico, Qt::LeftButton);
    typeSearch(d, QStringLiteral("Túnel"));  // one row: confirms
  });
  const QString destinos = QStringLiteral(
      "SELECT D.SIGLA \"Destino\", D.DESCRICAO \"Descrição\" FROM KORVA_PEC.DESTINO_ABATE D ORDER BY 1");
  QString text;
  bool upperCase = false, localizarEnabled = true;
  QStringList afterLocalizar;
  open(destinos, [&](Dialog& d) {
    text = d.edtPesquisa->text();
    upperCase = d.rbMaiusculas->isChecked();
    localizarEnabled = d.B_Localizar->isEnabled();
    typeText(d.edtPesquisa, QStringLiteral("cota"));
    // Qt ignores click() on a disabled button, so the rows found below also show that typing
    // enabled B_Localizar, which was disabled while the text was empty.
    d.B_Localizar->click();
    afterLocalizar = columnTexts(*d.grdPesquisa, columnTitled(*d.grdPesquisa, "Destino"));
    d.B_Cancela->click();
  });
  EXPECT_EQ(text, QString());
  EXPECT_TRUE(upperCase);
  EXPECT_FALSE(localizarEnabled);
  EXPECT_EQ(afterLocalizar, (QStringList{"CE", "CH"})) << "the case option must be back at upper case";
}

TEST_F(SingleDialogTest, CancelReturnsTheNullValue) {
  const Variant byEscape = open(kCamaras, [](Dialog& d) { QTest::keyClick(d.grdPesquisa, Qt::Key_Escape); });
  const Variant byButton = open(kCamaras, [](Dialog& d) { d.B_Cancela->click(); });
  EXPECT_TRUE(byEscape.isNull());
  EXPECT_TRUE(byButton.isNull());
  // Closing the window also closes the dataset, although the dialog object lives on for the next
  // call.
  EXPECT_FALSE(dialog->cds_Pesquisa.active());
}

TEST_F(SingleDialogTest, PlainStyleHasNoSearchAreaAndF3DoesNothing) {
  bool areaShown = true, localizarShown = true, gridFocused = false;
  int rowsAfterF3 = -1;
  const Variant value = open(
      kCamaras,
      [&](Dialog& d) {
        areaShown = d.Panel_Pesquisa->isVisible();
        localizarShown = d.B_Localizar->isVisible();
        gridFocused = (d.focusWidget() == d.grdPesquisa);
        d.edtPesquisa->setText(QStringLiteral("Túnel"));  // even with a text, F3 cannot search
        QTest::keyClick(d.grdPesquisa, Qt::Key_F3);
        rowsAfterF3 = d.gridModel->rowCount();
        // Rows count from 0 here, so row 2 is the third chamber, 109. Had F3 searched for "Túnel",
        // chamber 121 alone would have been left.
        clickCell(*d.grdPesquisa, 2, 0, /*twice=*/true);
      },
      1, 2, 3, pgSingle);
  EXPECT_FALSE(areaShown);
  EXPECT_FALSE(localizarShown);
  EXPECT_TRUE(gridFocused);
  EXPECT_EQ(rowsAfterF3, 5);
  EXPECT_EQ(value.toString(), QStringLiteral("109"));
}

// The key goes to the grid and not to the search box, so F3 has to work from anywhere in the
// window. With the exact-case option "Câmara 0" fits 103, 107 and 109, while "câmara 10" differs
// in both its first letter and its digit.
TEST_F(SingleDialogTest, F3SearchesInWordSearchStyle) {
  QStringList seen;
  open(
      kCamaras,
      [&](Dialog& d) {
        QTest::mouseClick(d.rbIdentico, Qt::LeftButton);
        d.edtPesquisa->setText(QStringLiteral("Câmara 0"));
        QTest::keyClick(d.grdPesquisa, Qt::Key_F3);
        seen = codes(d);
      },
      1, 2, 1);
  EXPECT_EQ(seen, (QStringList{"103", "107", "109"}));
}

// Field numbers count the hidden column: 3 is "Descrição" and 1 is "RowId" itself, for which the
// dialog falls back to "Código". In both cases "09" leaves one row, through "Câmara 09 - Inativa"
// or through code 109, so the search confirms and returns ID 3.
TEST_F(SingleDialogTest, RowIdIsNeitherShownNorSearchableButCanBeReturned) {
  const QString sql = QStringLiteral(
      "SELECT C.ID_CAMARA \"RowId\", C.CODIGO_CAMARA \"Código\", C.DESCRICAO \"Descrição\" "
      "FROM KORVA_MAT.CAMARA C ORDER BY C.CODIGO_CAMARA");
  struct Case {
    const char* name;
    int defaultField;
    QString expectedColumn;
  } cases[] = {
      {"a column after ROWID stays chosen", 3, "Descrição"},
      {"ROWID itself chosen: the first searchable column", 1, "Código"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool rowIdHidden = false;
    QStringList columns;
    QString chosen;
    const Variant value = open(
        sql,
        [&](Dialog& d) {
          // Hiding affects the view and not the model, so the column can still be found by its
          // title.
          rowIdHidden = d.grdPesquisa->isColumnHidden(columnTitled(*d.grdPesquisa, "RowId"));
          columns = searchColumns(d);
          chosen = d.cmbCampo->currentText();
          typeSearch(d, QStringLiteral("09"));
        },
        /*resultField=*/1, c.defaultField);
    EXPECT_TRUE(rowIdHidden);
    EXPECT_EQ(columns, (QStringList{"Código", "Descrição"}));
    EXPECT_EQ(chosen, c.expectedColumn);
    EXPECT_EQ(value.toString(), QStringLiteral("3")) << "the hidden ROWID of chamber 109";
  }
}

// Column 0, ROWID_, must stay visible and column 1, "rowid", must not: the name is compared whole
// and without regard to case.
TEST_F(SingleDialogTest, RowIdStaysHiddenAfterASearchReopensTheResult) {
  const QString sql = QStringLiteral(
      "SELECT C.ID_CAMARA ROWID_, C.ID_CAMARA \"rowid\", C.DESCRICAO \"Descrição\" FROM KORVA_MAT.CAMARA C");
  bool hiddenAfter = false;
  open(sql, [&](Dialog& d) {
    // The default field 2 is the hidden "rowid" here, so the description has to be chosen by hand.
    // "CÂMARA" then matches four chambers, which keeps the window open for the check.
    d.cmbCampo->setCurrentIndex(d.cmbCampo->findText(QStringLiteral("Descrição")));
    typeSearch(d, QStringLiteral("CÂMARA"));
    hiddenAfter = d.grdPesquisa->isColumnHidden(1) && !d.grdPesquisa->isColumnHidden(0);
    d.B_Cancela->click();
  });
  EXPECT_TRUE(hiddenAfter);
}

// The order field replaces the statement's own ORDER BY. "Inverso" is the negated chamber number,
// so ascending order runs from -21 to -3, that is from chamber 121 down to 103.
TEST_F(SingleDialogTest, OrderFieldIsTrimmedAndQuoted) {
  const QString sql = QStringLiteral(
      "SELECT C.CODIGO_CAMARA \"Código\", C.NUMERO_CAMARA * -1 \"Inverso\" FROM KORVA_MAT.CAMARA C "
      "ORDER BY C.CODIGO_CAMARA");
  QStringList seen;
  QString lastLine;
  open(
      sql,
      [&](Dialog& d) {
        seen = codes(d);
        lastLine = d.Q_Pesquisa.sql().last();
      },
      1, 2, 3, pgWordSearch, QStringLiteral("  Inverso  "));
  EXPECT_EQ(lastLine, QStringLiteral("ORDER BY \"Inverso\""));
  EXPECT_EQ(seen, (QStringList{"121", "110", "109", "107", "103"}));
}

TEST_F(SingleDialogTest, TitleClickOrdersAndTheOrderingSurvivesASearch) {
  const QString sql = QStringLiteral(
      "SELECT C.CODIGO_CAMARA \"Código\", C.NUMERO_CAMARA * -1 \"Inverso\", C.DESCRICAO \"Descrição\" "
      "FROM KORVA_MAT.CAMARA C");
  QStringList byInverse, afterSearch, finalStatement;
  QString orderLine;
  open(sql, [&](Dialog& d) {
    QHeaderView* header = d.grdPesquisa->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    byInverse = columnTexts(*d.grdPesquisa, 0);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
    orderLine = d.Q_Pesquisa.sql().last();
    // No column is hidden in this query, so the combo index equals the grid column and 2 is
    // "Descrição".
    d.cmbCampo->setCurrentIndex(2);
    typeSearch(d, QStringLiteral("resfriamento"));
    afterSearch = columnTexts(*d.grdPesquisa, 0);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    // Appended to the rows of the search, so the list holds 103, 110 in code order and then 110,
    // 103 by "Inverso".
    afterSearch += columnTexts(*d.grdPesquisa, 0);
    finalStatement = d.Q_Pesquisa.sql();
    d.B_Cancela->click();
  });
  EXPECT_EQ(byInverse, (QStringList{"121", "110", "109", "107", "103"}));
  EXPECT_EQ(orderLine, QStringLiteral("ORDER BY \"Código\""));
  // The lines before the WHERE marker are skipped; what matters is that the condition and the last
  // chosen ordering stand together in one statement.
  EXPECT_EQ(finalStatement.mid(3),
            (QStringList{"/* Clausula WHERE */", "WHERE Upper(\"Descrição\") LIKE :VALOR_PESQUISA",
                         "/* Clausula ORDER BY */", "ORDER BY \"Inverso\""}));
  EXPECT_EQ(afterSearch, (QStringList{"103", "110", "110", "103"}))
      << "a search keeps the ordering and a title click keeps the condition";
}

TEST_F(SingleDialogTest, AFailingSearchShowsTheErrorAndLeavesTheWindowOpenWithoutRows) {
  const QString sql = QStringLiteral(
      "SELECT C.CODIGO_CAMARA \"Código\", TO_DATE('05/03/2025', 'DD/MM/YYYY') \"Data\" FROM KORVA_MAT.CAMARA "
      "C");
  // Has to exist before the dialog opens, so that the error is collected instead of stopping the
  // test at a message box.
  MessageLog messages;
  bool stillOpen = false;
  int rows = -1;
  const Variant value = open(sql, [&](Dialog& d) {
    d.cmbCampo->setCurrentIndex(1);
    d.cmbOperador->setCurrentIndex(d.cmbOperador->findText("<"));
    QTest::mouseClick(d.rbIdentico, Qt::LeftButton);
    // "abc" is compared with a date column, so the database rejects the search when it runs, not
    // when the window opens.
    typeSearch(d, QStringLiteral("abc"));
    stillOpen = d.isVisible();
    rows = d.gridModel->rowCount();
    d.B_OK->click();  // confirming the empty list
  });
  EXPECT_TRUE(value.isNull()) << "no row, no value";
  ASSERT_EQ(messages.requests.size(), 1u);
  EXPECT_EQ(messages.requests[0].kind, korva::toolkit::MessageKind::Error);
  EXPECT_TRUE(messages.requests[0].text.startsWith(QStringLiteral("ORA-")))
      << messages.requests[0].text.toStdString();
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(rows, 0);
  EXPECT_FALSE(dialog->isVisible());
}

// Unlike a failing search, a statement that fails at opening is thrown out of Open before the
// window is shown, so the steps never run.
TEST_F(SingleDialogTest, AStatementThatCannotRunReachesTheCaller) {
  bool shown = false;
  EXPECT_ANY_THROW(open(QStringLiteral("SELECT FROM NADA"), [&](Dialog&) { shown = true; }));
  EXPECT_FALSE(shown);
  EXPECT_FALSE(dialog->isVisible());
}

}  // namespace
}  // namespace korva::test
