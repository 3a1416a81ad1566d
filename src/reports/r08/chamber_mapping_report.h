#pragma once
// The data and print-time logic of report R08 "Mapeamento de Câmaras de Resfriamento", in either
// edition, apart from its window: the statements and their in-memory datasets, the company flags,
// the run (chamber codes under key 1, main records, then carcasses, lots, summary and legends) and
// the handlers that run while ppRel prints.
//
// The windows TF_RMapeamentoCamaraResfriamentoV6 and V8 turn their controls into RunParameters,
// write the destination and lot filters (keys 3 and 4) and hand the prepared report to the preview
// window or the printer.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "platform/data/client_dataset.h"
#include "platform/data/date_time.h"
#include "platform/data/query.h"
#include "platform/report/display_list.h"
#include "reports/common/logo_once.h"
#include "reports/r08/chamber_mapping_layout.h"
#include "reports/r08/edition.h"

namespace korva::data {
class Connection;
}

namespace korva::reports::r08 {

inline const QString kNoMappingMessage = QStringLiteral("Nenhum Mapeamento Encontrado Nesta Data! ");

struct RunParameters {
  double idLinhaProducao = 0;  // the value of the line list
  data::DateTime dataAbate;
  QStringList linhasCamara;  // the lines of edtCamara, as typed
  bool exibirConformePara = true;
  bool exibirAssinatura = false;
};

class ChamberMappingReport {
 public:
  ChamberMappingReport(data::Connection& connection, Edition edition);
  ChamberMappingReport(const ChamberMappingReport&) = delete;
  ChamberMappingReport& operator=(const ChamberMappingReport&) = delete;

  Edition edition() const { return edition_; }

  data::Query Q_LinhaProducao;
  data::Query Q_Relatorio;
  data::Query Q_Classificado;
  data::Query Q_Lotes;
  data::Query Q_Resumo;
  data::Query Q_Legenda;
  data::Query Q_LegendaAnomallias;
  data::Query Q_ConformePara;
  data::ClientDataset cds_LinhaProducao;
  data::ClientDataset cds_Relatorio;
  data::ClientDataset cds_classificado;
  data::ClientDataset cds_lotes;
  data::ClientDataset cds_Resumo;
  data::ClientDataset cds_Legenda;
  data::ClientDataset cds_LegendaAnomalias;
  data::ClientDataset cds_ConformePara;
  ChamberMappingLayout Layout;

  // Window fields the run and the handlers use.
  bool ImprimiDataEmissao = false;
  std::int32_t considerar_carcaca_A_AB = 0;
  std::int16_t filtrarProcedencia = 0;
  QString listaProcedenciaFiltro;
  std::int16_t filtrarLote = 0;
  QString listaLoteFiltro;
  // First edition: the summary statement as the window has it; every run starts from it, so one
  // run's chamber condition never carries over to the next.
  QString sqlResumoOriginal;

  report::Report& ppRel() { return Layout.ppRel; }

  // The company of a production line of the list (0 when the list has no such line).
  double CompanyOfLine(double idLinhaProducao) const;

  // Both company flags (ImprimiDataEmissao and considerar_carcaca_A_AB); a company without a
  // parameters row, or with empty columns, gives false and 0.
  void ReadCompanyFlags(double codigoEmpresa);
  // Only the emission flag (the line list's close-up).
  void ReadIssueDateFlag(double codigoEmpresa);

  // The run after the window wrote keys 3 and 4: key 1 from the chamber lines (a line that is not
  // an integer stops here, with the lines before it written), the company flags of the chosen line,
  // the main records. False when there is none: nothing else is opened. Otherwise
  // AbreDadosMapeamento and the layout's switches.
  bool Run(const RunParameters& parametros);
  void AbreDadosMapeamento();

  // Lays the report out (its print-time handlers run) and returns the pages.
  std::vector<report::Page> GeraPaginas();

  // Print-time handlers of ppRel.
  void ppRelBeforePrint();
  void ppHeaderBand2BeforePrint();
  void ppGroupHeaderBand2BeforePrint();  // second edition
  void ppDetailBand3BeforePrint();
  void ppDetailBand6BeforePrint();

 private:
  void LeParametros(const QString& sql, double codigoEmpresa, bool bothFlags);
  void GravaCamaras(const QStringList& linhasCamara);
  void OpenSummary();
  void MarkFirstChamberRecords();
  void RestrictToCurrentChamber();
  void SetMainParameters(data::Query& query);

  Edition edition_;
  double idLinhaProducao_ = 0;
  data::DateTime dataAbate_;
  QStringList linhasCamara_;
  // For each main record (by position): whether it is the first of its chamber, the one that prints
  // the chamber's carcass list.
  std::vector<bool> primeiroDaCamara_;
  LogoOnce logo_;
};

}  // namespace korva::reports::r08
