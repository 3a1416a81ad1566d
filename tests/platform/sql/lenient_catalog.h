#pragma once

#include <set>
#include <string>

#include "platform/sql/catalog.h"

namespace korva::sql::test {

// A catalog that knows every schema-qualified table (and DUAL, and the session table by its short
// name) without knowing their columns, and the plant's stored functions by name: enough to check
// that statements translate without their database.
class LenientCatalog : public Catalog {
  static TableInfo selectionTable() {
    TableInfo table;
    table.sqliteName = "KORVA__CLAUSULA_IN";
    table.schema = "KORVA";
    table.anyColumn = true;
    return table;
  }

 public:
  std::optional<TableInfo> findTable(std::string_view schema, std::string_view name) const override {
    TableInfo info;
    info.anyColumn = true;
    if (schema.empty()) {
      if (name == "DUAL") return dualTable();
      if (name == "CLAUSULA_IN") return selectionTable();
      return std::nullopt;
    }
    info.sqliteName = std::string(schema) + "__" + std::string(name);
    info.schema = std::string(schema);
    return info;
  }

  std::optional<FunctionInfo> findFunction(std::string_view qualifiedName) const override {
    static const std::set<std::string, std::less<>> kFunctions = {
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
    auto it = kFunctions.find(qualifiedName);
    if (it == kFunctions.end()) return std::nullopt;
    FunctionInfo info;
    info.sqliteName = *it;
    for (char& c : info.sqliteName)
      if (c == '.') c = '_';
    info.minArgs = 0;
    info.maxArgs = 8;
    return info;
  }
};

}  // namespace korva::sql::test
