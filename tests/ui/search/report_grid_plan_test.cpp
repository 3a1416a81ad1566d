// How the multiple-selection dialog lays its grid out for a result.
#include "ui/search/report_grid_plan.h"

#include <gtest/gtest.h>

#include "platform/data/data_error.h"
#include "ui/search/cell_colors.h"

namespace korva::search {
namespace {

// Checks the pure decisions behind the search dialogs without opening a window. PlanReportGrid
// turns a result's column names, the selection mode and the flag column's name into a grid layout.
// EffectiveActiveColumn picks that flag name from an explicit setting or the SQL text, and
// CellColorsFor colours a cell from the flag's value. The tests share no state, and the
// table-driven ones trace the case name so a failure shows which row broke.
struct PlanCase {
  const char* name;
  QStringList columns;
  bool multiple;
  QString active;
  QStringList searchColumns;
  int visibleUpTo;
  bool fitToContent;
  int activeResultColumn;
};

// In these rows visibleUpTo is an exclusive bound equal to the searchable names plus one, because
// grid column 0 is kept for the mark even in single mode. With SEL, Código, Descrição and ATIVO,
// two names remain, so columns 0 to 2 show and the bound is 3. activeResultColumn counts from zero
// in the result, not in the grid, and is -1 when no column matches.
TEST(ReportGridPlan, Cases) {
  const PlanCase cases[] = {
      {"multiple, active last: SEL and the flag leave the list",
       {"SEL", "Código", "Descrição", "ATIVO"},
       true,
       "ATIVO",
       {"Código", "Descrição"},
       3,
       false,
       3},
      {"multiple without a flag column",
       {"SEL", "Destino", "Descrição"},
       true,
       "",
       {"Destino", "Descrição"},
       3,
       false,
       -1},
      {"single mode shifts the data one grid column right",
       {"Código", "Descrição", "ATIVO"},
       false,
       "ATIVO",
       {"Código", "Descrição"},
       3,
       false,
       2},
      {"a lower-case flag name matches no column: it stays a data column",
       {"SEL", "Código", "Descrição", "ATIVO"},
       true,
       "ativo",
       {"Código", "Descrição", "ATIVO"},
       4,
       true,
       -1},
      {"more than three names with SEL counted: sized to content",
       {"SEL", "A", "B", "C", "ATIVO"},
       true,
       "ATIVO",
       {"A", "B", "C"},
       4,
       true,
       4},
      {"three names with SEL counted: columns share the width",
       {"SEL", "A", "B"},
       true,
       "",
       {"A", "B"},
       3,
       false,
       -1},
      {"single mode, four names: sized to content",
       {"A", "B", "C", "D"},
       false,
       "",
       {"A", "B", "C", "D"},
       5,
       true,
       -1},
  };
  for (const PlanCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ReportGridPlan plan = PlanReportGrid(c.columns, c.multiple, c.active);
    EXPECT_EQ(plan.searchColumns, c.searchColumns);
    EXPECT_EQ(plan.visibleUpTo, c.visibleUpTo);
    EXPECT_EQ(plan.fitToContent, c.fitToContent);
    EXPECT_EQ(plan.activeResultColumn, c.activeResultColumn);
    // The requested flag name is bound here even when no result column matched it, as in the
    // lower-case row.
    EXPECT_EQ(plan.bindings[kActiveColumn], c.active);
  }
}

TEST(ReportGridPlan, BindsGridColumnsByPosition) {
  const ReportGridPlan multiple = PlanReportGrid({"SEL", "Código", "Descrição", "ATIVO"}, true, "ATIVO");
  EXPECT_EQ(multiple.bindings[0], QStringLiteral("SEL"));
  EXPECT_EQ(multiple.bindings[1], QStringLiteral("Código"));
  EXPECT_EQ(multiple.bindings[3], QStringLiteral("ATIVO"));  // bound, but beyond the visible columns
  EXPECT_TRUE(multiple.bindings[4].isEmpty());

  const ReportGridPlan single = PlanReportGrid({"Código", "Descrição"}, false, QString());
  EXPECT_TRUE(single.bindings[0].isEmpty());  // no mark column in single mode
  EXPECT_EQ(single.bindings[1], QStringLiteral("Código"));
  EXPECT_EQ(single.bindings[2], QStringLiteral("Descrição"));
}

// Ten names fit when SEL takes grid column 0. Single mode leaves that column empty and starts at
// 1, so the same ten names no longer fit.
TEST(ReportGridPlan, RefusesMoreColumnsThanTheGridHolds) {
  QStringList ten = {"SEL", "A", "B", "C", "D", "E", "F", "G", "H", "I"};
  EXPECT_NO_THROW(PlanReportGrid(ten, true, QString()));
  EXPECT_NO_THROW(PlanReportGrid(ten + QStringList{"ATIVO"}, true, "ATIVO"));  // the flag has its own column
  EXPECT_THROW(PlanReportGrid(ten + QStringList{"J"}, true, QString()), korva::data::DataError);
  EXPECT_THROW(PlanReportGrid(ten, false, QString()), korva::data::DataError);
}

TEST(EffectiveActiveColumn, TheLettersAtivoAnywhereTurnTheFilterOn) {
  EXPECT_EQ(EffectiveActiveColumn(QString(), "select 0 SEL, x from t where t.ativo = 1"),
            QStringLiteral("ATIVO"));
  // A match inside a longer word within a string literal still counts, since the SQL is searched
  // as text and not parsed.
  EXPECT_EQ(EffectiveActiveColumn(QString(), "select 'inativos' x from dual"), QStringLiteral("ATIVO"));
  EXPECT_EQ(EffectiveActiveColumn(QString(), "select 0 SEL, x from t"), QString());
  // An explicit name wins even though the statement also contains the letters.
  EXPECT_EQ(EffectiveActiveColumn("SITUACAO", "select ativo, situacao from t"), QStringLiteral("SITUACAO"));
}

TEST(CellColors, SelectedRowActiveAndInactiveRows) {
  struct Case {
    const char* name;
    bool selected;
    bool filterShown;
    QString value;
    QColor text;
    QColor background;
  } cases[] = {
      {"selected row", true, true, "0", Qt::white, QColor(10, 36, 106)},
      {"active row", false, true, "1", Qt::black, Qt::white},
      {"inactive row", false, true, "0", Qt::red, Qt::white},
      {"null flag reads as inactive", false, true, "", Qt::red, Qt::white},
      {"no filter row: never red", false, false, "0", Qt::black, Qt::white},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CellColors colors = CellColorsFor(c.selected, c.filterShown, c.value);
    EXPECT_EQ(colors.text, c.text);
    EXPECT_EQ(colors.background, c.background);
  }
}

}  // namespace
}  // namespace korva::search
