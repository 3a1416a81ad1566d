#pragma once
// Writes numbers under a key of the selection table through one prepared statement, the one
// InsereClausulaIn uses for numbers: a report writes one per half carcass, thousands in a run, and
// building the statement and looking up its parameters for each number cost more than the insert.

#include <cstdint>

#include "platform/data/command.h"

namespace korva::reports {

class KeyNumberWriter {
 public:
  // On the module's main connection (the session must be started).
  explicit KeyNumberWriter(std::int32_t chave);
  // Inserts one row; a database failure propagates, as InsereClausulaIn's does.
  void write(double numero);

 private:
  data::Command insert_;
  std::int32_t chave_;
  data::Param* chaveParam_;
  data::Param* dados_;
};

}  // namespace korva::reports
