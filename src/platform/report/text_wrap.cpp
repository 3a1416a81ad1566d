#include "platform/report/text_wrap.h"

namespace korva::report {

namespace {

// Longest prefix of text (at least one character) that fits in width.
qsizetype fittingPrefix(TextMeasurer& m, const FontStyle& font, QStringView text, double width) {
  qsizetype lo = 1, hi = text.size();
  while (lo < hi) {
    const qsizetype mid = (lo + hi + 1) / 2;
    if (m.widthMm(font, text.left(mid)) <= width)
      lo = mid;
    else
      hi = mid - 1;
  }
  return lo;
}

// Where a word longer than a line breaks, given the n characters that fit: after the last comma among
// them, so that a list of codes without blanks ("101,102,103") never breaks inside a code.
qsizetype listBreak(QStringView word, qsizetype n) {
  const qsizetype comma = word.left(n).lastIndexOf(u',');
  return comma > 0 ? comma + 1 : n;
}

void wrapAnywhere(TextMeasurer& m, const FontStyle& font, QStringView paragraph, double width,
                  QStringList& out) {
  while (!paragraph.isEmpty()) {
    const qsizetype n = fittingPrefix(m, font, paragraph, width);
    out << paragraph.left(n).toString();
    paragraph = paragraph.mid(n);
  }
}

void wrapWords(TextMeasurer& m, const FontStyle& font, QStringView paragraph, double width,
               QStringList& out) {
  QString line;
  const QStringList words = paragraph.toString().split(u' ', Qt::SkipEmptyParts);
  for (const QString& word : words) {
    const QString candidate = line.isEmpty() ? word : line + u' ' + word;
    if (m.widthMm(font, candidate) <= width) {
      line = candidate;
      continue;
    }
    if (!line.isEmpty()) out << line;
    line.clear();
    QStringView rest = word;
    while (m.widthMm(font, rest) > width && rest.size() > 1) {
      const qsizetype n = listBreak(rest, fittingPrefix(m, font, rest, width));
      out << rest.left(n).toString();
      rest = rest.mid(n);
    }
    line = rest.toString();
  }
  out << line;
}

}  // namespace

QStringList wrapText(TextMeasurer& measurer, const FontStyle& font, const QString& text, double widthMm,
                     bool anywhere) {
  QStringList lines;
  QString normalized = text;
  normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  const QStringList paragraphs = normalized.split(u'\n');
  for (const QString& paragraph : paragraphs) {
    if (paragraph.isEmpty()) {
      lines << QString();
      continue;
    }
    if (anywhere)
      wrapAnywhere(measurer, font, paragraph, widthMm, lines);
    else
      wrapWords(measurer, font, paragraph, widthMm, lines);
  }
  return lines;
}

}  // namespace korva::report
