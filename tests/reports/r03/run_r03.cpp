/*
 * Runs the report without its window. The constructor opens the line list, keeps the query text
 * before any run and fixes the print time, so that pages from different runs can be compared. For
 * each call, pages() moves to the line, sets the destination filter, runs the report and lays it
 * out; the filter fields must be set before Run.
 */
#include "run_r03.h"

#include <stdexcept>

#include "reports/common/filter_rules.h"
#include "reports/common/filter_settings.h"
#include "session/global_library.h"

namespace korva::reports::test {

R03Runner::R03Runner() : report_(std::make_unique<r03::TroughReport>(Global_Library->DBXConnection)) {
  report_->cds_LinhaProducao.open();
  report_->sqlRelatorioOriginal = report_->Q_Relatorio.sqlText();
  report_->ReportRelatorio().setFixedPrintDateTime(QDateTime(QDate(2026, 3, 10), QTime(17, 45)));
}

std::vector<report::Page> R03Runner::pages(const R03Options& options) {
  // locate both checks the line and makes it the current record.
  if (!report_->cds_LinhaProducao.locate(QStringLiteral("ID_LINHA_PRODUCAO"),
                                         data::Variant::fromInt32(options.line)))
    throw std::invalid_argument("no such production line in the demo plant");
  const WrittenFilter filtro = FilterRules(DestinationFilterR03()).Write(options.destinations);
  report_->filtrarProcedencia = filtro.active;
  report_->listaProcedenciaFiltro = filtro.caption;
  r03::RunParameters run;
  run.idLinhaProducao = options.line;
  run.dataAbate = data::DateTime::fromQDate(DemoDate());
  run.situacao = options.situation;
  run.sequencia = options.lot;
  run.exibeRaca = options.race;
  run.exibeAssinaturas = options.signatures;
  report_->Run(run);
  return report_->GeraPaginas();
}

}  // namespace korva::reports::test
