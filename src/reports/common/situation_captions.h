#pragma once
// The captions of the "Situação" choice as the report windows show them, by the index of the
// choice: 0 "Conforme", 1 "Não Conforme", 2 "Todas". The window's radio group and what a report
// prints of the chosen situation read them here.

#include <QString>

namespace korva::reports {

inline QString SituationCaptionAt(int index) {
  switch (index) {
    case 0:
      return QStringLiteral("Conforme");
    case 1:
      return QStringLiteral("Não Conforme");
    default:
      return QStringLiteral("Todas");
  }
}

}  // namespace korva::reports
