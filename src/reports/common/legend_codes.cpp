/*
 * Splits the text in one forward pass: the item readers take the position by reference and leave
 * it just after what they read, and the main loop then skips blanks and at most one comma. An
 * empty item consumes nothing itself, but the comma that caused it is consumed next, so the loop
 * always advances.
 */
#include "reports/common/legend_codes.h"

namespace korva::reports {

namespace {

constexpr QChar kQuote = QLatin1Char('"');
constexpr QChar kComma = QLatin1Char(',');

bool isBlank(QChar c) {
  return c.unicode() <= u' ';
}

qsizetype skipBlanks(const QString& text, qsizetype at) {
  while (at < text.size() && isBlank(text[at])) ++at;
  return at;
}

// A quoted item from the opening quote at `at`; `at` ends after the closing quote.
QString quotedItem(const QString& text, qsizetype& at) {
  QString item;
  ++at;
  while (at < text.size()) {
    if (text[at] == kQuote) {
      // The pair is tested before the closing quote, so "a""b" in quotes yields a"b as one item.
      if (at + 1 < text.size() && text[at + 1] == kQuote) {
        item += kQuote;
        at += 2;
        continue;
      }
      ++at;
      return item;
    }
    item += text[at++];
  }
  return item;
}

QString plainItem(const QString& text, qsizetype& at) {
  const qsizetype start = at;
  while (at < text.size() && !isBlank(text[at]) && text[at] != kComma) ++at;
  return text.mid(start, at - start);
}

}  // namespace

QStringList SplitLegendCodes(const QString& text) {
  QStringList items;
  qsizetype at = skipBlanks(text, 0);
  while (at < text.size()) {
    items << (text[at] == kQuote ? quotedItem(text, at) : plainItem(text, at));
    at = skipBlanks(text, at);
    if (at < text.size() && text[at] == kComma) {
      // "1," gives "1" and an empty item, while "1, " with a blank after the comma gives only "1".
      if (at + 1 == text.size()) items << QString();
      at = skipBlanks(text, at + 1);
    }
  }
  return items;
}

}  // namespace korva::reports
