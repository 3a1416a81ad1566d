#pragma once
// The demo plant on either backend: the file, or the test program's private PostgreSQL server
// holding the same rows (made with the file's options). Report suites take the backend as their
// parameter; their expected values still come from the file by plain SQL.

#include <gtest/gtest.h>

#include <string>

#include "reports/common/demo_plant.h"

namespace korva::reports::test {

enum class Backend { File, Server };

// Both backends, for INSTANTIATE_TEST_SUITE_P.
inline auto Backends() {
  return ::testing::Values(Backend::File, Backend::Server);
}
// "file" or "postgres": runs on the server carry "postgres" in their names, which gives them the
// suite label that starts a private server.
std::string BackendName(Backend backend);
std::string BackendSuffix(const ::testing::TestParamInfo<Backend>& info);

// The demo plant's login on that backend.
PlantLogin DemoLogin(Backend backend);

}  // namespace korva::reports::test
