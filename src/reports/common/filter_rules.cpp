#include "reports/common/filter_rules.h"

#include "platform/data/variant.h"
#include "reports/common/memo_lines.h"
#include "session/database_routines.h"

namespace korva::reports {

using data::Variant;

void FilterRules::RenovaExclusoes(const QStringList& memoLines) const {
  if (!configuracao_.renovaExclusoes) return;
  LimpaClausulaIn(configuracao_.chave);
  for (const QString& line : CountedLines(memoLines)) {
    const Variant value = configuracao_.tipo == FilterValueKind::Inteiro
                              ? Variant::fromInt32(LineToInteger(line))
                              : Variant::fromString(line);
    InsereClausulaIn(configuracao_.chave, value);
  }
}

bool FilterRules::Pesquisa(QStringList& memoLines, const QString& sql, const MultipleSearch& pesquisa) const {
  RenovaExclusoes(memoLines);
  const std::optional<QStringList> escolhidos = pesquisa(sql);
  if (!escolhidos) return false;
  for (const QString& code : *escolhidos) {
    memoLines.append(code);
    if (configuracao_.gravaAoEscolher) InsereClausulaIn(configuracao_.chave, Variant::fromString(code));
  }
  return true;
}

QString FilterRules::LabelAfterExit(const QString& memoText) const {
  return memoText.trimmed().isEmpty() ? configuracao_.rotuloTodos : QString();
}

WrittenFilter FilterRules::Write(const QStringList& memoLines) const {
  if (configuracao_.tipo == FilterValueKind::Inteiro) {
    return WriteIntegerFilter(configuracao_.chaveGravacao, memoLines, configuracao_.todasLista);
  }
  return WriteTextFilter(configuracao_.chaveGravacao, memoLines, configuracao_.todasLista);
}

}  // namespace korva::reports
