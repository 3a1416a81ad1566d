// A plant program writing to the database file while the module reads it, each in its own process.
// Neither waits for the other: the module's session never waits for a lock here (busy timeout 0), and
// neither does the writer, so any wait shows at once as an error instead of as a slow test.
#include <gtest/gtest.h>

#include "platform/sqlite/database_file_errors.h"
#include "platform/sqlite/oracle_error.h"
#include "platform/sqlite/plant_fixture.h"
#include "support/second_program.h"

namespace korva::sqlite::test {
namespace {

const char* kLots =
    "CREATE TABLE KORVA_PEC__LOTE_ABATE (ID_LOTE NUMBER(10) PRIMARY KEY, NOME VARCHAR2(60));"
    "INSERT INTO KORVA_PEC__LOTE_ABATE VALUES (1, 'Primeiro');"
    "INSERT INTO KORVA_PEC__LOTE_ABATE VALUES (2, 'Segundo');";

const std::string kOk = "ok";

std::unique_ptr<Session> openWithoutWaiting(PlantFixture& plant) {
  auto session = Session::open(plant.path(), "KORVA_APP", "senha", &plant.extensions(), 0);
  session->execute(std::string("SET ROLE KORVA_USER IDENTIFIED BY ") + PlantFixture::kRolePassword);
  return session;
}

int lotCount(Session& session) {
  Statement count = session.prepare("SELECT COUNT(*) FROM KORVA_PEC.LOTE_ABATE");
  EXPECT_TRUE(count.next());
  return static_cast<int>(count.value(0).toInt64());
}

TEST(ConcurrentAccess, AWriterCommitsWhileAReportReadsAndNeitherWaits) {
  PlantFixture plant(kLots);
  auto session = openWithoutWaiting(plant);
  korva::test::SecondProgram writer(QString::fromStdString(plant.path()));

  // A report statement half read: its rows come from the file as it was when it began.
  Statement lots = session->prepare("SELECT ID_LOTE FROM KORVA_PEC.LOTE_ABATE ORDER BY ID_LOTE");
  ASSERT_TRUE(lots.next());

  EXPECT_EQ(writer.run(QStringLiteral("BEGIN IMMEDIATE")), kOk);
  EXPECT_EQ(writer.run(QStringLiteral("INSERT INTO KORVA_PEC__LOTE_ABATE VALUES (3, 'Terceiro')")), kOk);
  EXPECT_EQ(lotCount(*session), 2)
      << "a write not yet committed is not seen, and the reader does not wait for it";
  EXPECT_EQ(writer.run(QStringLiteral("COMMIT")), kOk)
      << "the open report statement does not hold the writer";

  int rest = 0;
  while (lots.next()) ++rest;
  EXPECT_EQ(rest, 1) << "the statement begun before the commit reads its own snapshot to the end";
  EXPECT_EQ(lotCount(*session), 3) << "the next statement sees the commit";

  EXPECT_EQ(writer.run(QStringLiteral("INSERT INTO KORVA_PEC__LOTE_ABATE VALUES (4, 'Quarto')")), kOk);
  EXPECT_EQ(lotCount(*session), 4) << "a session that has run statements never reads an old snapshot";
}

TEST(ConcurrentAccess, AFileHeldLockedPastTheTimeoutIsBusyNotALogonFailure) {
  PlantFixture plant(kLots);
  openWithoutWaiting(plant);  // the file is in write-ahead-log mode from here on
  korva::test::SecondProgram holder(QString::fromStdString(plant.path()));
  // A maintenance program that takes the file for itself: back to a rollback journal, exclusive lock.
  ASSERT_EQ(holder.run(QStringLiteral("PRAGMA journal_mode = DELETE")), kOk);
  ASSERT_EQ(holder.run(QStringLiteral("BEGIN EXCLUSIVE")), kOk);

  const auto expectBusy = [&](const char* what, const std::function<void()>& action) {
    try {
      action();
      ADD_FAILURE() << what << ": no error";
    } catch (const OracleError& e) {
      EXPECT_EQ(e.code(), ora::kResourceBusy) << what << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(plant.path()), std::string::npos) << e.what();
    }
  };
  expectBusy("opening", [&] { Session::open(plant.path(), "KORVA_APP", "senha", &plant.extensions(), 50); });

  EXPECT_EQ(holder.run(QStringLiteral("COMMIT")), kOk);
  auto after = openWithoutWaiting(plant);
  EXPECT_EQ(lotCount(*after), 2) << "once the lock is gone the file opens again";
}

}  // namespace
}  // namespace korva::sqlite::test
