#pragma once
// The data and print-time logic of report R03, apart from its window: the statements and their
// in-memory datasets, the run (statement restored, situation marker replaced, company flags read,
// parameters bound, data opened) and the handlers that run while ReportRelatorio prints.
//
// The window TF_RRastreabilidade_CalhaSangriaV6 turns its controls into RunParameters, writes
// the destination filter and hands the prepared report to the preview window or the printer.

#include <QString>
#include <cstdint>
#include <vector>

#include "platform/data/client_dataset.h"
#include "platform/data/date_time.h"
#include "platform/data/query.h"
#include "platform/report/display_list.h"
#include "reports/common/logo_once.h"
#include "reports/r03/empty_result.h"
#include "reports/r03/trough_layout.h"
#include "session/stored_sql.h"

namespace korva::data {
class Connection;
}

namespace korva::reports::r03 {

// One of the R03 window's stored statements (src/reports/r03/sql/<name>.sql).
inline QString StoredR03(const QString& name) {
  return session::StoredSql(QStringLiteral("reports/r03"), name);
}

// "Situação" of the window, by the index of its radio group.
enum class Situation : int { Conforme = 0, NaoConforme = 1, Todas = 2 };

struct RunParameters {
  double idLinhaProducao = 0;
  data::DateTime dataAbate;
  Situation situacao = Situation::Todas;
  double sequencia = 0;  // lot sequence; 0: every lot
  bool exibeRaca = true;
  bool exibeAssinaturas = false;
};

class TroughReport {
 public:
  explicit TroughReport(data::Connection& connection);
  TroughReport(const TroughReport&) = delete;
  TroughReport& operator=(const TroughReport&) = delete;

  data::Query Q_LinhaProducao;
  data::Query Q_LoteAbate;
  data::Query Q_Relatorio;
  data::Query Q_Legenda;
  data::Query qLegendaHabilitacao;
  data::ClientDataset cds_LinhaProducao;
  data::ClientDataset CDS_LoteAbate;
  data::ClientDataset cds_Relatorio;
  data::ClientDataset cds_Legenda;
  data::ClientDataset cdsLegendaHabilitacao;
  TroughLayout Layout;

  // Window fields the run and the handlers use.
  bool ImprimiDataEmissao = false;
  std::int16_t filtrarProcedencia = 0;
  QString listaProcedenciaFiltro;
  int oldLote = 0;
  // The main statement as designed; every run starts from it, so one run's marker replacement
  // never carries over to the next.
  QString sqlRelatorioOriginal;

  report::Report& ReportRelatorio() { return Layout.ReportRelatorio; }

  // The company of the current production line (0 when the list is empty).
  double CurrentLineCompany() const;

  // Closes and opens the lot list for the company of the current line and the date.
  void ReloadLots(data::DateTime dataAbate);

  // Steps 2 to 8 of the run: closes the data, restores the statement, replaces the situation
  // marker, reads the company's report flags, binds and opens cds_Relatorio. The destination filter
  // (filtrarProcedencia, listaProcedenciaFiltro, key 3) is written before.
  void Run(const RunParameters& parametros);

  // Lays the report out (its print-time handlers run) and returns the pages.
  std::vector<report::Page> GeraPaginas();

  // Print-time handlers of ReportRelatorio.
  void ReportRelatorioBeforePrint();
  void ppHeaderBand1BeforePrint();
  void ppGroupFooterBand1BeforePrint();

 private:
  void Q_LoteAbateBeforeOpen(data::DateTime dataAbate);
  void ReadCompanyFlags(double codigoEmpresa);
  // For a run that finds no animal: the choices its page fields print instead of the body's row.
  void prepareEmptyResult(const RunParameters& parametros);
  QString lineDescription(double idLinhaProducao);

  bool exibeRaca_ = true;
  LogoOnce logo_;
  Situation chosenSituation_ = Situation::Todas;
  PageFieldsPipeline pageFields_;
};

}  // namespace korva::reports::r03
