/*
 * Writes a PDF piece by piece to a device: header, pages as they are added, then everything shared
 * by them. Each page's items become drawing operators in memory, while the images they use are
 * written to the device at once. Fonts, page numbers, bookmarks and the page tree wait for
 * finish(), since they depend on the whole document. Each object's position is noted as it starts,
 * and the table at the end of the file is built from those positions. No object may start before
 * the previous one is complete.
 */
#include "platform/report/pdf_document.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QIODevice>
#include <algorithm>
#include <cmath>
#include <deque>

#include "platform/report/pdf_font.h"
#include "platform/report/pdf_outline.h"
#include "platform/report/pdf_syntax.h"
#include "platform/report/report_error.h"
#include "platform/report/units.h"

namespace korva::report {

namespace {

// PDF measures in points, 72 to the inch: about 2.835 for each millimetre.
constexpr double kPointsPerMm = 72.0 / kMmPerInch;
constexpr qsizetype kPendingBytes = 64 * 1024;
constexpr qsizetype kPlainContentBytes = 200;
// The sRGB profile of icc-profiles-free (zlib licence), the output intent of archival files.
constexpr char kSrgbProfile[] = "/usr/share/color/icc/sRGB.icc";

// Object numbers fixed in advance, so pages can refer to the page tree and the resources long
// before these are written. Number 0 belongs to the PDF format itself.
enum Reserved { kCatalog = 1, kPageTree, kResources, kInfo, kFirstFree };

// The style's size is that of the first text using the face; it plays no part in finding the face
// again.
struct EmbeddedFont {
  FontStyle style;
  std::unique_ptr<PdfFont> font;
};

// The operator comes with its leading space and its line end: " rg\n" to fill, " RG\n" to stroke.
// The colour's alpha is not written.
void appendColour(QByteArray& out, const QColor& colour, const char* op) {
  pdf::appendNumber(out, colour.redF());
  out += ' ';
  pdf::appendNumber(out, colour.greenF());
  out += ' ';
  pdf::appendNumber(out, colour.blueF());
  out += op;
}

// The width is that of the shaped text: one 30 mm wide in a box from 10 to 110 starts at 10, 45 or
// 80 for left, centre and right.
double alignedLeftMm(const QRectF& box, double width, Alignment alignment) {
  switch (alignment) {
    case Alignment::Left:
      break;
    case Alignment::Right:
      return box.right() - width;
    case Alignment::Center:
      return box.left() + (box.width() - width) / 2;
  }
  return box.left();
}

}  // namespace

struct PdfDocument::State {
  State(QIODevice& out, PdfDocumentInfo about) : device(out), info(std::move(about)) {}

  QIODevice& device;
  PdfDocumentInfo info;
  // Bytes produced so far, including those still in `pending`, so it is the file position of the
  // next byte whether flushed or not.
  qint64 written = 0;
  QByteArray pending;
  // Indexed by object number; 0 until the object is started.
  std::vector<qint64> offsets = std::vector<qint64>(kFirstFree, 0);
  // Object numbers, in page order.
  std::vector<int> pages;
  std::vector<PdfBookmark> bookmarks;
  std::deque<EmbeddedFont> fonts;
  // The index, not the object number, makes the name the pages draw the image by: /I0, /I1 and so
  // on.
  QHash<qint64, int> imagesByKey;         // QImage::cacheKey -> image index
  QHash<QByteArray, int> imagesByDigest;  // the same picture loaded again
  std::vector<int> images;                // object numbers
  struct PendingText {
    int object;  // the form that will show it
    TextItem text;
    int page;
    double widthPt, heightPt;
    bool toFill;  // the text is only known with the page count
  };
  std::vector<PendingText> pendingTexts;
  bool pendingVariables = false;  // of the page being written
  // Set while the postponed texts are written, so that they are drawn instead of being postponed
  // again.
  bool writingForms = false;
  bool finished = false;

  // The document's small pieces are gathered and handed to the device in large ones.
  void write(const QByteArray& bytes) {
    pending.append(bytes);
    written += bytes.size();
    if (pending.size() >= kPendingBytes) flush();
  }
  void flush() {
    // A partial write counts as a failure too, as every later offset would be wrong.
    if (device.write(pending) != pending.size())
      throw ReportError(
          QStringLiteral("Não foi possível gravar o arquivo PDF: %1.").arg(device.errorString()));
    pending.resize(0);
  }
  int newObject() {
    // Only reserves the number, so others can refer to it; begin() fills in the offset. Every
    // number reserved must be written before the table is built.
    offsets.push_back(0);
    return static_cast<int>(offsets.size() - 1);
  }
  void begin(int object) {
    // The offset must be taken right before the object's first byte.
    offsets[object] = written;
    write(QByteArray::number(object) + " 0 obj\n");
  }
  void writeObject(int object, const QByteArray& body) {
    begin(object);
    write(body + "\nendobj\n");
  }
  void writeStream(int object, const QByteArray& data, const QByteArray& entries = {}) {
    // The data must already be deflated: the dictionary declares the filter, and the length is the
    // compressed one.
    begin(object);
    write("<< /Length " + QByteArray::number(data.size()) + " /Filter /FlateDecode" + entries +
          " >>\nstream\n");
    write(data);
    write("\nendstream\nendobj\n");
  }
  // A content of a few operators (a page number's form) gains nothing from deflating, which costs
  // a compressor's reset each time.
  void writeContent(int object, const QByteArray& content, const QByteArray& entries) {
    if (content.size() > kPlainContentBytes) return writeStream(object, pdf::deflate(content), entries);
    begin(object);
    write("<< /Length " + QByteArray::number(content.size()) + entries + " >>\nstream\n");
    write(content);
    write("\nendstream\nendobj\n");
  }
  // The bookmarks' objects; the catalogue's entry naming them (none without bookmarks).
  QByteArray writeOutline() {
    // The outline objects are built for consecutive numbers from `first`, so nothing else may
    // reserve a number until they are all written.
    const int first = static_cast<int>(offsets.size());
    const std::vector<QByteArray> objects = pdfOutlineObjects(bookmarks, first);
    for (const QByteArray& body : objects) writeObject(newObject(), body);
    return objects.empty() ? QByteArray() : " /Outlines " + ref(first) + " /PageMode /UseOutlines";
  }
  static QByteArray ref(int object) { return QByteArray::number(object) + " 0 R"; }

  int fontIndex(const FontStyle& style) {
    // One face for every size of it.
    const auto sameFace = [&](const EmbeddedFont& f) {
      return f.style.family == style.family && f.style.bold == style.bold && f.style.italic == style.italic;
    };
    const auto known = std::find_if(fonts.begin(), fonts.end(), sameFace);
    // The index is the face's name in the operators, /F0 for the first, and keeps its meaning as
    // faces are only added at the end.
    if (known != fonts.end()) return static_cast<int>(known - fonts.begin());
    fonts.push_back({style, std::make_unique<PdfFont>(style)});
    return static_cast<int>(fonts.size() - 1);
  }
  int imageIndex(const QImage& image);
  void writePendingTexts(QByteArray& formResources);
  QByteArray archivalEntries();
  void writeFonts(QByteArray& fontResources);
};

int PdfDocument::State::imageIndex(const QImage& image) {
  // The cache key finds an image already seen without touching its pixels. Otherwise the pixels
  // are converted and their digest looks for the same picture under another key.
  if (const auto known = imagesByKey.constFind(image.cacheKey()); known != imagesByKey.constEnd())
    return *known;
  const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
  QByteArray colours, alpha;
  colours.reserve(rgba.width() * rgba.height() * 3);
  bool translucent = false;
  for (int y = 0; y < rgba.height(); ++y) {
    const uchar* line = rgba.constScanLine(y);
    for (int x = 0; x < rgba.width(); ++x, line += 4) {
      // A component of 100 with alpha 128 becomes 50 + 127 = 177. Full alpha leaves it as it is,
      // and alpha 0 gives white. No alpha is collected, so no mask is written below.
      if (info.archival) {
        // An archival file has no transparency: the picture is laid on the white paper.
        for (int c = 0; c < 3; ++c)
          colours.append(static_cast<char>(line[c] * line[3] / 255 + 255 - line[3]));
        continue;
      }
      colours.append(reinterpret_cast<const char*>(line), 3);
      alpha.append(static_cast<char>(line[3]));
      translucent = translucent || line[3] != 255;
    }
  }
  // The size is part of the key, because the same bytes could be a picture of 2 x 6 or 3 x 4
  // pixels.
  const QByteArray digest = QCryptographicHash::hash(colours + alpha, QCryptographicHash::Sha1) +
                            QByteArray::number(rgba.width()) + 'x' + QByteArray::number(rgba.height());
  if (const auto same = imagesByDigest.constFind(digest); same != imagesByDigest.constEnd()) {
    // Noted under this key too, so the next use skips the conversion.
    imagesByKey.insert(image.cacheKey(), *same);
    return *same;
  }
  const QByteArray size =
      " /Width " + QByteArray::number(rgba.width()) + " /Height " + QByteArray::number(rgba.height());
  QByteArray mask;
  // Opaque pictures get no mask. The mask is a complete object of its own, written before the
  // picture that refers to it.
  if (translucent) {
    const int maskObject = newObject();
    writeStream(maskObject, pdf::deflate(alpha),
                " /Type /XObject /Subtype /Image" + size + " /ColorSpace /DeviceGray /BitsPerComponent 8");
    mask = " /SMask " + ref(maskObject);
  }
  const int object = newObject();
  writeStream(
      object, pdf::deflate(colours),
      " /Type /XObject /Subtype /Image" + size + " /ColorSpace /DeviceRGB /BitsPerComponent 8" + mask);
  images.push_back(object);
  const int index = static_cast<int>(images.size() - 1);
  imagesByKey.insert(image.cacheKey(), index);
  imagesByDigest.insert(digest, index);
  return index;
}

static QByteArray xmlEscaped(const QString& text) {
  return text.toHtmlEscaped().toUtf8();
}

// The catalog's metadata and output intent of an archival file; nothing otherwise.
QByteArray PdfDocument::State::archivalEntries() {
  if (!info.archival) return {};
  QFile profileFile(QString::fromLatin1(kSrgbProfile));
  if (!profileFile.open(QIODevice::ReadOnly))
    throw ReportError(QStringLiteral("Perfil de cor sRGB não encontrado para o arquivo PDF/A: %1.")
                          .arg(profileFile.fileName()));
  const int profile = newObject();
  // Three colour components, as the profile is for RGB.
  writeStream(profile, pdf::deflate(profileFile.readAll()), " /N 3");
  const QByteArray date = pdf::xmpDate(info.created);
  const QByteArray xmp =
      "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
      "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
      "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
      "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
      "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" "
      "xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">\n"
      "<dc:format>application/pdf</dc:format>\n"
      "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">" +
      xmlEscaped(info.title) +
      "</rdf:li></rdf:Alt></dc:title>\n"
      "<xmp:CreatorTool>" +
      xmlEscaped(info.creator) + "</xmp:CreatorTool>\n<xmp:CreateDate>" + date +
      "</xmp:CreateDate>\n<xmp:ModifyDate>" + date + "</xmp:ModifyDate>\n<pdf:Producer>" +
      xmlEscaped(info.producer) +
      "</pdf:Producer>\n"
      "<pdfaid:part>2</pdfaid:part>\n<pdfaid:conformance>B</pdfaid:conformance>\n"
      "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>";
  // Left uncompressed, so the metadata can be read without a PDF reader.
  const int metadata = newObject();
  // Written by hand because writeStream would declare the data as deflated.
  begin(metadata);
  write("<< /Type /Metadata /Subtype /XML /Length " + QByteArray::number(xmp.size()) + " >>\nstream\n");
  write(xmp);
  write("\nendstream\nendobj\n");
  return " /Metadata " + ref(metadata) +
         " /OutputIntents [<< /Type /OutputIntent /S /GTS_PDFA1 /OutputConditionIdentifier (sRGB IEC61966-2.1)"
         " /Info (sRGB IEC61966-2.1) /DestOutputProfile " +
         ref(profile) + " >>]";
}

// Each face takes five objects, written so that each one refers only to those before it: font
// file, Unicode map, descriptor, descendant font and the composite font that pages name. It must
// run after the last text is shaped, as a postponed text may still bring in a new face.
void PdfDocument::State::writeFonts(QByteArray& fontResources) {
  for (size_t i = 0; i < fonts.size(); ++i) {
    const PdfFont& font = *fonts[i].font;
    const QByteArray name = '/' + font.subsetName();
    const QByteArray file = font.subsetFontFile();
    const int fileObject = newObject();
    // Length1 is the font file's size before deflating, while the stream's own length is the
    // compressed size.
    writeStream(fileObject, pdf::deflate(file), " /Length1 " + QByteArray::number(file.size()));
    const int toUnicode = newObject();
    writeStream(toUnicode, pdf::deflate(font.toUnicodeCMap()));
    const int descriptor = newObject();
    writeObject(descriptor, "<< /Type /FontDescriptor /FontName " + name + ' ' + font.descriptorEntries() +
                                " /FontFile2 " + ref(fileObject) + " >>");
    const int cidFont = newObject();
    writeObject(cidFont, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + name +
                             " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                             " /FontDescriptor " +
                             ref(descriptor) + " /CIDToGIDMap /Identity /W " + font.widthsArray() + " >>");
    const int type0 = newObject();
    writeObject(type0, "<< /Type /Font /Subtype /Type0 /BaseFont " + name + " /Encoding /Identity-H" +
                           " /DescendantFonts [" + ref(cidFont) + "] /ToUnicode " + ref(toUnicode) + " >>");
    fontResources += " /F" + QByteArray::number(static_cast<qulonglong>(i)) + ' ' + ref(type0);
  }
}

namespace {

// One page's content stream, with the graphics state it has set so far, so a colour or a font is
// only set again when it changes.
struct PageContent {
  PageContent(PdfDocument::State& document, double width, double height, QByteArray start = {})
      : doc(document), widthPt(width), heightPt(height), ops(std::move(start)) {}

  PdfDocument::State& doc;
  double widthPt, heightPt;
  QByteArray ops;
  QColor fill, stroke;
  // No real width is negative, so the first stroke always sets one.
  double lineWidth = -1.0;
  int currentFont = -1;
  double fontSize = 0.0;

  double x(double mm) const { return mm * kPointsPerMm; }
  // PDF counts y upwards from the bottom edge, the items downwards from the top: on a page 842
  // points high, 10 mm becomes about 813.65.
  double y(double mm) const { return heightPt - mm * kPointsPerMm; }
  void number(double value) {
    pdf::appendNumber(ops, value);
    ops += ' ';
  }
  void useFill(const QColor& colour) {
    // An unset QColor also reads as black, so without the validity check a first black would be
    // taken as already set.
    if (colour.rgb() == fill.rgb() && fill.isValid()) return;
    fill = colour;
    appendColour(ops, colour, " rg\n");
  }
  void useStroke(const QColor& colour, double widthMm) {
    if (!(colour.rgb() == stroke.rgb() && stroke.isValid())) {
      stroke = colour;
      appendColour(ops, colour, " RG\n");
    }
    const double width = widthMm * kPointsPerMm;
    if (width != lineWidth) {
      lineWidth = width;
      number(width);
      ops += "w\n";
    }
  }

  void operator()(const TextItem& t);
  void operator()(const RectItem& r) {
    const QRectF& box = r.rect;
    // The fill goes first, so that it does not cover the inner half of the border.
    if (r.fill.isValid()) {
      useFill(r.fill);
      // The "re" operator starts from the lower left corner, hence the box's bottom.
      number(x(box.left())), number(y(box.bottom())), number(box.width() * kPointsPerMm),
          number(box.height() * kPointsPerMm);
      ops += "re f\n";
    }
    if (r.penWidthMm > 0) {
      useStroke(r.pen, r.penWidthMm);
      number(x(box.left())), number(y(box.bottom())), number(box.width() * kPointsPerMm),
          number(box.height() * kPointsPerMm);
      ops += "re S\n";
    }
  }
  void operator()(const LineItem& l) {
    useStroke(l.color, l.widthMm);
    number(x(l.from.x())), number(y(l.from.y()));
    ops += "m ";
    number(x(l.to.x())), number(y(l.to.y()));
    ops += "l S\n";
  }
  void operator()(const ImageItem& i) {
    if (i.image.isNull()) return;
    // A new image is written to the device here. The page's operators are still in memory, so the
    // two objects do not mix.
    const int index = doc.imageIndex(i.image);
    // An image fills a unit square, which the matrix stretches to the box. Q undoes the matrix,
    // and no colour or font changes in between, so the remembered state stays true.
    ops += "q ";
    number(i.rect.width() * kPointsPerMm), ops += "0 0 ", number(i.rect.height() * kPointsPerMm);
    number(x(i.rect.left())), number(y(i.rect.bottom()));
    ops += "cm /I" + QByteArray::number(index) + " Do Q\n";
  }
};

void PageContent::operator()(const TextItem& t) {
  // Page numbers and counts are small forms written at the end, whether their texts are known yet
  // or not, so a document comes out the same either way.
  if (t.variable != PageVariable::None && !doc.writingForms) {
    // The number is reserved now and also names the form, as in /V12.
    const int object = doc.newObject();
    // The page joins `pages` only after its items are drawn, so the size plus one is its number.
    // The form gets the page's own size and draws in the same coordinates.
    doc.pendingTexts.push_back(
        {object, t, static_cast<int>(doc.pages.size()) + 1, widthPt, heightPt, doc.pendingVariables});
    ops += "/V" + QByteArray::number(object) + " Do\n";
    return;
  }
  if (t.text.isEmpty()) return;
  const int index = doc.fontIndex(t.font);
  PdfFont& font = *doc.fonts[index].font;
  const ShapedGlyphs& shaped = font.shape(t.text);
  if (shaped.glyphCount == 0) return;
  const double size = t.font.pointSize;
  // The font size in millimetres: 10 points are about 3.53 mm. A text 5000 units wide in a font of
  // 1000 units per em is then about 17.6 mm wide.
  const double emMm = size / kPointsPerMm;
  const double widthMm = shaped.width * emMm / font.unitsPerEm();
  useFill(t.color);
  ops += "BT ";
  // The font outlasts the text block that sets it, so the next text with the same face and size
  // can leave it out.
  if (index != currentFont || size != fontSize) {
    currentFont = index;
    fontSize = size;
    ops += "/F" + QByteArray::number(index) + ' ';
    number(size);
    ops += "Tf ";
  }
  number(x(alignedLeftMm(t.rect, widthMm, t.alignment)));
  // PDF places text by its baseline, which lies the font's ascent below the top of the box.
  number(y(t.rect.top() + font.ascentPerEm() * emMm));
  ops += "Td ";
  ops += shaped.showText;
  ops += " TJ ET\n";
}

}  // namespace

PdfDocument::PdfDocument(QIODevice& device, PdfDocumentInfo info)
    : state_(std::make_unique<State>(device, std::move(info))) {
  // The four bytes above 127 in the comment tell programs that the file is binary. The header goes
  // through write(), so that it counts in the offsets.
  state_->write("%PDF-1.7\n%\xE2\xE3\xCF\xD3\n");
}

// Does not finish the document: without finish() the buffered bytes and the closing table are
// never written.
PdfDocument::~PdfDocument() = default;

void PdfDocument::State::writePendingTexts(QByteArray& formResources) {
  const int count = static_cast<int>(pages.size());
  writingForms = true;
  for (PendingText& pending : pendingTexts) {
    // Only now is the page count known; other texts already came with their value.
    if (pending.toFill) pending.text.text = pageVariableText(pending.text, pending.page, count);
    // A new content for each form, so that each sets its own colour and font instead of relying on
    // another's.
    PageContent content(*this, pending.widthPt, pending.heightPt);
    content(TextItem(pending.text));
    writeContent(pending.object, content.ops,
                 " /Type /XObject /Subtype /Form /BBox [0 0 " + pdf::number(pending.widthPt) + ' ' +
                     pdf::number(pending.heightPt) + "] /Resources " + ref(kResources));
    formResources += " /V" + QByteArray::number(pending.object) + ' ' + ref(pending.object);
  }
  pendingTexts.clear();
}

void PdfDocument::addPage(const Page& page, PageVariables variables) {
  State& s = *state_;
  // Whole points, as the paper sizes are named (A4 is 595 x 842) and as the earlier files had them.
  const double width = std::round(page.widthMm * kPointsPerMm),
               height = std::round(page.heightMm * kPointsPerMm);
  // Every page starts with bevelled line joins.
  PageContent content(s, width, height, "2 j\n");
  // Set before the items are visited, as their postponed texts copy it.
  s.pendingVariables = variables == PageVariables::Pending;
  for (const Item& item : page.items) std::visit(content, item);
  const int contents = s.newObject();
  s.writeStream(contents, pdf::deflate(content.ops));
  const int object = s.newObject();
  s.writeObject(object, "<< /Type /Page /Parent " + State::ref(kPageTree) + " /MediaBox [0 0 " +
                            pdf::number(width) + ' ' + pdf::number(height) + "] /Resources " +
                            State::ref(kResources) + " /Contents " + State::ref(contents) + " >>");
  s.pages.push_back(object);
  // Bookmarks point to the page's object, with the height measured from the bottom in points.
  for (const OutlineMark& mark : page.outline)
    s.bookmarks.push_back({mark.title, object, height - mark.y * kPointsPerMm});
}

void PdfDocument::finish() {
  State& s = *state_;
  if (s.finished) return;
  // Set before anything is written, so a second call does nothing, even after a failure.
  s.finished = true;
  QByteArray images;
  // Forms come before fonts, as their digits may need a face no page has used, and their names go
  // into the same dictionary as the images.
  s.writePendingTexts(images);
  QByteArray fonts;
  s.writeFonts(fonts);
  for (size_t i = 0; i < s.images.size(); ++i)
    images += " /I" + QByteArray::number(static_cast<qulonglong>(i)) + ' ' + State::ref(s.images[i]);
  // One dictionary serves all pages and forms, which is why names of fonts, images and forms are
  // unique in the whole document.
  s.writeObject(kResources, "<< /Font <<" + fonts + " >> /XObject <<" + images + " >> >>");
  QByteArray kids;
  for (const int page : s.pages) kids += State::ref(page) + ' ';
  // Drops the space after the last page; a document without pages has none to drop.
  kids.chop(kids.isEmpty() ? 0 : 1);
  s.writeObject(kPageTree, "<< /Type /Pages /Kids [" + kids + "] /Count " +
                               QByteArray::number(static_cast<qulonglong>(s.pages.size())) + " >>");
  s.writeObject(
      kInfo, "<< /Title " + pdf::textString(s.info.title) + " /Creator " + pdf::textString(s.info.creator) +
                 " /Producer " + pdf::textString(s.info.producer) + " /CreationDate " +
                 pdf::dateString(s.info.created) + " /ModDate " + pdf::dateString(s.info.created) + " >>");
  const QByteArray outline = s.writeOutline();
  // The archival objects are written while this argument is evaluated, so they are complete before
  // the catalogue itself starts.
  s.writeObject(kCatalog,
                "<< /Type /Catalog /Pages " + State::ref(kPageTree) + outline + s.archivalEntries() + " >>");
  // The table's own position, taken before it is written; readers find it through startxref.
  const qint64 xref = s.written;
  QByteArray table =
      "xref\n0 " + QByteArray::number(static_cast<qulonglong>(s.offsets.size())) + "\n0000000000 65535 f \n";
  // Each entry must be exactly 20 bytes, so offset 1234 is written as 0000001234. Entry 0, the
  // head of the free list, is already in the table.
  for (size_t i = 1; i < s.offsets.size(); ++i)
    table += QByteArray::number(s.offsets[i]).rightJustified(10, '0') + " 00000 n \n";
  // The identifier appears twice: the first stands for the original file and the second for its
  // latest change, and they are equal in a new file.
  const QByteArray id = '<' + s.info.id.toHex().toUpper() + '>';
  table += "trailer\n<< /Size " + QByteArray::number(static_cast<qulonglong>(s.offsets.size())) + " /Root " +
           State::ref(kCatalog) + " /Info " + State::ref(kInfo) + " /ID [" + id + ' ' + id +
           "] >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
  s.write(table);
  s.flush();
}

}  // namespace korva::report
