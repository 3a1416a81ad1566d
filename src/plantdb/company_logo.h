#pragma once

#include <vector>

namespace korva::plantdb {

// The demo company's logo as a Windows bitmap file (24 bits per pixel, bottom-up rows), the format
// KORVA_FIS.EMPRESA.LOGOTIPO holds: a wine-red badge with a white "K" and two grey bars beside it.
std::vector<unsigned char> demoCompanyLogoBmp();

}  // namespace korva::plantdb
