// Every stored statement runs on SQLite: a schema is built from the tables and columns the
// statements themselves use (one row in each table), the plant's stored functions are stand-ins,
// and each statement is executed to its last row.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/sql/sql_error.h"
#include "platform/sql/translation.h"
#include "platform/sqlite/oracle_error.h"
#include "platform/sqlite/plant_fixture.h"
#include "support/test_paths.h"

namespace korva::sqlite::test {
namespace {

namespace fs = std::filesystem;

// Collects the .sql files of four source folders and goes through them twice. The first pass
// translates each statement against RecordingCatalog, which accepts the tables it is asked for and
// notes their columns; from those notes the test creates the tables, one row in each. The second
// pass prepares, binds and runs each statement in a session on that plant. The order matters,
// since the tables are known only after the first pass. Failures do not stop the loops, so one run
// reports every failing statement.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

const std::vector<std::string> kStoredFunctions = {
    "KORVA.PKG_KORVA.GET_EMPRESA",
    "KORVA.PERMISSAO_EMPRESA",
    "KORVA.DIFERENCA_DATA_HORA",
    "KORVA.HORAS",
    "KORVA_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE",
    "KORVA_PEC.PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE",
    "KORVA_PEC.PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE_CIDADE",
    "KORVA_PEC.PKG_ORDEM_COMPRA_GADO.TOTAL_ABATIDO_RASTREADO",
    "KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO",
    "KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO_CAMARA",
    "KORVA_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL",
    "KORVA_PEC.PKG_HISTORICO_ANOMALIA.CONCAT_ANOMALIAS_MAIOR_Q_PONTO",
};

// Learns the schema from the statements: every qualified table exists, with every column used.
class RecordingCatalog : public sql::Catalog {
 public:
  // KORVA_PEC and LOTE_ABATE become KORVA_PEC__LOTE_ABATE. Of the names without a schema only DUAL
  // and CLAUSULA_IN are known, the latter taken as KORVA's; others are left unresolved so that the
  // translation can report them.
  std::optional<sql::TableInfo> findTable(std::string_view schema, std::string_view name) const override {
    if (schema.empty() && name == "DUAL") return sql::dualTable();
    if (schema.empty() && name != "CLAUSULA_IN") return std::nullopt;
    const std::string s = schema.empty() ? "KORVA" : std::string(schema);
    sql::TableInfo info;
    info.sqliteName = s + "__" + std::string(name);
    info.schema = s;
    info.anyColumn = true;
    // Indexing the map enters the table even before a column of it is used.
    tables[info.sqliteName];
    return info;
  }
  std::optional<sql::FunctionInfo> findFunction(std::string_view name) const override {
    for (const std::string& f : kStoredFunctions)
      if (f == name) return sql::FunctionInfo{"F", sql::ValueType::Unknown, 0, 8, false};
    return std::nullopt;
  }
  void columnUsed(std::string_view table, std::string_view column) const override {
    tables[std::string(table)].insert(std::string(column));
  }
  // Mutable because the Catalog methods that fill it are const. The set keeps a column used by
  // many statements once.
  mutable std::map<std::string, std::set<std::string>> tables;
};

struct StoredStatement {
  std::string name;
  std::string sql;
};

// Rebuilds a statement kept as one fragment per line by putting a value after each line, where the
// program would paste the user's choice. Lines "A" and "B" with 12 and '' give "A12B": the line
// breaks are dropped. A file with no values listed is just joined.
std::string assemblePicker(const std::string& fragments, const std::string& name) {
  std::vector<std::string> parts;
  std::stringstream lines(fragments);
  for (std::string line; std::getline(lines, line);) parts.push_back(line);
  std::vector<std::string> pasted(parts.size());
  // These lists replace the sized one, so each needs an entry for every line of its file: the loop
  // below indexes it by line.
  if (name == "PesquisaLotes.sql") pasted = {"12", "'15/03/2025'", "", ""};
  if (name == "PesquisaCamaras.sql") pasted = {"12", "", "", "", "", "'15/03/2025'", "", ""};
  std::string sql;
  for (size_t i = 0; i < parts.size(); ++i) sql += parts[i] + pasted[i];
  return sql;
}

std::string upperCase(std::string s);

std::vector<StoredStatement> storedStatements() {
  const fs::path root = korva::test::sourceDir().toStdString();
  std::vector<StoredStatement> out;
  for (const char* folder :
       {"src/session/sql", "src/reports/r03/sql", "src/reports/r08/sql", "src/reports/r10/sql"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      if (entry.path().extension() != ".sql") continue;
      const std::string name = entry.path().filename().string();
      std::string sql = readFile(entry.path());
      if (name.rfind("Pesquisa", 0) == 0) sql = assemblePicker(sql, name);
      // R10's item statement is run with its opening and chamber lists in place.
      if (name == "Q_RelatorioItem.sql") {
        for (const char* marker : {" = :ID_HISTORICO_ABERTURA_CAMARA", " = :ID_CAMARA"}) {
          // The search runs on an upper-cased copy to find the marker in any case. That copy has
          // the same length, so the position holds in the original text. The loop ends because the
          // replacement does not contain the marker.
          for (size_t at; (at = upperCase(sql).find(marker)) != std::string::npos;)
            sql.replace(at, std::string(marker).size(), " IN (1,2)");
        }
      }
      out.push_back({fs::relative(entry.path(), root).string(), sql});
    }
  }
  return out;
}

std::string upperCase(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The type is judged by name alone: DATA_ABATE is a DATE, ID_LOTE gets no type, and SQLite accepts
// a column without one.
std::string declaredType(const std::string& column) {
  if (column.rfind("DATA", 0) == 0 || column.find("_DATA") != std::string::npos) return "DATE";
  if (column == "LOGOTIPO") return "BLOB";
  return "";
}

TEST(StoredStatementsOnSqlite, EveryOneRunsToItsLastRow) {
  const auto statements = storedStatements();
  RecordingCatalog recorder;
  for (const StoredStatement& s : statements) {
    try {
      sql::translate(s.sql, recorder);
    } catch (const sql::SqlError& e) {
      ADD_FAILURE() << s.name << ": " << e.what();
    }
  }
  PlantFixture plant;
  for (const auto& [table, columns] : recorder.tables) {
    if (table == "KORVA__CLAUSULA_IN") continue;  // the session table
    // Columns DATA and ID give "(DATA DATE, ID )" and the row "(45731, 1)". Both texts come from
    // one pass over the set, so values and columns stay in step.
    std::string ddl = "CREATE TABLE " + table + " (", row = "INSERT INTO " + table + " VALUES (";
    bool first = true;
    for (const std::string& c : columns) {
      ddl += (first ? "" : ", ") + c + " " + declaredType(c);
      row += std::string(first ? "" : ", ") + (declaredType(c) == "DATE" ? "45731" : "1");
      first = false;
    }
    plant.exec(ddl + "); " + row + ");");
  }
  // Opens these schemas to the role; without the grant their tables would be reported as not
  // existing.
  plant.exec(
      "INSERT INTO KORVA_ENGINE_ROLE_SCHEMAS SELECT 'KORVA_USER', s FROM (SELECT 'KORVA' s UNION SELECT "
      "'KORVA_MAT' UNION SELECT 'KORVA_PCP' UNION SELECT 'KORVA_FIS' UNION SELECT 'KORVA_VEN')");
  for (const std::string& f : kStoredFunctions)
    plant.extensions().addFunction(
        {f, 0, 8, OracleType::Unknown, [](Session&, std::span<const Value>) { return Value::integer(1); }});
  // The format has to be in place before the statements run, because the pickers hold dates as
  // text, such as '15/03/2025'.
  plant.extensions().addProcedure({"KORVA.SET_NLS_PARAMETERS", 0, 0, [](Session& s, std::span<Value>) {
                                     s.state().nls.dateFormat = "DD/MM/YYYY";
                                   }});
  plant.extensions().addProcedure({"KORVA.PKG_KORVA.SET_EMPRESA", 1, 1, [](Session&, std::span<Value>) {}});
  auto session = plant.openWithRole();
  session->execute("BEGIN KORVA.SET_NLS_PARAMETERS; END;");

  for (const StoredStatement& s : statements) {
    SCOPED_TRACE(s.name);
    try {
      auto statement = session->prepare(s.sql);
      for (const std::string& name : statement.parameterNames()) {
        // The selection table's DATA insert is written with a date only (a number there is ORA-00932).
        const bool date = name.find("DATA") != std::string::npos ||
                          (name == "DADOS" && s.name.find("InsereClausulaIn_DATA") != std::string::npos);
        // The binds repeat the values stored in the rows, day 45731 and 1, so that a simple
        // equality finds its row and the select list is really evaluated.
        statement.bind(name, date ? Value::dateTime(45731) : Value::integer(1));
      }
      if (!statement.isQuery()) {
        statement.execute();
        continue;
      }
      // Drained to the end because SQLite computes rows as they are stepped, and an error may come
      // only with a later one.
      while (statement.next()) {
      }
      EXPECT_FALSE(statement.columns().empty());
    } catch (const OracleError& e) {
      // Adds the translated SQL, the text SQLite was actually given.
      ADD_FAILURE() << e.what() << "\n" << session->translate(s.sql);
    }
  }
}

}  // namespace
}  // namespace korva::sqlite::test
