#pragma once
// TF_RMapeamentoCamaraResfriamentoV8, the second edition of report R08's window: the summary reads
// the chosen chambers from the selection table as the main statement does, each chamber header
// restricts the lot and carcass sets, and the carcass list runs in one column with its captions at
// the head of every lot.

#include "reports/r08/chamber_mapping_window.h"

class TF_RMapeamentoCamaraResfriamentoV8 : public korva::reports::r08::ChamberMappingWindow {
  Q_OBJECT

 public:
  // Needs the module's session (Global_Library): its statements run on DBXConnection.
  explicit TF_RMapeamentoCamaraResfriamentoV8(QWidget* owner = nullptr);
};
