#pragma once
// The parameter record of the search dialogs and the search style shared by both.

#include <QString>
#include <cstdint>

#include "platform/data/variant.h"

// The search style of the dialogs: a plain pick list, or a pick list with the search area.
enum pgStyle : std::uint8_t { pgSingle = 0, pgWordSearch = 1 };

// What a caller hands the multiple-selection dialog before each Open. The member initialisers are
// the values LimpaParametros restores, so `TParametrosPesquisa{}` is the reset record.
struct TParametrosPesquisa {
  // The caller's SELECT statement, one text, no terminating semicolon.
  QString Sql;
  // Kept for callers of the record; the returned column is the dialog's own ResultField.
  korva::data::Variant ResultField = korva::data::Variant::fromInt32(1);
  // 1-based position, in the search-column list, of the column preselected for searching.
  korva::data::Variant DefaultField = korva::data::Variant::fromInt32(2);
  // 1-based position of the preselected search mode (3: "Contendo").
  korva::data::Variant DefaultOperator = korva::data::Variant::fromInt32(3);
  // Upper-case name of the result column holding the active flag (1 active, 0 inactive); empty: none.
  QString nomeCampoAtivo;
  // The multiple-selection dialog offers the search whatever this holds.
  pgStyle Style = pgWordSearch;
  // Mark column SEL, the mark buttons and the list of marked rows.
  bool utilizaMultiplasSelecao = false;
};
