// The search grid over a large pick list (5,000 rows, SEL + code + description + active flag), each
// against a floor measured in the same run on the same in-memory dataset:
//   - the grid's copy of the rows when the result opens, against walking the rows and copying
//     every field's value out (goal: ratio under 2);
//   - "Selecionar Todos" through the grid, against the dataset's own edit/post loop over the rows
//     (goal: ratio under 2: one refresh of the grid at the end, never one per row).
//
//   bench_ui_search
#include <benchmark/benchmark.h>
#include <time.h>

#include <vector>

#include "platform/data/client_dataset.h"
#include "ui/search/dataset_grid_model.h"

namespace {

using korva::data::ClientDataset;
using korva::data::FieldType;
using korva::data::Variant;
using korva::search::DatasetGridModel;

constexpr int kRows = 5000;

void fillPickList(ClientDataset& dataset) {
  dataset.addFieldDef(QStringLiteral("SEL"), FieldType::Int32);
  dataset.addFieldDef(QStringLiteral("Código"), FieldType::Int32);
  dataset.addFieldDef(QStringLiteral("Descrição"), FieldType::String, 60);
  dataset.addFieldDef(QStringLiteral("ATIVO"), FieldType::Int32);
  dataset.createDataset();
  for (int i = 1; i <= kRows; ++i) {
    dataset.append();
    dataset.field(0).setValue(Variant::fromInt32(0));
    dataset.field(1).setValue(Variant::fromInt32(100000 + i));
    dataset.field(2).setValue(Variant::fromString(QStringLiteral("Câmara %1 - Resfriamento").arg(i)));
    dataset.field(3).setValue(Variant::fromInt32(i % 7 == 0 ? 0 : 1));
    dataset.post();
  }
  dataset.first();
}

// Thread CPU time: the machine may be busy with other work, which wall time would count.
double now() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// The floor of the grid's copy: walk the rows and copy every field's value out.
std::vector<Variant> copyEveryValue(ClientDataset& dataset) {
  std::vector<Variant> values;
  values.reserve(size_t(dataset.recordCount()) * size_t(dataset.fieldCount()));
  const int keep = dataset.recNo();
  for (dataset.first(); !dataset.eof(); dataset.next())
    for (int f = 0; f < dataset.fieldCount(); ++f) values.push_back(dataset.field(f).value());
  dataset.moveToRecNo(keep);
  return values;
}

void markEveryRow(ClientDataset& dataset, int value) {
  for (dataset.first(); !dataset.eof(); dataset.next()) {
    dataset.edit();
    dataset.field(0).setValue(Variant::fromInt32(value));
    dataset.post();
  }
}

void configure(DatasetGridModel& model) {
  model.setBinding(0, QStringLiteral("SEL"));
  model.setBinding(1, QStringLiteral("Código"));
  model.setBinding(2, QStringLiteral("Descrição"));
  model.setBinding(10, QStringLiteral("ATIVO"));
  model.setCheckColumn(0);
}

void BM_GridCopyVersusReadingTheRows(benchmark::State& state) {
  ClientDataset dataset;
  fillPickList(dataset);
  double floor = 0, grid = 0;
  for (auto _ : state) {
    const double t0 = now();
    benchmark::DoNotOptimize(copyEveryValue(dataset));
    const double t1 = now();
    DatasetGridModel model(11);
    configure(model);
    model.setDataset(&dataset);
    const double t2 = now();
    if (model.rowCount() != kRows) state.SkipWithError("wrong row count");
    floor += (t1 - t0);
    grid += (t2 - t1);
  }
  state.counters["rows"] = kRows;
  state.counters["floor_ms"] = floor * 1000 / double(state.iterations());
  state.counters["grid_ms"] = grid * 1000 / double(state.iterations());
  state.counters["ratio"] = grid / floor;
}
BENCHMARK(BM_GridCopyVersusReadingTheRows)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_MarkAllVersusDatasetLoop(benchmark::State& state) {
  ClientDataset dataset;
  fillPickList(dataset);
  DatasetGridModel model(11);
  configure(model);
  model.setDataset(&dataset);
  double floor = 0, grid = 0;
  for (auto _ : state) {
    const double t0 = now();
    model.setDataset(nullptr);  // the floor runs without anyone watching the dataset
    markEveryRow(dataset, 0);
    const double t1 = now();
    model.setDataset(&dataset);
    const double t2 = now();
    model.applyMarks(DatasetGridModel::MarkAction::MarkAll);
    const double t3 = now();
    if (model.cellText(kRows - 1, 0) != QLatin1String("1")) state.SkipWithError("row not marked");
    floor += (t1 - t0);
    grid += (t3 - t2);
  }
  state.counters["rows"] = kRows;
  state.counters["floor_ms"] = floor * 1000 / double(state.iterations());
  state.counters["grid_ms"] = grid * 1000 / double(state.iterations());
  state.counters["ratio"] = grid / floor;
}
BENCHMARK(BM_MarkAllVersusDatasetLoop)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
