#pragma once
// What the preview writes to files besides printing: the report as a PDF file, its rows as a
// spreadsheet (sheet_files.h). The user picks the file in the toolkit's save dialog
// (save_file_dialog.h); cancelling it writes nothing.

#include <QString>
#include <QStringList>

class QWidget;

namespace korva::report {
class PageViewer;
}

namespace korva::ui {

// Asks for a file and writes the viewer's report to it as the batch command does. False when the
// dialog was cancelled.
bool savePreviewPdf(report::PageViewer& viewer, QWidget* parent);

// Asks for a file and writes the report's rows to it: CSV when its name ends in .csv, else XLSX.
// False when the dialog was cancelled.
bool exportPreviewRows(report::PageViewer& viewer, QWidget* parent);

// Writes the report's rows to an XLSX file and to CSV files, for each path given (not empty).
// Returns the files written.
QStringList writePreviewRows(report::PageViewer& viewer, const QString& xlsxPath, const QString& csvPath);

}  // namespace korva::ui
