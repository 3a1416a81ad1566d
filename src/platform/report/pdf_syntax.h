#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace korva::report::pdf {

// A number as a PDF writes it: at most three decimals, no trailing zeros, no exponent.
void appendNumber(QByteArray& out, double value);
QByteArray number(double value);
// A text string (titles, names): UTF-16 with its byte order mark, in hexadecimal, so any
// character and any bracket survive.
QByteArray textString(const QString& text);
// A date string, in UTC: (D:20240502083000Z).
QByteArray dateString(const QDateTime& when);
// The same instant as XMP writes it: 2024-05-02T08:30:00Z.
QByteArray xmpDate(const QDateTime& when);
// Deflates bytes as a FlateDecode stream, at kDeflateLevel: on a table's pages level 4 takes 0.04 s
// where zlib's default of 6 takes 0.09 s, for files 1 % larger (level 1: 0.03 s, 10 % larger).
constexpr int kDeflateLevel = 4;
QByteArray deflate(const QByteArray& bytes);

}  // namespace korva::report::pdf
