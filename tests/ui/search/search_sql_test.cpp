// The statement rules of the search dialogs, without a database.
#include "ui/search/search_sql.h"

#include <gtest/gtest.h>

#include "platform/data/data_error.h"
#include "ui/search/parametros_pesquisa.h"

namespace korva::search {
namespace {

// Pins down the functions that turn a search dialog's choices into SQL, by comparing returned
// strings and lists, so no connection is needed. A mode and a typed text become a condition plus a
// bound value, and a column and case option become a search term. The statement is a list of lines
// in which two marker comments show where the WHERE and ORDER BY lines go, so later searches can
// replace them. The mode order matters because callers choose a mode by its 1-based position.
// Input that would be pasted unquoted into the SQL must raise DataError when it is not acceptable.
TEST(SearchModes, AreTheNineModesInListOrder) {
  EXPECT_EQ(SearchModes(),
            (QStringList{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"}));
}

struct PredicadoCase {
  // Passed to SCOPED_TRACE, so a failing check names its row.
  const char* name;
  QString mode;
  QString typed;
  QString condition;
  QString bound;
};

TEST(Predicado, BindsTheTrimmedValueAndNeverPastesIt) {
  // Only the three text modes add percent signs, and they do so after trimming: "  abc " becomes
  // "%abc%". A typed wildcard is not escaped, so "a_b%" gains one sign on each side and ends as
  // "%a_b%%". The condition text holds the operator and the parameter name alone, whatever was
  // typed.
  const PredicadoCase cases[] = {
      {"contains wraps in percent signs", "Contendo", "  abc ", "LIKE :VALOR_PESQUISA", "%abc%"},
      {"starts-with appends a percent sign", "Iniciado", "abc", "LIKE :VALOR_PESQUISA", "abc%"},
      {"ends-with prepends a percent sign", "Finalizado", "abc", "LIKE :VALOR_PESQUISA", "%abc"},
      {"empty text contains matches any non-null", "Contendo", "", "LIKE :VALOR_PESQUISA", "%%"},
      {"typed wildcards keep their meaning", "Contendo", "a_b%", "LIKE :VALOR_PESQUISA", "%a_b%%"},
      {"equality compares as text", "=", " 107 ", "= :VALOR_PESQUISA", "107"},
      {"less than", "<", "x", "< :VALOR_PESQUISA", "x"},
      {"less or equal", "<=", "x", "<= :VALOR_PESQUISA", "x"},
      {"greater than", ">", "x", "> :VALOR_PESQUISA", "x"},
      {"greater or equal", ">=", "x", ">= :VALOR_PESQUISA", "x"},
      {"different", "<>", "x", "<> :VALOR_PESQUISA", "x"},
      {"a quote in the text stays in the bound value", "=", "O'Brien' OR 1=1 --", "= :VALOR_PESQUISA",
       "O'Brien' OR 1=1 --"},
  };
  for (const PredicadoCase& c : cases) {
    SCOPED_TRACE(c.name);
    const SearchCondition condition = Predicado(c.mode, c.typed);
    EXPECT_EQ(condition.text, c.condition);
    EXPECT_EQ(condition.value, c.bound);
  }
}

TEST(Predicado, RefusesAModeOutsideTheList) {
  // The comparison modes appear literally in the condition text, so an unknown mode has to be
  // refused rather than copied into the statement.
  EXPECT_THROW(Predicado(QStringLiteral("= 1 OR 1"), QStringLiteral("x")), korva::data::DataError);
}

// Column and text must be folded the same way, or a folded column would be compared with unfolded
// text. The "â" shows that accented letters are folded too, while the column name keeps its own
// spelling inside the quotes.
TEST(SearchTerm, CaseOptionsShapeColumnAndText) {
  struct Case {
    CaseOption option;
    QString expression;
    QString text;
  } cases[] = {
      {CaseOption::Maiusculas, "Upper(\"Descrição\")", "CÂMARA 07"},
      {CaseOption::Minusculas, "Lower(\"Descrição\")", "câmara 07"},
      {CaseOption::Identico, "\"Descrição\"", "Câmara 07"},
  };
  for (const Case& c : cases) {
    const SearchTerm term =
        BuildSearchTerm(c.option, QStringLiteral("Descrição"), QStringLiteral("Câmara 07"));
    EXPECT_EQ(term.columnExpression, c.expression);
    EXPECT_EQ(term.text, c.text);
  }
}

TEST(QuoteIdentifier, DoublesADoubleQuoteInsideTheName) {
  EXPECT_EQ(QuoteIdentifier(QStringLiteral("Código")), QStringLiteral("\"Código\""));
  EXPECT_EQ(QuoteIdentifier(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
  // Each of the two inner quotes is doubled before the outer pair is added, so the whole text
  // remains one identifier and cannot end early.
  EXPECT_EQ(QuoteIdentifier(QStringLiteral("x\") OR (\"1")), QStringLiteral("\"x\"\") OR (\"\"1\""));
}

TEST(Statements, BaseStatementsHoldTheCallersTextAndBothMarkers) {
  // Both builders give five lines with the WHERE marker at index 3 and the ORDER BY marker at
  // index 4. They differ in the opening line and in the report's alias T.
  EXPECT_EQ(ReportBaseStatement(QStringLiteral("select 1 from dual")),
            (QStringList{"SELECT T.*  FROM (", "select 1 from dual", ") T ", "/* Clausula WHERE */",
                         "/* Clausula ORDER BY */"}));
  EXPECT_EQ(SingleBaseStatement(QStringLiteral("select 1 x from dual"), QString()),
            (QStringList{"SELECT * FROM (", "select 1 x from dual", ")", "/* Clausula WHERE */",
                         "/* Clausula ORDER BY */"}));
  // A given order field is trimmed, quoted and placed after the last marker; an empty one, as
  // above, adds no line.
  EXPECT_EQ(SingleBaseStatement(QStringLiteral("s"), QStringLiteral("  Descrição  ")).last(),
            QStringLiteral("ORDER BY \"Descrição\""));
}

TEST(Statements, EachSearchReplacesThePreviousConditionAndKeepsTheOrdering) {
  QStringList lines = SingleBaseStatement(QStringLiteral("s"), QStringLiteral("A"));
  ReplaceWhereClause(lines, QStringLiteral("WHERE first"));
  // The second call must overwrite the line of the first. Two WHERE lines in a row would make the
  // statement invalid.
  ReplaceWhereClause(lines, QStringLiteral("WHERE second"));
  EXPECT_EQ(lines, (QStringList{"SELECT * FROM (", "s", ")", "/* Clausula WHERE */", "WHERE second",
                                "/* Clausula ORDER BY */", "ORDER BY \"A\""}));
  ReplaceOrderBy(lines, QStringLiteral("B\"C"));
  ReplaceOrderBy(lines, QStringLiteral("D"));
  // The first three lines wrap the caller's query, so the comparison starts at the WHERE marker.
  // The earlier ORDER BY "B""C" is gone and the condition is untouched.
  EXPECT_EQ(lines.mid(3), (QStringList{"/* Clausula WHERE */", "WHERE second", "/* Clausula ORDER BY */",
                                       "ORDER BY \"D\""}));
}

TEST(Statements, MarkersAreFoundByTheirLastOccurrence) {
  // A caller's statement that quotes a marker itself keeps it untouched.
  QStringList lines = ReportBaseStatement(QStringLiteral("select '/* Clausula WHERE */' x from dual"));
  // The marker text occurs at index 1, inside the caller's literal, and at index 3. The new line
  // must land at index 4, behind the real marker.
  ReplaceWhereClause(lines, QStringLiteral("WHERE y"));
  EXPECT_EQ(lines.at(1), QStringLiteral("select '/* Clausula WHERE */' x from dual"));
  EXPECT_EQ(lines.mid(3), (QStringList{"/* Clausula WHERE */", "WHERE y", "/* Clausula ORDER BY */"}));
}

TEST(Statements, AMissingMarkerIsAnError) {
  QStringList noMarkers = {QStringLiteral("select 1 from dual")};
  EXPECT_THROW(ReplaceWhereClause(noMarkers, QStringLiteral("WHERE x")), korva::data::DataError);
  EXPECT_THROW(ReplaceOrderBy(noMarkers, QStringLiteral("x")), korva::data::DataError);
}

TEST(ActiveFilterLine, FollowsTheTwoBoxes) {
  EXPECT_EQ(ActiveFilterLine(QStringLiteral("ATIVO"), true, false), QStringLiteral(" AND ATIVO = 1 "));
  EXPECT_EQ(ActiveFilterLine(QStringLiteral("ATIVO"), false, true), QStringLiteral(" AND ATIVO = 0 "));
  // Both boxes ticked means active and inactive rows alike, so no condition is added. With neither
  // ticked no row could qualify, which is treated as an error.
  EXPECT_EQ(ActiveFilterLine(QStringLiteral("ATIVO"), true, true), QString());
  EXPECT_THROW(ActiveFilterLine(QStringLiteral("ATIVO"), false, false), korva::data::DataError);
}

// The field name goes into the line without quotes, so letters, digits and underscores pass while
// spaces, operators and comment dashes raise DataError.
TEST(ActiveFilterLine, PastesOnlyAPlainIdentifier) {
  EXPECT_EQ(ActiveFilterLine(QStringLiteral("SITUACAO_2"), true, false),
            QStringLiteral(" AND SITUACAO_2 = 1 "));
  EXPECT_THROW(ActiveFilterLine(QStringLiteral("1=1 OR ATIVO"), true, false), korva::data::DataError);
  EXPECT_THROW(ActiveFilterLine(QStringLiteral("ATIVO--"), false, true), korva::data::DataError);
}

TEST(TParametrosPesquisa, ResetValues) {
  const TParametrosPesquisa reset{};
  EXPECT_TRUE(reset.Sql.isEmpty());
  EXPECT_EQ(reset.ResultField.toInt32(), 1);
  EXPECT_EQ(reset.DefaultField.toInt32(), 2);
  EXPECT_EQ(reset.DefaultOperator.toInt32(), 3);
  // Operator positions count from 1 and the list from 0, so the default 3 reads index 2,
  // "Contendo".
  EXPECT_EQ(SearchModes().at(reset.DefaultOperator.toInt32() - 1), QStringLiteral("Contendo"));
  EXPECT_TRUE(reset.nomeCampoAtivo.isEmpty());
  EXPECT_EQ(reset.Style, pgWordSearch);
  EXPECT_FALSE(reset.utilizaMultiplasSelecao);
  // The numeric values are fixed as well as the names, so reordering the enumeration fails here.
  EXPECT_EQ(int(pgSingle), 0);
  EXPECT_EQ(int(pgWordSearch), 1);
}

}  // namespace
}  // namespace korva::search
