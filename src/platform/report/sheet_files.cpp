/*
 * Writes a report's printed rows as CSV files or as one XLSX workbook. CSV takes the printed texts
 * unchanged apart from quoting, while XLSX reads the printed text back into a number or date where
 * the cell's value allows it, so the spreadsheet shows what the paper shows. Both build their
 * contents first and then hand them to replaceFile, which puts them at the destination and turns a
 * write failure into a ReportError. The workbook is built in a temporary folder and must be closed
 * before its bytes are read.
 */
#include "platform/report/sheet_files.h"

#include <xlsxwriter.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <map>
#include <optional>

#include "platform/files/replace_file.h"
#include "platform/report/report_error.h"
#include "platform/report/source_date_epoch.h"

namespace korva::report {

namespace {

QString quotedCsv(const QString& text) {
  if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) &&
      !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
    return text;
  QString quoted = text;
  // Inner quotes are doubled before the outer ones are added, or the outer ones would be doubled
  // too: 5" x 3 becomes "5"" x 3".
  quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QByteArray csvLine(const QStringList& cells) {
  QStringList quoted;
  for (const QString& c : cells) quoted << quotedCsv(c);
  return quoted.join(QLatin1Char(';')).toUtf8() + "\r\n";
}

// Letters without their accents, digits and '-'.
QString plainName(const QString& name) {
  QString plain;
  // Decomposing first splits an accented letter into its base letter and a combining mark, and the
  // mark is then dropped. Other characters become '-', and runs of them shrink to one: "Câmaras /
  // Lotes" gives "Camaras-Lotes".
  for (QChar c : name.normalized(QString::NormalizationForm_D)) {
    if (c.category() == QChar::Mark_NonSpacing) continue;
    plain += (c.isLetterOrNumber() && c.unicode() < 128) ? c : QLatin1Char('-');
  }
  plain.replace(QRegularExpression(QStringLiteral("-+")), QStringLiteral("-"));
  return plain;
}

void replaceFile(const QString& path, const QByteArray& contents) {
  // Callers handle a single error type, so the file layer's exception is translated here, keeping
  // its reason.
  try {
    files::ReplaceFile(path, contents);
  } catch (const files::FileWriteError& error) {
    throw ReportError(
        QStringLiteral("Não foi possível gravar o arquivo '%1': %2.").arg(path, error.reason()));
  }
}

// A printed Brazilian number ("-1.234,50", "7"), with its decimals; none for a code with leading
// zeros or more digits than a spreadsheet holds exactly.
struct PrintedNumber {
  double value;
  int decimals;
};

std::optional<PrintedNumber> printedNumber(const QString& text) {
  // Dots are accepted only as thousands separators in front of groups of three digits, so
  // "1.234,50" and "1234,50" match but "1.23" does not.
  static const QRegularExpression number(QStringLiteral("^-?(\\d{1,3}(\\.\\d{3})+|\\d+)(,(\\d+))?$"));
  const QRegularExpressionMatch m = number.match(text);
  if (!m.hasMatch()) return std::nullopt;
  QString digits = m.captured(1);
  digits.remove(QLatin1Char('.'));
  // A lone zero passes, so "0,5" is a number while "007" stays a code.
  if (digits.size() > 1 && digits.startsWith(QLatin1Char('0'))) return std::nullopt;
  // Integer and decimal digits count together, since a spreadsheet keeps 15 significant digits:
  // "1.234,50" counts 6.
  if (digits.size() + m.captured(4).size() > 15) return std::nullopt;
  QString plain = text;
  // The dots must go before the comma becomes a dot, or the two could not be told apart:
  // "1.234,50" turns into "1234.50", giving 1234.5 with 2 decimals.
  plain.remove(QLatin1Char('.'));
  plain.replace(QLatin1Char(','), QLatin1Char('.'));
  return PrintedNumber{plain.toDouble(), static_cast<int>(m.captured(4).size())};
}

// Goes by the stored type, not by whether the value could be converted: a string holding "12" is
// not a number here.
bool isNumber(const QVariant& value) {
  switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
      return true;
    default:
      return false;
  }
}

struct PrintedDate {
  QDateTime when;
  const char* format;
};

std::optional<PrintedDate> printedDate(const QString& text) {
  struct Form {
    const char* qt;
    const char* excel;
  };
  // Each form pairs Qt's pattern, where MM is the month and mm the minutes, with the spreadsheet's
  // pattern for the same text. The whole text must fit, so "05/03/2024 14:30" fails the first form
  // and matches the second.
  static const Form forms[] = {{"dd/MM/yyyy", "dd/mm/yyyy"},
                               {"dd/MM/yyyy HH:mm", "dd/mm/yyyy hh:mm"},
                               {"dd/MM/yyyy HH:mm:ss", "dd/mm/yyyy hh:mm:ss"}};
  for (const Form& f : forms) {
    const QDateTime when = QDateTime::fromString(text, QLatin1String(f.qt));
    if (when.isValid()) return PrintedDate{when, f.excel};
  }
  return std::nullopt;
}

// Excel's rules for a sheet's name: at most 31 characters, none of []:*?/\, unique.
QString xlsxSheetName(const QString& name, QSet<QString>& taken) {
  QString clean = name;
  clean.replace(QRegularExpression(QStringLiteral("[\\[\\]:*?/\\\\]")), QStringLiteral("-"));
  clean = clean.left(31).trimmed();
  if (clean.isEmpty()) clean = QStringLiteral("Planilha");
  QString unique = clean;
  // Names are compared in lower case because Excel treats "Totais" and "TOTAIS" as the same name;
  // the second one becomes "TOTAIS (2)". The caller must pass the same set for the sheets of one
  // workbook.
  for (int n = 2; taken.contains(unique.toLower()); ++n)
    unique = clean.left(27) + QStringLiteral(" (%1)").arg(n);
  taken.insert(unique.toLower());
  return unique;
}

// Owns a workbook while it is filled: add the sheets, then call close(), which reports write
// errors. The formats belong to the workbook and are not freed separately.
class XlsxBook {
 public:
  XlsxBook(const QString& file, const QString& title) : title_(title.toUtf8()) {
    book_ = workbook_new(file.toLocal8Bit().constData());
    if (!book_) throw ReportError(QStringLiteral("Não foi possível criar a planilha."));
    lxw_doc_properties properties{};
    properties.title = title_.data();
    // The workbook's creation time is the only clock reading in the file: with SOURCE_DATE_EPOCH the
    // same rows give the same bytes, as the PDF files do. 0 lets the library read the clock.
    if (const std::optional<QDateTime> epoch = sourceDateEpoch())
      properties.created = static_cast<time_t>(epoch->toSecsSinceEpoch());
    workbook_set_properties(book_, &properties);
    bold_ = workbook_add_format(book_);
    format_set_bold(bold_);
  }
  ~XlsxBook() {
    // Reached with an open book only when close() was not called, as when an exception interrupts
    // the filling; closing also frees the library's memory.
    if (book_) workbook_close(book_);
  }
  XlsxBook(const XlsxBook&) = delete;
  XlsxBook& operator=(const XlsxBook&) = delete;

  void add(const PrintedSheet& sheet, QSet<QString>& taken) {
    lxw_worksheet* page =
        workbook_add_worksheet(book_, xlsxSheetName(sheet.name, taken).toUtf8().constData());
    // With titles, the data starts on the second row; without them, on the first.
    lxw_row_t row = 0;
    if (!sheet.titles.isEmpty()) {
      for (int c = 0; c < sheet.titles.size(); ++c)
        worksheet_write_string(page, row, static_cast<lxw_col_t>(c), sheet.titles[c].toUtf8().constData(),
                               bold_);
      ++row;
    }
    for (const std::vector<PrintedCell>& cells : sheet.rows) {
      for (size_t c = 0; c < cells.size(); ++c) write(page, row, static_cast<lxw_col_t>(c), cells[c]);
      ++row;
    }
  }

  void close() {
    const lxw_error error = workbook_close(book_);
    // The library frees the workbook even when closing fails, so the pointer is cleared before the
    // throw to keep the destructor from closing it again.
    book_ = nullptr;
    if (error != LXW_NO_ERROR)
      throw ReportError(QStringLiteral("Não foi possível gravar a planilha: %1.")
                            .arg(QString::fromUtf8(lxw_strerror(error))));
  }

 private:
  void write(lxw_worksheet* page, lxw_row_t row, lxw_col_t col, const PrintedCell& cell) {
    // A caption has no valid value and so stays text, even when it reads like a number or a date.
    if (cell.value.isValid()) {
      // Codes held as text (ear tags, lists of legend codes such as "12,41") stay texts.
      const auto number = isNumber(cell.value) ? printedNumber(cell.text) : std::nullopt;
      if (number) {
        worksheet_write_number(page, row, col, number->value, numberFormat(number->decimals));
        return;
      }
      // Tried on the printed text whatever the value's type, so a date held as a string also
      // becomes a date cell.
      if (const auto date = printedDate(cell.text)) {
        const QDate d = date->when.date();
        const QTime t = date->when.time();
        lxw_datetime when{d.year(), d.month(),  d.day(),
                          t.hour(), t.minute(), static_cast<double>(t.second())};
        worksheet_write_datetime(page, row, col, &when, dateFormat(date->format));
        return;
      }
    }
    if (!cell.text.isEmpty()) worksheet_write_string(page, row, col, cell.text.toUtf8().constData(), nullptr);
  }

  lxw_format* numberFormat(int decimals) {
    // The map creates a null entry on first use, and the reference lets the new format be stored
    // in it. Cells with the same number of decimals thus share one format; 2 decimals give "0.00".
    lxw_format*& format = numberFormats_[decimals];
    if (!format) {
      format = workbook_add_format(book_);
      const QByteArray pattern =
          decimals > 0 ? QByteArray("0.") + QByteArray(decimals, '0') : QByteArray("0");
      format_set_num_format(format, pattern.constData());
    }
    return format;
  }

  lxw_format* dateFormat(const char* pattern) {
    // The key is a QString, so patterns are matched by their text and not by pointer.
    lxw_format*& format = dateFormats_[pattern];
    if (!format) {
      format = workbook_add_format(book_);
      format_set_num_format(format, pattern);
    }
    return format;
  }

  QByteArray title_;
  lxw_workbook* book_ = nullptr;
  lxw_format* bold_ = nullptr;
  std::map<int, lxw_format*> numberFormats_;
  std::map<QString, lxw_format*> dateFormats_;
};

}  // namespace

QByteArray csvBytes(const PrintedSheet& sheet) {
  // The byte order mark goes once, ahead of the titles and rows.
  QByteArray bytes("\xEF\xBB\xBF");
  if (!sheet.titles.isEmpty()) bytes += csvLine(sheet.titles);
  for (const std::vector<PrintedCell>& cells : sheet.rows) {
    QStringList texts;
    for (const PrintedCell& c : cells) texts << c.text;
    bytes += csvLine(texts);
  }
  return bytes;
}

QStringList csvFileNames(const std::vector<PrintedSheet>& sheets, const QString& path) {
  if (sheets.size() == 1) return {path};
  const QFileInfo info(path);
  const QString suffix = info.suffix().isEmpty() ? QStringLiteral("csv") : info.suffix();
  const int folderEnd = static_cast<int>(path.lastIndexOf(QLatin1Char('/')));
  // Without a folder lastIndexOf gives -1, so left(0) adds nothing. Only the last suffix is split
  // off: "out/saida.v1.csv" gives the stem "out/saida.v1".
  const QString stem = path.left(folderEnd + 1) + info.completeBaseName();
  QStringList names;
  for (const PrintedSheet& s : sheets) {
    QString name = stem + QLatin1Char('-') + plainName(s.name);
    while (names.contains(name + QLatin1Char('.') + suffix)) name += QLatin1Char('-');
    // Different sheet names can reduce to the same plain name, so '-' is appended until the file
    // name is new; otherwise one sheet would overwrite another.
    names << name + QLatin1Char('.') + suffix;
  }
  return names;
}

QStringList writeCsvFiles(const std::vector<PrintedSheet>& sheets, const QString& path) {
  const QStringList names = csvFileNames(sheets, path);
  // Files are replaced one by one, so an error on a later sheet leaves the earlier ones already
  // written. With no sheets, nothing is written and the list is empty.
  for (size_t i = 0; i < sheets.size(); ++i) replaceFile(names[static_cast<int>(i)], csvBytes(sheets[i]));
  return names;
}

void writeXlsxFile(const std::vector<PrintedSheet>& sheets, const QString& path, const QString& title) {
  QTemporaryDir work;
  if (!work.isValid()) throw ReportError(QStringLiteral("Não foi possível criar a planilha '%1'.").arg(path));
  const QString built = work.filePath(QStringLiteral("planilha.xlsx"));
  {
    // The inner block ends the book's life before the file is read. The destination is untouched
    // until the workbook has closed without error.
    XlsxBook book(built, title);
    QSet<QString> taken;
    for (const PrintedSheet& s : sheets) book.add(s, taken);
    // A report that printed no rows still gives a workbook, with one empty sheet.
    if (sheets.empty()) book.add(PrintedSheet{QStringLiteral("Detalhe"), {}, {}}, taken);
    book.close();
  }
  QFile file(built);
  if (!file.open(QIODevice::ReadOnly))
    throw ReportError(QStringLiteral("Não foi possível criar a planilha '%1'.").arg(path));
  replaceFile(path, file.readAll());
}

}  // namespace korva::report
