#pragma once
// The golden cases: Oracle statements on a small plant-like set of tables, with the rows or the error
// the server gives for each.

#include <string>
#include <utility>
#include <vector>

#include "platform/sqlite/value.h"

namespace korva::sqlite::test {

// Two lots; animals with and without an identification document (DIA) and breed; anomalies. The
// embedded file's script (SCHEMA__NAME tables, Oracle types, dates as day counts).
const char* goldenTables();

using Rows = std::vector<std::vector<std::string>>;

struct GoldenCase {
  const char* name;
  const char* sql;
  Rows rows;
  std::vector<std::pair<std::string, Value>> binds = {};
  bool brazilianNls = false;
};

struct ErrorCase {
  const char* name;
  const char* sql;
  int code;
  bool brazilianNls = false;
  std::vector<std::pair<std::string, Value>> binds = {};
};

const std::vector<GoldenCase>& goldenCases();
const std::vector<ErrorCase>& goldenErrorCases();

// A value as the cases write it: NULL, dates as DD/MM/YYYY HH24:MI:SS, numbers as the server prints
// them (".5", "4").
std::string render(const Value& v);

}  // namespace korva::sqlite::test
