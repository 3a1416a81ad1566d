#pragma once

#include <string>

namespace korva::sqlite {

// The national language settings of one database session (ALTER SESSION SET NLS_...). The defaults
// are the server's; the plant's KORVA.SET_NLS_PARAMETERS sets "DD/MM/YYYY" and the comma.
struct NlsSettings {
  std::string dateFormat = "DD-MON-RR";
  std::string timestampFormat = "DD-MON-RR HH.MI.SSXFF AM";
  char decimalCharacter = '.';
  char groupSeparator = ',';
};

}  // namespace korva::sqlite
