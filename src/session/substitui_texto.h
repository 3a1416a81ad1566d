#pragma once

#include <QString>

// Replaces every occurrence of Antigo in Texto by Novo, left to right, exact case. After a
// replacement the scan goes on behind the replaced occurrence in the input, so occurrences never
// overlap and Novo is never searched again. An empty Antigo leaves Texto unchanged.
QString SubstituiTexto(const QString& Texto, const QString& Antigo, const QString& Novo);
