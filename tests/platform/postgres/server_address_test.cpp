#include "platform/postgres/server_address.h"

#include <gtest/gtest.h>

#include "platform/sql/oracle_error.h"

namespace korva::postgres {
namespace {

TEST(ServerName, ServersAreTellingFromFiles) {
  struct Case {
    const char* name;
    bool server;
  };
  for (const Case& c : {
           Case{"postgresql://db1:5432/korva?sslmode=require", true},
           Case{"postgres://db1/korva", true},
           Case{"  postgresql://127.0.0.1/korva", true},
           Case{"host=db1 port=5432 dbname=korva", true},
           Case{"dbname = korva", true},
           Case{"service=planta", true},
           Case{"/srv/planta/korva.db", false},
           Case{"korva.db", false},
           Case{"hostname.db", false},  // a file that happens to open with a keyword
           Case{"./host=1.db", false},
           Case{"", false},
       })
    EXPECT_EQ(namesServer(c.name), c.server) << c.name;
}

TEST(ServerName, MessagesNameTheServerWithoutItsLogin) {
  struct Case {
    const char* name;
    const char* shown;
  };
  for (const Case& c : {
           Case{"postgresql://inspetor:s3gr3d0@db1:6543/korva?sslmode=require", "db1:6543/korva"},
           Case{"postgresql://db1/korva", "db1:5432/korva"},
           Case{"host=10.0.0.5 dbname=planta user=x password=s3gr3d0", "10.0.0.5:5432/planta"},
           Case{"service=planta", "service planta"},
       }) {
    const ServerAddress address = parseServerAddress(c.name);
    EXPECT_EQ(address.shown, c.shown) << c.name;
  }
}

TEST(ServerName, AnUnreadableNameIsRefusedWithoutEchoingIt) {
  try {
    parseServerAddress("postgresql://u:s3gr3d0@db1:notaport/korva?nosuchoption=1");
    FAIL() << "accepted";
  } catch (const sql::OracleError& e) {
    EXPECT_EQ(e.code(), 12154);
    EXPECT_EQ(std::string(e.what()).find("s3gr3d0"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace korva::postgres
