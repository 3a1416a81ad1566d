#include "platform/report/pdf_output.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QHashFunctions>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <functional>

#include "korva_version.h"
#include "platform/report/page_renderer.h"
#include "platform/report/pdf_file.h"
#include "platform/report/report_error.h"
#include "platform/report/source_date_epoch.h"
#include "platform/report/units.h"

namespace korva::report {

namespace {

constexpr int kPdfResolution = 1200;

QPageSize pageSizeOf(const Page& page) {
  return QPageSize(QSizeF(page.widthMm, page.heightMm), QPageSize::Millimeter, QString(),
                   QPageSize::ExactMatch);
}

// The PDF engine keeps its fonts in a hash whose order follows the process's random hash seed;
// a deterministic seed while the document is produced makes the object order repeatable.
class DeterministicHashing {
 public:
  explicit DeterministicHashing(bool on) : on_(on) {
    if (on_) QHashSeed::setDeterministicGlobalSeed();
  }
  ~DeterministicHashing() {
    if (on_) QHashSeed::resetRandomGlobalSeed();
  }

 private:
  bool on_;
};

void paintPages(const std::vector<Page>& pages, QPdfWriter& writer) {
  writer.setResolution(kPdfResolution);
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  if (!pages.empty()) writer.setPageSize(pageSizeOf(pages.front()));
  QPainter painter;
  if (!painter.begin(&writer)) throw ReportError(QStringLiteral("Não foi possível iniciar o arquivo PDF."));
  PageRenderer renderer(painter, kPdfResolution / kMmPerInch);
  for (size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) {
      writer.setPageSize(pageSizeOf(pages[i]));
      writer.newPage();
    }
    renderer.draw(pages[i]);
  }
  painter.end();
}

// Replaces text in place with a replacement of the same length, so the cross-reference table
// of the file stays valid.
void replaceSameLength(QByteArray& bytes, const QRegularExpression& pattern,
                       const std::function<QByteArray(const QByteArray&)>& make) {
  QString text = QString::fromLatin1(bytes);
  auto it = pattern.globalMatch(text);
  while (it.hasNext()) {
    const auto match = it.next();
    const QByteArray original = match.captured(1).toLatin1();
    QByteArray replacement = make(original).left(original.size());
    replacement = replacement.leftJustified(original.size(), ' ');
    bytes.replace(match.capturedStart(1), original.size(), replacement);
  }
}

void makeReproducible(QByteArray& bytes, const QDateTime& when) {
  const QByteArray stamp = when.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
  const QByteArray digest = QCryptographicHash::hash(stamp, QCryptographicHash::Md5).toHex();
  replaceSameLength(
      bytes, QRegularExpression(QStringLiteral("/CreationDate \\(D:([^)]*)\\)")),
      [&](const QByteArray& old) { return stamp + QByteArray(old.size(), 'Z').mid(stamp.size()); });
  replaceSameLength(
      bytes, QRegularExpression(QStringLiteral("/ModDate \\(D:([^)]*)\\)")),
      [&](const QByteArray& old) { return stamp + QByteArray(old.size(), 'Z').mid(stamp.size()); });
  replaceSameLength(bytes, QRegularExpression(QStringLiteral("/ID\\s*\\[\\s*<([0-9A-Fa-f]+)>")),
                    [&](const QByteArray& old) { return digest.repeated(old.size() / digest.size() + 1); });
  replaceSameLength(bytes,
                    QRegularExpression(QStringLiteral("/ID\\s*\\[\\s*<[0-9A-Fa-f]+>\\s*<([0-9A-Fa-f]+)>")),
                    [&](const QByteArray& old) { return digest.repeated(old.size() / digest.size() + 1); });
  replaceSameLength(bytes, QRegularExpression(QStringLiteral("uuid:([0-9a-fA-F-]{36})")),
                    [&](const QByteArray&) {
                      const QByteArray h = digest;
                      return h.mid(0, 8) + '-' + h.mid(8, 4) + '-' + h.mid(12, 4) + '-' + h.mid(16, 4) + '-' +
                             h.mid(20, 12);
                    });
}

}  // namespace

QString documentCreator() {
  return QStringLiteral("%1 %2").arg(QLatin1String(kModuleName), QLatin1String(kModuleVersion));
}

QByteArray pdfBytes(const std::vector<Page>& pages, const PdfOptions& options) {
  const QDateTime fixedDate = options.fixedCreationDate.isValid() ? options.fixedCreationDate
                                                                  : sourceDateEpoch().value_or(QDateTime());
  const bool reproducible = fixedDate.isValid();
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    DeterministicHashing hashing(reproducible);
    QPdfWriter writer(&buffer);
    writer.setTitle(options.title);
    writer.setCreator(documentCreator());
    paintPages(pages, writer);
  }
  QByteArray bytes = buffer.data();
  if (reproducible) makeReproducible(bytes, fixedDate);
  return bytes;
}

void writePdf(const std::vector<Page>& pages, const QString& path, const PdfOptions& options) {
  writePdfFile(path, pdfBytes(pages, options));
}

}  // namespace korva::report
