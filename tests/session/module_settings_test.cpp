#include "session/module_settings.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QStandardPaths>

using korva::session::ModuleSettings;

TEST(ModuleSettings, ShippedDefaultsUntilChangedThenThePerUserValue) {
  QStandardPaths::setTestModeEnabled(true);  // keeps the user's real settings out of the test
  QSettings(QStringLiteral("Korva"), QStringLiteral("rastreabilidade")).clear();

  EXPECT_EQ(ModuleSettings::rolePassword(), QStringLiteral("ZKP907304556M2RWB8830QN774605"));
  EXPECT_EQ(ModuleSettings::offlinePosPassword(), QStringLiteral("r2903k5517m0264t"));
  EXPECT_FALSE(ModuleSettings::traceSqlFolder().startsWith(QStringLiteral("/tmp")));

  ModuleSettings::setRolePassword(QStringLiteral("OUTRASENHA1"));
  EXPECT_EQ(ModuleSettings::rolePassword(), QStringLiteral("OUTRASENHA1"));
  QSettings(QStringLiteral("Korva"), QStringLiteral("rastreabilidade")).clear();
}
