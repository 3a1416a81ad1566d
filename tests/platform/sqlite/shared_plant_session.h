#pragma once
// One plant file and one session with the role for a whole test suite, made before its first test
// and dropped after its last, with the tables the suite's cases read (`Suite::tables()`, plant
// conventions as PlantFixture takes them).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sqlite/plant_fixture.h"
#include "platform/sqlite/statement.h"

namespace korva::sqlite::test {

template <class Suite>
class SharedPlantSession : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    plant_ = new PlantFixture(Suite::tables());
    session_ = plant_->openWithRole().release();
  }
  static void TearDownTestSuite() {
    delete session_;
    delete plant_;
    session_ = nullptr;
    plant_ = nullptr;
  }
  inline static PlantFixture* plant_ = nullptr;
  inline static Session* session_ = nullptr;
};

// Every row of a query, each value as its text and a null as "NULL", to compare with rows worked
// out by hand.
inline std::vector<std::vector<std::string>> rowsAsText(Session& session, const std::string& sql) {
  auto statement = session.prepare(sql);
  std::vector<std::vector<std::string>> rows;
  while (statement.next()) {
    std::vector<std::string> row;
    for (int i = 0; i < static_cast<int>(statement.columns().size()); ++i) {
      const Value v = statement.value(i);
      row.push_back(v.isNull() ? "NULL" : v.toText());
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace korva::sqlite::test
