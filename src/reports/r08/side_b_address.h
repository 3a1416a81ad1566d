#pragma once
// Where the first edition's carcass, lot and summary statements hang a side B.
//
// Their side-B branches join the side's own storage address (ID_ENDERECO_ALMOXARIFADO_B) directly,
// while the main statement places a side B without an address of its own at its side-A address. A
// side B without its own address would then be counted in the chamber's main record and missing
// from the carcass list, the lot list, the chamber total and the summary. The statements stay stored
// as they were designed; when a window loads them, each direct side-B join becomes the fallback the
// main statement uses:
//
//   R.ID_ENDERECO_ALMOXARIFADO_B = E.ID_ENDERECO_ALMOXARIFADO
//     -> NVL(R.ID_ENDERECO_ALMOXARIFADO_B, R.ID_ENDERECO_ALMOXARIFADO) = E.ID_ENDERECO_ALMOXARIFADO
//
// (matched without regard to letter case, as SQL names are). Nothing else in the text changes, so
// the summary's /*FILTRO_ID_CAMARAS*/ marker lines stay where they are.

#include <QString>

namespace korva::reports::r08 {

// The statement with every direct side-B address join replaced. A statement without exactly
// `expectedJoins` such joins is not the stored one this was written for: DataError, so a
// changed statement never runs with only part of the correction.
QString WithSideAFallbackForSideB(const QString& statement, int expectedJoins);

}  // namespace korva::reports::r08
