#pragma once
// Report R10 run on a plant database without its window: the filters written as the window writes
// them, then the report's run; and the printed values of its totals, caught as they print.

#include <QStringList>
#include <map>
#include <memory>
#include <vector>

#include "expected_r10.h"
#include "platform/report/display_list.h"
#include "reports/common/demo_plant.h"
#include "reports/r10/ph_registry_report.h"

namespace korva::reports::test {

struct R10Options {
  R10Filters filters;
  r10::Signature assinatura = r10::Signature::SupervisorQualidade;
  bool signaturesOnLastPageOnly = false;
  bool collectionDates = true;
  QDate date = DemoDate();
};

// The pH legend under one chamber's totals as printed: its column title and its lines.
struct PrintedLegend {
  QString title;
  std::vector<std::pair<QString, QString>> lines;  // (text, pH range), in print order
};

// What the totals printed: the chamber totals' sum and legend per chamber (in print order, a
// chamber whose footer printed twice would appear twice) and the grand total.
struct PrintedTotals {
  std::vector<std::pair<int, QString>> chambers;       // ID_CAMARA, printed sum
  std::vector<std::pair<int, PrintedLegend>> legends;  // ID_CAMARA, its legend
  QString grandTotal;
};

class R10Run {
 public:
  explicit R10Run(const QString& arquivo = DemoFile(), int empresa = 1);
  explicit R10Run(const PlantLogin& login, int empresa = 1);

  // Writes the filters (keys 2, 4, 3), clears key 8 and runs; false when there is no opening.
  bool run(int linha, const R10Options& options = {});
  std::vector<report::Page> pages();

  r10::PhRegistryReport& report() { return *report_; }
  const PrintedTotals& totals() const { return totals_; }

  // Every value of one field of a dataset, in its order.
  static QStringList column(data::ClientDataset& dataset, const QString& field);

 private:
  void catchTotals();

  PlantSession sessao_;
  std::unique_ptr<r10::PhRegistryReport> report_;
  PrintedTotals totals_;
};

}  // namespace korva::reports::test
