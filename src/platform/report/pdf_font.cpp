/*
 * Shapes texts with a font and turns them into PDF show-text arrays, then makes the embedded
 * subset, character map, widths and descriptor. shape() tries the pair-table shapers, then the
 * remembered texts, then HarfBuzz; a fresh shaping fills run_, which fromRun() writes out as glyph
 * numbers and pen moves. On the way, each glyph met for the first time is noted in used_ with its
 * characters. The subset, its name, the map and the widths are built from used_, so they must be
 * asked for after the last text is shaped.
 */
#include "platform/report/pdf_font.h"

#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <QCryptographicHash>
#include <QFontMetricsF>
#include <QRawFont>
#include <QtEndian>
#include <algorithm>
#include <cstring>

#include "platform/report/pdf_syntax.h"
#include "platform/report/report_error.h"

namespace korva::report {

namespace {

// The size goes in as the buffer's room and comes back as the length written, so a longer name is
// cut. Blanks are dropped because a PDF name cannot hold them as they are.
QByteArray postScriptName(hb_face_t* face) {
  char name[128];
  unsigned size = sizeof name;
  hb_ot_name_get_utf8(face, HB_OT_NAME_ID_POSTSCRIPT_NAME, hb_language_from_string("en", -1), &size, name);
  QByteArray out(name, static_cast<qsizetype>(size));
  out.replace(' ', QByteArray());
  return out.isEmpty() ? QByteArray("Font") : out;
}

// The extra 0x10000 keeps the leading zeros: 0x41 becomes 10041, and without its first digit 0041.
// The value has to fit in 16 bits.
QByteArray hex4(unsigned value) {
  return QByteArray::number(value | 0x10000, 16).mid(1).toUpper();
}

}  // namespace

// The blob points into the bytes of `file` without copying them, so `file` must stay unchanged
// while the HarfBuzz objects live. The destructor's body runs before the members go, so they are
// released first.
struct PdfFont::Face {
  QByteArray file;
  hb_blob_t* blob = nullptr;
  hb_face_t* face = nullptr;
  hb_font_t* font = nullptr;
  hb_buffer_t* buffer = nullptr;
  ~Face() {
    hb_buffer_destroy(buffer);
    hb_font_destroy(font);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
  }
};

PdfFont::PdfFont(const FontStyle& style) : face_(std::make_unique<Face>()) {
  QFont reference = toQFont(style);
  reference.setPixelSize(2048);
  const QRawFont raw = QRawFont::fromFont(reference);
  face_->file = fontFileFrom(raw);
  face_->blob = hb_blob_create(face_->file.constData(), static_cast<unsigned>(face_->file.size()),
                               HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  face_->face = hb_face_create(face_->blob, 0);
  face_->font = hb_font_create(face_->face);
  face_->buffer = hb_buffer_create();
  unitsPerEm_ = static_cast<int>(hb_face_get_upem(face_->face));
  // HarfBuzz answers unusable data with an empty face, not null, so a font that gave no file is
  // caught here by its size.
  if (face_->file.size() < 100 || unitsPerEm_ <= 0)
    throw ReportError(QStringLiteral("A fonte '%1' não pôde ser embutida no arquivo PDF.").arg(style.family));
  ascentPerEm_ = QFontMetricsF(reference).ascent() / 2048.0;
  seen_.resize(hb_face_get_glyph_count(face_->face));
  digits_ = PairTableShaper::forFace(face_->font, face_->file);
  letters_ = PairTableShaper::lettersForFace(face_->file);
}

PdfFont::~PdfFont() = default;

// The result is good only until the next call: once_ is written over, and a remembered entry may
// be moved or dropped.
const ShapedGlyphs& PdfFont::shape(const QString& text) {
  if (digits_->covers(text)) {
    digits_->shape(text, run_);
    fromRun(text, once_);
    return once_;
  }
  if (letters_ && letters_->covers(text)) {
    letters_->shape(text, run_);
    fromRun(text, once_);
    return once_;
  }
  if (const auto known = shaped_.constFind(text); known != shaped_.constEnd()) return *known;
  // Most texts come back row after row; ear tags seldom do. The remembered texts are kept in two
  // generations, so a long report does not keep them all and the texts met again survive the turn.
  if (const auto older = older_.find(text); older != older_.end()) {
    ShapedGlyphs kept = std::move(*older);
    older_.erase(older);
    return *shaped_.insert(text, std::move(kept));
  }
  if (learnLettersOf(text)) {
    letters_->shape(text, run_);
    fromRun(text, once_);
    return once_;
  }
  // The turn drops what was still in older_, the texts not met again since the last turn. Their
  // glyphs stay in used_, so the subset loses nothing.
  if (shaped_.size() >= kGeneration) {
    older_ = std::move(shaped_);
    shaped_ = {};
  }
  shapeWithHarfBuzz(face_->font, face_->buffer, text, run_);
  ShapedGlyphs shaped;
  fromRun(text, shaped);
  return *shaped_.insert(text, std::move(shaped));
}

// A letter is learned once as many texts have gone to HarfBuzz for want of it as learning it costs,
// so a report that prints few such texts never pays for it.
bool PdfFont::learnLettersOf(const QString& text) {
  const std::uint32_t letters = letters_ ? letters_->lettersToLearn(text) : PairTableShaper::lettersIn(text);
  if (!letters) return false;
  const int cost =
      letters_ ? letters_->learningCost() : PairTableShaper::learningCost(PairTableShaper::kCount);
  std::uint32_t due = 0;
  // The mask has one bit for each letter, so a text counts once for a letter however often it
  // holds it. With a cost of 30, the thirtieth such text makes the letter due.
  for (int i = 0; i < PairTableShaper::kLetterCount; ++i)
    if ((letters >> i & 1u) && ++letterMisses_[i] >= cost) due |= 1u << i;
  if (!due) return false;
  letters_ = PairTableShaper::withLetters(face_->font, face_->file, due);
  // Other letters of the text may not be due yet, and then it still goes to HarfBuzz.
  return letters_->covers(text);
}

void PdfFont::fromRun(const QString& text, ShapedGlyphs& shaped) {
  static const char digits[] = "0123456789ABCDEF";
  shaped.width = 0;
  shaped.glyphCount = static_cast<int>(run_.size());
  // Written in place, at most a number, a blank and a glyph's four digits and brackets for each,
  // then copied: a remembered text keeps only its own length.
  // The scratch only grows: resizing it for each text cleared it each time.
  if (const size_t needed = run_.size() * (pdf::kNumberChars + 8) + 4; scratch_.size() < needed)
    scratch_.resize(needed);
  char* const start = scratch_.data();
  char* at = start;
  *at++ = '[';
  // Numbers in a show-text array are thousandths of the font size and are subtracted from the pen
  // position, so a positive one moves the next glyph back.
  const double perMille = 1000.0 / unitsPerEm_;
  // Each glyph goes where the shaping put it: after the previous glyph's own advance the pen is
  // moved back by what the shaping took off that advance and by the change of offset.
  int moveBack = -(run_.empty() ? 0 : run_.front().offset);
  bool inString = false;
  for (size_t i = 0; i < run_.size(); ++i) {
    // Glyphs that need no move share one string. An empty run writes just the two brackets.
    if (moveBack != 0) {
      if (inString) *at++ = '>', *at++ = ' ';
      inString = false;
      at = pdf::writeNumber(at, moveBack * perMille);
      *at++ = ' ';
    }
    if (!inString) *at++ = '<';
    inString = true;
    const unsigned glyph = run_[i].glyph;
    *at++ = digits[(glyph >> 12) & 15];
    *at++ = digits[(glyph >> 8) & 15];
    *at++ = digits[(glyph >> 4) & 15];
    *at++ = digits[glyph & 15];
    shaped.width += run_[i].advance;
    // With 2048 units per em, an own advance of 1024 shaped to 984 gives 40, written as about
    // 19.5. If the next glyph also has an offset of 10, the move is 30.
    if (i + 1 < run_.size())
      moveBack = advance(glyph) - run_[i].advance + run_[i].offset - run_[i + 1].offset;
    if (glyph >= seen_.size()) seen_.resize(glyph + 1);
    // Only a glyph's first appearance decides the characters it is copied as.
    if (!seen_[glyph]) {
      seen_[glyph] = true;
      recordCharacters(text, i);
    }
  }
  if (inString) *at++ = '>';
  *at++ = ']';
  shaped.showText.resize(at - start);
  std::memcpy(shaped.showText.data(), start, static_cast<size_t>(at - start));
}

// A glyph stands for the text from its cluster to the next higher one, or to the end. In "office"
// with an ffi ligature the clusters are 0, 1, 4 and 5, so the ligature gets characters 1 to 3.
void PdfFont::recordCharacters(const QString& text, size_t i) {
  const unsigned start = run_[i].cluster;
  unsigned end = static_cast<unsigned>(text.size());
  for (size_t j = i + 1; j < run_.size(); ++j)
    if (run_[j].cluster > start) {
      end = std::min(end, run_[j].cluster);
      break;
    }
  if (i > 0 && run_[i - 1].cluster == start) end = start;  // the cluster's characters went to its first glyph
  used_.insert(run_[i].glyph, text.mid(start, end - start));
}

// This is the font's own advance, not the shaped one. fromRun() measures its moves against it and
// widthsArray() declares it, so both must keep using the same value or the glyphs drift.
int PdfFont::advance(unsigned glyph) const {
  if (glyph >= advances_.size()) advances_.resize(glyph + 1, kUnknownAdvance);
  int& known = advances_[glyph];
  if (known == kUnknownAdvance) known = hb_font_get_glyph_h_advance(face_->font, glyph);
  return known;
}

QByteArray PdfFont::subsetName() const {
  // The tag names the subset: the same glyphs give the same tag, so the bytes stay reproducible.
  QByteArray glyphs;
  for (auto it = used_.keyBegin(); it != used_.keyEnd(); ++it) glyphs.append(hex4(*it));
  const QByteArray digest =
      QCryptographicHash::hash(glyphs + postScriptName(face_->face), QCryptographicHash::Md5);
  QByteArray tag;
  // The cast keeps the remainder from going negative where char is signed: byte 0x80 is 128, which
  // leaves 24 and gives 'Y'.
  for (int i = 0; i < 6; ++i) tag.append(char('A' + static_cast<unsigned char>(digest[i]) % 26));
  return tag + '+' + postScriptName(face_->face);
}

QByteArray PdfFont::subsetFontFile() const {
  hb_subset_input_t* input = hb_subset_input_create_or_fail();
  hb_set_t* glyphs = hb_subset_input_glyph_set(input);
  for (auto it = used_.keyBegin(); it != used_.keyEnd(); ++it) hb_set_add(glyphs, *it);
  // Pages already written show glyphs by their numbers in the full font, so the subset must not
  // renumber them.
  hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS);
  // A PDF shows glyphs by number: the shaping tables have no use in the embedded file.
  hb_set_t* dropped = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
  for (const char* tag : {"GDEF", "GPOS", "GSUB", "kern"}) hb_set_add(dropped, hb_tag_from_string(tag, 4));
  hb_face_t* subset = hb_subset_or_fail(face_->face, input);
  // Released before the check, so the throw below leaks nothing.
  hb_subset_input_destroy(input);
  if (!subset) throw ReportError(QStringLiteral("Não foi possível preparar as fontes do arquivo PDF."));
  hb_blob_t* blob = hb_face_reference_blob(subset);
  unsigned length = 0;
  const char* data = hb_blob_get_data(blob, &length);
  // Copies the bytes, which belong to the blob released next.
  QByteArray out(data, static_cast<qsizetype>(length));
  hb_blob_destroy(blob);
  hb_face_destroy(subset);
  return out;
}

QByteArray PdfFont::toUnicodeCMap() const {
  QByteArray out(
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n");
  std::vector<std::pair<unsigned, QString>> entries;
  // Later glyphs of a shared cluster have no characters and are left out, so copied text does not
  // repeat them.
  for (auto it = used_.constBegin(); it != used_.constEnd(); ++it)
    if (!it.value().isEmpty()) entries.emplace_back(it.key(), it.value());
  // A bfchar block may hold at most 100 entries: 250 glyphs make blocks of 100, 100 and 50.
  for (size_t first = 0; first < entries.size(); first += 100) {
    const size_t last = std::min(entries.size(), first + 100);
    out += QByteArray::number(static_cast<qulonglong>(last - first)) + " beginbfchar\n";
    for (size_t i = first; i < last; ++i) {
      out += '<' + hex4(entries[i].first) + "> <";
      // Writes UTF-16 units, so a ligature gives several groups of four digits and a character
      // beyond the BMP gives its surrogate pair.
      for (const QChar c : entries[i].second) out += hex4(c.unicode());
      out += ">\n";
    }
    out += "endbfchar\n";
  }
  out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return out;
}

QByteArray PdfFont::widthsArray() const {
  QByteArray out("[");
  // Each glyph gets its own one-width list: glyph 36 with an advance of 1024 in 2048 units is
  // given the width 500.
  for (auto it = used_.keyBegin(); it != used_.keyEnd(); ++it) {
    out += QByteArray::number(*it) + " [";
    pdf::appendNumber(out, advance(*it) * 1000.0 / unitsPerEm_);
    out += "] ";
  }
  if (out.endsWith(' ')) out.chop(1);
  out += ']';
  return out;
}

QByteArray PdfFont::descriptorEntries() const {
  const double perMille = 1000.0 / unitsPerEm_;
  hb_font_extents_t extents{};
  hb_font_get_h_extents(face_->font, &extents);
  hb_position_t capHeight = 0;
  // A font that states no capital height gets its ascender instead.
  if (!hb_ot_metrics_get_position(face_->font, HB_OT_METRICS_TAG_CAP_HEIGHT, &capHeight))
    capHeight = extents.ascender;
  const float slant = hb_style_get_value(face_->font, HB_STYLE_TAG_SLANT_ANGLE);
  unsigned length = 0;
  hb_blob_t* head = hb_face_reference_table(face_->face, HB_TAG('h', 'e', 'a', 'd'));
  const char* data = hb_blob_get_data(head, &length);
  double box[4] = {0, 0, 1000, 1000};
  // The box is four big-endian 16-bit numbers at bytes 36 to 43 of the head table; a shorter table
  // leaves the default box.
  if (length >= 44)
    for (int i = 0; i < 4; ++i) box[i] = qFromBigEndian<qint16>(data + 36 + 2 * i) * perMille;
  hb_blob_destroy(head);
  QByteArray out("/Flags ");
  // A slanted font adds the italic flag, 64, which makes 96.
  out += QByteArray::number(32 | (slant != 0 ? 64 : 0));
  out += " /FontBBox [";
  for (int i = 0; i < 4; ++i) {
    if (i) out += ' ';
    pdf::appendNumber(out, box[i]);
  }
  out += "] /ItalicAngle " + pdf::number(slant) + " /Ascent " + pdf::number(extents.ascender * perMille) +
         " /Descent " + pdf::number(extents.descender * perMille) + " /CapHeight " +
         pdf::number(capHeight * perMille) + " /StemV 80";
  return out;
}

}  // namespace korva::report
