/*
 * Copies the input piece by piece, putting the new text where the old one stood.
 */
#include "session/substitui_texto.h"

QString SubstituiTexto(const QString& Texto, const QString& Antigo, const QString& Novo) {
  if (Antigo.isEmpty()) return Texto;
  QString result;
  result.reserve(Texto.size());
  qsizetype from = 0;
  for (qsizetype at = Texto.indexOf(Antigo, from, Qt::CaseSensitive); at >= 0;
       at = Texto.indexOf(Antigo, from, Qt::CaseSensitive)) {
    result += QStringView(Texto).mid(from, at - from);
    result += Novo;
    // Replacing "aa" by "b" in "aaa" gives "ba": the scan resumes at 2.
    from = at + Antigo.size();
  }
  result += QStringView(Texto).mid(from);
  return result;
}
