// korva-relatorio r03: "Monitoramento - Calha de Sangria".
#include <QCheckBox>
#include <QPlainTextEdit>

#include "batch_reports.h"
#include "reports/r03/trough_layout.h"
#include "reports/r03/trough_window.h"

namespace korva::apps {

namespace {

// Works on a window that is already open and returns at the first line or lot not found, leaving
// the remaining controls as they were. --line and --date are required options, so they are read
// without asking has().
QString fillR03(TF_RRastreabilidade_CalhaSangriaV6& window, const BatchArguments& arguments) {
  const double line = arguments.integer(QStringLiteral("--line"));
  const QDate date = arguments.date(QStringLiteral("--date"));
  // Format 'f' with no decimals writes the number in the message as a whole number, without an
  // exponent.
  if (!window.ChooseLine(line))
    return QStringLiteral("Linha de produção %1 não encontrada.").arg(line, 0, 'f', 0);
  window.EnterSlaughterDate(date);
  if (arguments.has(QStringLiteral("--lot"))) {
    const double lot = arguments.integer(QStringLiteral("--lot"));
    // Comes after the line and the date, because the lot is reported as missing from that line on
    // that date.
    if (!window.ChooseLot(lot)) {
      return QStringLiteral("Lote %1 não encontrado na linha %2 em %3.")
          .arg(lot, 0, 'f', 0)
          .arg(line, 0, 'f', 0)
          .arg(date.toString(QStringLiteral("dd/MM/yyyy")));
    }
  }
  // "A,B" becomes two lines of the memo; without the option the memo is set to empty text.
  window.edtDestinos->setPlainText(arguments.list(QStringLiteral("--destinations")).join(QLatin1Char('\n')));
  // The index follows the order of the choices in BatchReportR03: conforme 0, nao-conforme 1,
  // todas 2. Without the option the window keeps its own setting, as choice() would give -1.
  if (arguments.has(QStringLiteral("--situation")))
    window.setSituationIndex(arguments.choice(QStringLiteral("--situation")));
  // The switch is negative, so its absence ticks the box.
  window.ckbExibeRaca->setChecked(!arguments.has(QStringLiteral("--no-race")));
  window.chkExibirAssinatura->setChecked(arguments.has(QStringLiteral("--signatures")));
  return {};
}

}  // namespace

// The window class given to MakeBatchReport decides both the window created and the type it is
// cast to before fillR03 runs, so it must be the class fillR03 takes. The option names here are
// the keys fillR03 reads; a name changed on one side only would read as an absent option.
BatchReport BatchReportR03() {
  using Kind = BatchOption::Kind;
  return MakeBatchReport<TF_RRastreabilidade_CalhaSangriaV6>(
      QStringLiteral("r03"), reports::r03::kReportTitle,
      {
          ValueOption(QStringLiteral("--line"), Kind::Integer, QStringLiteral("ID"),
                      QStringLiteral("linha de produção"), true),
          ValueOption(QStringLiteral("--date"), Kind::Date, QStringLiteral("dd/mm/aaaa"),
                      QStringLiteral("data do abate"), true),
          ValueOption(QStringLiteral("--lot"), Kind::Integer, QStringLiteral("SEQ"),
                      QStringLiteral("só este lote")),
          ValueOption(QStringLiteral("--destinations"), Kind::List, QStringLiteral("A,B"),
                      QStringLiteral("códigos de habilitação (destinos)")),
          ChoiceOption(QStringLiteral("--situation"),
                       {QStringLiteral("conforme"), QStringLiteral("nao-conforme"), QStringLiteral("todas")},
                       QStringLiteral("situação (padrão: todas)")),
          SwitchOption(QStringLiteral("--no-race"), QStringLiteral("sem a coluna Raça")),
          SwitchOption(QStringLiteral("--signatures"), QStringLiteral("com as assinaturas")),
      },
      std::function<QString(TF_RRastreabilidade_CalhaSangriaV6&, const BatchArguments&)>(fillR03));
}

}  // namespace korva::apps
