/*
 * Checks ParseDBSyncParams against a table of texts, comparing the four fields it fills from
 * name=value lines.
 */
#include "library/dbsync_params.h"

#include <gtest/gtest.h>

using korva::library::DBSyncParams;
using korva::library::ParseDBSyncParams;

TEST(DBSyncParams, ParsesNameValueLines) {
  struct Case {
    const char* text;
    DBSyncParams expected;
    const char* why;
  };
  // Expected values stand in the order server, user, password, company. An empty field can mean a
  // missing name or an empty value, since the result does not tell them apart.
  const Case cases[] = {
      {"SERVER NAME=planta.db\r\nUSER NAME=op\r\nPASSWORD=x\r\nDEFAULT COMPANY=12",
       {"planta.db", "op", "x", "12"},
       "CR LF"},
      {"SERVER NAME=a\nUSER NAME=b\rPASSWORD=c", {"a", "b", "c", ""}, "LF and CR; missing name is empty"},
      {"server name=minúsculo", {"minúsculo", "", "", ""}, "names ignore case"},
      {" SERVER NAME=x", {"", "", "", ""}, "a leading blank is part of the name"},
      {"SERVER NAME =x", {"", "", "", ""}, "a trailing blank too"},
      {"SERVER NAME= a=b \r\n", {" a=b ", "", "", ""}, "value after the first '=', untrimmed"},
      {"PASSWORD=primeira\nPASSWORD=segunda", {"", "", "primeira", ""}, "first occurrence wins"},
      {"PASSWORD=\nPASSWORD=segunda", {"", "", "", ""}, "an empty first value still wins"},
      {"lixo\nSERVERNAME=x\n=y\nUSER NAME=u", {"", "u", "", ""}, "other lines are ignored"},
      {"", {"", "", "", ""}, "empty text"},
  };
  for (const Case& c : cases) {
    // The texts are decoded as UTF-8, which the accented value needs to come through intact.
    const DBSyncParams p = ParseDBSyncParams(QString::fromUtf8(c.text));
    // Comparing field by field makes a failure name the field that differs.
    EXPECT_EQ(p.serverName, c.expected.serverName) << c.why;
    EXPECT_EQ(p.userName, c.expected.userName) << c.why;
    EXPECT_EQ(p.password, c.expected.password) << c.why;
    EXPECT_EQ(p.defaultCompany, c.expected.defaultCompany) << c.why;
  }
}
