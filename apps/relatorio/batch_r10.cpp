// korva-relatorio r10: "Registro de pH em Meias Carcaças".
#include <QCheckBox>
#include <QPlainTextEdit>

#include "batch_reports.h"
#include "reports/r10/ph_registry_layout.h"
#include "reports/r10/ph_registry_window.h"

namespace korva::apps {

namespace {

// Only an unknown line is reported from here. The line is chosen before the date is entered, and
// the filters follow once both are set.
QString fillR10(TF_RMapaRegistroPHV6& window, const BatchArguments& arguments) {
  const double line = arguments.integer(QStringLiteral("--line"));
  if (!window.ChooseLine(line))
    return QStringLiteral("Linha de produção %1 não encontrada.").arg(line, 0, 'f', 0);
  window.EnterSlaughterDate(arguments.date(QStringLiteral("--date")));
  // Turns a list option into memo text, one item per line: "101,102" gives 101 and 102 on two
  // lines, and an absent option gives empty text.
  auto lines = [&](const char* option) {
    return arguments.list(QString::fromLatin1(option)).join(QLatin1Char('\n'));
  };
  window.edtDestinos->setPlainText(lines("--destinations"));
  window.edtLote->setPlainText(lines("--lots"));
  window.edtCamara->setPlainText(lines("--chambers"));
  // Both indexes are positions in the choices declared in BatchReportR10: conforme, nao-conforme,
  // todas, and below supervisor 0, responsavel 1. Reordering a list there changes what is selected
  // here. The has() tests keep the -1 of an absent choice from reaching the window.
  if (arguments.has(QStringLiteral("--situation")))
    window.setSituationIndex(arguments.choice(QStringLiteral("--situation")));
  if (arguments.has(QStringLiteral("--signature")))
    window.setSignatureIndex(arguments.choice(QStringLiteral("--signature")));
  // A different option from --signature: names are compared whole, so neither one sets the other.
  window.ckbImprimirAssinatura->setChecked(arguments.has(QStringLiteral("--signatures-last-page")));
  // The option removes the dates, so the box is ticked when it is absent.
  window.ckbImprimirData->setChecked(!arguments.has(QStringLiteral("--no-collection-dates")));
  return {};
}

}  // namespace

// Pairs the r10 options with the window and with fillR10, which reads them by the same names. The
// defaults named in the help texts of the two choices are not applied by the parser: when such an
// option is absent, the window's own setting stands, so the texts have to agree with the window.
BatchReport BatchReportR10() {
  using Kind = BatchOption::Kind;
  return MakeBatchReport<TF_RMapaRegistroPHV6>(
      QStringLiteral("r10"), reports::r10::kReportTitle,
      {
          ValueOption(QStringLiteral("--line"), Kind::Integer, QStringLiteral("ID"),
                      QStringLiteral("linha de produção"), true),
          ValueOption(QStringLiteral("--date"), Kind::Date, QStringLiteral("dd/mm/aaaa"),
                      QStringLiteral("data do abate"), true),
          ChoiceOption(QStringLiteral("--situation"),
                       {QStringLiteral("conforme"), QStringLiteral("nao-conforme"), QStringLiteral("todas")},
                       QStringLiteral("situação (padrão: todas)")),
          ValueOption(QStringLiteral("--chambers"), Kind::List, QStringLiteral("101,102"),
                      QStringLiteral("códigos de câmara")),
          ValueOption(QStringLiteral("--lots"), Kind::List, QStringLiteral("1,2"),
                      QStringLiteral("lotes (sequência)")),
          ValueOption(QStringLiteral("--destinations"), Kind::List, QStringLiteral("A,B"),
                      QStringLiteral("códigos de habilitação (destinos)")),
          ChoiceOption(QStringLiteral("--signature"),
                       {QStringLiteral("supervisor"), QStringLiteral("responsavel")},
                       QStringLiteral("assinatura do meio (padrão: supervisor)")),
          SwitchOption(QStringLiteral("--signatures-last-page"),
                       QStringLiteral("assinaturas apenas na última página")),
          SwitchOption(QStringLiteral("--no-collection-dates"),
                       QStringLiteral("sem as datas de início e fim da coleta")),
      },
      std::function<QString(TF_RMapaRegistroPHV6&, const BatchArguments&)>(fillR10));
}

}  // namespace korva::apps
