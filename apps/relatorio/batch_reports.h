#pragma once
// The reports korva-relatorio runs, one row each (see batch_report.h), and the options every
// report shares: the connection and the output file.

#include <QList>
#include <vector>

#include "batch_report.h"

namespace korva::apps {

const std::vector<BatchReport>& BatchReports();

// nullptr when no report has that name.
const BatchReport* FindBatchReport(const QString& name);

// --database, --user, --password, --company and --pdf.
QList<BatchOption> CommonBatchOptions();

// The rows, one function per report (batch_r03.cpp, ...).
BatchReport BatchReportR03();
BatchReport BatchReportR08();    // first edition
BatchReport BatchReportR08V8();  // second edition
BatchReport BatchReportR10();

}  // namespace korva::apps
