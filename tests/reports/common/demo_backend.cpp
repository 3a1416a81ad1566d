/*
 * Turns a suite's backend parameter into a test name suffix and a login, so one test body can run
 * on the file and on the server.
 */
#include "reports/common/demo_backend.h"

#include "apps/server_plant.h"

namespace korva::reports::test {

std::string BackendName(Backend backend) {
  return backend == Backend::File ? "file" : "postgres";
}

std::string BackendSuffix(const ::testing::TestParamInfo<Backend>& info) {
  return BackendName(info.param);
}

PlantLogin DemoLogin(Backend backend) {
  // Returning here keeps a file run from asking for the server plant.
  if (backend == Backend::File) return FileLogin();
  const apps::test::ServerPlant& plant = apps::test::ServerPlant::sameAsDemoFile();
  return {plant.uri(), QLatin1String(apps::test::ServerPlant::kLogin),
          QLatin1String(apps::test::ServerPlant::kPassword)};
}

}  // namespace korva::reports::test
