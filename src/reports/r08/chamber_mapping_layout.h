#pragma once
// ppRel, the layout of report R08 "Mapeamento de Câmaras de Resfriamento" (A4 landscape):
//   page header    logo, title, the filters of the run, SIF and the "R08" tag;
//   chamber group  one per chamber (ID_CAMARA), each on a new page: a header with the chamber, its
//                  maturation, closing date, chamber total and lots (eight across);
//   detail         the chamber's carcass sides (carcass_list_layout.h), once per chamber;
//   page footer    user, emission stamp, page N of M;
//   summary        on a page of its own: a table per chamber and qualification with its totals,
//                  the legends "Legenda Habilitações", "Legenda Conforme Para" and
//                  "Legenda Anomalias", and the signature block.
//
// The class holds the definition and the components the print-time handlers change; the handlers
// belong to ChamberMappingReport (they read the window's fields and the datasets).

#include <QString>

#include "platform/report/dataset_pipeline.h"
#include "platform/report/report.h"
#include "reports/r08/edition.h"

namespace korva::data {
class ClientDataset;
}

namespace korva::reports::r08 {

inline const QString kReportTitle = QStringLiteral("Mapeamento de Câmaras de Resfriamento");

// The datasets the pipelines read.
struct LayoutDatasets {
  data::ClientDataset& cds_Relatorio;
  data::ClientDataset& cds_classificado;
  data::ClientDataset& cds_lotes;
  data::ClientDataset& cds_Resumo;
  data::ClientDataset& cds_Legenda;
  data::ClientDataset& cds_ConformePara;
  data::ClientDataset& cds_LegendaAnomalias;
};

class ChamberMappingLayout {
 public:
  ChamberMappingLayout(Edition edition, const LayoutDatasets& datasets);
  ChamberMappingLayout(const ChamberMappingLayout&) = delete;
  ChamberMappingLayout& operator=(const ChamberMappingLayout&) = delete;

  report::DatasetPipeline ppBDEPipeline1;        // main records, one per chamber
  report::DatasetPipeline ppBDEPipeline2;        // carcass sides
  report::DatasetPipeline ppBDEPipeline5;        // lots
  report::DatasetPipeline ppBDEPipeline4;        // summary rows
  report::DatasetPipeline ppBDEPipeline3;        // "Legenda Habilitações"
  report::DatasetPipeline ppResumoConformePara;  // "Legenda Conforme Para"
  report::DatasetPipeline ppBDEPipeline6;        // "Legenda Anomalias"
  report::Report ppRel;

  report::Band* ppHeaderBand2 = nullptr;
  report::Group* ppGroup2 = nullptr;
  report::Band* ppDetailBand3 = nullptr;
  report::Band* ppFooterBand2 = nullptr;
  report::Band* ppSummaryBand4 = nullptr;

  report::Image* ppImage2 = nullptr;
  report::Label* pplblProcedencia = nullptr;
  report::Label* pplblLote = nullptr;
  report::Label* ppLabel18 = nullptr;
  report::Label* ppLabel40 = nullptr;
  report::SystemVariable* ppSystemVariable2 = nullptr;
  report::SubReport* ppSubReport1 = nullptr;  // lots
  report::SubReport* ppSubReport4 = nullptr;  // carcass sides
  report::SubReport* ppSubReport5 = nullptr;  // summary
  report::SubReport* ppSubReport6 = nullptr;  // "Legenda Habilitações"
  report::SubReport* ppSubReport3 = nullptr;  // "Legenda Conforme Para"
  report::SubReport* ppSubReport2 = nullptr;  // "Legenda Anomalias"
  report::Region* ppRegionAssinatura = nullptr;

  // The carcass list's parts (carcass_list_layout.h).
  report::Band* ppDetailBand6 = nullptr;
  report::Shape* ppShape45 = nullptr;     // frame of a row's "Conforme Para" cell
  report::DataText* ppDBText4 = nullptr;  // text of a row's "Conforme Para" cell
  report::Region* ppRegionDadosConformePara = nullptr;
  report::Region* ppRegionTotalPorLote = nullptr;
  report::Region* ppRegionConformePara = nullptr;  // first edition: the column header's cell
  report::Label* ppLabel17 = nullptr;              // second edition: the caption in each lot header
  report::Shape* ppShape33 = nullptr;              // ... and its frame

  report::Region* ppRegionResumoConformePara = nullptr;
  report::Region* ppRegionResumoDadosConformePara = nullptr;
  report::Region* ppRegionResumoTotalConformePara = nullptr;

  // "Exibir Conforme Para": the "Conforme Para" cells of the carcass list and of the summary, the lot
  // totals and the legend "Legenda Conforme Para"; hidden columns leave their space empty.
  void AplicaExibirConformePara(bool exibir);

 private:
  void buildPage();
  void buildPageHeader();
  void buildChamberGroup();
  void buildLotList(report::Band& band, double top);
  void buildDetail(Edition edition);
  void buildPageFooter();
  void buildSummary();
  void buildSummaryTitle(report::Report& summary);
  void buildSummaryRows(report::Report& summary);
  void buildSummaryTotals(report::Report& summary);

  Edition edition_;
};

}  // namespace korva::reports::r08
