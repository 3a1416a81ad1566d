#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace korva::report::pdf {

// A number as a PDF writes it: at most three decimals, no trailing zeros, no exponent.
void appendNumber(QByteArray& out, double value);
// The same into a buffer of at least kNumberChars characters; gives the end of what was written.
constexpr int kNumberChars = 320;
char* writeNumber(char* at, double value);
QByteArray number(double value);
// A text string (titles, names): UTF-16 with its byte order mark, in hexadecimal, so any
// character and any bracket survive.
QByteArray textString(const QString& text);
// A date string, in UTC: (D:20240502083000Z).
QByteArray dateString(const QDateTime& when);
// The same instant as XMP writes it: 2024-05-02T08:30:00Z.
QByteArray xmpDate(const QDateTime& when);
// Deflates bytes as a FlateDecode stream, at kDeflateLevel. On R10's 497 pages for a 24,000-animal
// line level 5 takes 0.13 s for files 1 % larger than zlib's default of 6 gives in 0.19 s; level 4
// takes 0.09 s but for files 6 % larger.
constexpr int kDeflateLevel = 5;
QByteArray deflate(const QByteArray& bytes);

}  // namespace korva::report::pdf
