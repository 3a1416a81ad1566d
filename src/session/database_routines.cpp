/*
 * Runs small stored statements on the connection MainConnection returns, so these calls throw
 * while Global_Library is null; the logo lookup alone catches errors and returns nothing instead.
 * LimpaClausulaIn empties a key's list and InsereClausulaIn adds one row per call, so a caller
 * wanting a fresh list clears the key first. SubstituiSQL needs no connection and edits only the
 * command passed in.
 */
#include "session/database_routines.h"

#include <QStringList>
#include <exception>

#include "platform/data/data_error.h"
#include "platform/data/query.h"
#include "session/global_library.h"
#include "session/stored_sql.h"
#include "session/substitui_texto.h"

namespace {

using korva::data::Command;
using korva::data::Connection;
using korva::data::DataError;
using korva::data::Query;
using korva::data::Variant;
using korva::data::VariantType;

QString storedStatement(const char* name) {
  return korva::session::StoredSql(QStringLiteral("session"), QLatin1String(name));
}

// The value column that InsereClausulaIn writes for a kind of value, or nullptr when refused.
const char* clausulaInColumn(VariantType type) {
  // The result also ends the statement name InsereClausulaIn builds, so a new column needs a
  // stored statement named after it.
  switch (type) {
    case VariantType::Int16:
    case VariantType::Int32:
    case VariantType::Float32:
    case VariantType::Float64:
    case VariantType::Currency:
    case VariantType::UInt8:
      return "NUMERO";
    case VariantType::DateTime:
      return "DATA";
    case VariantType::AnsiString:
    case VariantType::UnicodeString:
      return "CARACTER";
    default:
      return nullptr;
  }
}

}  // namespace

std::optional<QImage> GetLogotipoEmpresa() {
  try {
    Query query(korva::session::MainConnection());
    query.setSqlText(storedStatement("GetLogotipoEmpresa"));
    query.open();
    if (query.eof()) return std::nullopt;
    const auto& field = query.fieldByName(QStringLiteral("LOGOTIPO"));
    if (field.isNull()) return std::nullopt;
    QImage image;
    // Bytes that cannot be decoded make loadFromData return false rather than throw, so the catch
    // below would not cover them.
    if (!image.loadFromData(field.asBlob(), "BMP")) return std::nullopt;
    return image;
  } catch (const std::exception&) {
    return std::nullopt;  // a report prints without its logo rather than not at all
  }
}

korva::data::DateTime GetDataHoraServidor() {
  Query query(korva::session::MainConnection());
  query.setSqlText(storedStatement("GetDataHoraServidor"));
  query.open();
  // now holds its own value, so closing the query before the return does not affect it.
  const korva::data::DateTime now = query.fieldByName(QStringLiteral("Data")).asDateTime();
  query.close();
  return now;
}

void LimpaClausulaIn(std::int32_t Chave) {
  Command command(korva::session::MainConnection());
  command.setSqlText(storedStatement("LimpaClausulaIn"));
  command.paramByName(QStringLiteral("Chave")).setAsInteger(Chave);
  command.execute();
}

void InsereClausulaIn(std::int32_t Chave, const Variant& Valor) {
  const char* column = clausulaInColumn(Valor.type());
  if (column == nullptr) throw DataError(QStringLiteral("Tipo de dado inválido!"));
  Command command(korva::session::MainConnection());
  // A Currency value runs InsereClausulaIn_NUMERO, a UnicodeString InsereClausulaIn_CARACTER.
  command.setSqlText(storedStatement((std::string("InsereClausulaIn_") + column).c_str()));
  command.paramByName(QStringLiteral("CHAVE")).setAsInteger(Chave);
  command.paramByName(QStringLiteral("DADOS")).setValue(Valor);
  command.execute();
}

void SubstituiSQL(Command& Query, const QString& Marcador, const QString& Texto) {
  // Texto becomes part of the statement, not a bound value: with Marcador "#" and Texto "1,2", "IN
  // (#)" becomes "IN (1,2)".
  for (QString& line : Query.sql()) line = SubstituiTexto(line, Marcador, Texto);
}
