#pragma once
// What the preview writes to files besides printing: the report as a PDF file. The user picks the
// file in the toolkit's save dialog (save_file_dialog.h); cancelling it writes nothing.

class QWidget;

namespace korva::report {
class PageViewer;
}

namespace korva::ui {

// Asks for a file and writes the viewer's report to it as the batch command does. False when the
// dialog was cancelled.
bool savePreviewPdf(report::PageViewer& viewer, QWidget* parent);

}  // namespace korva::ui
