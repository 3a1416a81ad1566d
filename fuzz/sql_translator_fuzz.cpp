// Feeds arbitrary text to the lexer, the parser and the generator. Refusing the text with a
// SqlError is the expected outcome; any other exception, a crash, a hang or a sanitizer report
// is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/sql/catalog.h"
#include "platform/sql/parser.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/translation.h"

namespace {

// Every schema-qualified table exists with any column; two stored functions exist.
class FuzzCatalog : public korva::sql::Catalog {
 public:
  std::optional<korva::sql::TableInfo> findTable(std::string_view schema,
                                                 std::string_view name) const override {
    korva::sql::TableInfo info;
    if (schema.empty() && name != "DUAL") return std::nullopt;
    info.sqliteName = std::string(schema) + "__" + std::string(name);
    info.schema = std::string(schema);
    info.anyColumn = true;
    return info;
  }
  std::optional<korva::sql::FunctionInfo> findFunction(std::string_view name) const override {
    if (name == "KORVA.PKG_KORVA.GET_EMPRESA")
      return korva::sql::FunctionInfo{"F0", korva::sql::ValueType::Number, 0, 0};
    if (name == "KORVA.PERMISSAO_EMPRESA")
      return korva::sql::FunctionInfo{"F1", korva::sql::ValueType::Number, 1, 1};
    return std::nullopt;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view sql(reinterpret_cast<const char*>(data), size);
  static const FuzzCatalog catalog;
  try {
    korva::sql::parseStatement(sql);
    korva::sql::translate(sql, catalog);
  } catch (const korva::sql::SqlError& e) {
    // A refusal must point inside the statement.
    if (e.position() < 0 || static_cast<std::size_t>(e.position()) > size) std::abort();
  }
  return 0;
}
