#pragma once
// A small plant database and the module's session opened on it, for the search dialogs.
//
// Cooling chambers (KORVA_MAT.CAMARA), code / description / active:
//   103 "Câmara 03 - Resfriamento" 1, 107 "Câmara 07 - Maturação" 1, 109 "Câmara 09 - Inativa" 0,
//   110 "câmara 10 - resfriamento" 1, 121 "Túnel 21" 0.
// Slaughter destinations (KORVA_PEC.DESTINO_ABATE), sigla / classification / active:
//   "CE" "UE" 1, "CH" null 1, "EX" "Lista Geral" 1, "IN" "UE" 0, "MI" null 0, "UE" "UE" 1.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QAbstractItemModel>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <vector>

#include "plantdb/plant_database.h"
#include "plantdb/plant_extensions.h"
#include "platform/toolkit/message_box.h"
#include "session/global_library.h"
#include "support/test_paths.h"

namespace korva::test {

class SearchDialogFixture : public ::testing::Test {
 protected:
  static constexpr const char* kUser = "INSPETOR";
  static constexpr const char* kPassword = "senha-pesquisa";

  void SetUp() override {
    QStandardPaths::setTestModeEnabled(true);
    QSettings(QStringLiteral("Korva"), QStringLiteral("rastreabilidade")).clear();
    korva::plantdb::registerPlantExtensionsGlobally();
    path_ = (scratchDir() + "/planta.db").toStdString();
    korva::plantdb::PlantAccess access;
    access.user = kUser;
    access.password = kPassword;
    korva::plantdb::createEmptyPlantDatabase(path_, access);
    insertPlantRows();
    Global_Library = new TGlobal_Library;
    auto& params = Global_Library->DBXConnection.params();
    params.setValue(QStringLiteral("Database"), QString::fromStdString(path_));
    params.setValue(QStringLiteral("User_Name"), QLatin1String(kUser));
    params.setValue(QStringLiteral("Password"), QLatin1String(kPassword));
    Global_Library->DBXConnection.open();
  }

  void TearDown() override {
    delete Global_Library;
    Global_Library = nullptr;
    QSettings(QStringLiteral("Korva"), QStringLiteral("rastreabilidade")).clear();
  }

  korva::data::Connection& connection() { return Global_Library->DBXConnection; }

  // The texts of one grid column, row by row.
  static QStringList columnTexts(const QTableView& grid, int column) {
    QStringList texts;
    const QAbstractItemModel* model = grid.model();
    for (int row = 0; row < model->rowCount(); ++row) texts << model->index(row, column).data().toString();
    return texts;
  }

  // The grid column whose title is `title`, -1 when none.
  static int columnTitled(const QTableView& grid, const QString& title) {
    const QAbstractItemModel* model = grid.model();
    for (int column = 0; column < model->columnCount(); ++column)
      if (model->headerData(column, Qt::Horizontal).toString() == title) return column;
    return -1;
  }

  static void clickCell(QTableView& grid, int row, int column, bool twice = false) {
    const QRect cell = grid.visualRect(grid.model()->index(row, column));
    ASSERT_TRUE(cell.isValid()) << "cell " << row << "," << column << " is not on the screen";
    if (twice) {
      // A double click arrives after the press and release of its first click.
      QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
      QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    } else {
      QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }
  }

  // Types `text` into `widget` key by key, accented letters included.
  static void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
      const Qt::Key key =
          c.unicode() < 128 && c.isLetterOrNumber() ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
      QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), Qt::NoModifier);
    }
  }

  std::string path_;

 private:
  void insertPlantRows() {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    const char* rows = R"SQL(
INSERT INTO KORVA_MAT__CAMARA VALUES (1, 103, 3, 'Câmara 03 - Resfriamento', 1, 'C', 100);
INSERT INTO KORVA_MAT__CAMARA VALUES (2, 107, 7, 'Câmara 07 - Maturação', 1, 'C', NULL);
INSERT INTO KORVA_MAT__CAMARA VALUES (3, 109, 9, 'Câmara 09 - Inativa', 0, 'C', 80);
INSERT INTO KORVA_MAT__CAMARA VALUES (4, 110, 10, 'câmara 10 - resfriamento', 1, 'C', 90);
INSERT INTO KORVA_MAT__CAMARA VALUES (5, 121, 21, 'Túnel 21', 0, 'C', NULL);
INSERT INTO KORVA_PEC__DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO, ATIVO, TIPO_DESTINO, PRIORIDADE,
  CLASSIFICACAO_RASTREABILIDADE, EXIGE_RASTREABILIDADE) VALUES
  (1, 'CE', 'Cota Europa', 1, 'P', 1, 'UE', 1),
  (2, 'CH', 'Cota Hilton', 1, 'P', 2, NULL, 1),
  (3, 'EX', 'Exportação', 1, 'P', 3, 'Lista Geral', 0),
  (4, 'IN', 'Industrial', 0, 'P', 4, 'UE', 0),
  (5, 'MI', 'Mercado Interno', 0, 'P', 5, NULL, 0),
  (6, 'UE', 'União Europeia', 1, 'P', 6, 'UE', 1);
)SQL";
    char* error = nullptr;
    const int rc = sqlite3_exec(db, rows, nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
  }
};

// Collects every message box instead of showing it.
class MessageLog {
 public:
  MessageLog()
      : handler_([this](const korva::toolkit::MessageRequest& request) { requests.push_back(request); }) {}
  std::vector<korva::toolkit::MessageRequest> requests;

 private:
  korva::toolkit::ScopedMessageBoxHandler handler_;
};

}  // namespace korva::test
