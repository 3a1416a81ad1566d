#pragma once
// TF_RMapeamentoCamaraResfriamentoV6, the first edition of report R08's window: the summary is
// restricted to the chosen chambers by a condition over their codes (as integers) put in place of
// its /*FILTRO_ID_CAMARAS*/ lines, and every page header restricts the lot and carcass sets to the
// chamber being printed.

#include "reports/r08/chamber_mapping_window.h"

class TF_RMapeamentoCamaraResfriamentoV6 : public korva::reports::r08::ChamberMappingWindow {
  Q_OBJECT

 public:
  // Needs the module's session (Global_Library): its statements run on DBXConnection.
  explicit TF_RMapeamentoCamaraResfriamentoV6(QWidget* owner = nullptr);
};
