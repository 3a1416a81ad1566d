// KORVA's session objects: national settings, the current company, company permissions, the
// selection table and the date-time helpers.
#include <cmath>
#include <string>

#include "plantdb/plant_extensions.h"
#include "plantdb/stored_code_support.h"
#include "platform/sqlite/extension_registry.h"
#include "platform/sqlite/oracle_error.h"
#include "platform/sqlite/session.h"

namespace korva::plantdb {
namespace {

using sqlite::OracleError;
using sqlite::OracleType;
using sqlite::Session;
using sqlite::Value;

constexpr const char* kCompanyKey = "KORVA.PKG_KORVA.EMPRESA";

// Application errors of the package, in the server's range for user-defined errors.
constexpr int kUnknownCompany = 20001;
constexpr int kCompanyNotAllowed = 20002;

void setNlsParameters(Session& session, std::span<Value>) {
  auto& nls = session.state().nls;
  nls.dateFormat = "DD/MM/YYYY";
  nls.decimalCharacter = ',';
  nls.groupSeparator = '.';
}

bool companyExists(Session& session, std::int64_t company) {
  CachedQuery query(session, "SELECT 1 FROM KORVA_FIS__EMPRESA WHERE CODIGO_EMPRESA = ?1");
  return query.bind(1, Value::integer(company)).next();
}

bool userMaySee(Session& session, const Value& company) {
  if (company.isNullOrEmpty()) return false;
  CachedQuery query(session,
                    "SELECT 1 FROM KORVA__USUARIO_EMPRESA WHERE USUARIO = ?1 AND CODIGO_EMPRESA = ?2");
  return query.bind(1, Value::text(session.state().user)).bind(2, company).next();
}

// Company 0 stands for "no company" (a connection opened without a default company); any other
// code must exist and be one the connected user may see.
void setEmpresa(Session& session, std::span<Value> args) {
  const Value& argument = args[0];
  if (argument.isNullOrEmpty()) {
    session.state().values.erase(kCompanyKey);
    return;
  }
  const double code = argument.toDouble();
  const auto company = static_cast<std::int64_t>(code);
  if (company != 0) {
    if (static_cast<double>(company) != code || !companyExists(session, company)) {
      throw OracleError(kUnknownCompany, "Empresa " + argument.toText() + " não cadastrada.");
    }
    if (!userMaySee(session, Value::integer(company))) {
      throw OracleError(kCompanyNotAllowed, "O usuário " + session.state().user +
                                                " não tem permissão de acesso à empresa " +
                                                argument.toText() + ".");
    }
  }
  session.state().values[kCompanyKey] = Value::integer(company);
}

Value getEmpresa(Session& session, std::span<const Value>) {
  auto it = session.state().values.find(kCompanyKey);
  return it == session.state().values.end() ? Value::null() : it->second;
}

Value permissaoEmpresa(Session& session, std::span<const Value> args) {
  return Value::integer(userMaySee(session, args[0]) ? 1 : 0);
}

// The time from one date-time to another, in days, whichever comes first.
Value diferencaDataHora(Session& session, std::span<const Value> args) {
  const auto start = dateArgument(session, args[0]);
  const auto end = dateArgument(session, args[1]);
  if (!start || !end) return Value::null();
  return Value::real(std::fabs(*end - *start));
}

// A number of days as hours and minutes in one number: 1.5 days -> 36.00, 26 h 30 min -> 26.30, so
// that a report printing it with two decimals and ':' shows "26:30".
Value horas(Session&, std::span<const Value> args) {
  if (args[0].isNullOrEmpty()) return Value::null();
  const double days = args[0].toDouble();
  const auto totalMinutes = static_cast<std::int64_t>(std::llround(std::fabs(days) * 24 * 60));
  const double value =
      static_cast<double>(totalMinutes / 60) + static_cast<double>(totalMinutes % 60) / 100.0;
  return Value::real(days < 0 ? -value : value);
}

}  // namespace

void registerSessionPackage(sqlite::ExtensionRegistry& registry) {
  // Reports look a number of one key up row by row (PesquisaLotes checks each lot against key 4;
  // an EXISTS the engine cannot read as a list probes once per row): the lookup names both columns,
  // since the legend quantities of keys 5 and 6 are numbers too, thousands of them 1. The index
  // holds numbers only, so a key read whole (the chamber list R08's header joins) is never read
  // through it and comes back in the order it was written.
  registry.addSessionTable({"KORVA.CLAUSULA_IN",
                            "CHAVE NUMBER, NUMERO NUMBER, DATA DATE, CARACTER VARCHAR2(4000)",
                            {"NUMERO, CHAVE WHERE NUMERO IS NOT NULL"}});
  registry.addProcedure({"KORVA.SET_NLS_PARAMETERS", 0, 0, setNlsParameters});
  registry.addProcedure({"KORVA.PKG_KORVA.SET_EMPRESA", 1, 1, setEmpresa});
  registry.addFunction({"KORVA.PKG_KORVA.GET_EMPRESA", 0, 0, OracleType::Number, getEmpresa});
  registry.addFunction({"KORVA.PERMISSAO_EMPRESA", 1, 1, OracleType::Number, permissaoEmpresa});
  registry.addFunction({"KORVA.DIFERENCA_DATA_HORA", 2, 2, OracleType::Number, diferencaDataHora});
  registry.addFunction({"KORVA.HORAS", 1, 1, OracleType::Number, horas});
}

}  // namespace korva::plantdb
