#pragma once
// What R03 prints when the choices of a run find no animal: the page header with the values chosen
// in the window (line, date, lot, destinations), the user in the page footer, the situation and
// zero totals in the summary. An archived page then says what was asked and that nothing was
// found, instead of a header with blank values.
//
// The page fields (page header, page footer, summary) read the body's rows while there are any;
// without rows, the row of the run's choices. The body itself (lots, animals) prints nothing then.

#include <QString>

#include "platform/data/date_time.h"
#include "platform/report/data_pipeline.h"
#include "platform/report/report.h"

namespace korva::reports::r03 {

enum class Situation : int;

// The caption of a situation, as the window's radio group shows it.
QString SituationCaption(Situation situacao);

struct EmptyResultChoices {
  QString descricaoLinha;  // the production line's description
  data::DateTime dataAbate;
  double sequencia = 0;  // lot sequence; 0: every lot
  QString usuario;       // the session's user, as the report's statement gives it
};

// The body's pipeline as the page fields read it: its rows when it has some, else one row made of
// the run's choices with zero totals (blank for any other field).
class PageFieldsPipeline final : public report::DataPipeline {
 public:
  explicit PageFieldsPipeline(report::DataPipeline& body);

  void setChoices(const EmptyResultChoices& choices);

  QString name() const override { return body_.name(); }
  QStringList fieldNames() const override { return body_.fieldNames(); }
  int recordCount() const override { return body_.recordCount(); }
  int recordIndex() const override { return body_.recordIndex(); }
  void moveTo(int index) override { body_.moveTo(index); }
  QVariant value(const QString& field) const override;

 private:
  report::DataPipeline& body_;
  report::TablePipeline choices_;
};

// Points every data field of the page header, page footer and summary that reads `from` at `to`;
// the group bands keep reading `from`.
void PointPageFieldsAt(report::Report& report, report::DataPipeline& from, report::DataPipeline& to);

}  // namespace korva::reports::r03
