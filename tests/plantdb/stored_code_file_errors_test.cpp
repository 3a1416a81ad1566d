// A demo plant file damaged in pages that only the stored code reads: the report's statement fails
// with the file's own error (ORA-01578, the file named), as when the statement itself reads the
// damage, and not as a recursive SQL error of the package.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <string>
#include <utility>
#include <vector>

#include "plantdb/plant_fixture.h"
#include "platform/sqlite/database_file_errors.h"
#include "platform/sqlite/oracle_error.h"
#include "support/test_paths.h"

namespace korva::plantdb::test {
namespace {

using sqlite::OracleError;
using sqlite::Value;

// A fresh demo plant as korva-plantdb creates it, the file alone (no log beside it).
std::string newDemoPlant() {
  const QString folder = korva::test::scratchDir();
  const std::string path = QDir(folder).filePath("planta.db").toStdString();
  createDemoPlantDatabase(path, PlantAccess{}, DemoOptions{400, 7, kDemoDate});
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("planta.db")});
  return path;
}

// The line and day with the most slaughter records, read from the healthy file.
std::pair<double, double> busiestLineAndDay(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT O.ID_LINHA_PRODUCAO, floor(R.DATA_ABATE) FROM KORVA_PEC__REGISTRO_ABATE R"
                     " JOIN KORVA_PEC__LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE"
                     " JOIN KORVA_PEC__ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"
                     " GROUP BY 1, 2 ORDER BY COUNT(*) DESC LIMIT 1",
                     -1, &s, nullptr);
  std::pair<double, double> found{0, 0};
  if (sqlite3_step(s) == SQLITE_ROW) found = {sqlite3_column_double(s, 0), sqlite3_column_double(s, 1)};
  sqlite3_finalize(s);
  sqlite3_close(db);
  return found;
}

// Overwrites the middle third of the leaf pages of a table or an index (in the order of its b-tree,
// at least one page) with garbage; the schema and every other b-tree stay readable.
void damageTheMiddleOf(const std::string& path, const std::string& btree) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(
      sqlite3_prepare_v2(db, "SELECT pageno FROM dbstat WHERE name = ?1 AND pagetype = 'leaf' ORDER BY path",
                         -1, &s, nullptr),
      SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_bind_text(s, 1, btree.c_str(), -1, SQLITE_TRANSIENT);
  std::vector<qint64> leaves;
  while (sqlite3_step(s) == SQLITE_ROW) leaves.push_back(sqlite3_column_int64(s, 0));
  sqlite3_finalize(s);
  sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &s, nullptr);
  sqlite3_step(s);
  const qint64 pageSize = sqlite3_column_int64(s, 0);
  sqlite3_finalize(s);
  sqlite3_close(db);
  ASSERT_GE(leaves.size(), 3u) << btree << " spans too few pages to be damaged mid-way";

  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  QRandomGenerator garbage(7);
  const size_t first = leaves.size() / 3;
  const size_t last = std::max(first, 2 * leaves.size() / 3 - 1);
  for (size_t i = first; i <= last; ++i) {
    QByteArray bytes(static_cast<int>(pageSize), '\0');
    for (char& b : bytes) b = static_cast<char>(garbage.bounded(256));
    ASSERT_TRUE(file.seek((leaves[i] - 1) * pageSize));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }
}

struct DamageCase {
  const char* why;
  const char* btree;  // the table or index damaged mid-way
  const char* sql;    // reads the b-tree only through stored code
};

TEST(StoredCodeFileErrors, DamageMetByAStoredFunctionIsTheFilesErrorNamingIt) {
  const DamageCase cases[] = {
      {"a function called once, from DUAL", "KORVA_PEC__REGISTRO_ABATE",
       "SELECT KORVA_PEC.PKG_ORDEM_COMPRA_GADO.TOTAL_ABATIDO_RASTREADO(:linha, :data) FROM DUAL"},
      {"a function called on every record of the line and day", "KORVA_PEC__HISTORICO_ABERTURA_CAMARA_ITEM",
       "SELECT MAX(KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(R.ID_REGISTRO_ABATE, 'A'))"
       "  FROM KORVA_PEC.REGISTRO_ABATE R JOIN KORVA_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE"
       "  JOIN KORVA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"
       " WHERE O.ID_LINHA_PRODUCAO = :linha AND R.DATA_ABATE >= :data AND R.DATA_ABATE < :data + 1"},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.why);
    const std::string path = newDemoPlant();
    const auto [line, day] = busiestLineAndDay(path);
    const std::vector<std::pair<std::string, Value>> binds = {{"linha", Value::real(line)},
                                                              {"data", Value::dateTime(day)}};
    {
      auto healthy = openAsModule(path);
      EXPECT_NO_THROW(queryRows(*healthy, c.sql, binds)) << "the statement runs on the healthy file";
    }
    damageTheMiddleOf(path, c.btree);
    auto session = openAsModule(path);  // the logon and the open sequence read nothing damaged
    try {
      queryRows(*session, c.sql, binds);
      ADD_FAILURE() << "no error from the damaged " << c.btree;
    } catch (const OracleError& e) {
      EXPECT_EQ(e.code(), sqlite::ora::kDataBlockCorrupted) << e.what();
      EXPECT_NE(std::string(e.what()).find("'" + path + "'"), std::string::npos)
          << "the file is named: " << e.what();
    }
  }
}

}  // namespace
}  // namespace korva::plantdb::test
