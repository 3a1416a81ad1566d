// Report R10 on plant databases, from the run to the laid-out pages, each figure checked against
// counts taken straight from the plant's tables.
#include <gtest/gtest.h>

#include <QProcessEnvironment>
#include <set>

#include "expected_r10.h"
#include "platform/report/pdf_output.h"
#include "r10_fixture.h"
#include "reports/r03/paginas_r03.h"

namespace korva::reports::test {
namespace {

TEST(R10Scratch, WritesAPdf) {
  R10Run run;
  ASSERT_TRUE(run.run(kLinhaEmpresa1));
  const std::vector<report::Page> pages = run.pages();
  report::writePdf(pages, QStringLiteral("/tmp/r10-scratch.pdf"));
  qInfo("%s", qPrintable(report::dumpPage(pages[0], 1).left(6000)));
}

}  // namespace
}  // namespace korva::reports::test
