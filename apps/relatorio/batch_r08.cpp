// korva-relatorio r08 and r08v8: "Mapeamento de Câmaras de Resfriamento", first and second edition.
#include <QCheckBox>
#include <QPlainTextEdit>

#include "batch_reports.h"
#include "reports/r08/chamber_mapping_layout.h"
#include "reports/r08/tf_rmapeamento_camara_resfriamento_v6.h"
#include "reports/r08/tf_rmapeamento_camara_resfriamento_v8.h"

namespace korva::apps {

namespace {

using reports::r08::ChamberMappingWindow;

// Serves both editions through the ChamberMappingWindow type they share, so a control set here
// must exist there. An unknown line ends the filling at once, before the date and the memos are
// touched; codes in the memos are not looked up at this point.
QString fillR08(ChamberMappingWindow& window, const BatchArguments& arguments) {
  const double line = arguments.integer(QStringLiteral("--line"));
  // The required --line has passed the integer check by now, so a failure here means the window
  // did not find that line.
  if (!window.ChooseLine(line))
    return QStringLiteral("Linha de produção %1 não encontrada.").arg(line, 0, 'f', 0);
  window.EnterSlaughterDate(arguments.date(QStringLiteral("--date")));
  // One code per line of each memo, as a user types them; the run checks them.
  const QLatin1Char lineBreak('\n');
  // The memos are set even when their options are absent, which leaves them with empty text.
  // "--lots 1,2" puts 1 and 2 on separate lines.
  window.edtDestinos->setPlainText(arguments.list(QStringLiteral("--destinations")).join(lineBreak));
  window.edtLote->setPlainText(arguments.list(QStringLiteral("--lots")).join(lineBreak));
  window.edtCamara->setPlainText(arguments.list(QStringLiteral("--chambers")).join(lineBreak));
  // Ticked unless the switch is given, whereas the signatures box below is ticked only when its
  // switch is given. Both are set either way, so the window's initial state does not matter.
  window.chkExibirConformePara->setChecked(!arguments.has(QStringLiteral("--no-conforme-para")));
  window.chkExibirAssinatura->setChecked(arguments.has(QStringLiteral("--signatures")));
  return {};
}

// Both rows use this one table, so an option added here appears in r08 and r08v8 alike, and
// fillR08 has to read it under exactly the same name. Only the line and the date are required.
QList<BatchOption> optionsR08() {
  using Kind = BatchOption::Kind;
  return {
      ValueOption(QStringLiteral("--line"), Kind::Integer, QStringLiteral("ID"),
                  QStringLiteral("linha de produção"), true),
      ValueOption(QStringLiteral("--date"), Kind::Date, QStringLiteral("dd/mm/aaaa"),
                  QStringLiteral("data do abate"), true),
      ValueOption(QStringLiteral("--chambers"), Kind::List, QStringLiteral("101,102"),
                  QStringLiteral("códigos das câmaras")),
      ValueOption(QStringLiteral("--lots"), Kind::List, QStringLiteral("1,2"),
                  QStringLiteral("sequências dos lotes")),
      ValueOption(QStringLiteral("--destinations"), Kind::List, QStringLiteral("A,B"),
                  QStringLiteral("códigos de habilitação (destinos)")),
      SwitchOption(QStringLiteral("--no-conforme-para"),
                   QStringLiteral("sem \"Conforme Para\" e os totais por lote")),
      SwitchOption(QStringLiteral("--signatures"), QStringLiteral("com as assinaturas")),
  };
}

}  // namespace

BatchReport BatchReportR08() {
  return MakeBatchReport<TF_RMapeamentoCamaraResfriamentoV6>(
      QStringLiteral("r08"), reports::r08::kReportTitle, optionsR08(),
      std::function<QString(TF_RMapeamentoCamaraResfriamentoV6&, const BatchArguments&)>(
          [](TF_RMapeamentoCamaraResfriamentoV6& window, const BatchArguments& arguments) {
            // The lambda receives the concrete window that MakeBatchReport casts to and passes it
            // on as the shared type.
            return fillR08(window, arguments);
          }));
}

// Differs from the first edition's row in the command-line name, the title's suffix and the window
// class; options and filling are the same. The name must stay distinct, as FindBatchReport returns
// the first row that matches.
BatchReport BatchReportR08V8() {
  return MakeBatchReport<TF_RMapeamentoCamaraResfriamentoV8>(
      QStringLiteral("r08v8"), reports::r08::kReportTitle + QStringLiteral(" (segunda edição)"), optionsR08(),
      std::function<QString(TF_RMapeamentoCamaraResfriamentoV8&, const BatchArguments&)>(
          [](TF_RMapeamentoCamaraResfriamentoV8& window, const BatchArguments& arguments) {
            return fillR08(window, arguments);
          }));
}

}  // namespace korva::apps
