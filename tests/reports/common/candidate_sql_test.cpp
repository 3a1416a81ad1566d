// Candidate statements of the pickers: fragments joined, company and date pasted where the stored
// statement expects them, and the result runs on the plant database excluding what the key holds.
#include "reports/common/candidate_sql.h"

#include <gtest/gtest.h>

#include <QFile>

#include "platform/data/data_error.h"
#include "platform/data/query.h"
#include "reports/common/clausula_in_keys.h"
#include "reports/common/demo_backend.h"
#include "reports/common/demo_plant.h"
#include "session/database_routines.h"
#include "session/global_library.h"
#include "support/test_paths.h"

namespace korva::reports {
namespace {

using test::DemoDate;

// The path is relative to the source tree, so the tests read the very statements kept beside the
// reports. A file that does not open throws with its path, which gtest reports as a failure of the
// running test.
QString stored(const char* relative) {
  QFile file(korva::test::sourceDir() + QLatin1Char('/') + QLatin1String(relative));
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(relative);
  return QString::fromUtf8(file.readAll());
}

data::DateTime dataDemo() {
  return data::DateTime::fromQDate(DemoDate());
}

// Fields count from zero, so field(1) is the second column. The query uses the module's
// connection, so a session must be open, and rows that the test puts under a key are visible to
// the statement.
QStringList firstColumnAfterSel(const QString& sql) {
  data::Query query(Global_Library->DBXConnection);
  query.setSqlText(sql);
  query.open();
  QStringList values;
  for (query.first(); !query.eof(); query.next()) values << query.result().field(1).asString();
  return values;
}

// Each pair holds a fragment's index, from zero, and the text pasted after that fragment: {0, "1"}
// puts 1 between "a = " and " and b = ". Values go in as they are, so a text value brings its own
// quotes.
TEST(SqlCandidatos, FragmentsAreJoinedWithTheValuesPastedBetweenThem) {
  EXPECT_EQ(BuildCandidateSql({"a = ", " and b = ", " order"}, {{0, "1"}, {1, "'x'"}}),
            QStringLiteral("a = 1 and b = 'x' order"));
  // Only the line end is cut; the blank before it stays, because it separates words once the
  // fragments are joined.
  EXPECT_EQ(SqlFragments(QStringLiteral("one \ntwo\n")), (QStringList{"one ", "two"}))
      << "the file's last line end is not a fragment";
  EXPECT_THROW(BuildCandidateSql({"a"}, {{1, "1"}}), data::DataError) << "a value past the fragments";
}

// Company codes arrive as doubles and must lose the decimals, 120.0 becoming 120. Dates are
// written day first, with the quotes already around them.
TEST(SqlCandidatos, ProgramValuesArePlainNumbersAndQuotedShortDates) {
  EXPECT_EQ(CompanyCodeText(1.0), QStringLiteral("1"));
  EXPECT_EQ(CompanyCodeText(120.0), QStringLiteral("120"));
  EXPECT_EQ(PastedDateText(data::DateTime::fromDate(2026, 3, 5)), QStringLiteral("'05/03/2026'"));
}

// The expected text repeats the stored files' runs of blanks, so a change of spacing in either
// edition fails here as well as a misplaced value.
TEST(SqlCandidatos, LotStatementTakesCompanyAfterTheFirstFragmentAndDateAfterTheSecond) {
  for (const char* file :
       {"src/reports/r08/sql/PesquisaLotes.sql", "src/reports/r10/sql/PesquisaLotes.sql"}) {
    const QString sql = LotCandidatesSql(stored(file), 1, dataDemo());
    EXPECT_FALSE(sql.contains(QLatin1Char('\n'))) << file << ": one line of text";
    EXPECT_TRUE(sql.contains(QStringLiteral(
        "o.codigo_empresa = 1   and l.data =  '10/03/2026'   and not exists (select 1 from korva.clausula_in c "
        "where c.chave = 4 and c.numero = l.sequencia)  order by l.sequencia ")))
        << file << ": " << sql.toStdString();
  }
}

// Company 2 is used here, so a company code fixed at 1 would show.
TEST(SqlCandidatos, ChamberStatementTakesCompanyAfterTheFirstFragmentAndDateAfterTheSixth) {
  for (const char* file :
       {"src/reports/r08/sql/PesquisaCamaras.sql", "src/reports/r10/sql/PesquisaCamaras.sql"}) {
    const QString sql = ChamberCandidatesSql(stored(file), 2, dataDemo());
    EXPECT_TRUE(
        sql.contains(QStringLiteral("A.CODIGO_EMPRESA = 2                  AND E.ID_CAMARA = C.ID_CAMARA)")))
        << file;
    EXPECT_TRUE(
        sql.endsWith(QStringLiteral("H.DATA_ABATE  =  '10/03/2026') ORDER BY C.CODIGO_CAMARA ASC   ")))
        << file << ": " << sql.toStdString();
  }
}

// On the file and on the server holding the same demo.
class CandidatosNaPlanta : public ::testing::TestWithParam<test::Backend> {
 protected:
  // As a member of the fixture, the session opens before each test body and closes after it, on
  // the backend the parameter names.
  test::PlantSession sessao{test::DemoLogin(GetParam())};
};

TEST_P(CandidatosNaPlanta, LotsOfTheCompanyAndDateExceptThoseUnderKey4) {
  const QString sql = LotCandidatesSql(stored("src/reports/r08/sql/PesquisaLotes.sql"), 1, dataDemo());
  LimpaClausulaIn(ClausulaInKeys::kLots);
  const QStringList all = firstColumnAfterSel(sql);
  test::PlantFile planta;
  // The expected count comes from a separate query on the plant's tables, not from the statement
  // under test. Here the date is compared as a day number.
  const double expected = planta.number(
      "SELECT COUNT(*) FROM KORVA_PEC__LOTE_ABATE L JOIN KORVA_PEC__ORDEM_COMPRA_GADO O"
      " ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO WHERE O.CODIGO_EMPRESA = 1 AND L.DATA = " +
      std::to_string(test::DemoDay()));
  // Two lots at least, so that one is still offered after the first has been put under the key.
  ASSERT_GE(all.size(), 2);
  EXPECT_EQ(all.size(), qsizetype(expected));
  InsereClausulaIn(ClausulaInKeys::kLots, data::Variant::fromInt32(all.first().toInt()));
  const QStringList rest = firstColumnAfterSel(sql);
  // mid(1) is the list without its first lot, so the others must stay, in the same order.
  EXPECT_EQ(rest, all.mid(1)) << "a lot already in the memo is not offered again";
}

TEST_P(CandidatosNaPlanta, ChambersOfTheCompanyOpenedOnTheDate) {
  LimpaClausulaIn(ClausulaInKeys::kExcludedChambers);
  const QStringList r08 = firstColumnAfterSel(
      ChamberCandidatesSql(stored("src/reports/r08/sql/PesquisaCamaras.sql"), 1, dataDemo()));
  const QStringList r10 = firstColumnAfterSel(
      ChamberCandidatesSql(stored("src/reports/r10/sql/PesquisaCamaras.sql"), 1, dataDemo()));
  ASSERT_FALSE(r08.isEmpty());
  EXPECT_EQ(r08, r10) << "the two editions differ in blanks only";
  // An empty list would pass this loop unchecked, hence the ASSERT_FALSE above.
  for (const QString& code : r08)
    EXPECT_TRUE(code.toInt() > 100 && code.toInt() <= 120) << code.toStdString();
}

TEST_P(CandidatosNaPlanta, DestinationsOfTypePExceptThoseUnderKey3) {
  LimpaClausulaIn(ClausulaInKeys::kDestinations);
  const QString sql = DestinationCandidatesSql(stored("src/reports/r03/sql/PesquisaDestinos.sql"));
  const QStringList all = firstColumnAfterSel(sql);
  // The whole list is compared, so the order by priority is checked together with the type.
  EXPECT_EQ(all, (QStringList{"HIL", "UE", "CHL", "RUS", "CHN", "ARA", "MI"}))
      << "type P only, by priority (CONS is internal)";
  InsereClausulaIn(ClausulaInKeys::kDestinations, data::Variant::fromString(QStringLiteral("CHL")));
  EXPECT_FALSE(firstColumnAfterSel(sql).contains(QStringLiteral("CHL")));
}

// Runs every TEST_P above once for each backend, with the backend's suffix in the test's name.
INSTANTIATE_TEST_SUITE_P(Backends, CandidatosNaPlanta, test::Backends(), test::BackendSuffix);

}  // namespace
}  // namespace korva::reports
