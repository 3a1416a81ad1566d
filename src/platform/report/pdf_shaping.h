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

// Shapes a text with HarfBuzz, as Qt shapes it for the screen.
void shapeWithHarfBuzz(hb_font_t* font, hb_buffer_t* buffer, const QString& text,
                       std::vector<ShapedGlyph>& run);

// Numbers, dates and times are most of a report's texts met only once; shaping them through
// HarfBuzz costs far more than writing them. Their characters map one to one onto glyphs, and the
// only thing shaping does to them is pair kerning, so they are placed from a table of pairs that
// HarfBuzz itself filled in when the table was built, then checked against HarfBuzz for every
// string of three such characters. A face where that check fails shapes them through HarfBuzz.
class DigitRunShaper {
 public:
  static constexpr char16_t kCharacters[] = u"0123456789.,:/- ";
  static constexpr int kCount = sizeof kCharacters / sizeof kCharacters[0] - 1;

  // The table of the face, built once per process for each face file.
  static std::shared_ptr<const DigitRunShaper> forFace(hb_font_t* font, const QByteArray& faceFile);
  explicit DigitRunShaper(hb_font_t* font);

  bool usable() const { return usable_; }
  // Whether the text is only characters the table knows (false when the table is not usable).
  bool covers(const QString& text) const;
  // The same run HarfBuzz gives for a text the table covers.
  void shape(const QString& text, std::vector<ShapedGlyph>& run) const;

 private:
  struct Pair {
    int firstAdvance = 0, firstOffset = 0, secondAdvance = 0, secondOffset = 0;
    // The kerning took the pair's second glyph with it: that glyph does not start the next pair.
    bool skipsSecond = false;
    bool moves() const { return firstAdvance || firstOffset || secondAdvance || secondOffset; }
  };
  static int indexOf(char16_t c);
  void place(const int* indices, int length, std::vector<ShapedGlyph>& run) const;
  bool learn(hb_font_t* font);

  std::array<ShapedGlyph, kCount> single_{};
  std::array<Pair, kCount * kCount> pairs_{};
  bool usable_ = false;
};

}  // namespace korva::report
