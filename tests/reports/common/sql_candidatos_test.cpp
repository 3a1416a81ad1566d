// Candidate statements of the pickers: fragments joined, company and date pasted where the stored
// statement expects them, and the result runs on the plant database excluding what the key holds.
#include <gtest/gtest.h>

#include <QFile>

#include "platform/data/data_error.h"
#include "platform/data/query.h"
#include "reports/common/chaves_clausula_in.h"
#include "reports/common/planta_demo.h"
#include "reports/common/sql_candidatos.h"
#include "session/global_library.h"
#include "session/rotinas_banco.h"
#include "support/test_paths.h"

namespace korva::reports {
namespace {

using test::DataDemo;

QString stored(const char* relative) {
  QFile file(korva::test::sourceDir() + QLatin1Char('/') + QLatin1String(relative));
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(relative);
  return QString::fromUtf8(file.readAll());
}

data::DateTime dataDemo() { return data::DateTime::fromQDate(DataDemo()); }

// Needs an open session, since the query runs on the global library's connection. Values keep the
// statement's row order, which the callers compare.
QStringList firstColumnAfterSel(const QString& sql) {
  data::Query query(Global_Library->DBXConnection);
  query.setSqlText(sql);
  query.open();
  QStringList values;
  for (query.first(); !query.eof(); query.next()) values << query.result().field(1).asString();
  return values;
}

TEST(SqlCandidatos, FragmentsAreJoinedWithTheValuesPastedBetweenThem) {
  // Each value is paired with the zero-based index of the fragment it follows: "1" goes after
  // fragment 0 and "'x'" after fragment 1. Nothing is added between the pieces, so blanks and
  // quotes must come from the fragments or the values.
  EXPECT_EQ(MontaSqlCandidatos({"a = ", " and b = ", " order"}, {{0, "1"}, {1, "'x'"}}),
            QStringLiteral("a = 1 and b = 'x' order"));
  // The blank before a line end belongs to its fragment and is kept; without it, two words could
  // run together once the line ends are gone.
  EXPECT_EQ(FragmentosSql(QStringLiteral("one \ntwo\n")), (QStringList{"one ", "two"}))
      << "the file's last line end is not a fragment";
  // One fragment has index 0 only, so a value for index 1 has no place and is refused rather than
  // dropped.
  EXPECT_THROW(MontaSqlCandidatos({"a"}, {{1, "1"}}), data::DataError) << "a value past the fragments";
}

TEST(SqlCandidatos, ProgramValuesArePlainNumbersAndQuotedShortDates) {
  // The code arrives as a floating-point number and must be pasted without a decimal part.
  EXPECT_EQ(TextoCodigoEmpresa(1.0), QStringLiteral("1"));
  EXPECT_EQ(TextoCodigoEmpresa(120.0), QStringLiteral("120"));
  // Day and month are padded to two digits, and the quotes are part of the returned text, so a
  // fragment must not add its own.
  EXPECT_EQ(TextoDataColada(data::DateTime::fromDate(2026, 3, 5)), QStringLiteral("'05/03/2026'"));
}

TEST(SqlCandidatos, LotStatementTakesCompanyAfterTheFirstFragmentAndDateAfterTheSecond) {
  for (const char* file : {"src/reports/r08/sql/PesquisaLotes.sql", "src/reports/r10/sql/PesquisaLotes.sql"}) {
    // Only text is built here, so no session is needed. The expected date, 10/03/2026, is the demo
    // slaughter date.
    const QString sql = SqlCandidatosLotes(stored(file), 1, dataDemo());
    EXPECT_FALSE(sql.contains(QLatin1Char('\n'))) << file << ": one line of text";
    // The runs of blanks in the expected text come from the stored fragments. Reindenting the SQL
    // file changes them and fails this check, even when the statement means the same.
    EXPECT_TRUE(sql.contains(QStringLiteral(
        "o.codigo_empresa = 1   and l.data =  '10/03/2026'   and not exists (select 1 from korva.clausula_in c "
        "where c.chave = 4 and c.numero = l.sequencia)  order by l.sequencia ")))
        << file << ": " << sql.toStdString();
  }
}

TEST(SqlCandidatos, ChamberStatementTakesCompanyAfterTheFirstFragmentAndDateAfterTheSixth) {
  for (const char* file : {"src/reports/r08/sql/PesquisaCamaras.sql", "src/reports/r10/sql/PesquisaCamaras.sql"}) {
    // Company 2 is used here so that the pasted value can be told apart from the 1 of the lot
    // test.
    const QString sql = SqlCandidatosCamaras(stored(file), 2, dataDemo());
    EXPECT_TRUE(sql.contains(QStringLiteral("A.CODIGO_EMPRESA = 2                  AND E.ID_CAMARA = C.ID_CAMARA)")))
        << file;
    // Checking the very end of the statement also shows that the date is pasted in the last
    // condition and that the ordering follows it.
    EXPECT_TRUE(sql.endsWith(QStringLiteral("H.DATA_ABATE  =  '10/03/2026') ORDER BY C.CODIGO_CAMARA ASC   ")))
        << file << ": " << sql.toStdString();
  }
}

class CandidatosNaPlanta : public ::testing::Test {
 protected:
  test::SessaoPlanta sessao;
};

TEST_F(CandidatosNaPlanta, LotsOfTheCompanyAndDateExceptThoseUnderKey4) {
  // The statement is built once and run twice. The exclusion is a subquery on the key's rows, so
  // the same text gives a shorter list after a row is inserted.
  const QString sql = SqlCandidatosLotes(stored("src/reports/r08/sql/PesquisaLotes.sql"), 1, dataDemo());
  LimpaClausulaIn(ChavesClausulaIn::kLotes);
  const QStringList all = firstColumnAfterSel(sql);
  test::ArquivoPlanta planta;
  // The expected count comes from the plant tables through plain SQLite, where the date is a day
  // number rather than the quoted text the module's statement uses.
  const double expected = planta.number(
      "SELECT COUNT(*) FROM KORVA_PEC__LOTE_ABATE L JOIN KORVA_PEC__ORDEM_COMPRA_GADO O"
      " ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO WHERE O.CODIGO_EMPRESA = 1 AND L.DATA = " +
      std::to_string(test::DiaDemo()));
  // With fewer than two lots the list left after the exclusion would be empty, and comparing it
  // would prove little.
  ASSERT_GE(all.size(), 2);
  EXPECT_EQ(all.size(), qsizetype(expected));
  InsereClausulaIn(ChavesClausulaIn::kLotes, data::Variant::fromInt32(all.first().toInt()));
  const QStringList rest = firstColumnAfterSel(sql);
  // Taking out the first lot must leave the others in their order, so the whole list is compared
  // and not just its size.
  EXPECT_EQ(rest, all.mid(1)) << "a lot already in the memo is not offered again";
}

TEST_F(CandidatosNaPlanta, ChambersOfTheCompanyOpenedOnTheDate) {
  // Chambers are excluded under a key of their own; rows left there would shorten both lists alike
  // and go unnoticed by the comparison.
  LimpaClausulaIn(ChavesClausulaIn::kCamarasExcluidas);
  const QStringList r08 =
      firstColumnAfterSel(SqlCandidatosCamaras(stored("src/reports/r08/sql/PesquisaCamaras.sql"), 1, dataDemo()));
  const QStringList r10 =
      firstColumnAfterSel(SqlCandidatosCamaras(stored("src/reports/r10/sql/PesquisaCamaras.sql"), 1, dataDemo()));
  // Without this check two empty lists would count as equal and the loop over the codes would test
  // nothing.
  ASSERT_FALSE(r08.isEmpty());
  EXPECT_EQ(r08, r10) << "the two editions differ in blanks only";
  for (const QString& code : r08) EXPECT_TRUE(code.toInt() > 100 && code.toInt() <= 120) << code.toStdString();
}

TEST_F(CandidatosNaPlanta, DestinationsOfTypePExceptThoseUnderKey3) {
  LimpaClausulaIn(ChavesClausulaIn::kDestinos);
  const QString sql = SqlCandidatosDestinos(stored("src/reports/r03/sql/PesquisaDestinos.sql"));
  const QStringList all = firstColumnAfterSel(sql);
  EXPECT_EQ(all, (QStringList{"HIL", "UE", "CHL", "RUS", "CHN", "ARA", "MI"}))
      << "type P only, by priority (CONS is internal)";
  // Destinations are excluded by text, unlike lots, which are stored under their key as numbers.
  InsereClausulaIn(ChavesClausulaIn::kDestinos, data::Variant::fromString(QStringLiteral("CHL")));
  EXPECT_FALSE(firstColumnAfterSel(sql).contains(QStringLiteral("CHL")));
}

}  // namespace
}  // namespace korva::reports
