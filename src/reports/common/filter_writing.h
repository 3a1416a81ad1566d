#pragma once
// The write routines of the free-list filters: each memo goes to its key of the selection table
// when a run starts, and the run learns whether to filter and what to print in the heading.

#include <QString>
#include <QStringList>
#include <cstdint>

namespace korva::reports {

// What a write routine leaves in the report window: filtrarProcedencia / filtrarLote /
// filtrarCamara (1 when at least one line counts) and listaProcedenciaFiltro / listaLoteFiltro /
// listaCamaraFiltro (the counted lines joined with ", ", or the "all" text).
struct WrittenFilter {
  std::int16_t active = 0;
  QString caption;
};

// The "all" texts of the heading captions.
inline const QString kTodasR03 = QStringLiteral("< Todas >");
inline const QString kTodas = QStringLiteral("<Todas>");

// Clears the key, then writes every counted line as typed (blanks kept) as text. Used for the
// destination codes (key 3).
WrittenFilter WriteTextFilter(std::int32_t chave, const QStringList& lines, const QString& todas);

// Clears the key, then writes every counted line converted to an integer. A line that is not an
// integer stops the routine with the conversion error; the lines before it are already written.
// Used for lots (key 4) and the R10 chambers (key 2).
WrittenFilter WriteIntegerFilter(std::int32_t chave, const QStringList& lines, const QString& todas);

// The chamber codes of the counted lines as integers, joined with "," and no blanks; empty when no
// line counts (R08 first edition pastes it into a statement, so only integers ever reach SQL).
QString ListaCamarasInformadas(const QStringList& lines);

// Inserts one row (key, text, quantity) into the selection table. Many rows in a row go through one
// LegendKeyWriter.
void InsereClausulaInQtde(std::int32_t chave, const QString& texto, double qtde);

}  // namespace korva::reports
