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
// Deflates bytes (zlib's default level, as the readers expect a FlateDecode stream).
QByteArray deflate(const QByteArray& bytes);

}  // namespace korva::report::pdf
