/*
 * Takes a report from login to caught totals without its window. The constructor opens the session
 * and the production lines and attaches print handlers, run() turns options into stored filters
 * and run parameters, and pages() generates the layout. The handlers fill totals_ during that
 * generation, so totals() has to be read after pages(). One object can run several times, since
 * each run() sets the filters and parameters again.
 */
#include "r10_fixture.h"

#include "platform/report/report.h"
#include "reports/common/clausula_in_keys.h"
#include "reports/common/filter_rules.h"
#include "reports/common/filter_settings.h"
#include "session/database_routines.h"
#include "session/global_library.h"
#include "session/module_settings.h"
#include "support/test_paths.h"

namespace korva::reports::test {

namespace {

// if constexpr drops the branch that does not fit the type; QString::number would not compile for
// a std::string. An empty vector gives an empty list.
template <class T>
QStringList lines(const std::vector<T>& values) {
  QStringList out;
  for (const T& value : values) {
    if constexpr (std::is_same_v<T, std::string>) {
      out << QString::fromStdString(value);
    } else {
      out << QString::number(value);
    }
  }
  return out;
}

}  // namespace

R10Run::R10Run(const QString& arquivo, int empresa) : R10Run(FileLogin(arquivo), empresa) {}

// sessao_ is declared before report_, so the session exists before the report takes its connection
// and outlasts the report on destruction.
R10Run::R10Run(const PlantLogin& login, int empresa)
    : sessao_(login, empresa),
      report_(std::make_unique<r10::PhRegistryReport>(Global_Library->DBXConnection)) {
  // Each run writes its SQL trace: into a folder of this test, never the user's.
  session::ModuleSettings::setTraceSqlFolder(korva::test::scratchDir() + QStringLiteral("/TraceSQL"));
  report_->cds_LinhaProducao.open();
  catchTotals();
}

// The handlers keep this and bare component pointers, so they are valid only while this object
// stays in place with its report. Each reads the chamber from the master row current at the time
// of printing.
void R10Run::catchTotals() {
  r10::PhRegistryLayout& layout = report_->Layout;
  auto* chamberSum =
      layout.ppSubReportTotal->report().findAs<report::Calc>(QStringLiteral("ppDBCalcQuantidade"));
  chamberSum->onPrint = [this, chamberSum] {
    totals_.chambers.emplace_back(report_->cds_Relatorio.fieldByName(QStringLiteral("ID_CAMARA")).asInteger(),
                                  chamberSum->text());
  };
  report::Report& legend = layout.ppSubReportLegenda->report();
  auto* title = legend.findAs<report::DataText>(QStringLiteral("ppDBTextDescricaoPh"));
  title->onPrint = [this, title] {
    totals_.legends.emplace_back(report_->cds_Relatorio.fieldByName(QStringLiteral("ID_CAMARA")).asInteger(),
                                 PrintedLegend{title->text(), {}});
  };
  // The range prints after the text of its line, which keeps its own print event (the general legend).
  auto* range = legend.findAs<report::DataText>(QStringLiteral("ppDBTextLegendaPh"));
  // A line belongs to the latest legend title printed; without one there is no entry to add it to,
  // and back() on an empty vector would be undefined.
  range->onPrint = [this, range, text = layout.ppDBText13] {
    if (!totals_.legends.empty())
      totals_.legends.back().second.lines.emplace_back(text->text(), range->text());
  };
  auto* grand =
      layout.ppSubReportTotalGeral->report().findAs<report::DataText>(QStringLiteral("ppDBTextQtdeTotal"));
  grand->onPrint = [this, grand] { totals_.grandTotal = grand->text(); };
}

bool R10Run::run(int linha, const R10Options& options) {
  r10::PhRegistryReport& r = *report_;
  // Moves to the line first, so that the issue date flag is read for the line's company, which may
  // differ from the login's.
  r.cds_LinhaProducao.locate(QStringLiteral("ID_LINHA_PRODUCAO"), data::Variant::fromInt32(linha));
  r.ReadIssueDateFlag(r.CurrentLineCompany());
  LimpaClausulaIn(ClausulaInKeys::kR10Openings);
  const WrittenFilter camaras = FilterRules(ChamberFilterR10()).Write(lines(options.filters.chambers));
  const WrittenFilter lotes = FilterRules(LotFilter()).Write(lines(options.filters.lots));
  const WrittenFilter destinos = FilterRules(DestinationFilter()).Write(lines(options.filters.destinations));
  r.filtrarCamara = camaras.active;
  r.listaCamaraFiltro = camaras.caption;
  r.filtrarLote = lotes.active;
  r.listaLoteFiltro = lotes.caption;
  r.filtrarProcedencia = destinos.active;
  r.listaProcedenciaFiltro = destinos.caption;
  r10::RunParameters p;
  p.idLinhaProducao = linha;
  p.dataAbate = data::DateTime::fromQDate(options.date);
  p.situacao = static_cast<r10::Situation>(options.filters.situacao);
  p.assinatura = options.assinatura;
  p.assinaturasApenasNaUltimaPagina = options.signaturesOnLastPageOnly;
  p.imprimirDatasColeta = options.collectionDates;
  return r.Run(p);
}

std::vector<report::Page> R10Run::pages() {
  // Without this reset, generating the pages twice would list every chamber twice.
  totals_ = {};
  return report_->GeraPaginas();
}

QStringList R10Run::column(data::ClientDataset& dataset, const QString& field) {
  QStringList values;
  for (dataset.first(); !dataset.eof(); dataset.next()) values << dataset.fieldByName(field).asString();
  return values;
}

}  // namespace korva::reports::test
