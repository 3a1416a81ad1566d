#pragma once
// The golden cases on a backend: the embedded file, or a private PostgreSQL server holding the same
// tables and rows, read through the server's printing of the same statements.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "platform/sqlite/golden_cases.h"
#include "platform/sqlite/shared_plant_session.h"

namespace korva::sqlite::test {

enum class Backend { File, Server };

class GoldenSuite : public SharedPlantSession<GoldenSuite> {
 public:
  static std::string tables() { return goldenTables(); }
};

class Golden : public GoldenSuite, public ::testing::WithParamInterface<std::tuple<Backend, GoldenCase>> {};
class GoldenErrors : public GoldenSuite,
                     public ::testing::WithParamInterface<std::tuple<Backend, ErrorCase>> {};

// A case's test name is the case's own name.
struct CaseName {
  template <class Info>
  std::string operator()(const Info& info) const {
    return std::get<1>(info.param).name;
  }
};

}  // namespace korva::sqlite::test
