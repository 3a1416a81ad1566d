#pragma once
// A report's printed rows (printed_rows.h) as spreadsheet files for Brazilian spreadsheets.
//
// CSV: UTF-8 with a byte order mark (so spreadsheets read the accents), ';' between cells, lines
// ended by CR LF, a cell quoted when it holds ';', '"' or a line break; the texts as printed, so
// numbers keep their decimal comma and dates read dd/mm/yyyy. The column titles, when the rows
// print under some, come first. One file per sheet: a single sheet goes to the path itself;
// several go beside it, the sheet's name added to the file name (saida.csv: saida-Detalhe.csv,
// saida-Totais.csv ...), in plain letters, digits and '-'.
//
// XLSX: one worksheet per sheet, the column titles in bold; a numeric field or total printed as a
// number (its decimals kept) is a number, a field printed as a date or a date and time is a date
// with that format, anything else (codes held as text among them) the text as printed.
//
// Each file is whole or, when it cannot be written, what it was before; ReportError then names
// the file and the reason.

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/report/printed_rows.h"

namespace korva::report {

QByteArray csvBytes(const PrintedSheet& sheet);
// The files each sheet goes to, in the order of the sheets.
QStringList csvFileNames(const std::vector<PrintedSheet>& sheets, const QString& path);
// Returns the files written.
QStringList writeCsvFiles(const std::vector<PrintedSheet>& sheets, const QString& path);

void writeXlsxFile(const std::vector<PrintedSheet>& sheets, const QString& path, const QString& title);

}  // namespace korva::report
