#include "ui/search/report_grid_plan.h"

#include "platform/data/data_error.h"

namespace korva::search {

ReportGridPlan PlanReportGrid(const QStringList& resultColumns, bool multiple,
                              const QString& nomeCampoAtivo) {
  ReportGridPlan plan;
  // Single mode leaves the mark column unbound and starts the data at grid column 1.
  const int offset = multiple ? 0 : 1;
  // The last grid column that may show a result column is the last data column; an active column
  // beyond it is shown by the hidden active column alone.
  QStringList names;
  for (int i = 0; i < resultColumns.size(); ++i) {
    const QString& name = resultColumns.at(i);
    const bool isActive = !nomeCampoAtivo.isEmpty() && name.toUpper() == nomeCampoAtivo;
    if (isActive) plan.activeResultColumn = i;
    const int gridColumn = i + offset;
    if (gridColumn <= kDataColumns) {
      plan.bindings[size_t(gridColumn)] = name;
    } else if (!isActive) {
      throw korva::data::DataError(
          QStringLiteral("A pesquisa retornou %1 colunas; a grade comporta no máximo %2.")
              .arg(resultColumns.size())
              .arg(kDataColumns + 1 - offset));
    }
    names << name;
  }
  if (plan.activeResultColumn >= 0) names.removeAt(plan.activeResultColumn);
  if (!nomeCampoAtivo.isEmpty()) plan.bindings[kActiveColumn] = nomeCampoAtivo;

  plan.visibleUpTo = int(names.size()) + offset;
  plan.fitToContent = names.size() > 3;
  if (multiple) {
    for (qsizetype i = names.size() - 1; i >= 0; --i)
      if (names.at(i).toUpper() == QLatin1String("SEL")) {
        names.removeAt(i);
        break;
      }
  }
  plan.searchColumns = names;
  return plan;
}

QString EffectiveActiveColumn(const QString& nomeCampoAtivo, const QString& sql) {
  if (nomeCampoAtivo.isEmpty() && sql.toUpper().contains(QLatin1String("ATIVO")))
    return QStringLiteral("ATIVO");
  return nomeCampoAtivo;
}

}  // namespace korva::search
