#include "platform/data/remembered_results.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "batch_source.h"

namespace korva::data {
namespace {

using test::I;
using test::S;

// A chamber-total statement: prepare sets its chamber; each run delivers that chamber's row.
struct ChamberStatement : RecordSource {
  int chamber = 0;
  int runs = 0;
  RecordBatch fetchAll() override {
    ++runs;
    RecordBatch batch{{{"ID_CAMARA", FieldType::Int32}, {"TOTAL", FieldType::Int32}}, RowStore(2)};
    batch.rows.appendRow({I(chamber), I(chamber * 10)});
    return batch;
  }
};

struct ChamberTotals {
  ChamberStatement statement;
  RememberedResults remembered{statement};
  ClientDataset dataset;
  int prepared = 0;

  ChamberTotals() { dataset.setSource(&remembered); }

  int totalOf(int chamber) {
    dataset.close();
    remembered.select(QString::number(chamber), [this, chamber] {
      ++prepared;
      statement.chamber = chamber;
    });
    dataset.open();
    return dataset.fieldByName("TOTAL").asInteger();
  }
};

TEST(RememberedResultsTest, ASecondFetchUnderAKeyGetsTheKeptRowsWithoutRunningTheStatement) {
  ChamberTotals totals;
  EXPECT_EQ(totals.totalOf(3), 30);
  EXPECT_EQ(totals.totalOf(7), 70);
  EXPECT_EQ(totals.statement.runs, 2);
  // The second pass: the same chambers again.
  EXPECT_EQ(totals.totalOf(3), 30);
  EXPECT_EQ(totals.totalOf(7), 70);
  EXPECT_EQ(totals.prepared, 2);
  EXPECT_EQ(totals.statement.runs, 2);
}

TEST(RememberedResultsTest, EditsOfAHandedOutCopyDoNotReachTheKeptResult) {
  ChamberTotals totals;
  totals.totalOf(3);
  totals.dataset.edit();
  totals.dataset.fieldByName("TOTAL").setValue(I(99));
  totals.dataset.post();
  EXPECT_EQ(totals.totalOf(3), 30);
}

TEST(RememberedResultsTest, ForgetRunsTheStatementsAgain) {
  ChamberTotals totals;
  totals.totalOf(3);
  totals.remembered.forget();
  EXPECT_EQ(totals.totalOf(3), 30);
  EXPECT_EQ(totals.prepared, 2);
}

TEST(RememberedResultsTest, AFailedFetchKeepsNothingAndTheNextOneRunsAgain) {
  struct FailingOnce : RecordSource {
    int calls = 0;
    RecordBatch fetchAll() override {
      if (++calls == 1) throw std::runtime_error("ORA-01013: user requested cancel of current operation");
      RecordBatch batch{{{"X", FieldType::String, 10}}, RowStore(1)};
      batch.rows.appendRow({S("ok")});
      return batch;
    }
  } failing;
  RememberedResults remembered(failing);
  ClientDataset dataset;
  dataset.setSource(&remembered);
  remembered.select(QStringLiteral("k"), nullptr);
  EXPECT_THROW(dataset.open(), std::runtime_error);
  dataset.open();
  EXPECT_EQ(dataset.fieldByName("X").asString(), QStringLiteral("ok"));
  EXPECT_EQ(failing.calls, 2);
}

}  // namespace
}  // namespace korva::data
