#pragma once
// ReportRelatorio, the layout of report R03 "Monitoramento - Calha de Sangria": one section per
// slaughter lot on a new page (heading, one row per animal, lot totals and two legends), a summary
// with the overall totals and the optional signature region, and a page header and footer.
//
// This class holds the definition and the components that the window's print-time handlers change;
// the handlers themselves belong to the window (they read its fields and the database).

#include "platform/report/dataset_pipeline.h"
#include "platform/report/report.h"
#include "reports/r03/breed_columns.h"

namespace korva::data {
class ClientDataset;
}

namespace korva::reports::r03 {

inline const QString kReportTitle = QStringLiteral("Monitoramento - Calha de Sangria");

class TroughLayout {
 public:
  TroughLayout(data::ClientDataset& cds_Relatorio, data::ClientDataset& cdsLegendaHabilitacao,
               data::ClientDataset& cds_Legenda);
  TroughLayout(const TroughLayout&) = delete;
  TroughLayout& operator=(const TroughLayout&) = delete;

  // A column of the table: its title box, its title and its detail field.
  struct Coluna {
    report::Shape* caixa = nullptr;
    report::Label* titulo = nullptr;
    report::DataText* campo = nullptr;
  };

  report::DatasetPipeline ppBDEPipeline1;  // cds_Relatorio: the body
  report::DatasetPipeline ppBDEPipeline2;  // cds_Legenda: disqualification reasons legend
  report::DatasetPipeline ppBDEPipeline3;  // cdsLegendaHabilitacao: destinations legend
  report::Report ReportRelatorio;

  report::Band* ppHeaderBand1 = nullptr;
  report::Group* ppGroup1 = nullptr;
  report::Band* ppFooterBand1 = nullptr;
  report::Band* ppSummaryBand1 = nullptr;

  report::Image* ppImage1 = nullptr;
  report::Label* ppLblProcedencia = nullptr;
  report::Label* ppLblEmissao = nullptr;
  report::SystemVariable* ppSystemVariableEmissao = nullptr;
  report::SubReport* ppSubReportHabilitacao = nullptr;
  report::SubReport* ppSubReportMotivo = nullptr;
  report::Region* ppRegionAssinatura = nullptr;
  report::Label* ppLblNoAnimals = nullptr;  // above the totals, for a run that finds no animal
  report::Line* ppLineMotivo = nullptr;
  report::Line* ppLine09 = nullptr;

  Coluna Seq, Brinco, Sisbov, Idade, Sexo, Raca, Habilitacao, Motivo;

  // Shows or hides the "Raça" column and moves "Habilitação" and "Motivo Desclassificação"; titles
  // and fields take the place of their box.
  void ApplyBreedOption(bool exibeRaca);

 private:
  void buildPage();
  void buildPageHeader();
  void buildGroup();
  void buildColumnTitles(report::Band& band, double top);
  void buildDetail();
  void buildGroupFooter();
  void buildPageFooter();
  void buildSummary();

  // The design boxes, the reference of every move of the race option.
  ColumnPosition designSexo_, designRaca_, designHabilitacao_;
};

}  // namespace korva::reports::r03
