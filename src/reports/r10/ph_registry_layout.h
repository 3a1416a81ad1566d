#pragma once
// ppRelatorio, the layout of report R10 "Registro de pH em Meias Carcaças" (A4 landscape): a page
// header with the run's filters; one section per chamber on a new page, its header repeated on
// every further page of the chamber (dates of the opening, head count, lot list); per opening the
// half-carcass list in two newspaper columns; per chamber the totals with the pH legend; a closing
// page with the grand totals, the general legend and the disqualification reasons; a page footer
// with three signatures.
//
// This class holds the definition and the components that the print-time handlers change; the
// handlers belong to the report (PhRegistryReport), which reads the window's choices and the
// database.

#include <array>

#include "platform/report/dataset_pipeline.h"
#include "platform/report/report.h"

namespace korva::data {
class ClientDataset;
}

namespace korva::reports::r10 {

inline const QString kReportTitle = QStringLiteral("Registro de pH em Meias Carcaças");

// The datasets the layout reads.
struct PhRegistryData {
  data::ClientDataset& cds_Relatorio;
  data::ClientDataset& cds_RelatorioItem;
  data::ClientDataset& cds_lotes;
  data::ClientDataset& CDS_Total;
  data::ClientDataset& CDS_Legenda;
  data::ClientDataset& cdsLegendaAnomalias;
  data::ClientDataset& CDS_TotalGeral;
  data::ClientDataset& CDS_LegendaGeral;
};

class PhRegistryLayout {
 public:
  explicit PhRegistryLayout(const PhRegistryData& data);
  PhRegistryLayout(const PhRegistryLayout&) = delete;
  PhRegistryLayout& operator=(const PhRegistryLayout&) = delete;

  // Chamber header heights, in the report's unit (inches), with and without the collection lines.
  static constexpr double kChamberHeaderWithCollection = 0.8542;
  static constexpr double kChamberHeaderWithoutCollection = 0.5208;

  report::DatasetPipeline ppBDEPipeline1;  // cds_Relatorio: one row per chamber opening
  report::DatasetPipeline ppBDEPipeline2;  // cds_RelatorioItem: the half carcasses of the opening
  report::DatasetPipeline ppBDEPipeline3;  // CDS_Total: chamber totals
  report::DatasetPipeline ppBDEPipeline4;  // CDS_Legenda: chamber legend
  report::DatasetPipeline ppBDEPipeline5;  // cds_lotes: lots of the chamber header
  report::DatasetPipeline ppBDEPipeline6;  // cdsLegendaAnomalias: disqualification reasons
  report::DatasetPipeline ppBDEPipeline7;  // CDS_TotalGeral: grand totals
  report::DatasetPipeline ppBDEPipeline8;  // CDS_LegendaGeral: general legend
  report::Report ppRelatorio;

  report::Band* ppHeaderBand1 = nullptr;
  report::Group* ppGroup1 = nullptr;  // on ID_CAMARA
  report::Band* ppGroupHeaderBand1 = nullptr;
  report::Band* ppDetailBand1 = nullptr;   // one chamber opening
  report::Band* ppDetailBand5 = nullptr;   // one half carcass
  report::Band* ppSummaryBand5 = nullptr;  // end of an opening's half-carcass list
  report::Band* ppSummaryBand2 = nullptr;  // chamber totals' summary row and the chamber legend
  report::Band* ppTitleBand5 = nullptr;    // general legend title
  report::Band* ppSummaryBand1 = nullptr;  // closing page
  report::Band* ppFooterBand1 = nullptr;

  report::Image* ppImage1 = nullptr;
  report::Label* ppLblHabilitacao = nullptr;
  report::Label* ppLblLote = nullptr;
  report::Label* ppLblCamara = nullptr;
  report::Label* ppLblEmissao = nullptr;
  report::SystemVariable* ppSystemVariableEmissao = nullptr;
  // "Data Início Coleta:", its value, "Data Final Coleta:", its value, "Total Horas:", its value.
  std::array<report::Component*, 6> ElementosColeta{};
  report::SubReport* ppSubReportLotes = nullptr;
  report::SubReport* ppSubReportItens = nullptr;
  report::Region* ppRegionConformePara = nullptr;
  report::DataText* ppDBTextStatus = nullptr;
  report::SubReport* ppSubReportTotal = nullptr;
  report::SubReport* ppSubReportLegenda = nullptr;
  report::DataText* ppDBText13 = nullptr;  // chamber legend description
  report::SubReport* ppSubReportTotalGeral = nullptr;
  report::SubReport* ppSubReportLegendaGeral = nullptr;
  report::SubReport* ppSubReportAnomalias = nullptr;
  report::Region* ppRegionAssinatura = nullptr;
  report::Label* ppLabelAssinaturaMeio = nullptr;

  // Shows or hides the collection lines of the chamber header and sets its height.
  void ShowCollectionDates(bool mostra);

 private:
  void buildPage();
  void buildPageHeader();
  void buildChamberHeader();
  void buildOpening();
  void buildHalfCarcassColumnHeader(report::Report& items);
  void buildHalfCarcassRow(report::Report& items);
  void buildChamberFooter();
  void buildChamberLegend(report::Band& band, double top);
  void buildSummary();
  void buildGeneralLegend(report::Band& band, double top);
  void buildPageFooter();
};

}  // namespace korva::reports::r10
