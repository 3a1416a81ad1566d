// korva-plantdb as integrators and support staff use it.
#include "plantdb/plantdb_tool.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cstdlib>
#include <sstream>

#include "plantdb/plant_fixture.h"
#include "support/test_paths.h"

namespace korva::plantdb::test {
namespace {

// Drives the command-line entry point inside the test process and checks what a caller would see:
// exit code, standard output and standard error. The calls go through tool(), which swaps the two
// streams for strings; queryArgs() puts the shared demo file and its credentials ahead of the
// options and statements of a query. The expected codes are 0 for success, 1 when the file or
// database refuses the work, and 2 when the arguments themselves cannot be used.
struct ToolRun {
  int code;
  std::string out;
  std::string err;
};

ToolRun tool(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = runPlantDbTool(args, out, err);
  return {code, out.str(), err.str()};
}

std::vector<std::string> queryArgs(std::vector<std::string> extra) {
  std::vector<std::string> args = {"query",   sharedDemoDatabase(), "--user",
                                   kDemoUser, "--password",         kDemoPassword};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

TEST(PlantDbTool, CreatesADemoDatabaseTheModuleCanOpen) {
  const std::string path = QDir(korva::test::scratchDir()).filePath("nova.db").toStdString();
  // The date is day first, so this is 2 January; the count below reads it back with the same
  // DD/MM/YYYY order.
  const ToolRun run = tool({"create", path, "--animals", "30", "--seed", "5", "--date", "02/01/2025",
                            "--user", "inspetor", "--password", "Segredo1"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("animais: 37"), std::string::npos) << run.out;  // 30 on the date, 7 the day before
  EXPECT_EQ(run.out.find("Segredo1"), std::string::npos);
  // Opening with the user and password given to create shows they were stored in the file, which
  // the printed summary alone would not.
  auto session = openPlantSession(path, "inspetor", "Segredo1", kDefaultRolePassword, 1);
  EXPECT_EQ(
      queryValue(
          *session,
          "SELECT COUNT(*) FROM KORVA_PEC.REGISTRO_ABATE WHERE DATA_ABATE = TO_DATE('02/01/2025', 'DD/MM/YYYY')")
          .toInt64(),
      30);
}

TEST(PlantDbTool, PrintsAHeaderAndTabSeparatedRows) {
  // The three parameters arrive as text but are compared with a date, a number and a text column,
  // so a row comes back only if each value suits its column.
  const ToolRun run = tool(
      queryArgs({"--company", "1", "--param", "data=10/03/2025", "--param", "seq=1", "--param", "nome=UE",
                 "SELECT L.SEQUENCIA, L.DATA, 1.5 MEIO, D.SIGLA FROM KORVA_PEC.LOTE_ABATE L,"
                 " KORVA_PEC.DESTINO_ABATE D, KORVA_PEC.ORDEM_COMPRA_GADO O WHERE L.DATA = :data"
                 " AND L.SEQUENCIA = :seq AND D.SIGLA = :nome"
                 " AND O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO AND O.CODIGO_EMPRESA = 1"}));
  ASSERT_EQ(run.code, 0) << run.err;
  // Comparing the whole output fixes the column order, the tabs and the final newline; a date at
  // midnight still prints its time.
  EXPECT_EQ(run.out, "SEQUENCIA\tDATA\tMEIO\tSIGLA\n1\t10/03/2025 00:00:00\t1.5\tUE\n");
}

TEST(PlantDbTool, StatementsShareOneSessionAndReadFromFiles) {
  const QString file = QDir(korva::test::scratchDir()).filePath("conta.sql");
  QFile out(file);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write("SELECT COUNT(*) QTDE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 3");
  out.close();
  // An argument starting with @ names a file holding the statement. Its count is 1 only if it sees
  // the row the first statement inserted.
  const ToolRun run = tool(queryArgs(
      {"INSERT INTO KORVA.CLAUSULA_IN (CHAVE, CARACTER) VALUES (3, 'UE')", "@" + file.toStdString()}));
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "1 linha(s) afetada(s)\nQTDE\n1\n");
}

TEST(PlantDbTool, TakesThePasswordFromTheEnvironment) {
  ::setenv("KORVA_PASSWORD", kDemoPassword, 1);
  const ToolRun run = tool({"query", sharedDemoDatabase(), "--user", kDemoUser, "SELECT 7 SETE FROM DUAL"});
  ::unsetenv("KORVA_PASSWORD");
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "SETE\n7\n");
  // With the variable removed and no --password, the same kind of call ends with 2, so the success
  // above came from the environment.
  EXPECT_EQ(tool({"query", sharedDemoDatabase(), "--user", kDemoUser, "SELECT 7 FROM DUAL"}).code, 2);
}

TEST(PlantDbTool, TranslatesWithoutADatabase) {
  const ToolRun run = tool({"translate", "SELECT SIGLA FROM KORVA_PEC.DESTINO_ABATE"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("KORVA_PEC__DESTINO_ABATE"), std::string::npos) << run.out;
}

TEST(PlantDbTool, ReportsErrorsOnStandardErrorWithANonZeroExit) {
  struct Case {
    const char* why;
    std::vector<std::string> args;
    int code;
    const char* message;
  };
  const std::string db = sharedDemoDatabase();
  // Grows by 101 characters a round from 4, stopping after 99 rounds at 10003. Each folder name
  // has only 100 characters, so it is the whole path that is too long, not one name.
  std::string tooLong = "/tmp";
  while (tooLong.size() < 10000) tooLong += "/" + std::string(100, 'q');
  tooLong += "/planta.db";
  // Opening quote, the first 60 characters and three dots: the form in which the message must name
  // the long path. Declared outside the table because the cases keep its c_str() pointer.
  const std::string shortened = "'" + tooLong.substr(0, 60) + "...";
  // Some rows rest on a detail: 31/02/2025 is well formed but no real day, and the bind written
  // :valor is reported in capitals as :VALOR.
  const Case cases[] = {
      {"path too long to create",
       {"create", tooLong},
       1,
       "O caminho do arquivo é longo demais para o sistema"},
      {"path too long to create, named shortened", {"create", tooLong}, 1, shortened.c_str()},
      {"path too long to open",
       {"query", tooLong, "--user", kDemoUser, "--password", kDemoPassword, "SELECT 1 FROM DUAL"},
       1,
       shortened.c_str()},
      {"wrong password",
       {"query", db, "--user", kDemoUser, "--password", "x", "SELECT 1 FROM DUAL"},
       1,
       "ORA-01017"},
      {"missing bind", queryArgs({"SELECT 1 FROM DUAL WHERE 1 = :valor"}), 2,
       "Falta o valor do parâmetro :VALOR"},
      {"bad date", {"create", "x.db", "--date", "31/02/2025"}, 2, "Data inválida: '31/02/2025'"},
      {"bad count", {"create", "x.db", "--animals", "muitos"}, 2, "Valor inválido para --animals"},
      {"existing file", {"create", db}, 1, "já existe"},
      {"an option where the file goes", {"create", "--help"}, 2, "Informe o arquivo a criar"},
      {"unknown command", {"apagar"}, 2, "Comando desconhecido: apagar"},
      {"unknown table", queryArgs({"SELECT * FROM KORVA_PEC.NADA"}), 1, "ORA-00942"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const ToolRun run = tool(c.args);
    EXPECT_EQ(run.code, c.code);
    // A failed run leaves standard output empty, so a script reading it never takes an error for
    // data.
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err.substr(0, 300);
    // The raw text of a std::filesystem exception must not reach the user in place of the tool's
    // own message.
    EXPECT_EQ(run.err.find("filesystem error"), std::string::npos) << run.err.substr(0, 300);
  }
}

}  // namespace
}  // namespace korva::plantdb::test
