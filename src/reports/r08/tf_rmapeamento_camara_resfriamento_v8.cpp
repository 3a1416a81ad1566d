/*
 * Passes edition V8 and its window name to ChamberMappingWindow and adds no behaviour itself.
 */
#include "reports/r08/tf_rmapeamento_camara_resfriamento_v8.h"

TF_RMapeamentoCamaraResfriamentoV8::TF_RMapeamentoCamaraResfriamentoV8(QWidget* owner)
    : ChamberMappingWindow(korva::reports::r08::Edition::V8,
                           QStringLiteral("F_RMapeamentoCamaraResfriamentoV8"), owner) {}
