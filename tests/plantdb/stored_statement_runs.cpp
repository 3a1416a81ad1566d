#include "plantdb/stored_statement_runs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <algorithm>

#include "plantdb/plant_fixture.h"
#include "support/test_paths.h"

namespace korva::plantdb::test {

using sqlite::Value;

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

DemoOpening firstClosedOpening(sqlite::Session& session) {
  const auto opening =
      queryRows(session,
                "SELECT ID_HISTORICO_ABERTURA_CAMARA, ID_CAMARA FROM KORVA_PEC.HISTORICO_ABERTURA_CAMARA"
                " WHERE ID_LINHA_PRODUCAO = 1 AND DATA_ABATE = :d AND DATA_FECHAMENTO_CAMARA IS NOT NULL"
                " ORDER BY ID_HISTORICO_ABERTURA_CAMARA",
                {{"d", Value::dateTime(demoDay())}});
  if (opening.empty()) {
    ADD_FAILURE() << "the demo day has no closed chamber opening on line 1";
    return {};
  }
  return {opening[0][0].toInt64(), opening[0][1].toInt64()};
}

void addReportSelections(const DemoOpening& opening,
                         const std::function<void(int key, Value text, Value number)>& add) {
  for (const char* sigla : {"UE", "CHL", "RUS", "CHN", "MI"}) add(5, Value::text(sigla), Value::integer(1));
  for (const char* code : {"12", "41", "61"}) add(6, Value::text(code), Value::integer(1));
  for (int code : {12, 41, 61}) add(6, Value::null(), Value::integer(code));
  for (const char* sigla : {"CHL", "MI", "GRAX"}) add(7, Value::text(sigla), Value::null());
  for (int id : {1, 2, 3, 4, 6}) add(99, Value::null(), Value::integer(id));
  add(8, Value::null(), Value::integer(opening.openingId));
}

Value parameterValue(const std::string& file, const std::string& name, const DemoOpening& opening) {
  if (name == "DATA_ABATE") return Value::dateTime(demoDay());
  if (name == "ID_LINHA_PRODUCAO" || name == "CODIGO_EMPRESA" || name == "EMPRESA") return Value::real(1);
  if (name == "UTILIZA_DESCLASSIFICACAO_BANDA") return Value::real(1);
  if (name == "SITUACAO") return Value::integer(2);
  if (name == "SEQUENCIA" || name.rfind("FILTRAR", 0) == 0) return Value::integer(0);
  if (name == "ID_HISTORICO_ABERTURA_CAMARA") return Value::real(static_cast<double>(opening.openingId));
  if (name == "ID_CAMARA") return Value::real(static_cast<double>(opening.chamberId));
  if (name == "CHAVE") return Value::integer(5);
  if (name == "DADOS" && file.find("_DATA") != std::string::npos) return Value::dateTime(demoDay());
  if (name == "DADOS" && file.find("_NUMERO") != std::string::npos) return Value::integer(12);
  if (name == "DADOS" || name == "HABILITACAO") return Value::text("UE");
  if (name == "QTDE") return Value::real(1);
  ADD_FAILURE() << "no test value for parameter :" << name;
  return Value::null();
}

std::string runnableText(const StoredStatement& stored, const DemoOpening& opening) {
  if (stored.name.find("/Pesquisa") != std::string::npos) return joinPickerFragments(stored.text);
  QString text = QString::fromStdString(stored.text);
  if (stored.name.find("Q_RelatorioItem") != std::string::npos) {
    text.replace(" = :Id_Historico_Abertura_Camara", QString(" IN (%1)").arg(opening.openingId),
                 Qt::CaseInsensitive);
    text.replace(" = :id_camara", QString(" IN (%1)").arg(opening.chamberId), Qt::CaseInsensitive);
  }
  return text.toStdString();
}

}  // namespace korva::plantdb::test
