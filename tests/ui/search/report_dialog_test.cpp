// The multiple-selection search dialog, driven through its modal seam on a real plant database.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <functional>
#include <memory>
#include <utility>

#include "platform/toolkit/modal_driver.h"
#include "search_fixture.h"
#include "ui/search/tf_pesquisa_global7_report.h"

namespace korva::test {
namespace {

using korva::search::CaseOption;
using Dialog = TF_PesquisaGlobal7Report;

// Grid columns follow this select list: 0 is the mark, 1 the code, 2 the description, 3 ATIVO.
// Ordering by code gives fixed rows: 103, 107, 109, 110, 121 with everything shown, or 103, 107,
// 110 with the active ones only, since 109 and 121 are inactive. The row numbers clicked in the
// tests depend on this.
const QString kCamaras = QStringLiteral(
    "SELECT 0 SEL, C.CODIGO_CAMARA \"Código\", C.DESCRICAO \"Descrição\", C.ATIVO FROM KORVA_MAT.CAMARA C "
    "WHERE C.TIPO_CAMARA = 'C' ORDER BY C.CODIGO_CAMARA");

class ReportDialogTest : public SearchDialogFixture {
 protected:
  void SetUp() override {
    SearchDialogFixture::SetUp();
    // Needs the connection, so the base SetUp has to come first; TearDown goes the other way and
    // drops the dialog before the base class cleans up.
    dialog.reset(korva::toolkit::Form::create<Dialog>(connection()));
  }
  void TearDown() override {
    dialog.reset();
    SearchDialogFixture::TearDown();
  }

  // Opens the dialog in multiple mode over `sql`; `user` acts while the window is shown.
  std::optional<QStringList> open(const QString& sql, const std::function<void(Dialog&)>& user,
                                  bool multiple = true) {
    // Set before each opening, because Open clears the statement and the multiple flag when it
    // ends, and several tests open the same dialog more than once.
    dialog->parametrosPesquisa.Sql = sql;
    dialog->parametrosPesquisa.utilizaMultiplasSelecao = multiple;
    return openAsSet(user);
  }
  // Opens the dialog with the parameters as they stand. No value means cancelled or never started,
  // while an empty list means confirmed without a row. Tests copy what they want to check out of
  // `user`, since the grid's state belongs to the time the window is shown.
  std::optional<QStringList> openAsSet(const std::function<void(Dialog&)>& user) {
    shownCount = 0;
    // The driver must stay in scope until Open returns, as it is what acts while the modal window
    // is up.
    korva::toolkit::ScopedModalDriver driver([&](korva::toolkit::Form& form) {
      auto& shown = static_cast<Dialog&>(form);
      ++shownCount;
      // A first search that finds a single row confirms before the driver gets control. The
      // showing is still counted, but `user` must not act on a window that has closed.
      if (!shown.isVisible()) return;
      // Shortcuts such as F3 reach only the active window; a real X server activates it a
      // moment after the showing.
      ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
      user(shown);
    });
    return dialog->Open();
  }

  // Searches the way a user does: column and mode by their visible names, a click on the case
  // option, then typed text and Return. It may close the dialog, because an equal search that
  // leaves one row confirms at once.
  static void search(Dialog& d, const QString& column, const QString& mode, const QString& text,
                     CaseOption option = CaseOption::Maiusculas) {
    d.cmbCampo->setCurrentIndex(d.cmbCampo->findText(column));
    // findText gives -1 for an unknown title, which would leave the box without a selection. The
    // fatal check leaves only this helper, so the calling lambda carries on after it.
    ASSERT_GE(d.cmbCampo->currentIndex(), 0) << column.toStdString();
    d.cmbOperador->setCurrentIndex(d.cmbOperador->findText(mode));
    QRadioButton* radio = option == CaseOption::Maiusculas   ? d.rbMaiusculas
                          : option == CaseOption::Minusculas ? d.rbMinusculas
                                                             : d.rbIdentico;
    QTest::mouseClick(radio, Qt::LeftButton);
    // The box may still hold the text of an earlier search, and the new text is typed rather than
    // set.
    d.edtPesquisa->clear();
    typeText(d.edtPesquisa, text);
    QTest::keyClick(d.edtPesquisa, Qt::Key_Return);
  }

  static QStringList codes(Dialog& d) { return columnTexts(*d.grdPesquisa, 1); }
  // One "0" or "1" per row in grid order, read from the model's mark column.
  static QStringList marks(Dialog& d) {
    QStringList texts;
    for (int row = 0; row < d.gridModel->rowCount(); ++row) texts << d.gridModel->cellText(row, 0);
    return texts;
  }

  // Lives through the whole test, so a second open() meets whatever the first one left in the
  // controls.
  std::unique_ptr<Dialog> dialog;
  // Showings during the latest open(); it stays 0 when Open gives up before the window appears.
  int shownCount = 0;
};

TEST_F(ReportDialogTest, FirstSearchShowsActiveRowsWhoseSearchColumnIsNotNull) {
  // The preselected search column is the second after SEL (the classification); a null there hides
  // the row even though the text is empty.
  const QString sql = QStringLiteral(
      "select 0 SEL, d.sigla \"Destino\", d.classificacao_rastreabilidade \"Classificação\", d.ativo "
      "from korva_pec.destino_abate d order by d.sigla");
  QStringList seen;
  QString column;
  QString mode;
  bool searchFocused = false;
  const auto result = open(sql, [&](Dialog& d) {
    seen = codes(d);
    column = d.cmbCampo->currentText();
    mode = d.cmbOperador->currentText();
    searchFocused = (d.focusWidget() == d.edtPesquisa);
    d.B_Cancela->click();
  });
  // CH is missing because its classification is null and a null matches no LIKE, not even '%%'.
  // The same table searched by description, in the test on leftover search text, does list CH.
  EXPECT_EQ(seen, (QStringList{"CE", "EX", "UE"}));
  // The preselected column has index 2 when SEL counts as 0, the value to which DefaultField is
  // reset after each call.
  EXPECT_EQ(column, QStringLiteral("Classificação"));
  EXPECT_EQ(mode, QStringLiteral("Contendo"));
  EXPECT_TRUE(searchFocused);
  EXPECT_FALSE(result.has_value()) << "cancel returns nothing, not an empty list";
}

TEST_F(ReportDialogTest, TheSearchStatementWrapsTheCallersTextBetweenTheMarkers) {
  QStringList firstSearch, inactiveSearch;
  QString firstValue, typedValue;
  open(kCamaras, [&](Dialog& d) {
    firstSearch = d.Q_Pesquisa.sql();
    firstValue = d.Q_Pesquisa.paramByName(QStringLiteral("VALOR_PESQUISA")).value().toString();
    // Inativos is ticked before Ativos is cleared, since clearing the only ticked box brings up a
    // warning instead of a search.
    QTest::mouseClick(d.chkInativos, Qt::LeftButton);
    QTest::mouseClick(d.chkAtivos, Qt::LeftButton);
    QTest::mouseClick(d.rbIdentico, Qt::LeftButton);
    d.cmbOperador->setCurrentIndex(d.cmbOperador->findText(QStringLiteral("Iniciado")));
    typeText(d.edtPesquisa, QStringLiteral(" Câm' "));
    d.B_Localizar->click();
    inactiveSearch = d.Q_Pesquisa.sql();
    typedValue = d.Q_Pesquisa.paramByName(QStringLiteral("VALOR_PESQUISA")).value().toString();
  });
  // The active filter follows the ORDER BY marker, yet it still extends the WHERE line above,
  // because the marker is only an SQL comment. The statement's own ORDER BY stays inside the
  // parentheses.
  EXPECT_EQ(firstSearch, (QStringList{"SELECT T.*  FROM (", kCamaras, ") T ", "/* Clausula WHERE */",
                                      "WHERE Upper(\"Descrição\") LIKE :VALOR_PESQUISA",
                                      "/* Clausula ORDER BY */", " AND ATIVO = 1 "}));
  // Contendo puts a percent sign on each side of the text, so an empty text becomes two of them
  // and matches every value that is not null.
  EXPECT_EQ(firstValue, QStringLiteral("%%"));
  // Skips the first four lines, which hold the wrapped statement and the WHERE marker. With the
  // identical option the column stands without Upper().
  EXPECT_EQ(inactiveSearch.mid(4), (QStringList{"WHERE \"Descrição\" LIKE :VALOR_PESQUISA",
                                                "/* Clausula ORDER BY */", " AND ATIVO = 0 "}));
  // The outer blanks are trimmed, Iniciado adds one trailing percent sign, and the quote stays as
  // typed because the text travels as a bound value.
  EXPECT_EQ(typedValue, QStringLiteral("Câm'%"));
}

TEST_F(ReportDialogTest, TheLettersAtivoInAConditionTurnTheFilterRowOn) {
  // No ATIVO column: the filter row still shows, and its condition names a column the result
  // lacks, so the database refuses the search.
  const QString sql = QStringLiteral(
      "SELECT 0 SEL, D.SIGLA \"Destino\", D.DESCRICAO \"Descrição\" FROM KORVA_PEC.DESTINO_ABATE D "
      "WHERE D.ATIVO = 1 ORDER BY D.SIGLA");
  // Must exist before the dialog opens, because the refused search is the first one, which runs
  // before `user` gets control.
  MessageLog messages;
  bool filterShown = false;
  open(sql, [&](Dialog& d) {
    filterShown = d.Panel_Situacao->isVisible();
    d.B_Cancela->click();
  });
  // The caller's statement is valid by itself and only the wrapped search fails, so the window is
  // still shown. A statement that cannot run at all never gets that far.
  EXPECT_TRUE(filterShown);
  ASSERT_EQ(messages.requests.size(), 1u);
  EXPECT_EQ(messages.requests[0].kind, korva::toolkit::MessageKind::Error);
}

TEST_F(ReportDialogTest, TextModesAndCaseOptions) {
  // Row 110 separates the cases: its description begins with "câmara" in another case, so the
  // identical search misses it, and "câmara 0" does not match it either. The equal mode adds no
  // percent signs, so "Câmara" alone finds nothing, while the underscore in "c_mara" stands for
  // the accented letter.
  struct Case {
    const char* name;
    QString mode;
    QString text;
    CaseOption option;
    QStringList expected;
  } cases[] = {
      {"contains, upper case folds accents too",
       "Contendo",
       "câmara",
       CaseOption::Maiusculas,
       {"103", "107", "109", "110"}},
      {"contains, lower case", "Contendo", "CÂMARA", CaseOption::Minusculas, {"103", "107", "109", "110"}},
      {"contains, identical keeps the case",
       "Contendo",
       "Câmara",
       CaseOption::Identico,
       {"103", "107", "109"}},
      {"starts with", "Iniciado", "câmara 0", CaseOption::Maiusculas, {"103", "107", "109"}},
      {"ends with", "Finalizado", "RESFRIAMENTO", CaseOption::Maiusculas, {"103", "110"}},
      {"blanks around the text are trimmed",
       "Finalizado",
       "  resfriamento  ",
       CaseOption::Maiusculas,
       {"103", "110"}},
      {"equal, nothing matches", "=", "Câmara", CaseOption::Maiusculas, {}},
      {"a quote is only a character of the value", "Contendo", "' OR '1'='1", CaseOption::Maiusculas, {}},
      {"typed underscore is a wildcard",
       "Iniciado",
       "c_mara",
       CaseOption::Minusculas,
       {"103", "107", "109", "110"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QStringList seen;
    open(kCamaras, [&](Dialog& d) {
      QTest::mouseClick(d.chkInativos, Qt::LeftButton);  // every row, active or not
      search(d, QStringLiteral("Descrição"), c.mode, c.text, c.option);
      seen = codes(d);
    });
    EXPECT_EQ(seen, c.expected);
  }
}

// Normally only marked rows are returned. When an equal search leaves one row, the search itself
// confirms and that row counts as chosen, so no click on OK follows here.
TEST_F(ReportDialogTest, EqualOnACodeLeavingOneRowConfirmsAtOnce) {
  bool stillOpen = true;
  const auto result = open(kCamaras, [&](Dialog& d) {
    search(d, QStringLiteral("Código"), QStringLiteral("="), QStringLiteral("107"));
    stillOpen = d.isVisible();
  });
  EXPECT_FALSE(stillOpen);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(*result, QStringList{"107"}) << "the only row is returned although its mark is 0";
}

TEST_F(ReportDialogTest, ASearchTheDatabaseRefusesShowsItsErrorAndEmptiesTheGrid) {
  // "<" with a text that is no date on a date column: the database refuses the comparison.
  const QString sql = QStringLiteral(
      "SELECT 0 SEL, C.CODIGO_CAMARA \"Código\", TO_DATE('05/03/2025', 'DD/MM/YYYY') \"Data\" "
      "FROM KORVA_MAT.CAMARA C ORDER BY C.CODIGO_CAMARA");
  MessageLog messages;
  // Starting at -1 tells a count that was never read from a grid that is really empty.
  int rowsBefore = -1, rowsAfter = -1;
  bool stillOpen = false;
  bool resultOpen = true;
  open(sql, [&](Dialog& d) {
    rowsBefore = d.gridModel->rowCount();
    // The identical option keeps Upper() away from the column, so the date itself is compared with
    // the text.
    search(d, QStringLiteral("Data"), QStringLiteral("<"), QStringLiteral("abc"), CaseOption::Identico);
    rowsAfter = d.gridModel->rowCount();
    stillOpen = d.isVisible();
    resultOpen = d.cds_Pesquisa.active();
    d.B_Cancela->click();
  });
  // All five chambers, inactive ones included, because this statement has no ATIVO column and so
  // gets no filter.
  EXPECT_EQ(rowsBefore, 5);
  ASSERT_EQ(messages.requests.size(), 1u);
  EXPECT_EQ(messages.requests[0].kind, korva::toolkit::MessageKind::Error);
  EXPECT_TRUE(messages.requests[0].text.startsWith(QStringLiteral("ORA-")))
      << messages.requests[0].text.toStdString();
  EXPECT_EQ(rowsAfter, 0);
  EXPECT_TRUE(stillOpen);
  EXPECT_FALSE(resultOpen);
}

// The first search runs inside Open, so a single row is confirmed without any action by the user.
// Chamber 109 is inactive but is still found, as the statement has no ATIVO column to filter on.
TEST_F(ReportDialogTest, FirstSearchWithOneRowClosesAsSoonAsShown) {
  const QString one = QStringLiteral(
      "SELECT 0 SEL, C.CODIGO_CAMARA \"Código\", C.DESCRICAO \"Descrição\" FROM KORVA_MAT.CAMARA C "
      "WHERE C.CODIGO_CAMARA = 109");
  bool userActed = false;
  const auto result = open(one, [&](Dialog&) { userActed = true; });
  EXPECT_FALSE(userActed) << "the window closed while it was being shown";
  EXPECT_EQ(shownCount, 1);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(*result, QStringList{"109"});
}

TEST_F(ReportDialogTest, ACallStartsWithNoSearchTextWhateverTheCallBeforeLeft) {
  // The first call leaves "Hilton", identical case and both boxes ticked behind. On the
  // destinations, that text would leave one row ("Cota Hilton") and confirm it unseen.
  open(kCamaras, [&](Dialog& d) {
    QTest::mouseClick(d.chkInativos, Qt::LeftButton);
    search(d, QStringLiteral("Descrição"), QStringLiteral("Contendo"), QStringLiteral("Hilton"),
           CaseOption::Identico);
    // No chamber contains "Hilton", so the dialog stays open and has to be cancelled with the text
    // still in its box.
    EXPECT_TRUE(codes(d).isEmpty());
    d.B_Cancela->click();
  });
  const QString destinos = QStringLiteral(
      "select 0 SEL, d.sigla \"Destino\", d.descricao \"Descrição\", d.ativo "
      "from korva_pec.destino_abate d order by d.sigla");
  bool seen = false;
  QString text;
  bool upperCase = false, activeOnly = false;
  QStringList rows, parameter;
  const auto result = open(destinos, [&](Dialog& d) {
    seen = true;
    text = d.edtPesquisa->text();
    upperCase = d.rbMaiusculas->isChecked();
    activeOnly = d.chkAtivos->isChecked() && !d.chkInativos->isChecked();
    rows = codes(d);
    parameter << d.Q_Pesquisa.paramByName(QStringLiteral("VALOR_PESQUISA")).value().toString();
    d.B_Cancela->click();
  });
  EXPECT_TRUE(seen) << "the dialog confirmed a row before the user saw it";
  EXPECT_EQ(text, QString());
  EXPECT_TRUE(upperCase);
  EXPECT_TRUE(activeOnly);
  // The bound value is checked as well as the box, since an emptied box would not prove that the
  // first search ran without the old text.
  EXPECT_EQ(parameter, QStringList{"%%"});
  // Four rows also mean that nothing could be confirmed automatically, which would have happened
  // with the single "Cota Hilton" row.
  EXPECT_EQ(rows, (QStringList{"CE", "CH", "EX", "UE"}));
  EXPECT_FALSE(result.has_value());
}

TEST_F(ReportDialogTest, ConfirmWithoutMarksReturnsAnEmptyListAndResetsTheParameters) {
  const std::pair<const char*, std::function<void(Dialog&)>> confirms[] = {
      {"Enter in the grid", [](Dialog& d) { QTest::keyClick(d.grdPesquisa, Qt::Key_Return); }},
      {"the OK button", [](Dialog& d) { QTest::mouseClick(d.B_OK, Qt::LeftButton); }},
      {"the menu's OK", [](Dialog& d) { d.mnuOK->trigger(); }},
  };
  for (const auto& [name, confirm] : confirms) {
    SCOPED_TRACE(name);
    // Both parameters get values that differ from their reset state, 1 instead of 2 and a name
    // instead of nothing, so the checks after the call can tell that a reset took place.
    dialog->parametrosPesquisa.DefaultField = korva::data::Variant::fromInt32(1);
    dialog->parametrosPesquisa.nomeCampoAtivo = QStringLiteral("ATIVO");
    const auto result = open(kCamaras, confirm);
    // An empty list is still a value: the caller can tell "confirmed with nothing marked" from
    // "cancelled".
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->isEmpty());
    EXPECT_TRUE(dialog->parametrosPesquisa.Sql.isEmpty());
    EXPECT_FALSE(dialog->parametrosPesquisa.utilizaMultiplasSelecao);
    EXPECT_EQ(dialog->parametrosPesquisa.DefaultField.toInt32(), 2);
    EXPECT_TRUE(dialog->parametrosPesquisa.nomeCampoAtivo.isEmpty());
    EXPECT_FALSE(dialog->cds_Pesquisa.active());
  }
}

// Esc is tried from two controls because the key goes to whichever one has the focus. Closing the
// window has to count as a cancel too, with the same reset of the parameters as the buttons bring.
TEST_F(ReportDialogTest, EveryWayOfCancellingReturnsNothingAndResetsTheParameters) {
  const std::pair<const char*, std::function<void(Dialog&)>> cancels[] = {
      {"Esc in the grid", [](Dialog& d) { QTest::keyClick(d.grdPesquisa, Qt::Key_Escape); }},
      {"Esc in the search text", [](Dialog& d) { QTest::keyClick(d.edtPesquisa, Qt::Key_Escape); }},
      {"the Cancela button", [](Dialog& d) { QTest::mouseClick(d.B_Cancela, Qt::LeftButton); }},
      {"the menu's Cancela", [](Dialog& d) { d.mnuCancela->trigger(); }},
      {"the window's close box", [](Dialog& d) { d.close(); }},
  };
  for (const auto& [name, cancel] : cancels) {
    SCOPED_TRACE(name);
    dialog->parametrosPesquisa.DefaultField = korva::data::Variant::fromInt32(1);
    const auto result = open(kCamaras, cancel);
    EXPECT_FALSE(result.has_value());
    EXPECT_TRUE(dialog->parametrosPesquisa.Sql.isEmpty());
    EXPECT_FALSE(dialog->parametrosPesquisa.utilizaMultiplasSelecao);
    EXPECT_EQ(dialog->parametrosPesquisa.DefaultField.toInt32(), 2);
  }
}

TEST_F(ReportDialogTest, LocalizarIsEnabledExactlyWhileThereIsASearchText) {
  // Each flag starts as the opposite of what is expected, so the test also fails if the lambda
  // never gets to read the button.
  bool emptyEnabled = true, typedEnabled = false, clearedEnabled = true;
  open(kCamaras, [&](Dialog& d) {
    emptyEnabled = d.B_Localizar->isEnabled();
    typeText(d.edtPesquisa, QStringLiteral("07"));
    typedEnabled = d.B_Localizar->isEnabled();
    // Two characters were typed, so it takes two Backspaces to empty the box again.
    QTest::keyClick(d.edtPesquisa, Qt::Key_Backspace);
    QTest::keyClick(d.edtPesquisa, Qt::Key_Backspace);
    clearedEnabled = d.B_Localizar->isEnabled();
  });
  EXPECT_FALSE(emptyEnabled);
  EXPECT_TRUE(typedEnabled);
  EXPECT_FALSE(clearedEnabled);
}

TEST_F(ReportDialogTest, MarkedRowsAreReturnedAndANewSearchLosesTheMarks) {
  QStringList marksAfterSearch;
  const auto result = open(kCamaras, [&](Dialog& d) {
    // With active rows only, rows 0 and 2 are 103 and 110, which gives the marks 1, 0, 1.
    clickCell(*d.grdPesquisa, 0, 0);
    clickCell(*d.grdPesquisa, 2, 0);
    ASSERT_EQ(marks(d), (QStringList{"1", "0", "1"}));
    // The marks live only in the fetched rows. Searching again reads them anew, and the
    // statement's constant 0 SEL comes back for each one.
    QTest::keyClick(d.edtPesquisa, Qt::Key_F3);  // the same search again
    marksAfterSearch = marks(d);
    // Row 1 ends marked, and row 2 is marked and cleared again, so 107 alone is left for the
    // result.
    clickCell(*d.grdPesquisa, 1, 0);
    clickCell(*d.grdPesquisa, 2, 0);
    clickCell(*d.grdPesquisa, 2, 0);  // a second click clears the mark
    d.B_OK->click();
  });
  EXPECT_EQ(marksAfterSearch, (QStringList{"0", "0", "0"}));
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(*result, QStringList{"107"});
}

TEST_F(ReportDialogTest, MarkButtons) {
  QStringList afterAll, afterInvert, afterOneInverted, afterClear;
  int currentRow = -1;
  const auto result = open(kCamaras, [&](Dialog& d) {
    // Brings in the inactive chambers, which makes five rows; the row numbers below count over all
    // of them.
    QTest::mouseClick(d.chkInativos, Qt::LeftButton);
    clickCell(*d.grdPesquisa, 3, 1);  // the current row, which every operation returns to
    d.B_SelecionarTodos->click();
    afterAll = marks(d);
    d.B_InverterSelecao->click();
    afterInvert = marks(d);
    // From all zeros, this click gives 0, 1, 0, 0, 0, and the inversion after it turns that into
    // 1, 0, 1, 1, 1.
    clickCell(*d.grdPesquisa, 1, 0);
    d.B_InverterSelecao->click();
    afterOneInverted = marks(d);
    // recNo counts from 1 and grid rows from 0.
    currentRow = d.cds_Pesquisa.recNo() - 1;
    d.B_DesmarcarTodos->click();
    afterClear = marks(d);
    // Inverting the cleared marks sets all five; the click on row 4 then takes 121 out again,
    // leaving the four codes expected at the end.
    d.B_InverterSelecao->click();
    clickCell(*d.grdPesquisa, 4, 0);
    d.B_OK->click();
  });
  EXPECT_EQ(afterAll, (QStringList{"1", "1", "1", "1", "1"}));
  EXPECT_EQ(afterInvert, (QStringList{"0", "0", "0", "0", "0"}));
  EXPECT_EQ(afterOneInverted, (QStringList{"1", "0", "1", "1", "1"}));
  EXPECT_EQ(afterClear, (QStringList{"0", "0", "0", "0", "0"}));
  EXPECT_EQ(currentRow, 1) << "the row clicked last stays current through a mark operation";
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(*result, (QStringList{"103", "107", "109", "110"}));
}

// The double click lands on the description, not on the mark column, and still marks its row. The
// earlier mark on 103 is kept, so both codes come back in grid order.
TEST_F(ReportDialogTest, DoubleClickMarksTheRowAndConfirms) {
  const auto result = open(kCamaras, [&](Dialog& d) {
    clickCell(*d.grdPesquisa, 0, 0);
    clickCell(*d.grdPesquisa, 2, 2, /*twice=*/true);
  });
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(*result, (QStringList{"103", "110"}));
}

TEST_F(ReportDialogTest, ActiveAndInactiveBoxes) {
  struct Case {
    const char* name;
    bool ativos;
    bool inativos;
    QStringList expected;
  } cases[] = {
      {"Ativos alone", true, false, {"103", "107", "110"}},
      {"Inativos alone", false, true, {"109", "121"}},
      {"both: no condition", true, true, {"103", "107", "109", "110", "121"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QStringList seen;
    bool filterShown = false;
    open(kCamaras, [&](Dialog& d) {
      filterShown = d.Panel_Situacao->isVisible();
      // The order matters for "Inativos alone": with Ativos cleared first, neither box would be
      // ticked for a moment and the warning would appear.
      if (c.inativos) QTest::mouseClick(d.chkInativos, Qt::LeftButton);
      if (!c.ativos) QTest::mouseClick(d.chkAtivos, Qt::LeftButton);
      seen = codes(d);
    });
    EXPECT_TRUE(filterShown);
    EXPECT_EQ(seen, c.expected);
  }
}

// Without a ticked box no new search replaces the result, so the three active rows from the
// opening search remain in the grid.
TEST_F(ReportDialogTest, NeitherBoxTickedWarnsAndKeepsTheRows) {
  MessageLog messages;
  QStringList seen;
  open(kCamaras, [&](Dialog& d) {
    QTest::mouseClick(d.chkAtivos, Qt::LeftButton);
    seen = codes(d);
  });
  ASSERT_EQ(messages.requests.size(), 1u);
  EXPECT_EQ(messages.requests[0].kind, korva::toolkit::MessageKind::Information);
  EXPECT_EQ(messages.requests[0].text,
            QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
  EXPECT_EQ(seen, (QStringList{"103", "107", "110"}));
}

// A box click repeats the search with the text still in place but never confirms by itself. The
// rows go from 103, 107, 110 to four with 109 added, then to 109 alone, and the user still has to
// decide.
TEST_F(ReportDialogTest, ABoxThatNarrowsToOneRowDoesNotClose) {
  // Only one inactive row carries "Câmara" in its description.
  bool stillOpen = false;
  QStringList seen;
  const auto result = open(kCamaras, [&](Dialog& d) {
    search(d, QStringLiteral("Descrição"), QStringLiteral("Iniciado"), QStringLiteral("câmara"));
    QTest::mouseClick(d.chkInativos, Qt::LeftButton);
    QTest::mouseClick(d.chkAtivos, Qt::LeftButton);
    seen = codes(d);
    stillOpen = d.isVisible();
    d.B_Cancela->click();
  });
  EXPECT_EQ(seen, QStringList{"109"});
  EXPECT_TRUE(stillOpen);
  EXPECT_FALSE(result.has_value());
}

// The column is recognised by an exact match of its name, so "ativo" does not pick out ATIVO and
// the column stays visible and searchable. In the condition the name is unquoted, and the database
// ignores its case, so the filter works all the same.
TEST_F(ReportDialogTest, LowerCaseActiveColumnNameStaysASearchableDataColumn) {
  dialog->parametrosPesquisa.nomeCampoAtivo = QStringLiteral("ativo");
  QStringList searchColumns;
  bool activeShownAsData = false;
  QStringList seen;
  open(kCamaras, [&](Dialog& d) {
    for (int i = 0; i < d.cmbCampo->count(); ++i) searchColumns << d.cmbCampo->itemText(i);
    activeShownAsData =
        !d.grdPesquisa->isColumnHidden(3) && d.gridModel->binding(3) == QStringLiteral("ATIVO");
    seen = codes(d);
  });
  EXPECT_EQ(searchColumns, (QStringList{"Código", "Descrição", "ATIVO"}));
  EXPECT_TRUE(activeShownAsData);
  EXPECT_EQ(seen, (QStringList{"103", "107", "110"})) << "the filter itself still applies";
}

TEST_F(ReportDialogTest, WithoutAnActiveColumnTheFilterRowIsHiddenAndNothingIsRed) {
  const QString sql = QStringLiteral(
      "SELECT 0 SEL, C.CODIGO_CAMARA \"Código\", C.DESCRICAO \"Descrição\" FROM KORVA_MAT.CAMARA C "
      "ORDER BY C.CODIGO_CAMARA");
  bool filterShown = true;
  QStringList seen;
  open(sql, [&](Dialog& d) {
    filterShown = d.Panel_Situacao->isVisible();
    seen = codes(d);
  });
  EXPECT_FALSE(filterShown);
  // The inactive chambers 109 and 121 are listed too, because no condition on ATIVO can be added.
  EXPECT_EQ(seen, (QStringList{"103", "107", "109", "110", "121"}));
}

TEST_F(ReportDialogTest, GridLayoutOfMultipleAndSingleMode) {
  struct Seen {
    bool markShown = false;
    bool stripShown = false;
    QString markTitle;
    QStringList visibleTitles;
  };
  // Titles are collected from column 1 on, since column 0 is reserved for the mark in both modes
  // and is merely hidden in single mode. That is why a statement without SEL still shows its first
  // column at index 1.
  auto look = [](Dialog& d, Seen& seen) {
    seen.markShown = !d.grdPesquisa->isColumnHidden(0);
    seen.stripShown = d.Panel_Marcas->isVisible();
    seen.markTitle = d.gridModel->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString();
    for (int column = 1; column < d.gridModel->columnCount(); ++column)
      if (!d.grdPesquisa->isColumnHidden(column))
        seen.visibleTitles << d.gridModel->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
  };
  Seen multiple, single;
  open(kCamaras, [&](Dialog& d) { look(d, multiple); });
  const QString singleSql = QStringLiteral(
      "SELECT C.CODIGO_CAMARA \"Código\", C.DESCRICAO \"Descrição\", C.ATIVO FROM KORVA_MAT.CAMARA C "
      "ORDER BY C.CODIGO_CAMARA");
  QStringList singleResult;
  const auto result = open(
      singleSql,
      [&](Dialog& d) {
        look(d, single);
        // Makes 107 the current row; in single mode that replaces a mark, and OK returns its code.
        clickCell(*d.grdPesquisa, 1, 1);
        d.B_OK->click();
      },
      /*multiple=*/false);
  EXPECT_TRUE(multiple.markShown);
  EXPECT_TRUE(multiple.stripShown);
  EXPECT_TRUE(multiple.markTitle.isEmpty());
  EXPECT_EQ(multiple.visibleTitles, (QStringList{"Código", "Descrição"}));
  EXPECT_FALSE(single.markShown);
  EXPECT_FALSE(single.stripShown);
  EXPECT_EQ(single.visibleTitles, (QStringList{"Código", "Descrição"}));
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(*result, QStringList{"107"}) << "single mode returns the current row's first column";
}

TEST_F(ReportDialogTest, ColumnsShareTheWidthUpToThreeNamesAndFitTheirContentBeyond) {
  // Interactive is neither of the expected modes, so a value that was never read cannot pass.
  QHeaderView::ResizeMode three = QHeaderView::Interactive, four = QHeaderView::Interactive;
  open(kCamaras, [&](Dialog& d) { three = d.grdPesquisa->horizontalHeader()->sectionResizeMode(1); });
  const QString fourNames = QStringLiteral(
      "SELECT 0 SEL, C.CODIGO_CAMARA \"Código\", C.NUMERO_CAMARA \"Número\", C.DESCRICAO \"Descrição\", "
      "C.ATIVO "
      "FROM KORVA_MAT.CAMARA C");
  open(fourNames, [&](Dialog& d) { four = d.grdPesquisa->horizontalHeader()->sectionResizeMode(1); });
  // The names counted are those after SEL, and ATIVO is among them although it is hidden: this
  // statement has exactly three, and the next one goes over the limit with four.
  EXPECT_EQ(three, QHeaderView::Stretch);
  EXPECT_EQ(four, QHeaderView::ResizeToContents);
}

// With both kinds shown, row 0 is selected, row 1 (107) is active and row 2 (109) inactive. The
// description cells of these three are compared in one picture of the grid.
TEST_F(ReportDialogTest, InactiveRowsArePaintedRedAndTheSelectedRowOnDarkBlue) {
  QImage image;
  QRect selectedCell, inactiveCell, activeCell;
  open(kCamaras, [&](Dialog& d) {
    QTest::mouseClick(d.chkInativos, Qt::LeftButton);
    clickCell(*d.grdPesquisa, 0, 1);
    selectedCell = d.grdPesquisa->visualRect(d.gridModel->index(0, 2));
    activeCell = d.grdPesquisa->visualRect(d.gridModel->index(1, 2));
    inactiveCell = d.grdPesquisa->visualRect(d.gridModel->index(2, 2));
    // Grabbed from the viewport because visualRect gives viewport coordinates, and inside the
    // lambda because the rows must still be on screen.
    image = d.grdPesquisa->viewport()->grab().toImage();
  });
  ASSERT_FALSE(image.isNull());
  const qreal ratio = image.devicePixelRatio();
  // Counts matching pixels inside a cell, leaving out its outermost pixels so that grid lines do
  // not count. Cell positions are logical, so each is multiplied by the ratio: at 2.0, x = 30
  // reads image column 60.
  auto count = [&](const QRect& rect, auto predicate) {
    int n = 0;
    for (int y = rect.top() + 1; y < rect.bottom(); ++y)
      for (int x = rect.left() + 1; x < rect.right(); ++x)
        if (predicate(QColor(image.pixel(int(x * ratio), int(y * ratio))))) ++n;
    return n;
  };
  auto darkBlue = [](const QColor& c) { return c == QColor(10, 36, 106); };
  // The limits leave room for smoothed letter edges: pure red passes, while a half blend with
  // white such as 255, 128, 128 does not.
  auto reddish = [](const QColor& c) { return c.red() > 150 && c.green() < 100 && c.blue() < 100; };
  // More than half the cell must have the exact colour, which only a filled background reaches;
  // the red text below needs just one pixel, because letters cover little of a cell.
  EXPECT_GT(count(selectedCell, darkBlue), selectedCell.width() * selectedCell.height() / 2);
  EXPECT_GT(count(inactiveCell, reddish), 0) << "the inactive chamber's text is red";
  EXPECT_EQ(count(activeCell, reddish), 0);
}

// Here the statement fails before there is anything to show, so Open returns no value, shows
// neither window nor message, and still resets its parameters. The last case has SEL and ten more
// columns.
TEST_F(ReportDialogTest, AStatementThatCannotRunEndsOpenQuietly) {
  MessageLog messages;
  struct Case {
    const char* name;
    QString sql;
  } cases[] = {
      {"bad SQL", "SELECT 0 SEL, FROM KORVA_MAT.CAMARA"},
      {"missing table", "SELECT 0 SEL, X \"X\", Y \"Y\" FROM KORVA_MAT.NADA"},
      {"more columns than the grid holds",
       "SELECT 0 SEL, 1 A, 2 B, 3 C, 4 D, 5 E, 6 F, 7 G, 8 H, 9 I, 10 J FROM DUAL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialog->parametrosPesquisa.DefaultField = korva::data::Variant::fromInt32(1);
    const auto result = open(c.sql, [](Dialog&) {});
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(shownCount, 0);
    EXPECT_EQ(dialog->parametrosPesquisa.DefaultField.toInt32(), 2);
    EXPECT_TRUE(dialog->parametrosPesquisa.Sql.isEmpty());
  }
  // Checked once after the loop, so it covers all the cases together.
  EXPECT_TRUE(messages.requests.empty());
}

TEST_F(ReportDialogTest, ANonIdentifierActiveColumnNameIsRefusedQuietly) {
  MessageLog messages;
  // The name becomes part of the condition's text, where this value would read "AND 1=1 OR ATIVO =
  // 1" and change what the WHERE selects. Open therefore ends before the window is shown.
  dialog->parametrosPesquisa.nomeCampoAtivo = QStringLiteral("1=1 OR ATIVO");
  const auto result = open(kCamaras, [](Dialog&) {});
  EXPECT_FALSE(result.has_value());
  EXPECT_EQ(shownCount, 0);
  EXPECT_TRUE(messages.requests.empty());
}

}  // namespace
}  // namespace korva::test
