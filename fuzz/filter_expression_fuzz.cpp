// Feeds arbitrary text to the in-memory datasets' filter expressions, binds it to a row of every
// kind of value and tests the row. Refusing the text with a DataError is the expected outcome; any
// other exception, a crash, a hang or a sanitizer report is a finding.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/data/data_error.h"
#include "platform/data/filter_expression.h"

namespace {

const QStringList kNames{QStringLiteral("ID_CAMARA"), QStringLiteral("BANDA"), QStringLiteral("TIPO"),
                         QStringLiteral("DATA"),      QStringLiteral("NOME"),  QStringLiteral("PESO")};

const std::vector<korva::data::Variant>& row() {
  using korva::data::Variant;
  static const std::vector<Variant> values{Variant::fromFloat64(12),
                                           Variant::fromString(QStringLiteral("A")),
                                           Variant::null(),
                                           Variant::fromDateTime(korva::data::DateTime(45721.5)),
                                           Variant::fromString(QStringLiteral("D'Ávila")),
                                           Variant::fromInt64(-9223372036854775807LL)};
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  try {
    korva::data::FilterExpression filter = korva::data::FilterExpression::parse(text);
    filter.bind([](const QString& name) {
      for (qsizetype i = 0; i < kNames.size(); ++i) {
        if (kNames[i].compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
      }
      return -1;
    });
    filter.accepts(
        [](int column) -> const korva::data::Variant& { return row().at(static_cast<size_t>(column)); });
  } catch (const korva::data::DataError&) {
    // a refusal with the user's message
  }
  return 0;
}
