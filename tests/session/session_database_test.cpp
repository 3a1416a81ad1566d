// The session container and the shared routines on a real plant database, opened as the module
// opens it: logon, role, national settings, company.
#include <gtest/gtest.h>

#include <QDateTime>
#include <cmath>

#include "platform/data/data_error.h"
#include "platform/data/query.h"
#include "session/database_routines.h"
#include "session/module_settings.h"
#include "session_fixture.h"

namespace {

using korva::data::Command;
using korva::data::Connection;
using korva::data::DateTime;
using korva::data::Query;
using korva::data::Variant;
using korva::session::ModuleSettings;

// Both helpers read results back with SQL over the connection they are given, so a test can
// compare what two sessions see.
class GlobalLibrarySession : public korva::test::SessionFixture {
 protected:
  // NVL turns a null company into -1, which keeps "no company set" apart from company 0, the
  // result of an unusable DEFAULT COMPANY.
  double currentCompany(Connection& connection) {
    Query query(connection);
    query.setSqlText(QStringLiteral("SELECT NVL(KORVA.PKG_KORVA.GET_EMPRESA, -1) \"E\" FROM DUAL"));
    query.open();
    return query.fieldByName(QStringLiteral("E")).asFloat();
  }

  // `where` goes into the statement as it stands and must be a complete condition; to count every
  // row, pass "1 = 1".
  int countRows(Connection& connection, const QString& where) {
    Query query(connection);
    query.setSqlText(QStringLiteral("SELECT COUNT(*) N FROM KORVA.CLAUSULA_IN WHERE ") + where);
    query.open();
    return query.fieldByName(QStringLiteral("N")).asInteger();
  }
};

TEST_F(GlobalLibrarySession, OpenSequenceSetsTheCompanyFromDefaultCompany) {
  struct Case {
    QString parameter;  // null: parameter absent
    double company;
  };
  // C's strtod takes "inf", "-infinity" and "nan" as numbers; here they must end as company 0,
  // just like "abc".
  const Case cases[] = {{QStringLiteral("12"), 12},       {QStringLiteral("2"), 2},
                        {QStringLiteral("abc"), 0},       {QStringLiteral("inf"), 0},
                        {QStringLiteral("-infinity"), 0}, {QStringLiteral("nan"), 0},
                        {QStringLiteral(""), 0},          {QString(), 0}};
  for (const Case& c : cases) {
    // All cases share one connection. Without the removal, a value left by an earlier case could
    // stand in for the absent parameter of the last one.
    Global_Library->DBXConnection.close();
    Global_Library->DBXConnection.params().remove(QStringLiteral("DEFAULT COMPANY"));
    openMain(c.parameter);
    EXPECT_EQ(currentCompany(Global_Library->DBXConnection), c.company) << c.parameter.toStdString();
  }
  // National settings of the session: dates read as dd/mm/yyyy.
  Query query(Global_Library->DBXConnection);
  // TO_DATE has no mask here, so the session's own date format reads the text, while TO_CHAR is
  // fixed. A month-first session would take it as 3 May and return 03/05/2025.
  query.setSqlText(QStringLiteral("SELECT TO_CHAR(TO_DATE('05/03/2025'), 'DD/MM/YYYY') D FROM DUAL"));
  query.open();
  EXPECT_EQ(query.fieldByName(QStringLiteral("D")).asString(), QStringLiteral("05/03/2025"));
}

// A company number too large for the module to carry exactly would reach the database as another
// company (a 400-digit code used to become company 0, 2^63 - 1 became ...780000): the open is
// refused, naming the value as it was given.
TEST_F(GlobalLibrarySession, OpenSequenceRefusesACompanyNumberItCannotCarryExactly) {
  // A double holds every whole number up to 2^53 = 9007199254740992. The next one, ...993, has no
  // double of its own and would round to ...992; 400 nines exceed the largest double, about
  // 1.8e308.
  const QString cases[] = {QString(400, QLatin1Char('9')), QStringLiteral("9223372036854775807"),
                           QStringLiteral("9007199254740993"), QStringLiteral("-9007199254740993")};
  for (const QString& parameter : cases) {
    SCOPED_TRACE(parameter.toStdString());
    Global_Library->DBXConnection.close();
    Global_Library->DBXConnection.params().remove(QStringLiteral("DEFAULT COMPANY"));
    try {
      openMain(parameter);
      // FAIL() returns from the test, so the first number accepted by mistake ends the loop.
      FAIL() << "the open must fail";
    } catch (const std::exception& e) {
      // The message must quote the text, not the converted number: for ...993 a rounded value
      // would read ...992 and not match.
      EXPECT_TRUE(
          QString::fromUtf8(e.what()).contains(QStringLiteral("DEFAULT COMPANY: '%1'").arg(parameter)))
          << e.what();
    }
  }
}

TEST_F(GlobalLibrarySession, StatementOnAClosedConnectionOpensItWithTheSequence) {
  setConnectionParams(Global_Library->DBXConnection, QStringLiteral("2"));
  EXPECT_FALSE(Global_Library->DBXConnection.connected());
  // Nothing has called open() yet: the query inside currentCompany() does it. Getting 2 shows that
  // the company was set before the statement ran, not merely that the logon worked.
  EXPECT_EQ(currentCompany(Global_Library->DBXConnection), 2);
  EXPECT_TRUE(Global_Library->DBXConnection.connected());
}

TEST_F(GlobalLibrarySession, WrongRolePasswordFailsWithTheDatabaseErrorAndLeaksNoSecret) {
  ModuleSettings::setRolePassword(QStringLiteral("SENHAERRADA123"));
  setConnectionParams(Global_Library->DBXConnection, QStringLiteral("1"));
  try {
    Global_Library->DBXConnection.open();
    FAIL() << "the open must fail";
  } catch (const std::exception& e) {
    const std::string text = e.what();
    // rfind with position 0 can match only at the start, so the message has to begin with the
    // Oracle error code.
    EXPECT_EQ(text.rfind("ORA-", 0), 0u) << text;
    // SET ROLE carries the password in its own text, so an error quoting the failed statement
    // would reveal it.
    EXPECT_EQ(text.find("SENHAERRADA123"), std::string::npos) << text;
  }
  // The logon may succeed before the role is refused; a half-prepared session must not stay open.
  EXPECT_FALSE(Global_Library->DBXConnection.connected());
}

TEST_F(GlobalLibrarySession, SetEmpresaChangesTheSessionCompanyAndRefusalsReachTheCaller) {
  openMain();
  Global_Library->SetEmpresa(12);
  EXPECT_EQ(currentCompany(Global_Library->DBXConnection), 12);
  EXPECT_THROW(Global_Library->SetEmpresa(77), std::exception);  // no such company
  // The refused call leaves the previous company in force: still 12, neither 77 nor -1.
  EXPECT_EQ(currentCompany(Global_Library->DBXConnection), 12);
}

TEST_F(GlobalLibrarySession, InsereClausulaInWritesTheColumnOfEachKindAndRefusesTheRest) {
  openMain();
  struct Case {
    Variant value;
    const char* column;  // nullptr: refused
  };
  // A case's position fixes its key: the first gets 101, so the currency value is 105, the date
  // 107 and "Açougue" 109. The query at the end relies on these keys, so a case added before them
  // means changing it.
  const Case cases[] = {
      {Variant::fromInt16(7), "NUMERO"},
      {Variant::fromInt32(123456), "NUMERO"},
      {Variant::fromFloat32(1.5f), "NUMERO"},
      {Variant::fromFloat64(2.25), "NUMERO"},
      {Variant::fromCurrency(3.1416), "NUMERO"},
      {Variant::fromUInt8(200), "NUMERO"},
      {Variant::fromDateTime(DateTime::fromDate(2025, 3, 5)), "DATA"},
      {Variant::fromAnsiString(QStringLiteral("BOV")), "CARACTER"},
      {Variant::fromString(QStringLiteral("Açougue")), "CARACTER"},
      {Variant(), nullptr},
      {Variant::null(), nullptr},
      {Variant::fromBoolean(true), nullptr},
      {Variant::fromInt8(1), nullptr},
      {Variant::fromUInt16(1), nullptr},
      {Variant::fromUInt32(1), nullptr},
      {Variant::fromInt64(1), nullptr},
      {Variant::fromOleString(QStringLiteral("x")), nullptr},
  };
  int key = 100;
  for (const Case& c : cases) {
    ++key;
    if (c.column == nullptr) {
      try {
        InsereClausulaIn(key, c.value);
        // ADD_FAILURE records the failure and carries on, so one type accepted by mistake does not
        // hide the ones after it.
        ADD_FAILURE() << "type " << c.value.typeCode() << " must be refused";
      } catch (const korva::data::DataError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Tipo de dado inválido!"));
      }
      // A refusal must leave nothing behind, not even a row with the key alone.
      EXPECT_EQ(countRows(Global_Library->DBXConnection, QStringLiteral("CHAVE = %1").arg(key)), 0);
      continue;
    }
    InsereClausulaIn(key, c.value);
    const QString column = QLatin1String(c.column);
    EXPECT_EQ(countRows(Global_Library->DBXConnection,
                        QStringLiteral("CHAVE = %1 AND %2 IS NOT NULL").arg(key).arg(column)),
              1)
        << "type " << c.value.typeCode();
    // Looks for an extra row under the key with no value at all, which the count above would miss
    // because it only sees rows with the expected column filled.
    EXPECT_EQ(
        countRows(
            Global_Library->DBXConnection,
            QStringLiteral("CHAVE = %1 AND NUMERO IS NULL AND DATA IS NULL AND CARACTER IS NULL").arg(key)),
        0);
  }
  // Values arrive as they were given.
  Query query(Global_Library->DBXConnection);
  // ORDER BY fixes the sequence the next() calls depend on; each of the three rows is read in a
  // different column.
  query.setSqlText(
      QStringLiteral("SELECT NUMERO, DATA, CARACTER FROM KORVA.CLAUSULA_IN WHERE CHAVE IN (105, 107, 109)"
                     " ORDER BY CHAVE"));
  query.open();
  EXPECT_DOUBLE_EQ(query.fieldByName(QStringLiteral("NUMERO")).asFloat(), 3.1416);
  query.next();
  EXPECT_EQ(query.fieldByName(QStringLiteral("DATA")).asDateTime().days(),
            DateTime::fromDate(2025, 3, 5).days());
  query.next();
  EXPECT_EQ(query.fieldByName(QStringLiteral("CARACTER")).asString(), QStringLiteral("Açougue"));
}

TEST_F(GlobalLibrarySession, SelectionListsArePrivateToTheirSessionAndClearedByKey) {
  openMain();
  InsereClausulaIn(3, Variant::fromString(QStringLiteral("BOV")));
  InsereClausulaIn(3, Variant::fromString(QStringLiteral("UE")));
  InsereClausulaIn(4, Variant::fromInt32(15));

  Connection other;
  other.setDriverName(QStringLiteral("Ora"));
  setConnectionParams(other, QStringLiteral("1"));
  // A role enabled by SET ROLE holds only for the session that issued it, so the second connection
  // needs its own. The handler has to be in place before countRows() causes the first open.
  other.setAfterOpen([](Connection& c) {
    Command role(c);
    role.setSqlText(QStringLiteral("SET ROLE KORVA_USER IDENTIFIED BY ") + ModuleSettings::rolePassword());
    role.execute();
  });
  // The main session has inserted three rows by now, yet this one must see none, whatever the key.
  EXPECT_EQ(countRows(other, QStringLiteral("1 = 1")), 0);

  LimpaClausulaIn(99);  // a key without rows
  LimpaClausulaIn(3);
  // Key 3 loses both its rows and key 4 keeps its one, so clearing goes by key and not by session.
  EXPECT_EQ(countRows(Global_Library->DBXConnection, QStringLiteral("CHAVE = 3")), 0);
  EXPECT_EQ(countRows(Global_Library->DBXConnection, QStringLiteral("CHAVE = 4")), 1);
}

TEST_F(GlobalLibrarySession, LogoOfTheCurrentCompanyOrNothing) {
  EXPECT_FALSE(GetLogotipoEmpresa().has_value());  // connection cannot open: nothing, no error
  openMain(QStringLiteral("1"));
  const std::optional<QImage> logo = GetLogotipoEmpresa();
  ASSERT_TRUE(logo.has_value());
  EXPECT_GT(logo->width(), 0);
  Global_Library->SetEmpresa(2);  // LOGOTIPO null
  EXPECT_FALSE(GetLogotipoEmpresa().has_value());
  // This call must not throw, although 77 is refused in an earlier test: 0 can be set without a
  // company row behind it.
  Global_Library->SetEmpresa(0);  // no such row
  EXPECT_FALSE(GetLogotipoEmpresa().has_value());
}

TEST_F(GlobalLibrarySession, ServerClockIsTheDatabasesSysdate) {
  openMain();
  const double local = DateTime::fromQDateTime(QDateTime::currentDateTime()).days();
  const double server = GetDataHoraServidor().days();
  // Both values count days, so 5.0 / 86400.0 is five seconds. The test machine and the database
  // server must share a time zone: one hour apart is already about 0.042.
  EXPECT_LT(std::fabs(server - local), 5.0 / 86400.0);
}

TEST_F(GlobalLibrarySession, SubstituiSQLReplacesLineByLine) {
  Command command(Global_Library->DBXConnection);
  command.setSqlText(QStringLiteral("SELECT 1 FROM DUAL\nWHERE 1 = 1 /*AND*/\n/*AN\nD*/"));
  SubstituiSQL(command, QStringLiteral("/*AND*/"), QStringLiteral("AND 2 = 2"));
  // The last two lines hold the marker broken by a line end. It stays, since neither line contains
  // it whole, and the text keeps its four lines.
  EXPECT_EQ(command.sql(),
            (QStringList{QStringLiteral("SELECT 1 FROM DUAL"), QStringLiteral("WHERE 1 = 1 AND 2 = 2"),
                         QStringLiteral("/*AN"), QStringLiteral("D*/")}));
}

}  // namespace
