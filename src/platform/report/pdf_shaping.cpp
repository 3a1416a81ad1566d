#include "platform/report/pdf_shaping.h"

#include <hb.h>

#include <QByteArray>
#include <QHash>
#include <QRawFont>
#include <mutex>
#include <string>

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
                       std::vector<ShapedGlyph>& run, bool asLatin) {
  hb_buffer_clear_contents(buffer);
  hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.utf16()), static_cast<int>(text.size()),
                      0, -1);
  if (asLatin) hb_buffer_set_script(buffer, HB_SCRIPT_LATIN);
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(font, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  run.clear();
  for (unsigned i = 0; i < count; ++i)
    run.push_back({infos[i].codepoint, positions[i].x_advance, positions[i].x_offset, infos[i].cluster});
}

namespace {

struct FaceTables {
  std::shared_ptr<const PairTableShaper> numbers, letters;
};

struct Registry {
  std::mutex mutex;
  QHash<QByteArray, FaceTables> faces;
};

Registry& registry() {
  static Registry tables;
  return tables;
}

}  // namespace

std::shared_ptr<const PairTableShaper> PairTableShaper::forFace(hb_font_t* font, const QByteArray& faceFile) {
  Registry& tables = registry();
  const std::lock_guard lock(tables.mutex);
  auto& table = tables.faces[faceFile].numbers;
  if (!table) table = std::make_shared<PairTableShaper>(font);
  return table;
}

std::shared_ptr<const PairTableShaper> PairTableShaper::lettersForFace(const QByteArray& faceFile) {
  Registry& tables = registry();
  const std::lock_guard lock(tables.mutex);
  const auto face = tables.faces.constFind(faceFile);
  return face == tables.faces.constEnd() ? nullptr : face->letters;
}

std::shared_ptr<const PairTableShaper> PairTableShaper::withLetters(hb_font_t* font,
                                                                    const QByteArray& faceFile,
                                                                    std::uint32_t letters) {
  Registry& tables = registry();
  const std::lock_guard lock(tables.mutex);
  auto& table = tables.faces[faceFile].letters;
  if (!table) table = std::make_shared<PairTableShaper>(font, true);
  // A table once given out is never changed (documents in other threads read it): the letters go
  // into a new one, which the documents made from then on are given.
  std::uint32_t unlearned = 0;
  for (int i = 0; i < kLetterCount; ++i)
    if ((letters >> i & 1u) && table->indexOf(kLetters[i]) == kUnlearned) unlearned |= 1u << i;
  if (unlearned) table = std::make_shared<const PairTableShaper>(table->learned(font, unlearned));
  return table;
}

std::uint32_t PairTableShaper::lettersIn(const QString& text) {
  std::uint32_t letters = 0;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u >= kLetters[0] && u <= kLetters[kLetterCount - 1])
      letters |= 1u << (u - kLetters[0]);
    else if (std::char_traits<char16_t>::find(kCharacters, kCount, u) == nullptr)
      return 0;
  }
  return letters;
}

PairTableShaper::PairTableShaper(hb_font_t* font, bool withLetters) : latin_(withLetters) {
  slots_.fill(kOutside);
  for (int i = 0; i < kCount; ++i)
    slots_[kCharacters[i]] = static_cast<signed char>(i), characters_[i] = kCharacters[i];
  size_ = kCount;
  if (latin_)
    for (int i = 0; i < kLetterCount; ++i) slots_[kLetters[i]] = kUnlearned;
  usable_ = learn(font, 0);
}

bool PairTableShaper::covers(const QString& text) const {
  if (!usable_ || text.isEmpty()) return false;
  bool letter = !latin_;
  for (const QChar c : text) {
    const int index = indexOf(c.unicode());
    if (index < 0) return false;
    letter = letter || index >= kCount;
  }
  return letter;
}

std::uint32_t PairTableShaper::lettersToLearn(const QString& text) const {
  if (!usable_ || !latin_) return 0;
  std::uint32_t letters = 0;
  for (const QChar c : text) {
    const int index = indexOf(c.unicode());
    if (index == kOutside) return 0;
    if (index == kUnlearned) letters |= 1u << (c.unicode() - kLetters[0]);
  }
  return letters;
}

PairTableShaper PairTableShaper::learned(hb_font_t* font, std::uint32_t letters) const {
  PairTableShaper next = *this;
  for (int i = 0; i < kLetterCount; ++i) {
    const char16_t letter = kLetters[i];
    if (!(letters >> i & 1u) || next.indexOf(letter) != kUnlearned) continue;
    if (!usable_) {
      next.slots_[letter] = kOutside;
      continue;
    }
    PairTableShaper trial = next;
    const int index = trial.size_++;
    trial.characters_[index] = letter;
    trial.slots_[letter] = static_cast<signed char>(index);
    if (trial.learn(font, index))
      next = trial;
    else
      next.slots_[letter] = kOutside;
  }
  return next;
}

void PairTableShaper::shape(const QString& text, std::vector<ShapedGlyph>& run) const {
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
void PairTableShaper::place(const int* indices, int length, std::vector<ShapedGlyph>& run) const {
  run.clear();
  for (int i = 0; i < length; ++i) {
    ShapedGlyph glyph = single_[indices[i]];
    glyph.cluster = static_cast<unsigned>(i);
    run.push_back(glyph);
  }
  for (int i = 0; i + 1 < length;) {
    const Pair& kerned = pair(indices[i], indices[i + 1]);
    run[i].advance += kerned.firstAdvance;
    run[i].offset += kerned.firstOffset;
    run[i + 1].advance += kerned.secondAdvance;
    run[i + 1].offset += kerned.secondOffset;
    i += kerned.skipsSecond ? 2 : 1;
  }
}

// Learns the characters from index `first` on, those before it being learned already: what HarfBuzz
// gives each of them alone, each pair and each string of three with one of them in it.
bool PairTableShaper::learn(hb_font_t* font, int first) {
  hb_buffer_t* buffer = hb_buffer_create();
  std::vector<ShapedGlyph> run;
  const auto shaped = [&](std::initializer_list<int> indices) -> const std::vector<ShapedGlyph>& {
    QString text;
    for (const int i : indices) text += QChar(characters_[i]);
    shapeWithHarfBuzz(font, buffer, text, run, latin_);
    return run;
  };
  const int n = size_;
  bool agrees = true;
  for (int a = first; a < n && agrees; ++a) {
    const auto& one = shaped({a});
    agrees = one.size() == 1 && one[0].cluster == 0 && one[0].glyph != 0;
    if (agrees) single_[a] = one[0];
  }
  for (int a = 0; a < n && agrees; ++a)
    for (int b = a < first ? first : 0; b < n && agrees; ++b) {
      const auto& two = shaped({a, b});
      agrees = two.size() == 2 && two[0].glyph == single_[a].glyph && two[1].glyph == single_[b].glyph &&
               two[1].cluster == 1;
      if (!agrees) break;
      Pair& kerned = pair(a, b);
      kerned.firstAdvance = two[0].advance - single_[a].advance;
      kerned.firstOffset = two[0].offset - single_[a].offset;
      kerned.secondAdvance = two[1].advance - single_[b].advance;
      kerned.secondOffset = two[1].offset - single_[b].offset;
    }
  // Whether a pair keeps its second glyph out of the next pair shows only in three characters: the
  // pair is taken as skipping when some following pair that moves glyphs is left unapplied.
  std::vector<ShapedGlyph> placed;
  for (int a = 0; a < n && agrees; ++a)
    for (int b = 0; b < n && agrees; ++b) {
      Pair& kerned = pair(a, b);
      const bool learnedBefore = a < first && b < first;
      for (int c = learnedBefore ? first : 0; c < n && agrees && !kerned.skipsSecond; ++c) {
        if (!pair(b, c).moves()) continue;
        const int indices[] = {a, b, c};
        place(indices, 3, placed);
        if (shaped({a, b, c}) == placed) continue;
        kerned.skipsSecond = true;
        // The strings of three checked with that pair before would no longer be placed as they were.
        agrees = !learnedBefore;
      }
    }
  // The table is only used when it gives what HarfBuzz gives for every string of three.
  for (int a = 0; a < n && agrees; ++a)
    for (int b = 0; b < n && agrees; ++b)
      for (int c = a < first && b < first ? first : 0; c < n && agrees; ++c) {
        const int indices[] = {a, b, c};
        place(indices, 3, placed);
        agrees = shaped({a, b, c}) == placed;
      }
  hb_buffer_destroy(buffer);
  return agrees;
}

}  // namespace korva::report
