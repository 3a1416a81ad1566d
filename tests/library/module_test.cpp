/*
 * Starts and shuts down the module twice in one process, checking that the session and both search
 * dialogs exist in between and are gone afterwards.
 */
#include "library/module.h"

#include <gtest/gtest.h>

#include <QPointer>

#include "reports/common/multiple_search.h"
#include "session/global_library.h"
#include "ui/search/tf_pesquisa_global7.h"
#include "ui/search/tf_pesquisa_global7_report.h"

using namespace korva::library;

TEST(Modulo, StartUpCreatesTheSessionAndBothDialogsAndExitFreesThemTwice) {
  // The second round shows that a start after a shutdown builds everything anew.
  for (int round = 0; round < 2; ++round) {
    IniciaModulo();
    IniciaModulo();  // once only
    ASSERT_NE(Global_Library, nullptr);
    // A QPointer turns null when its object is destroyed, which lets the checks after
    // ShutDownModule look at it without touching freed memory.
    QPointer<TF_PesquisaGlobal7> simples = SingleSearchDialog();
    QPointer<TF_PesquisaGlobal7Report> multipla = MultipleSearchDialog();
    ASSERT_FALSE(simples.isNull());
    ASSERT_FALSE(multipla.isNull());
    EXPECT_FALSE(simples->isVisible());
    EXPECT_EQ(korva::reports::MultipleSelectionDialog(), multipla.data());  // the pickers use this one
    EXPECT_FALSE(Global_Library->DBXConnection.connected());                // no database work at start-up

    ShutDownModule();
    EXPECT_EQ(Global_Library, nullptr);
    EXPECT_TRUE(simples.isNull());
    EXPECT_TRUE(multipla.isNull());
    EXPECT_FALSE(ModuleStarted());
  }
}
