/*
 * Switches the page-level fields of R03 between the body's rows and one substitute row built from
 * the run's choices. PointPageFieldsAt redirects the fields once; from then on
 * PageFieldsPipeline::value decides at the moment of reading, by the body's record count.
 * setChoices has to run before an empty result prints, because the substitute row exists only
 * after it.
 */
#include "reports/r03/empty_result.h"

#include <memory>

#include "platform/report/components.h"
#include "reports/common/situation_captions.h"
#include "reports/r03/trough_report.h"

namespace korva::reports::r03 {

namespace {

// The order is that of the values setChoices passes to addRow; a field added or moved here needs
// the same change there.
const QStringList kChoiceFields = {
    QStringLiteral("DESCRICAO_LINHA_PRODUCAO"),
    QStringLiteral("P_DATA_ABATE"),
    QStringLiteral("FILTROLOTE"),
    QStringLiteral("USUARIO"),
    QStringLiteral("TOTAL_GERAL_CONFORME"),
    QStringLiteral("TOTAL_GERAL_NAO_CONFORME"),
    QStringLiteral("TOTAL_GERAL"),
};

// The lot as the report's statement writes it: "< Todos >" for every lot, else its sequence.
QString lotCaption(double sequencia) {
  // Format 'f' with no decimals writes 1234567 in full, where the default format would give
  // 1.23457e+06.
  return sequencia == 0 ? QStringLiteral("< Todos >") : QString::number(sequencia, 'f', 0);
}

void pointAt(report::Band* band, report::DataPipeline& from, report::DataPipeline& to) {
  if (band == nullptr) return;
  for (const std::unique_ptr<report::Component>& component : band->components) {
    auto* field = dynamic_cast<report::DataText*>(component.get());
    if (field != nullptr && field->pipeline == &from) field->pipeline = &to;
  }
}

}  // namespace

QString SituationCaption(Situation situacao) {
  return SituationCaptionAt(static_cast<int>(situacao));
}

PageFieldsPipeline::PageFieldsPipeline(report::DataPipeline& body)
    : body_(body), choices_(QStringLiteral("choices"), kChoiceFields) {}

void PageFieldsPipeline::setChoices(const EmptyResultChoices& choices) {
  choices_.clear();
  choices_.addRow({choices.descricaoLinha, choices.dataAbate.toQDateTime(), lotCaption(choices.sequencia),
                   choices.usuario, qlonglong{0}, qlonglong{0}, qlonglong{0}});
}

QVariant PageFieldsPipeline::value(const QString& field) const {
  if (body_.recordCount() > 0) return body_.value(field);
  // Fields outside the list, such as SIF, still go to the body.
  if (!kChoiceFields.contains(field, Qt::CaseInsensitive)) return body_.value(field);
  return choices_.value(field);
}

void PointPageFieldsAt(report::Report& report, report::DataPipeline& from, report::DataPipeline& to) {
  pointAt(report.pageHeader(), from, to);
  pointAt(report.pageFooter(), from, to);
  pointAt(report.summary(), from, to);
}

}  // namespace korva::reports::r03
