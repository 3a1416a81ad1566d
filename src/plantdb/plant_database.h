#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plantdb/demo_generator.h"

struct sqlite3;

namespace korva::sqlite {
class Session;
}

namespace korva::plantdb {

// The application role of the report module and the password the module's setting ships with.
inline constexpr const char* kRoleName = "KORVA_USER";
inline constexpr const char* kDefaultRolePassword = "ZKP907304556M2RWB8830QN774605";

// The demo database's user, for demonstrations only (korva-plantdb --user/--password change it).
inline constexpr const char* kDemoUser = "OPERADOR";
inline constexpr const char* kDemoPassword = "korva-demo";

// The Oracle schemas the plant database holds; the role is granted on all of them.
std::vector<std::string> plantSchemas();

struct PlantAccess {
  std::string user = kDemoUser;
  std::string password = kDemoPassword;
  std::string rolePassword = kDefaultRolePassword;
};

// Creates a new plant database file: schema, role KORVA_USER (password kept as a salted hash) with
// access to every plant schema, and the user with that role. No plant data, no company access.
// Refuses a file that exists. Throws std::runtime_error with a Portuguese message on failure.
void createEmptyPlantDatabase(const std::string& path, const PlantAccess& access);

// The same, filled with the demo plant (writeDemoData); the user may see both demo companies.
DemoSummary createDemoPlantDatabase(const std::string& path, const PlantAccess& access,
                                    const DemoOptions& options);

// Lets a user see a company's data (what KORVA.PERMISSAO_EMPRESA answers).
void allowCompany(sqlite3* db, const std::string& user, int company);

// Opens a session the way the report module opens its connection: logon, SET ROLE KORVA_USER with
// the role password, KORVA.SET_NLS_PARAMETERS, then KORVA.PKG_KORVA.SET_EMPRESA(company) (0 when
// none is given). Registers the plant's stored code globally first. Errors are OracleError.
std::unique_ptr<sqlite::Session> openPlantSession(const std::string& path, const std::string& user,
                                                  const std::string& password,
                                                  const std::string& rolePassword,
                                                  std::optional<double> company);

}  // namespace korva::plantdb
