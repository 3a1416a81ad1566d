#pragma once
// Writes the rows (key, text, quantity) of the legend keys into the selection table through one
// prepared statement: a report's legend keys get one row per half carcass, thousands in a run, and
// building the statement for each row cost more than the insert itself.

#include <QString>
#include <cstdint>

#include "platform/data/command.h"

namespace korva::reports {

class LegendKeyWriter {
 public:
  // On the module's main connection (the session must be started).
  LegendKeyWriter();
  // Inserts one row; a database failure propagates (a legend with missing rows would print smaller
  // quantities as if all had gone well).
  void write(std::int32_t chave, const QString& texto, double qtde);

 private:
  data::Command insert_;
  data::Param* chave_;
  data::Param* texto_;
  data::Param* qtde_;
};

}  // namespace korva::reports
