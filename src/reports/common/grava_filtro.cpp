/*
 * Writes memo lines as text or as integers under a selection key, and returns the flag and caption
 * that go with them. Lines that LinhaConta() turns down reach neither the table nor the caption.
 */
#include "reports/common/grava_filtro.h"

#include "platform/data/command.h"
#include "platform/data/data_error.h"
#include "reports/common/legend_key_writer.h"
#include "reports/common/linhas_memo.h"
#include "session/global_library.h"
#include "session/rotinas_banco.h"
#include "session/stored_sql.h"

namespace korva::reports {

namespace {

using data::Variant;

// Adds one counted line to the caption text.
void acrescentaNaLista(FiltroGravado& filtro, const QString& line) {
  // A single counted line is enough to switch the filter on; further lines just set the same value
  // again.
  filtro.filtrar = 1;
  if (filtro.lista.trimmed().isEmpty()) {
    filtro.lista = line;
  } else {
    filtro.lista += QStringLiteral(", ") + line;
  }
}

void completaComTodas(FiltroGravado& filtro, const QString& todas) {
  // The flag is left untouched, so the "all" text by itself does not turn filtering on.
  if (filtro.lista.trimmed().isEmpty()) filtro.lista = todas;
}

}  // namespace

FiltroGravado GravaFiltroTextos(std::int32_t chave, const QStringList& lines, const QString& todas) {
  // Old rows under the key must go before the loop, or they would be mixed with the new selection.
  LimpaClausulaIn(chave);
  FiltroGravado filtro;
  for (const QString& line : lines) {
    if (!LinhaConta(line)) continue;
    InsereClausulaIn(chave, Variant::fromString(line));
    acrescentaNaLista(filtro, line);
  }
  completaComTodas(filtro, todas);
  return filtro;
}

FiltroGravado GravaFiltroInteiros(std::int32_t chave, const QStringList& lines, const QString& todas) {
  LimpaClausulaIn(chave);
  FiltroGravado filtro;
  for (const QString& line : lines) {
    if (!LinhaConta(line)) continue;
    // The conversion runs before the insert, so a line that fails to convert adds no row of its
    // own, though earlier rows remain.
    InsereClausulaIn(chave, Variant::fromInt32(LinhaParaInteiro(line)));
    acrescentaNaLista(filtro, line);
  }
  completaComTodas(filtro, todas);
  return filtro;
}

QString ListaCamarasInformadas(const QStringList& lines) {
  QString text;
  for (const QString& line : lines) {
    if (!LinhaConta(line)) continue;
    if (!text.isEmpty()) text += QLatin1Char(',');
    // Formatting the converted number, not the typed line, keeps stray text out of the list.
    text += QString::number(LinhaParaInteiro(line));
  }
  return text;
}

void InsereClausulaInQtde(std::int32_t chave, const QString& texto, double qtde) {
  LegendKeyWriter().write(chave, texto, qtde);
}

}  // namespace korva::reports
