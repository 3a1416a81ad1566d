// Reports over the data access layer's datasets: master-detail restriction seen by a
// sub-report, filters, value kinds formatted as the documents print them.
#include "platform/report/dataset_pipeline.h"

#include <gtest/gtest.h>

#include "platform/data/client_dataset.h"
#include "platform/data/date_time.h"
#include "platform/report/report_error.h"
#include "platform/report/report_test_support.h"

namespace korva::report::test {
namespace {

using data::ClientDataset;
using data::FieldType;
using data::Variant;

// Values go in by position, so the list must follow the order of the addFieldDef calls. The row is
// complete only after post.
void addRow(ClientDataset& ds, const QList<Variant>& values) {
  ds.append();
  for (int i = 0; i < values.size(); ++i) ds.setFieldValue(i, values[i]);
  ds.post();
}

class DatasetPipelineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    chambers.addFieldDef(QStringLiteral("ID_CAMARA"), FieldType::Int32);
    chambers.addFieldDef(QStringLiteral("CAMARA"), FieldType::String, 30);
    chambers.createDataset();
    addRow(chambers, {Variant::fromInt32(3), Variant::fromString(QStringLiteral("Câmara 3"))});
    addRow(chambers, {Variant::fromInt32(7), Variant::fromString(QStringLiteral("Câmara 7"))});
    sides.addFieldDef(QStringLiteral("ID_CAMARA"), FieldType::Int32);
    sides.addFieldDef(QStringLiteral("SEQ"), FieldType::Int32);
    sides.addFieldDef(QStringLiteral("PH"), FieldType::Float64);
    sides.addFieldDef(QStringLiteral("FECHAMENTO"), FieldType::DateTime);
    sides.addFieldDef(QStringLiteral("ANOMALIAS"), FieldType::String, 40);
    sides.createDataset();
    const auto when = Variant::fromDateTime(data::DateTime::fromParts(2024, 3, 7, 14, 30, 0));
    addRow(sides,
           {Variant::fromInt32(3), Variant::fromInt32(1), Variant::fromFloat64(5.8), when, Variant::null()});
    addRow(sides, {Variant::fromInt32(7), Variant::fromInt32(2), Variant::fromFloat64(6.25), when,
                   Variant::fromString(QStringLiteral("12"))});
    addRow(sides, {Variant::fromInt32(3), Variant::fromInt32(4), Variant::fromFloat64(1234.5), when,
                   Variant::null()});
    sides.setMasterSource(&chambers, QStringLiteral("ID_CAMARA"));
  }

  ClientDataset chambers{QStringLiteral("cds_Relatorio")};
  ClientDataset sides{QStringLiteral("cds_classificado")};
  DatasetPipeline master{chambers};
  DatasetPipeline detail{sides};
  QtTextMeasurer measurer;
};

TEST_F(DatasetPipelineTest, WalksTheVisibleRowsAndConvertsValues) {
  EXPECT_EQ(master.recordCount(), 2);
  master.first();
  EXPECT_EQ(master.value(QStringLiteral("camara")).toString(), QStringLiteral("Câmara 3"))
      << "any letter case";
  EXPECT_EQ(detail.recordCount(), 2) << "restricted to chamber 3";
  detail.first();
  EXPECT_EQ(detail.value(QStringLiteral("FECHAMENTO")).toDateTime(),
            QDateTime(QDate(2024, 3, 7), QTime(14, 30)));
  EXPECT_FALSE(detail.value(QStringLiteral("ANOMALIAS")).isValid()) << "null stays null";
  detail.next();
  detail.next();
  EXPECT_TRUE(detail.eof());
  EXPECT_EQ(detail.value(QStringLiteral("SEQ")).toInt(), 4) << "at the end, the last row still shows";
  sides.setFilter(QStringLiteral("ID_CAMARA = 99"));
  sides.setFiltered(true);
  EXPECT_FALSE(detail.value(QStringLiteral("SEQ")).isValid()) << "no rows, no value";
  EXPECT_THROW(detail.value(QStringLiteral("NAO_EXISTE")), ReportError);
}

TEST_F(DatasetPipelineTest, SubReportPrintsTheDetailRowsOfEachMasterRow) {
  auto report = simpleReport(&master);
  report->detail().components.clear();
  report->detail().height = 5;
  report->detail()
      .add<DataText>(QStringLiteral("txtCamara"), &master, QStringLiteral("CAMARA"))
      ->setGeometry(0, 0, 40, 4);
  auto* sub = report->detail().add<SubReport>(QStringLiteral("ppSubReport4"));
  sub->setGeometry(0, 5, 190, 5);
  Report& list = sub->report();
  list.pipeline = &detail;
  list.detail().height = 4;
  auto* seq = list.detail().add<DataText>(QStringLiteral("txtSeq"), &detail, QStringLiteral("SEQ"));
  seq->setGeometry(0, 0, 20, 4);
  auto* ph = list.detail().add<DataText>(QStringLiteral("txtPh"), &detail, QStringLiteral("PH"));
  ph->setGeometry(20, 0, 20, 4);
  ph->displayFormat = QStringLiteral("#,0.00;-#,0.00");
  auto* date = list.detail().add<DataText>(QStringLiteral("txtData"), &detail, QStringLiteral("FECHAMENTO"));
  date->setGeometry(40, 0, 40, 4);
  date->displayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
  const auto pages = LayoutEngine(measurer).run(*report);
  EXPECT_EQ(
      pageTexts(pages[0]).mid(1, 9),
      (QStringList{QStringLiteral("Câmara 3"), QStringLiteral("1"), QStringLiteral("5,80"),
                   QStringLiteral("07/03/2024 14:30"), QStringLiteral("4"), QStringLiteral("1.234,50"),
                   QStringLiteral("07/03/2024 14:30"), QStringLiteral("Câmara 7"), QStringLiteral("2")}));
}

TEST_F(DatasetPipelineTest, FilterSetByAHandlerRestrictsWhatPrints) {
  sides.clearMasterSource();
  auto report = simpleReport(&detail);
  report->detail().components.clear();
  report->detail()
      .add<DataText>(QStringLiteral("txtSeq"), &detail, QStringLiteral("SEQ"))
      ->setGeometry(0, 0, 20, 4);
  report->beforePrint = [&] {
    sides.setFiltered(false);
    sides.setFilter(QStringLiteral("ID_CAMARA = 7"));
    sides.setFiltered(true);
  };
  const auto pages = LayoutEngine(measurer).run(*report);
  EXPECT_EQ(pageTexts(pages[0]).mid(1, 1), QStringList{QStringLiteral("2")});
  EXPECT_EQ(countOf(pages, QStringLiteral("1")), 0);
}

}  // namespace
}  // namespace korva::report::test
