/*
 * Turns what a page viewer holds into files: the report as a PDF, or its printed rows as a
 * spreadsheet. The two dialog functions suggest a name taken from the report's title and return
 * early on an empty path. The spreadsheet one then picks the format from the chosen name and
 * leaves the writing to writePreviewRows, which needs no dialog and takes the two paths directly.
 */
#include "ui/framework/preview_files.h"

#include "platform/report/page_viewer.h"
#include "platform/report/report.h"
#include "platform/report/sheet_files.h"
#include "platform/toolkit/save_file_dialog.h"

namespace korva::ui {

namespace {

// A title holds no character a file name cannot take on the workstations ("/" at most).
QString suggestedFileName(const report::PageViewer& viewer, const QString& suffix) {
  // The title "Vendas 01/02" gives "Vendas 01-02.pdf"; a blank title, or a viewer with no report,
  // gives "relatorio.pdf".
  QString name = viewer.report() ? viewer.report()->documentTitle : QString();
  name.replace(QLatin1Char('/'), QLatin1Char('-'));
  if (name.trimmed().isEmpty()) name = QStringLiteral("relatorio");
  return name + QLatin1Char('.') + suffix;
}

}  // namespace

bool savePreviewPdf(report::PageViewer& viewer, QWidget* parent) {
  const QString path = toolkit::askSaveFileName(
      {QStringLiteral("Salvar como PDF"), suggestedFileName(viewer, QStringLiteral("pdf")),
       QStringLiteral("Documentos PDF (*.pdf)"), QStringLiteral("pdf")},
      parent);
  if (path.isEmpty()) return false;
  viewer.savePdf(path);
  return true;
}

bool exportPreviewRows(report::PageViewer& viewer, QWidget* parent) {
  const QString path = toolkit::askSaveFileName(
      {QStringLiteral("Exportar para planilha"), suggestedFileName(viewer, QStringLiteral("xlsx")),
       QStringLiteral("Planilhas (*.xlsx *.csv)"), QStringLiteral("xlsx")},
      parent);
  if (path.isEmpty()) return false;
  // Letter case does not matter, so DADOS.CSV is CSV too. The format not chosen gets an empty
  // path, which writePreviewRows skips.
  if (path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
    writePreviewRows(viewer, QString(), path);
  else
    writePreviewRows(viewer, path, QString());
  return true;
}

QStringList writePreviewRows(report::PageViewer& viewer, const QString& xlsxPath, const QString& csvPath) {
  const std::vector<report::PrintedSheet> sheets = viewer.printedRows();
  QStringList written;
  if (!xlsxPath.isEmpty()) {
    report::writeXlsxFile(sheets, xlsxPath, viewer.report()->documentTitle);
    written << xlsxPath;
  }
  // The CSV names come from writeCsvFiles, not from csvPath, so the returned list is what tells a
  // caller which files exist.
  if (!csvPath.isEmpty()) written << report::writeCsvFiles(sheets, csvPath);
  return written;
}

}  // namespace korva::ui
