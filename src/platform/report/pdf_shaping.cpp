#include "platform/report/pdf_shaping.h"

#include <hb.h>

#include <QByteArray>
#include <QHash>
#include <QRawFont>
#include <mutex>

namespace korva::report {

// What QRawFont gives is the face's tables, not its file; HarfBuzz shapes and subsets a whole
// font file, so the tables are put back together as one.
QByteArray fontFileFrom(const QRawFont& raw) {
  static const char* const tags[] = {"GDEF", "GPOS", "GSUB", "OS/2", "cmap", "cvt ", "fpgm", "gasp", "glyf",
                                     "head", "hhea", "hmtx", "kern", "loca", "maxp", "name", "post", "prep"};
  std::vector<std::pair<const char*, QByteArray>> tables;
  for (const char* tag : tags) {
    QByteArray data = raw.fontTable(tag);
    if (!data.isEmpty()) tables.emplace_back(tag, std::move(data));
  }
  const quint16 count = static_cast<quint16>(tables.size());
  quint16 power = 1, log2 = 0;
  while (power * 2 <= count) power *= 2, ++log2;
  QByteArray out;
  auto put16 = [&](quint16 v) { out.append(char(v >> 8)).append(char(v & 0xff)); };
  auto put32 = [&](quint32 v) { put16(quint16(v >> 16)), put16(quint16(v & 0xffff)); };
  put32(0x00010000);
  put16(count), put16(power * 16), put16(log2), put16(count * 16 - power * 16);
  quint32 offset = 12 + 16 * count;
  for (const auto& [tag, data] : tables) {
    out.append(tag, 4);
    put32(0);  // checksums are not read by the shaper or the subsetter
    put32(offset), put32(static_cast<quint32>(data.size()));
    offset += (data.size() + 3) & ~3;
  }
  for (const auto& [tag, data] : tables) {
    out.append(data);
    out.append(QByteArray((4 - data.size() % 4) % 4, '\0'));
  }
  return out;
}

void shapeWithHarfBuzz(hb_font_t* font, hb_buffer_t* buffer, const QString& text,
                       std::vector<ShapedGlyph>& run) {
  hb_buffer_clear_contents(buffer);
  hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.utf16()), static_cast<int>(text.size()),
                      0, -1);
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(font, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  run.clear();
  for (unsigned i = 0; i < count; ++i)
    run.push_back({infos[i].codepoint, positions[i].x_advance, positions[i].x_offset, infos[i].cluster});
}

std::shared_ptr<const DigitRunShaper> DigitRunShaper::forFace(hb_font_t* font, const QByteArray& faceFile) {
  static std::mutex mutex;
  static QHash<QByteArray, std::shared_ptr<const DigitRunShaper>> tables;
  const std::lock_guard lock(mutex);
  auto& table = tables[faceFile];
  if (!table) table = std::make_shared<DigitRunShaper>(font);
  return table;
}

DigitRunShaper::DigitRunShaper(hb_font_t* font) : usable_(learn(font)) {}

int DigitRunShaper::indexOf(char16_t c) {
  static const auto table = [] {
    std::array<signed char, 128> indices;
    indices.fill(-1);
    for (int i = 0; i < kCount; ++i) indices[kCharacters[i]] = static_cast<signed char>(i);
    return indices;
  }();
  return c < table.size() ? table[c] : -1;
}

bool DigitRunShaper::covers(const QString& text) const {
  if (!usable_ || text.isEmpty()) return false;
  for (const QChar c : text)
    if (indexOf(c.unicode()) < 0) return false;
  return true;
}

void DigitRunShaper::shape(const QString& text, std::vector<ShapedGlyph>& run) const {
  constexpr int kInline = 64;
  int inlineIndices[kInline];
  std::vector<int> longer;
  int* indices = inlineIndices;
  if (text.size() > kInline) {
    longer.resize(static_cast<size_t>(text.size()));
    indices = longer.data();
  }
  for (qsizetype i = 0; i < text.size(); ++i) indices[i] = indexOf(text[i].unicode());
  place(indices, static_cast<int>(text.size()), run);
}

// Pair kerning as an OpenType pair lookup applies it: left to right, each pair moving both its
// glyphs, and a pair whose second glyph was given a value leaving that glyph out of the next pair.
void DigitRunShaper::place(const int* indices, int length, std::vector<ShapedGlyph>& run) const {
  run.clear();
  for (int i = 0; i < length; ++i) {
    ShapedGlyph glyph = single_[indices[i]];
    glyph.cluster = static_cast<unsigned>(i);
    run.push_back(glyph);
  }
  for (int i = 0; i + 1 < length;) {
    const Pair& pair = pairs_[indices[i] * kCount + indices[i + 1]];
    run[i].advance += pair.firstAdvance;
    run[i].offset += pair.firstOffset;
    run[i + 1].advance += pair.secondAdvance;
    run[i + 1].offset += pair.secondOffset;
    i += pair.skipsSecond ? 2 : 1;
  }
}

bool DigitRunShaper::learn(hb_font_t* font) {
  hb_buffer_t* buffer = hb_buffer_create();
  std::vector<ShapedGlyph> run;
  const auto shaped = [&](std::initializer_list<int> indices) -> const std::vector<ShapedGlyph>& {
    QString text;
    for (const int i : indices) text += QChar(kCharacters[i]);
    shapeWithHarfBuzz(font, buffer, text, run);
    return run;
  };
  bool agrees = true;
  for (int a = 0; a < kCount && agrees; ++a) {
    const auto& one = shaped({a});
    agrees = one.size() == 1 && one[0].cluster == 0 && one[0].glyph != 0;
    if (agrees) single_[a] = one[0];
  }
  for (int a = 0; a < kCount && agrees; ++a)
    for (int b = 0; b < kCount && agrees; ++b) {
      const auto& two = shaped({a, b});
      agrees = two.size() == 2 && two[0].glyph == single_[a].glyph && two[1].glyph == single_[b].glyph &&
               two[1].cluster == 1;
      if (!agrees) break;
      Pair& pair = pairs_[a * kCount + b];
      pair.firstAdvance = two[0].advance - single_[a].advance;
      pair.firstOffset = two[0].offset - single_[a].offset;
      pair.secondAdvance = two[1].advance - single_[b].advance;
      pair.secondOffset = two[1].offset - single_[b].offset;
    }
  // Whether a pair keeps its second glyph out of the next pair shows only in three characters: the
  // pair is taken as skipping when some following pair that moves glyphs is left unapplied.
  std::vector<ShapedGlyph> placed;
  for (int a = 0; a < kCount && agrees; ++a)
    for (int b = 0; b < kCount && agrees; ++b) {
      Pair& pair = pairs_[a * kCount + b];
      for (int c = 0; c < kCount && agrees && !pair.skipsSecond; ++c) {
        if (!pairs_[b * kCount + c].moves()) continue;
        const int indices[] = {a, b, c};
        place(indices, 3, placed);
        if (shaped({a, b, c}) == placed) continue;
        pair.skipsSecond = true;
      }
    }
  // The table is only used when it gives what HarfBuzz gives for every string of three.
  for (int a = 0; a < kCount && agrees; ++a)
    for (int b = 0; b < kCount && agrees; ++b)
      for (int c = 0; c < kCount && agrees; ++c) {
        const int indices[] = {a, b, c};
        place(indices, 3, placed);
        agrees = shaped({a, b, c}) == placed;
      }
  hb_buffer_destroy(buffer);
  return agrees;
}

}  // namespace korva::report
