#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QRawFont;
struct hb_font_t;
struct hb_buffer_t;

namespace korva::report {

// One glyph of a shaped text, in font units.
struct ShapedGlyph {
  unsigned glyph;
  int advance;  // with kerning
  int offset;   // moved from its place along the line (kerning of a pair's second glyph)
  unsigned cluster;
  bool operator==(const ShapedGlyph&) const = default;
};

// The font file of a face Qt resolved, for HarfBuzz to shape and subset.
QByteArray fontFileFrom(const QRawFont& raw);

// Shapes a text with HarfBuzz, as Qt shapes it for the screen. `asLatin` shapes it as the script of
// a text with a Latin letter in it, whatever its characters.
void shapeWithHarfBuzz(hb_font_t* font, hb_buffer_t* buffer, const QString& text,
                       std::vector<ShapedGlyph>& run, bool asLatin = false);

// Numbers, dates and times are most of a report's texts met only once; shaping them through
// HarfBuzz costs far more than writing them. Their characters map one to one onto glyphs, and the
// only thing shaping does to them is pair kerning, so they are placed from a table of pairs that
// HarfBuzz itself filled in when the table was built, then checked against HarfBuzz for every
// string of three such characters. A face where that check fails shapes them through HarfBuzz.
//
// Codes such as ear tags ("BR100007") add capital letters, and a letter makes the whole text Latin,
// which some faces kern otherwise than a text of digits alone (Liberation Sans kerns "11" by its
// kern table, "A11" by its Latin pair positioning): those texts have a table of their own, shaped as
// Latin. Its letters are learned one by one, each when the texts met with it have cost HarfBuzz about
// what learning it costs (its pairs and every string of three with it, checked the same way); a
// letter that fails the check is left to HarfBuzz.
class PairTableShaper {
 public:
  static constexpr char16_t kCharacters[] = u"0123456789.,:/- ";
  static constexpr int kCount = sizeof kCharacters / sizeof kCharacters[0] - 1;
  static constexpr char16_t kLetters[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  static constexpr int kLetterCount = sizeof kLetters / sizeof kLetters[0] - 1;
  static constexpr int kCapacity = kCount + kLetterCount;

  // The numbers' table of the face, built once per process for each face file.
  static std::shared_ptr<const PairTableShaper> forFace(hb_font_t* font, const QByteArray& faceFile);
  // The face's table of texts with letters, with the letters learned so far in the process; null
  // before any was learned.
  static std::shared_ptr<const PairTableShaper> lettersForFace(const QByteArray& faceFile);
  // That table with the letters of the mask (bit i for kLetters[i]) learned or refused, for every
  // document from then on.
  static std::shared_ptr<const PairTableShaper> withLetters(hb_font_t* font, const QByteArray& faceFile,
                                                            std::uint32_t letters);
  // The letters of a text of only the table's characters and capitals, else 0.
  static std::uint32_t lettersIn(const QString& text);
  // The numbers' table, or (withLetters) the table of texts with letters, with none learned yet.
  explicit PairTableShaper(hb_font_t* font, bool withLetters = false);

  bool usable() const { return usable_; }
  // Whether the text is only characters the table knows (and, in the letters' table, has one of
  // them); false when the table is not usable.
  bool covers(const QString& text) const;
  // The letters the table would have to learn to cover the text: 0 when it covers it already, or
  // when the text has a character it can never cover.
  std::uint32_t lettersToLearn(const QString& text) const;
  // HarfBuzz calls that learning one more letter costs: about the texts that must miss it first.
  int learningCost() const { return learningCost(size_); }
  // The same for a table that knows `known` characters (a letters' table not yet made knows kCount).
  static int learningCost(int known) { return 6 * known * known; }
  // This table with the letters of the mask learned; a letter that does not pass is refused.
  PairTableShaper learned(hb_font_t* font, std::uint32_t letters) const;
  // The same run HarfBuzz gives for a text the table covers.
  void shape(const QString& text, std::vector<ShapedGlyph>& run) const;

 private:
  struct Pair {
    int firstAdvance = 0, firstOffset = 0, secondAdvance = 0, secondOffset = 0;
    // The kerning took the pair's second glyph with it: that glyph does not start the next pair.
    bool skipsSecond = false;
    bool moves() const { return firstAdvance || firstOffset || secondAdvance || secondOffset; }
  };
  static constexpr signed char kOutside = -1, kUnlearned = -2;
  int indexOf(char16_t c) const { return c < slots_.size() ? slots_[c] : kOutside; }
  Pair& pair(int a, int b) { return pairs_[a * kCapacity + b]; }
  const Pair& pair(int a, int b) const { return pairs_[a * kCapacity + b]; }
  void place(const int* indices, int length, std::vector<ShapedGlyph>& run) const;
  bool learn(hb_font_t* font, int first);

  bool latin_ = false;
  std::array<signed char, 128> slots_{};  // character -> index in the table, or kOutside, kUnlearned
  std::array<char16_t, kCapacity> characters_{};
  int size_ = 0;
  std::array<ShapedGlyph, kCapacity> single_{};
  std::array<Pair, kCapacity * kCapacity> pairs_{};
  bool usable_ = false;
};

}  // namespace korva::report
