/*
 * Passes edition V6 and its window name to ChamberMappingWindow and adds no behaviour itself.
 */
#include "reports/r08/tf_rmapeamento_camara_resfriamento_v6.h"

TF_RMapeamentoCamaraResfriamentoV6::TF_RMapeamentoCamaraResfriamentoV6(QWidget* owner)
    : ChamberMappingWindow(korva::reports::r08::Edition::V6,
                           QStringLiteral("F_RMapeamentoCamaraResfriamentoV6"), owner) {}
