#pragma once
// Which chamber openings the main statement reads.
//
// The main statement takes a chamber's closing date and maturation from the chamber's openings of
// the slaughter date, matched by chamber and date only. A chamber that two lines opened that day
// then yields a main record for each line's opening, whichever line the run is for, and the chamber
// header, printed with the first of them by closing time, can show the other line's closing and
// maturation. The statement stays stored as it was designed; when a report loads it, each opening
// sub-query also keeps to the run's line, the parameter the statement is already bound with:
//
//   WHERE HH.DATA_ABATE = :DATA_ABATE) H
//     -> WHERE HH.DATA_ABATE = :DATA_ABATE AND HH.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO) H
//
// (matched without regard to letter case, as SQL names are). The outer join stays: a chamber the
// line did not open is still listed, without closing date. Nothing else in the text changes, the
// line breaks included.

#include <QString>

namespace korva::reports::r08 {

// The statement with every opening sub-query restricted to :ID_LINHA_PRODUCAO. A statement without
// exactly `expectedSubqueries` such date conditions is not the stored one this was written for:
// DataError, so a changed statement never runs with only part of its branches restricted.
QString WithOpeningsOfTheRunsLine(const QString& statement, int expectedSubqueries);

}  // namespace korva::reports::r08
