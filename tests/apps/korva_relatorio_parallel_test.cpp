// Eight korva-relatorio runs at once on one plant database file, in reproducible mode: every run
// succeeds (no run is refused or kept waiting by another) and all eight PDFs are the same bytes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <memory>
#include <vector>

#include "program_run.h"
#include "reports/common/demo_plant.h"
#include "support/test_paths.h"

namespace korva::apps::test {
namespace {

constexpr int kRuns = 8;
// Only a guard against a hung child.
constexpr int kGuardMs = 240000;

TEST(KorvaRelatorioParallel, EightRunsOnOneFileAllSucceedWithIdenticalPdfs) {
  const QString database = reports::test::CopyOfDemo();
  const QString folder = korva::test::scratchDir();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("SOURCE_DATE_EPOCH"), QStringLiteral("1773136800"));
  std::vector<std::unique_ptr<QProcess>> runs;
  for (int i = 0; i < kRuns; ++i) {
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment);
    process->start(
        KorvaRelatorioProgram(),
        {QStringLiteral("r03"), QStringLiteral("--database"), database, QStringLiteral("--user"),
         QStringLiteral("OPERADOR"), QStringLiteral("--password"), QStringLiteral("korva-demo"),
         QStringLiteral("--line"), QString::number(reports::test::kLineOfCompany1), QStringLiteral("--date"),
         reports::test::DemoDate().toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("--pdf"),
         folder + QStringLiteral("/r03-%1.pdf").arg(i)});
    runs.push_back(std::move(process));
  }
  QByteArray first;
  for (int i = 0; i < kRuns; ++i) {
    QProcess& run = *runs[static_cast<size_t>(i)];
    ASSERT_TRUE(run.waitForFinished(kGuardMs)) << "run " << i;
    EXPECT_EQ(run.exitCode(), 0) << "run " << i << ": " << run.readAllStandardError().toStdString();
    QFile pdf(folder + QStringLiteral("/r03-%1.pdf").arg(i));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << "run " << i;
    const QByteArray bytes = pdf.readAll();
    if (i == 0) {
      first = bytes;
      EXPECT_TRUE(PdfText(pdf.fileName()).contains(QStringLiteral("Monitoramento - Calha de Sangria")));
    } else {
      EXPECT_EQ(bytes, first) << "run " << i << " gave other bytes";
    }
  }
}

// Eight runs at once writing the same destination: each run first clears the temporaries that killed
// runs left there, and must never take another live run's for one of them. Every run succeeds, the
// file is one whole document, and nothing else is left in the folder.
TEST(KorvaRelatorioParallel, EightRunsWritingOneDestinationAllSucceedAndLeaveOneFile) {
  const QString database = reports::test::CopyOfDemo();
  const QString folder = korva::test::scratchDir();
  const QString pdf = folder + QStringLiteral("/r03.pdf");
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("SOURCE_DATE_EPOCH"), QStringLiteral("1773136800"));
  std::vector<std::unique_ptr<QProcess>> runs;
  for (int i = 0; i < kRuns; ++i) {
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment);
    process->start(
        KorvaRelatorioProgram(),
        {QStringLiteral("r03"), QStringLiteral("--database"), database, QStringLiteral("--user"),
         QStringLiteral("OPERADOR"), QStringLiteral("--password"), QStringLiteral("korva-demo"),
         QStringLiteral("--line"), QString::number(reports::test::kLineOfCompany1), QStringLiteral("--date"),
         reports::test::DemoDate().toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("--pdf"), pdf});
    runs.push_back(std::move(process));
  }
  for (int i = 0; i < kRuns; ++i) {
    QProcess& run = *runs[static_cast<size_t>(i)];
    ASSERT_TRUE(run.waitForFinished(kGuardMs)) << "run " << i;
    EXPECT_EQ(run.exitCode(), 0) << "run " << i << ": " << run.readAllStandardError().toStdString();
  }
  EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("Monitoramento - Calha de Sangria")));
  EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("r03.pdf")});
}

}  // namespace
}  // namespace korva::apps::test
