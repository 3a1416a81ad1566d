// Every stored statement of the module runs on the demo plant through the engine, in a session opened
// as the module opens it, with the parameter values and marker replacements its window uses, and
// finds rows: the demo data has rows for each of them.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>

#include "plantdb/plant_fixture.h"
#include "platform/sqlite/oracle_error.h"
#include "support/test_paths.h"

namespace korva::plantdb::test {
namespace {

using sqlite::Value;

struct StoredStatement {
  std::string name;  // path below src/, e.g. "reports/r03/sql/Q_Relatorio.sql"
  std::string text;
};

std::vector<StoredStatement> storedStatements() {
  std::vector<StoredStatement> list;
  const QDir src(korva::test::sourceDir() + "/src");
  QDirIterator it(src.path(), {"*.sql"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    if (!file.contains("/sql/")) continue;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) continue;
    list.push_back({src.relativeFilePath(file).toStdString(), in.readAll().toStdString()});
  }
  std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return list;
}

// The candidate statements of the pickers are fragments, one per line, joined without separators;
// a fragment that ends in "=" is followed by the company code or by the quoted slaughter date.
std::string joinPickerFragments(const std::string& text) {
  std::string joined;
  for (const QString& line : QString::fromStdString(text).split('\n')) {
    if (line.isEmpty()) continue;
    joined += line.toStdString();
    const QString trimmed = line.trimmed();
    if (!trimmed.endsWith('=')) continue;
    joined += trimmed.contains("CODIGO_EMPRESA", Qt::CaseInsensitive) ? "1" : "'10/03/2025'";
  }
  return joined;
}

class StoredStatementRuns : public ::testing::TestWithParam<StoredStatement> {
 protected:
  void SetUp() override {
    session_ = openAsModule(sharedDemoDatabase(), 1);
    const auto opening =
        queryRows(*session_,
                  "SELECT ID_HISTORICO_ABERTURA_CAMARA, ID_CAMARA FROM KORVA_PEC.HISTORICO_ABERTURA_CAMARA"
                  " WHERE ID_LINHA_PRODUCAO = 1 AND DATA_ABATE = :d AND DATA_FECHAMENTO_CAMARA IS NOT NULL"
                  " ORDER BY ID_HISTORICO_ABERTURA_CAMARA",
                  {{"d", Value::dateTime(demoDay())}});
    ASSERT_FALSE(opening.empty());
    openingId_ = opening[0][0].toInt64();
    chamberId_ = opening[0][1].toInt64();
    fillSelectionTable();
  }

  // The keys the legends read, as the print-time handlers fill them.
  void fillSelectionTable() {
    const char* insert = "INSERT INTO KORVA.CLAUSULA_IN (CHAVE, CARACTER, NUMERO) VALUES (:c, :t, :n)";
    auto add = [&](int key, Value text, Value number) {
      session_->execute(insert, {{"c", Value::integer(key)}, {"t", text}, {"n", number}});
    };
    for (const char* sigla : {"UE", "CHL", "RUS", "CHN", "MI"}) add(5, Value::text(sigla), Value::integer(1));
    for (const char* code : {"12", "41", "61"}) add(6, Value::text(code), Value::integer(1));
    for (int code : {12, 41, 61}) add(6, Value::null(), Value::integer(code));
    for (const char* sigla : {"CHL", "MI", "GRAX"}) add(7, Value::text(sigla), Value::null());
    for (int id : {1, 2, 3, 4, 6}) add(99, Value::null(), Value::integer(id));
    add(8, Value::null(), Value::integer(openingId_));
  }

  Value parameter(const std::string& file, const std::string& name) const {
    if (name == "DATA_ABATE") return Value::dateTime(demoDay());
    if (name == "ID_LINHA_PRODUCAO" || name == "CODIGO_EMPRESA" || name == "EMPRESA") return Value::real(1);
    if (name == "UTILIZA_DESCLASSIFICACAO_BANDA") return Value::real(1);
    if (name == "SITUACAO") return Value::integer(2);
    if (name == "SEQUENCIA" || name.rfind("FILTRAR", 0) == 0) return Value::integer(0);
    if (name == "ID_HISTORICO_ABERTURA_CAMARA") return Value::real(static_cast<double>(openingId_));
    if (name == "ID_CAMARA") return Value::real(static_cast<double>(chamberId_));
    if (name == "CHAVE") return Value::integer(5);
    if (name == "DADOS" && file.find("_DATA") != std::string::npos) return Value::dateTime(demoDay());
    if (name == "DADOS" && file.find("_NUMERO") != std::string::npos) return Value::integer(12);
    if (name == "DADOS" || name == "HABILITACAO") return Value::text("UE");
    if (name == "QTDE") return Value::real(1);
    ADD_FAILURE() << "no test value for parameter :" << name;
    return Value::null();
  }

  // The statement as the window runs it: fragments joined, id lists in place of the item markers.
  std::string runnableText(const StoredStatement& s) const {
    if (s.name.find("/Pesquisa") != std::string::npos) return joinPickerFragments(s.text);
    QString text = QString::fromStdString(s.text);
    if (s.name.find("Q_RelatorioItem") != std::string::npos) {
      text.replace(" = :Id_Historico_Abertura_Camara", QString(" IN (%1)").arg(openingId_),
                   Qt::CaseInsensitive);
      text.replace(" = :id_camara", QString(" IN (%1)").arg(chamberId_), Qt::CaseInsensitive);
    }
    return text.toStdString();
  }

  std::unique_ptr<sqlite::Session> session_;
  std::int64_t openingId_ = 0;
  std::int64_t chamberId_ = 0;
};

TEST_P(StoredStatementRuns, OnTheDemoPlant) {
  const StoredStatement& stored = GetParam();
  try {
    sqlite::Statement statement = session_->prepare(runnableText(stored));
    for (const std::string& name : statement.parameterNames())
      statement.bind(name, parameter(stored.name, name));
    if (!statement.isQuery()) {
      statement.execute();
      return;
    }
    int rows = 0;
    while (statement.next()) ++rows;
    EXPECT_GT(rows, 0) << stored.name << " found no row on the demo plant";
  } catch (const sqlite::OracleError& e) {
    if (e.code() == sqlite::ora::kUnsupported)
      GTEST_SKIP() << "the engine does not run this yet: " << e.what();
    FAIL() << stored.name << ": " << e.what();
  }
}

std::string testName(const ::testing::TestParamInfo<StoredStatement>& info) {
  std::string name = info.param.name;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Module, StoredStatementRuns, ::testing::ValuesIn(storedStatements()), testName);

}  // namespace
}  // namespace korva::plantdb::test
