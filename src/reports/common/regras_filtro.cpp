/*
 * Applies one filter's configuration to the memo's lines, from the picker's exclusions to the
 * values the run writes. The picker works under chave, while Grava writes under chaveGravacao.
 */
#include "reports/common/regras_filtro.h"

#include "platform/data/variant.h"
#include "reports/common/linhas_memo.h"
#include "session/rotinas_banco.h"

namespace korva::reports {

using data::Variant;

void RegrasFiltro::RenovaExclusoes(const QStringList& memoLines) const {
  if (!configuracao_.renovaExclusoes) return;
  // Clearing first drops the values of lines since deleted from the memo, which would otherwise
  // stay excluded.
  LimpaClausulaIn(configuracao_.chave);
  for (const QString& line : LinhasContadas(memoLines)) {
    const Variant value = configuracao_.tipo == TipoValorFiltro::Inteiro ? Variant::fromInt32(LinhaParaInteiro(line))
                                                                          : Variant::fromString(line);
    InsereClausulaIn(configuracao_.chave, value);
  }
}

bool RegrasFiltro::Pesquisa(QStringList& memoLines, const QString& sql, const PesquisaMultipla& pesquisa) const {
  RenovaExclusoes(memoLines);
  const std::optional<QStringList> escolhidos = pesquisa(sql);
  // A cancel leaves the memo alone, but the key has already been rebuilt from it.
  if (!escolhidos) return false;
  for (const QString& code : *escolhidos) {
    memoLines.append(code);
    if (configuracao_.gravaAoEscolher) InsereClausulaIn(configuracao_.chave, Variant::fromString(code));
  }
  return true;
}

// A memo of only blanks counts as empty and gives rotuloTodos; any other text blanks the label.
QString RegrasFiltro::RotuloAposSaida(const QString& memoText) const {
  return memoText.trimmed().isEmpty() ? configuracao_.rotuloTodos : QString();
}

FiltroGravado RegrasFiltro::Grava(const QStringList& memoLines) const {
  if (configuracao_.tipo == TipoValorFiltro::Inteiro) {
    return GravaFiltroInteiros(configuracao_.chaveGravacao, memoLines, configuracao_.todasLista);
  }
  return GravaFiltroTextos(configuracao_.chaveGravacao, memoLines, configuracao_.todasLista);
}

}  // namespace korva::reports
