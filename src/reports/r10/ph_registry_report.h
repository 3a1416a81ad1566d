#pragma once
// The data and print-time logic of report R10 "Registro de pH em Meias Carcaças", apart from its
// window: the statements and their in-memory datasets, the run (master fetched with the window's
// choices, then every half carcass of its openings in one statement) and the handlers that run
// while ppRelatorio prints.
//
// The window TF_RMapaRegistroPHV6 clears key 8, writes the three filters (keys 2, 4, 3 and the
// filtrar*/lista* fields here), turns its controls into RunParameters and hands the prepared
// report to the preview window or the printer.
//
// Where the chamber is the unit of a band, the band reads every opening of the chamber:
//   - key 8 (read by the grand totals) receives each opening as its half-carcass list prints, not
//     only the opening current when the chamber header prints;
//   - the chamber totals and the chamber legend count all openings of the chamber, as its header
//     does, not only the last one; a legend of openings with and without maturation says the state
//     on each line (chamber_legend.h).

#include <QString>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/data/client_dataset.h"
#include "platform/data/date_time.h"
#include "platform/data/query.h"
#include "platform/data/remembered_results.h"
#include "platform/report/display_list.h"
#include "reports/common/logo_once.h"
#include "reports/r10/chamber_legend.h"
#include "reports/r10/ph_registry_layout.h"

namespace korva::data {
class Connection;
}

namespace korva::reports::r10 {

// "Situação" of the window, by the index of its radio group.
enum class Situation : int { Conforme = 0, NaoConforme = 1, Todas = 2 };

// "Assinatura": the caption under the middle signature line.
enum class Signature : int { SupervisorQualidade = 0, ResponsavelSetor = 1 };
QString SignatureCaption(Signature assinatura);

struct RunParameters {
  double idLinhaProducao = 0;
  data::DateTime dataAbate;
  Situation situacao = Situation::Todas;
  Signature assinatura = Signature::SupervisorQualidade;
  bool assinaturasApenasNaUltimaPagina = false;  // "Imprimir assinaturas apenas na última página"
  bool imprimirDatasColeta = true;               // "Imprimir data de início e fim da coleta"
};

class PhRegistryReport {
 public:
  explicit PhRegistryReport(data::Connection& connection);
  PhRegistryReport(const PhRegistryReport&) = delete;
  PhRegistryReport& operator=(const PhRegistryReport&) = delete;

  data::Query Q_LinhaProducao;
  data::Query Q_Relatorio;
  data::Query Q_RelatorioItem;
  data::Query Q_Lotes;
  data::Query Q_Total;
  data::Query Q_Legenda;
  data::Query Q_Anomalias;
  data::Query qLegendaAnomalias;
  data::Query Q_TotalGeral;
  data::ClientDataset cds_LinhaProducao;
  data::ClientDataset cds_Relatorio;
  data::ClientDataset cds_RelatorioItem;
  data::ClientDataset cds_lotes;
  data::ClientDataset CDS_Total;
  data::ClientDataset CDS_Legenda;
  data::ClientDataset cdsLegendaAnomalias;
  data::ClientDataset CDS_TotalGeral;
  data::ClientDataset CDS_LegendaGeral;
  PhRegistryLayout Layout;

  // Window fields the run and the handlers use.
  bool ImprimiDataEmissao = false;
  std::int16_t filtrarProcedencia = 0;
  std::int16_t filtrarLote = 0;
  std::int16_t filtrarCamara = 0;
  QString listaProcedenciaFiltro;
  QString listaLoteFiltro;
  QString listaCamaraFiltro;
  bool FSecondPass = false;

  report::Report& ppRelatorio() { return Layout.ppRelatorio; }

  // The company of the current production line (0 when the list is empty).
  double CurrentLineCompany() const;
  // ImprimiDataEmissao from the company's parameters row: true only when DATA_EMISSAO_RELATORIO is 1.
  void ReadIssueDateFlag(double codigoEmpresa);

  // Fetches the master with the run's choices (the filter keys and fields written before) and,
  // when it has rows, the items. False, with nothing else done, when there is no chamber opening.
  bool Run(const RunParameters& parametros);
  // Every half carcass of every opening of the master in one statement, shown opening by opening
  // through the master link; the statement as run goes to the SQL trace.
  void AbreItensRegistro();

  // Lays the report out (its print-time handlers run) and returns the pages.
  std::vector<report::Page> GeraPaginas();

  // Print-time handlers of ppRelatorio.
  void ppRelatorioBeforePrint();
  void ppRelatorioEndFirstPass();
  void ppHeaderBand1BeforePrint();
  void ppGroupHeaderBand1BeforePrint();
  void ppDetailBand1BeforePrint();
  void ppDetailBand5BeforePrint();
  void ppSummaryBand5BeforePrint();
  void ppSummaryBand2BeforePrint();
  void ppDBText13Print();
  void ppTitleBand5BeforePrint();
  void ppSummaryBand1BeforePrint();
  void ppFooterBand1BeforePrint();

 private:
  double aberturaAtual() const;
  double camaraAtual() const;
  void bindFilters(data::Command& statement);
  // Re-fetches `dataset` from its stored statement with every opening of the current chamber.
  void refetchForChamber(data::ClientDataset& dataset, data::RememberedResults& results, data::Query& query,
                         const QString& storedName, bool withFilters);

  RunParameters parametros_;
  // The openings of each chamber in the master, in its order.
  std::map<double, std::vector<double>> aberturasPorCamara_;
  LogoOnce logo_;
  // What this production has already fetched or written (see the handlers).
  bool chavesLegendaGravadas_ = false;
  bool totaisGeraisLidos_ = false;
  double lotesDaAbertura_ = 0;
  // The lots, totals and legends fetched at their bands in this production: a second pass reads
  // the same data (the legend keys are written before the first legend is read), so it gets the
  // first pass's rows instead of running the statements again.
  data::RememberedResults lotesDaProducao_{Q_Lotes};
  data::RememberedResults totaisDaProducao_{Q_Total};
  data::RememberedResults legendasDaProducao_{Q_Legenda};
  ChamberLegendSource chamberLegend_{legendasDaProducao_};
};

}  // namespace korva::reports::r10
