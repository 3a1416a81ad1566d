/*
 * Stores the counted memo lines under a key of the selection table and builds the heading caption
 * in the same pass. Both write routines clear the key, insert and append line by line, then fall
 * back to the "all" text if the caption is still blank.
 */
#include "reports/common/filter_writing.h"

#include "platform/data/command.h"
#include "platform/data/data_error.h"
#include "reports/common/legend_key_writer.h"
#include "reports/common/memo_lines.h"
#include "session/database_routines.h"
#include "session/global_library.h"
#include "session/stored_sql.h"

namespace korva::reports {

namespace {

using data::Variant;

// Adds one counted line to the caption text.
void acrescentaNaLista(WrittenFilter& filtro, const QString& line) {
  filtro.active = 1;
  // The first line starts the caption without a comma: lines A and B give "A", then "A, B".
  if (filtro.caption.trimmed().isEmpty()) {
    filtro.caption = line;
  } else {
    filtro.caption += QStringLiteral(", ") + line;
  }
}

void completaComTodas(WrittenFilter& filtro, const QString& todas) {
  if (filtro.caption.trimmed().isEmpty()) filtro.caption = todas;
}

}  // namespace

WrittenFilter WriteTextFilter(std::int32_t chave, const QStringList& lines, const QString& todas) {
  // Clearing comes first so that rows left by an earlier run do not widen the new filter.
  LimpaClausulaIn(chave);
  WrittenFilter filtro;
  for (const QString& line : lines) {
    if (!LineCounts(line)) continue;
    InsereClausulaIn(chave, Variant::fromString(line));
    acrescentaNaLista(filtro, line);
  }
  completaComTodas(filtro, todas);
  return filtro;
}

WrittenFilter WriteIntegerFilter(std::int32_t chave, const QStringList& lines, const QString& todas) {
  LimpaClausulaIn(chave);
  WrittenFilter filtro;
  for (const QString& line : lines) {
    if (!LineCounts(line)) continue;
    // The number goes to the table, while the caption below takes the line as typed.
    InsereClausulaIn(chave, Variant::fromInt32(LineToInteger(line)));
    acrescentaNaLista(filtro, line);
  }
  completaComTodas(filtro, todas);
  return filtro;
}

QString ListaCamarasInformadas(const QStringList& lines) {
  QString text;
  for (const QString& line : lines) {
    if (!LineCounts(line)) continue;
    // The comma depends on the text built so far, so skipped lines leave no gap: 3, a skipped line
    // and 12 give "3,12".
    if (!text.isEmpty()) text += QLatin1Char(',');
    text += QString::number(LineToInteger(line));
  }
  return text;
}

void InsereClausulaInQtde(std::int32_t chave, const QString& texto, double qtde) {
  LegendKeyWriter().write(chave, texto, qtde);
}

}  // namespace korva::reports
