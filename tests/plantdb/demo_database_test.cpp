// The demo plant: deterministic for a seed, realistic in what it holds, and consistent with the
// database's own rules (the destinations recorded per station agree with the destination package).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>

#include "plantdb/company_logo.h"
#include "plantdb/plant_fixture.h"
#include "plantdb/schema.h"
#include "support/test_paths.h"

namespace korva::plantdb::test {
namespace {

using sqlite::Value;

// Every row of every plant table as text, in key order: what "the same plant" means.
std::string dumpPlant(const std::string& path) {
  // Reads the file directly through SQLite, not through a module session, and returns one string
  // for the whole plant so that two plants can be compared with a single ==.
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  std::string dump;
  for (const std::string& table : plantTableNames()) {
    sqlite3_stmt* s = nullptr;
    // Sorting by the first two columns makes the dump independent of the order in which SQLite
    // happens to store or visit the rows.
    const std::string sql = "SELECT * FROM " + table + " ORDER BY 1, 2";
    // A table whose statement does not compile adds nothing to the dump, not even its name. s is
    // null then, so there is nothing to finalize.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) continue;
    dump += table + "\n";
    while (sqlite3_step(s) == SQLITE_ROW) {
      for (int i = 0; i < sqlite3_column_count(s); ++i) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
        // The length comes from sqlite3_column_bytes, so a blob with zero bytes in it, such as the
        // logo, is kept whole. It is asked after sqlite3_column_text, because that call may
        // convert the value and change its length. NULL is written as "<null>" to keep it apart
        // from an empty text.
        dump +=
            (text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, i))) : "<null>") + "|";
      }
      dump += "\n";
    }
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return dump;
}

// The file name is the same at each call, and creating a plant over an existing file throws. Tests
// that call this several times therefore rely on scratchDir() giving a different directory each
// time.
std::string createInScratch(int animals, std::uint64_t seed, CivilDate date) {
  const std::string path = QDir(korva::test::scratchDir()).filePath("p.db").toStdString();
  createDemoPlantDatabase(path, PlantAccess{}, DemoOptions{animals, seed, date});
  return path;
}

TEST(DemoPlant, TheSameSeedAndDateGiveTheSamePlant) {
  const std::string a = createInScratch(150, 42, kDemoDate);
  const std::string b = createInScratch(150, 42, kDemoDate);
  // Differs from the other two in the seed alone, so unequal dumps show that the seed really
  // steers the content.
  const std::string c = createInScratch(150, 43, kDemoDate);
  EXPECT_EQ(dumpPlant(a), dumpPlant(b));
  EXPECT_NE(dumpPlant(a), dumpPlant(c));
}

// Rows of a query as text, one line each, read straight from the file.
std::string rowsOf(const std::string& path, const std::string& sql) {
  // Unlike dumpPlant, this returns SQLite's error message when the query does not compile, so a
  // comparison with expected rows fails with the reason in view. Each value ends in "|" and each
  // row in a line feed: one row holding 0 reads "0|\n".
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  std::string rows;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK) {
    while (sqlite3_step(s) == SQLITE_ROW) {
      for (int i = 0; i < sqlite3_column_count(s); ++i) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
        rows += (text ? std::string(text) : "<null>") + "|";
      }
      rows += "\n";
    }
  } else {
    rows = sqlite3_errmsg(db);
  }
  // s may still be null here after a failed prepare; sqlite3_finalize accepts that and does
  // nothing.
  sqlite3_finalize(s);
  sqlite3_close(db);
  return rows;
}

// History days go before the day before the main date, each with its own count of animals, and
// leave the two demo days as they are without history, row for row.
TEST(DemoPlant, HistoryDaysComeBeforeAndLeaveTheDemoDaysAlone) {
  const std::string plain = createInScratch(150, 7, kDemoDate);
  const std::string path = QDir(korva::test::scratchDir()).filePath("h.db").toStdString();
  // Same animals, seed and date as the plain plant, so the history settings are the one difference
  // between the two files.
  DemoOptions options{150, 7, kDemoDate};
  options.historyDays = 3;
  options.historyAnimals = 20;
  createDemoPlantDatabase(path, PlantAccess{}, options);

  const long main = daysSince1899(kDemoDate);
  // The cast drops the time of day, and subtracting the main day's number leaves 0 for that day
  // and -1 for the day before. Read straight from the file, the tables have names such as
  // KORVA_PEC__REGISTRO_ABATE; through a module session the same table is
  // KORVA_PEC.REGISTRO_ABATE.
  const std::string perDay =
      "SELECT CAST(DATA_ABATE AS INTEGER) - " + std::to_string(main) +
      ", COUNT(*) FROM KORVA_PEC__REGISTRO_ABATE GROUP BY CAST(DATA_ABATE AS INTEGER) ORDER BY 1";
  // The day before gets a quarter of the main day's 150 animals.
  EXPECT_EQ(rowsOf(plain, perDay), "-1|37|\n0|150|\n");
  // Three history days of 20 animals take -4 to -2. Day -1 keeps its 37 (150 / 4, cut), so history
  // does not overlap it.
  EXPECT_EQ(rowsOf(path, perDay), "-4|20|\n-3|20|\n-2|20|\n-1|37|\n0|150|\n");

  // Keeps day -1 and everything after it, which leaves the history rows out of the comparison.
  const std::string demoDays = " WHERE DATA_ABATE >= " + std::to_string(main - 1) + " ORDER BY 1";
  for (const char* table : {"KORVA_PEC__REGISTRO_ABATE", "KORVA_PEC__HISTORICO_ABERTURA_CAMARA"}) {
    SCOPED_TRACE(table);
    const std::string sql = std::string("SELECT * FROM ") + table + demoDays;
    EXPECT_EQ(rowsOf(path, sql), rowsOf(plain, sql));
    // Two empty results would be equal as well, so the plain plant must have rows here.
    EXPECT_NE(rowsOf(plain, sql), "");
  }
  // The items are dated through the slaughter record they belong to. ORDER BY 1 then sorts by the
  // item's own first column, as only I.* is selected.
  const std::string items =
      "SELECT I.* FROM KORVA_PEC__HISTORICO_ABERTURA_CAMARA_ITEM I JOIN KORVA_PEC__REGISTRO_ABATE R"
      " ON R.ID_REGISTRO_ABATE = I.ID_REGISTRO_ABATE" +
      demoDays;
  EXPECT_EQ(rowsOf(path, items), rowsOf(plain, items));
}

// A DATE holds whole seconds: a value with a fraction of a second prints one second apart where it
// is rounded (the server's timestamp(0), TO_CHAR) and where it is cut (a field's time of day).
TEST(DemoPlant, EveryDateHoldsWholeSeconds) {
  const std::string path = QDir(korva::test::scratchDir()).filePath("p.db").toStdString();
  DemoOptions options{600, 1, kDemoDate};
  options.historyDays = 2;
  options.historyAnimals = 40;
  createDemoPlantDatabase(path, PlantAccess{}, options);
  int dateColumns = 0;
  for (const std::string& table : plantTableNames()) {
    // SQLite keeps the declared column type, so the table's own definition says which columns to
    // test and a new DATE column is covered without a change here.
    const std::string columns =
        rowsOf(path, "SELECT name FROM pragma_table_info('" + table + "') WHERE type = 'DATE'");
    std::size_t start = 0;
    // rowsOf gives "NAME|\n" for each column, so the names are cut out between separators and
    // start moves on past the two characters.
    for (std::size_t end; (end = columns.find("|\n", start)) != std::string::npos; start = end + 2) {
      const std::string column = columns.substr(start, end - start);
      ++dateColumns;
      // A date is a number of days, so times 86400 gives seconds. A double near 45000 days is
      // exact to under a millionth of a second, so 0.001 allows for rounding noise while half a
      // second, 0.5 away from a whole one, is counted as an error.
      EXPECT_EQ(rowsOf(path, "SELECT count(*) FROM " + table + " WHERE " + column + " IS NOT NULL AND abs(" +
                                 column + " * 86400 - round(" + column + " * 86400)) > 0.001"),
                "0|\n")
          << table << "." << column;
    }
  }
  // Without a DATE column the loops above would check nothing and the test would still pass.
  EXPECT_GT(dateColumns, 0) << "no DATE column read";
}

TEST(DemoPlant, RefusesToOverwriteAnExistingFile) {
  const std::string path = createInScratch(20, 1, kDemoDate);
  EXPECT_THROW(createDemoPlantDatabase(path, PlantAccess{}, DemoOptions{20, 1, kDemoDate}),
               std::runtime_error);
  auto session = openAsModule(path);  // the existing file is untouched
  // The query goes through a module session, so the plant is not just present but can still be
  // opened and read.
  EXPECT_GT(queryValue(*session, "SELECT COUNT(*) FROM KORVA_PEC.REGISTRO_ABATE").toInt64(), 0);
}

TEST(DemoPlant, HoldsWhatTheReportsDistinguish) {
  // The shared plant is used by several tests here and is only queried, so none of them may change
  // it.
  auto session = openAsModule(sharedDemoDatabase());
  const Value day = Value::dateTime(demoDay());
  struct Check {
    const char* what;
    const char* sql;
  };
  // Each query counts the rows of one kind, and a single one is enough. A zero means the demo
  // plant no longer holds a case that the reports treat differently.
  const Check checks[] = {
      {"a company that classifies sides and prints the emission date",
       "SELECT COUNT(*) FROM KORVA_PEC.PARAMETROS WHERE UTILIZA_DESCLASSIFICACAO_BANDA = 1 AND DATA_EMISSAO_RELATORIO = 1"},
      {"a company that does neither",
       "SELECT COUNT(*) FROM KORVA_PEC.PARAMETROS WHERE UTILIZA_DESCLASSIFICACAO_BANDA = 0 AND DATA_EMISSAO_RELATORIO = 0"},
      {"animals without DIA", "SELECT COUNT(*) FROM KORVA_PEC.REGISTRO_ABATE WHERE ID_DIA IS NULL"},
      {"animals with DIA", "SELECT COUNT(*) FROM KORVA_PEC.REGISTRO_ABATE WHERE ID_DIA IS NOT NULL"},
      {"animals without breed", "SELECT COUNT(*) FROM KORVA_PEC.REGISTRO_ABATE WHERE ID_RACA IS NULL"},
      {"females", "SELECT COUNT(*) FROM KORVA_PEC.REGISTRO_ABATE WHERE SEXO = 'F'"},
      {"trough anomalies on side A",
       "SELECT COUNT(*) FROM KORVA_PEC.HISTORICO_ANOMALIA WHERE PONTO_CONTROLE = 'CAL' AND BANDA = 'A'"},
      {"chamber anomalies on side B",
       "SELECT COUNT(*) FROM KORVA_PEC.HISTORICO_ANOMALIA WHERE PONTO_CONTROLE = 'CAM' AND BANDA = 'B'"},
      {"pH anomalies", "SELECT COUNT(*) FROM KORVA_PEC.HISTORICO_ANOMALIA WHERE PONTO_CONTROLE = 'PH'"},
      {"whole-carcass anomalies", "SELECT COUNT(*) FROM KORVA_PEC.HISTORICO_ANOMALIA WHERE BANDA = 'AB'"},
      {"B sides on their own address",
       "SELECT COUNT(*) FROM KORVA_PEC.REGISTRO_ABATE WHERE ID_ENDERECO_ALMOXARIFADO_B IS NOT NULL"},
      {"openings with maturation",
       "SELECT COUNT(*) FROM KORVA_PEC.HISTORICO_ABERTURA_CAMARA WHERE MATURACAO = 1"},
      {"a chamber still loading on the main day",
       "SELECT COUNT(*) FROM KORVA_PEC.HISTORICO_ABERTURA_CAMARA WHERE DATA_FECHAMENTO_CAMARA IS NULL AND DATA_ABATE = :d"},
      {"a chamber opened twice for one line on the main day",
       "SELECT COUNT(*) FROM (SELECT ID_CAMARA FROM KORVA_PEC.HISTORICO_ABERTURA_CAMARA WHERE DATA_ABATE = :d"
       " GROUP BY ID_CAMARA, ID_LINHA_PRODUCAO HAVING COUNT(*) > 1)"},
      {"the day before", "SELECT COUNT(*) FROM KORVA_PEC.LOTE_ABATE WHERE DATA = :d - 1"},
      {"records not classified yet",
       "SELECT COUNT(*) FROM KORVA_PEC.REGISTRO_ABATE WHERE RESULTADO_CLASSIFICACAO IS NULL"},
      {"disqualified records",
       "SELECT COUNT(*) FROM KORVA_PEC.REGISTRO_ABATE WHERE RESULTADO_CLASSIFICACAO = 'NE'"},
      {"an inactive destination of type P",
       "SELECT COUNT(*) FROM KORVA_PEC.DESTINO_ABATE WHERE TIPO_DESTINO = 'P' AND ATIVO = 0"},
      {"an inactive cooling chamber",
       "SELECT COUNT(*) FROM KORVA_MAT.CAMARA WHERE TIPO_CAMARA = 'C' AND ATIVO = 0"},
  };
  for (const Check& c : checks) {
    SCOPED_TRACE(c.what);
    const std::string sql = c.sql;
    // The day is bound only where the query names :d; the others get an empty list. "The day
    // before" binds the same main day and subtracts one in SQL.
    const auto binds = sql.find(":d") != std::string::npos
                           ? std::vector<std::pair<std::string, Value>>{{"d", day}}
                           : std::vector<std::pair<std::string, Value>>{};
    EXPECT_GT(queryValue(*session, sql, binds).toInt64(), 0);
  }
}

TEST(DemoPlant, TheLogoIsAWindowsBitmapForTheFirstCompanyOnly) {
  auto session = openAsModule(sharedDemoDatabase());
  const Value logo = queryValue(
      *session,
      "SELECT LOGOTIPO FROM KORVA_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA");
  ASSERT_EQ(logo.kind(), Value::Kind::Blob);
  const auto& bytes = logo.asBlob();
  // 54 bytes are the 14-byte file header and the 40-byte info header. Being an ASSERT, this also
  // keeps the fixed offsets read below inside the data.
  ASSERT_GT(bytes.size(), 54u);
  // Bitmap headers are little-endian: the bytes 40, 0, 0, 0 give 40. Building the number byte by
  // byte avoids an unaligned read and does not depend on the machine's byte order.
  auto u32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                      bytes[at + 3] << 24);
  };
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  EXPECT_EQ(u32(2), bytes.size());  // file size
  EXPECT_EQ(u32(14), 40u);          // BITMAPINFOHEADER
  EXPECT_EQ(u32(18), 240u);         // width
  EXPECT_EQ(u32(22), 80u);          // height
  EXPECT_EQ(bytes[28], 24);         // bits per pixel
  // The number at offset 10 says where the pixels start. A row is 240 * 3 = 720 bytes, already a
  // multiple of four and so without padding, and 80 rows make 57600 bytes that must reach exactly
  // to the end of the file.
  EXPECT_EQ(u32(10) + 240 * 3 * 80, bytes.size());
  // Opens the same plant for company 2, whose logo column must be NULL.
  auto other = openAsModule(sharedDemoDatabase(), 2);
  EXPECT_TRUE(queryValue(*other, "SELECT LOGOTIPO FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 2").isNull());
}

// A station records a destination exactly when the lot's no longer fits the side; the destination
// package must say the same of every side.
TEST(DemoPlant, StationDestinationsAgreeWithTheDestinationPackage) {
  auto session = openAsModule(sharedDemoDatabase());
  // Columns by index: 0 record, 1 the lot's destination code, 2 and 3 the package's chamber lists
  // for sides A and B, 4 and 5 the destinations the chamber recorded for them, 6 the package's
  // list for the pH station, 7 what that station recorded, 8 the count of the record's opening
  // items with BANDA = 1.
  const auto rows = queryRows(
      *session,
      "SELECT R.ID_REGISTRO_ABATE, DL.SIGLA,"
      "       KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO_CAMARA(R.ID_REGISTRO_ABATE, 'A'),"
      "       KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO_CAMARA(R.ID_REGISTRO_ABATE, 'B'),"
      "       R.PROCEDENCIA_CAMARA, R.PROCEDENCIA_CAMARA_B,"
      "       KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(R.ID_REGISTRO_ABATE, 'A'), R.PROCEDENCIA_PH,"
      "       (SELECT COUNT(*) FROM KORVA_PEC.HISTORICO_ABERTURA_CAMARA_ITEM I"
      "         WHERE I.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE AND I.BANDA = 1)"
      "  FROM KORVA_PEC.REGISTRO_ABATE R, KORVA_PEC.LOTE_ABATE L, KORVA_PEC.DESTINO_ABATE DL"
      " WHERE L.ID_LOTE_ABATE = R.ID_LOTE_ABATE AND DL.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE AND R.CODIGO_EMPRESA = 1");
  ASSERT_GT(rows.size(), 100u);
  // Commas around both texts make the match a whole entry: in "AB,C" the code "B" is not found,
  // because ",AB,C," holds no ",B,". A NULL list contains nothing.
  auto contains = [](const Value& list, const std::string& sigla) {
    if (list.isNull()) return false;
    const std::string text = "," + list.toText() + ",";
    return text.find("," + sigla + ",") != std::string::npos;
  };
  int moved = 0;
  for (const auto& r : rows) {
    SCOPED_TRACE("record " + r[0].toText());
    const std::string lot = r[1].toText();
    // Both directions at once: nothing recorded while the package still lists the lot's
    // destination, something recorded once it does not.
    EXPECT_EQ(r[4].isNull(), contains(r[2], lot));
    EXPECT_EQ(r[5].isNull(), contains(r[3], lot));
    // The pH column is compared only for records with at least one such opening item; for the
    // others its value is left unchecked.
    if (r[8].toInt64() > 0) {
      EXPECT_EQ(r[7].isNull(), contains(r[6], lot));
    }
    moved += r[4].isNull() ? 0 : 1;
  }
  // If no side had a recorded destination, the checks above would have seen just the NULL case.
  EXPECT_GT(moved, 0);
}

TEST(DemoPlant, ALargeDayHasTheExpectedShape) {
  const std::string path = createInScratch(6000, 1, kDemoDate);
  auto session = openAsModule(path);
  const Value day = Value::dateTime(demoDay());
  // The count must be exact: the requested number is that of the main day, and the animals of the
  // day before come on top of it.
  EXPECT_EQ(queryValue(*session, "SELECT COUNT(*) FROM KORVA_PEC.REGISTRO_ABATE WHERE DATA_ABATE = :d",
                       {{"d", day}})
                .toInt64(),
            6000);
  const auto lots =
      queryValue(*session, "SELECT COUNT(*) FROM KORVA_PEC.LOTE_ABATE WHERE DATA = :d", {{"d", day}})
          .toInt64();
  // 45 to 80 lots for 6000 animals mean about 133 down to 75 animals per lot. It is a range
  // because this test fixes the shape of the day, not one particular draw.
  EXPECT_GE(lots, 45);
  EXPECT_LE(lots, 80);
  // Reaches the chamber through the address stored on the record, without the separate B address,
  // and for company 1 alone. DISTINCT counts a chamber once however many animals hang in it.
  EXPECT_EQ(
      queryValue(
          *session,
          "SELECT COUNT(DISTINCT E.ID_CAMARA) FROM KORVA_PEC.REGISTRO_ABATE R, KORVA_MAT.ENDERECO_ALMOXARIFADO E"
          " WHERE E.ID_ENDERECO_ALMOXARIFADO = R.ID_ENDERECO_ALMOXARIFADO AND R.DATA_ABATE = :d"
          " AND R.CODIGO_EMPRESA = 1",
          {{"d", day}})
          .toInt64(),
      20);
}

}  // namespace
}  // namespace korva::plantdb::test
