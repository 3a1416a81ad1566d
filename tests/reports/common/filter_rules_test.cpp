// The pickers' rules on a real plant session: exclusions rebuilt from the memo (or not, in R03),
// codes appended, never replaced, and a cancelled dialog changing nothing. The dialog is played by
// a stand-in that runs the candidate statement and marks rows, as a user would in the real one.
#include "reports/common/filter_rules.h"

#include <gtest/gtest.h>

#include <QFile>

#include "platform/data/data_error.h"
#include "platform/data/query.h"
#include "reports/common/candidate_sql.h"
#include "reports/common/clausula_in_keys.h"
#include "reports/common/clausula_in_rows.h"
#include "reports/common/demo_backend.h"
#include "reports/common/demo_plant.h"
#include "session/database_routines.h"
#include "support/test_paths.h"

namespace korva::reports {
namespace {

using test::RowsOfKey;

// Builds the candidate statement from the SQL file in the source tree, so the tests run the text
// the report has. A file that cannot be opened throws its path, which stops the test before it
// could work with an empty statement.
QString destinationStatement(const char* file) {
  QFile stored(korva::test::sourceDir() + QLatin1Char('/') + QLatin1String(file));
  if (!stored.open(QIODevice::ReadOnly)) throw std::runtime_error(file);
  return DestinationCandidatesSql(QString::fromUtf8(stored.readAll()));
}

// The dialog: runs the statement, shows what it offers and marks the codes asked for.
struct DialogoDeTeste {
  // A code listed here that the statement does not offer is passed over without an error, so tests
  // look at oferecidos to learn what was on offer.
  QStringList marcar;
  bool cancela = false;
  QStringList oferecidos;
  int aberturas = 0;

  // The returned function holds this object by pointer and reads marcar and cancela when it runs.
  // A test can therefore change them between two picks, but the object must outlive the function.
  MultipleSearch pesquisa() {
    return [this](const QString& sql) -> std::optional<QStringList> {
      // Counted before the statement runs, so 0 proves that the search was not even started.
      ++aberturas;
      data::Query query(Global_Library->DBXConnection);
      query.setSqlText(sql);
      query.open();
      oferecidos.clear();
      QStringList marcados;
      for (query.first(); !query.eof(); query.next()) {
        const QString code = query.result().field(1).asString();
        oferecidos << code;
        // Marked codes follow the order of the statement, not that of marcar: asking for RUS and
        // CHL gives CHL, RUS when CHL is offered first.
        if (marcar.contains(code)) marcados << code;
      }
      // No value means cancelled; an empty list means accepted with nothing marked.
      if (cancela) return std::nullopt;
      return marcados;
    };
  }
};

// On the file and on the server holding the same demo.
class RegrasDoFiltro : public ::testing::TestWithParam<test::Backend> {
 protected:
  // Rows under these keys decide what is offered, so each test starts with both keys empty. The
  // session is a member and already open when this runs.
  void SetUp() override {
    LimpaClausulaIn(ClausulaInKeys::kDestinations);
    LimpaClausulaIn(ClausulaInKeys::kLots);
  }
  test::PlantSession sessao{test::DemoLogin(GetParam())};
  DialogoDeTeste dialogo;
};

TEST_P(RegrasDoFiltro, PickedCodesAreAppendedAfterWhatTheMemoHolds) {
  FilterRules regras(DestinationFilter());
  // The blank line shows that the memo is kept as it stands: picks go after it and do not fill it.
  QStringList memo{"UE", ""};
  dialogo.marcar = {"RUS", "CHL"};
  ASSERT_TRUE(regras.Pick(memo, destinationStatement("src/reports/r08/sql/PesquisaDestinos.sql"),
                          dialogo.pesquisa()));
  EXPECT_EQ(memo, (QStringList{"UE", "", "CHL", "RUS"})) << "in the dialog's order, after the memo";
  EXPECT_FALSE(dialogo.oferecidos.contains(QStringLiteral("UE"))) << "a code in the memo is not offered";
}

TEST_P(RegrasDoFiltro, RefreshFormOffersAgainACodeDeletedByHand) {
  FilterRules regras(DestinationFilter());
  const QString sql = destinationStatement("src/reports/r10/sql/PesquisaDestinos.sql");
  QStringList memo;
  dialogo.marcar = {"CHN"};
  regras.Pick(memo, sql, dialogo.pesquisa());
  memo.clear();  // the user deletes the line
  dialogo.marcar.clear();
  // Nothing is marked this time; the pick only shows what is offered once the exclusions have been
  // rebuilt from the empty memo.
  regras.Pick(memo, sql, dialogo.pesquisa());
  EXPECT_TRUE(dialogo.oferecidos.contains(QStringLiteral("CHN")));
}

TEST_P(RegrasDoFiltro, R03FormKeepsAPickedCodeExcludedUntilTheNextRunRewritesKey3) {
  FilterRules regras(DestinationFilterR03());
  const QString sql = destinationStatement("src/reports/r03/sql/PesquisaDestinos.sql");
  QStringList memo{"MI"};  // typed by hand: not under key 3 before a run
  dialogo.marcar = {"CHN"};
  regras.Pick(memo, sql, dialogo.pesquisa());
  EXPECT_TRUE(dialogo.oferecidos.contains(QStringLiteral("MI"))) << "no refresh from the memo in R03";
  EXPECT_EQ(RowsOfKey(ClausulaInKeys::kDestinations), (QStringList{"CHN|"})) << "written at once on pick";

  // The memo no longer holds CHN, but its row from the first pick is still under the key, and the
  // R03 form does not rebuild the key when picking.
  memo = QStringList{"MI"};  // the user deletes CHN again
  dialogo.marcar.clear();
  regras.Pick(memo, sql, dialogo.pesquisa());
  EXPECT_FALSE(dialogo.oferecidos.contains(QStringLiteral("CHN"))) << "still excluded";

  // Write() replaces the rows under the key with the memo's lines, so the two codes change places:
  // MI becomes excluded and CHN is offered again.
  regras.Write(memo);
  regras.Pick(memo, sql, dialogo.pesquisa());
  EXPECT_TRUE(dialogo.oferecidos.contains(QStringLiteral("CHN"))) << "the run rewrote key 3 from the memo";
  EXPECT_FALSE(dialogo.oferecidos.contains(QStringLiteral("MI")));
}

TEST_P(RegrasDoFiltro, ACancelledDialogLeavesTheMemoButTheRefreshedExclusionsStay) {
  FilterRules regras(DestinationFilter());
  QStringList memo{"UE", "CHL"};
  dialogo.marcar = {"RUS"};
  dialogo.cancela = true;
  EXPECT_FALSE(regras.Pick(memo, destinationStatement("src/reports/r08/sql/PesquisaDestinos.sql"),
                           dialogo.pesquisa()));
  EXPECT_EQ(memo, (QStringList{"UE", "CHL"}));
  // The memo's codes go under the key before the dialog opens, and cancelling does not take them
  // back. RUS, marked in the cancelled dialog, is not among them.
  EXPECT_EQ(RowsOfKey(ClausulaInKeys::kDestinations), (QStringList{"UE|", "CHL|"}));
}

TEST_P(RegrasDoFiltro, ANonIntegerLotLineStopsThePickerBeforeTheDialogOpens) {
  FilterRules regras(LotFilter());
  QStringList memo{"1", "dois", "3"};
  try {
    // Lines are converted one at a time while they are written: "1" is already under the key when
    // "dois" throws, "3" is not reached, and the statement does not run.
    regras.Pick(memo, QStringLiteral("SELECT 0 SEL, 1 X FROM DUAL"), dialogo.pesquisa());
    FAIL() << "the line was accepted";
  } catch (const data::DataError& error) {
    EXPECT_EQ(error.message(), QStringLiteral("'dois' não é um valor inteiro válido."));
  }
  EXPECT_EQ(dialogo.aberturas, 0);
  EXPECT_EQ(memo, (QStringList{"1", "dois", "3"}));
  EXPECT_EQ(RowsOfKey(ClausulaInKeys::kLots), (QStringList{"|1"})) << "the line before it is written";
}

TEST_P(RegrasDoFiltro, TheLabelShowsTheAllTextOnlyForABlankMemo) {
  struct Case {
    const char* why;
    FilterSettings settings;
    QString inicial;
    QString todos;
  };
  const Case cases[] = {
      {"R03 destinations", DestinationFilterR03(), QStringLiteral("<Todos>"), QStringLiteral("< Todas >")},
      {"R08/R10 destinations", DestinationFilter(), QStringLiteral("<Todas>"), QStringLiteral("<Todas>")},
      {"lots", LotFilter(), QStringLiteral("<Todas>"), QStringLiteral("<Todos>")},
      {"chambers", ChamberFilterR10(), QStringLiteral("<Todas>"), QStringLiteral("<Todas>")},
  };
  for (const Case& c : cases) {
    FilterRules regras(c.settings);
    EXPECT_EQ(c.settings.initialLabel, c.inicial) << c.why;
    // Line ends and tabs count as blank too; a single other character, as in the next check,
    // empties the label.
    EXPECT_EQ(regras.LabelAfterExit(QStringLiteral(" \n\t")), c.todos) << c.why;
    EXPECT_EQ(regras.LabelAfterExit(QStringLiteral("\n 7")), QString()) << c.why;
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, RegrasDoFiltro, test::Backends(), test::BackendSuffix);

}  // namespace
}  // namespace korva::reports
