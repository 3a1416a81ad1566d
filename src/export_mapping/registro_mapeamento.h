#pragma once

#include "export_mapping/lista_mapeamento.h"

// The module's registry of column-to-field mappings for the external traceability service: eight
// lists, built when the module loads and freed when it unloads. While not built, every list
// variable is nullptr.
extern TListaMapeamento* CamposLoteAbate;
extern TListaMapeamento* CamposNotaFiscal;
extern TListaMapeamento* CamposCarcaca;
extern TListaMapeamento* CamposPesagemLote;
extern TListaMapeamento* CamposPesagem;
extern TListaMapeamento* CamposCarcacaLote;
extern TListaMapeamento* CamposFaixaLote;
extern TListaMapeamento* CamposMeiaCarcaca;

namespace korva::export_mapping {

// Builds the eight lists in their fixed order. Building again first frees what exists.
void BuildRegistry();

// Frees every list and its mappings and clears the variables; returns the number of mapping
// objects freed (0 when nothing was built).
int ReleaseRegistry();

}  // namespace korva::export_mapping
