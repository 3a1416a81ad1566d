#include "platform/report/pdf_syntax.h"

#include <zlib.h>

#include <charconv>
#include <cmath>

#include "platform/report/report_error.h"

namespace korva::report::pdf {

char* writeNumber(char* at, double value) {
  // In thousandths as an integer: writing a double in fixed notation costs several times more, and
  // the pages are mostly numbers.
  const double thousandths = std::round(value * 1000.0);
  if (!(std::fabs(thousandths) < 1e15))
    return std::to_chars(at, at + kNumberChars, thousandths / 1000.0, std::chars_format::fixed, 0).ptr;
  long long n = static_cast<long long>(thousandths);
  if (n < 0) {
    *at++ = '-';
    n = -n;
  }
  at = std::to_chars(at, at + 20, n / 1000).ptr;
  if (const int fraction = static_cast<int>(n % 1000); fraction != 0) {
    *at++ = '.';
    *at++ = static_cast<char>('0' + fraction / 100);
    *at++ = static_cast<char>('0' + fraction / 10 % 10);
    *at++ = static_cast<char>('0' + fraction % 10);
    while (at[-1] == '0') --at;
  }
  return at;
}

// Written in place: the pages' numbers are millions of appends, and a copy through a buffer of its
// own cost as much as writing the number.
void appendNumber(QByteArray& out, double value) {
  const qsizetype size = out.size();
  out.resize(size + kNumberChars);  // the bytes added are not cleared
  out.resize(writeNumber(out.data() + size, value) - out.constData());
}

QByteArray number(double value) {
  QByteArray out;
  appendNumber(out, value);
  return out;
}

QByteArray textString(const QString& text) {
  QByteArray out("<FEFF");
  for (const QChar c : text) out.append(QByteArray::number(c.unicode() | 0x10000, 16).mid(1).toUpper());
  out.append('>');
  return out;
}

QByteArray dateString(const QDateTime& when) {
  return "(D:" + when.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z)";
}

QByteArray xmpDate(const QDateTime& when) {
  return when.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")).toLatin1();
}

namespace {

// One compressor per thread, reset for each stream: setting one up allocates and clears a quarter
// of a megabyte, more than a page's content costs to compress.
struct Compressor {
  Compressor() { ready = deflateInit(&stream, kDeflateLevel) == Z_OK; }
  ~Compressor() {
    if (ready) deflateEnd(&stream);
  }
  z_stream stream{};
  bool ready = false;
};

}  // namespace

QByteArray deflate(const QByteArray& bytes) {
  thread_local Compressor compressor;
  z_stream& z = compressor.stream;
  if (!compressor.ready || deflateReset(&z) != Z_OK)
    throw ReportError(QStringLiteral("Não foi possível compactar o conteúdo do arquivo PDF."));
  QByteArray out(static_cast<qsizetype>(deflateBound(&z, static_cast<uLong>(bytes.size()))),
                 Qt::Uninitialized);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  if (::deflate(&z, Z_FINISH) != Z_STREAM_END)
    throw ReportError(QStringLiteral("Não foi possível compactar o conteúdo do arquivo PDF."));
  out.resize(static_cast<qsizetype>(z.total_out));
  return out;
}

}  // namespace korva::report::pdf
