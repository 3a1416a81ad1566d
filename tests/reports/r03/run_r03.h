#pragma once
// Report R03 run outside its window on the demo plant, the way the window runs it (destination
// filter written, then the run's steps), laid out with a fixed print date-time so that two
// productions can be compared.

#include <QStringList>
#include <memory>
#include <vector>

#include "platform/report/display_list.h"
#include "reports/common/demo_plant.h"
#include "reports/r03/trough_report.h"

namespace korva::reports::test {

struct R03Options {
  int line = kLineOfCompany1;
  r03::Situation situation = r03::Situation::Todas;
  double lot = 0;  // every lot
  QStringList destinations;
  bool race = true;
  bool signatures = false;
};

// Needs the module's session open (PlantSession).
class R03Runner {
 public:
  R03Runner();
  std::vector<report::Page> pages(const R03Options& options);

 private:
  std::unique_ptr<r03::TroughReport> report_;
};

}  // namespace korva::reports::test
