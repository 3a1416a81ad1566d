#pragma once

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QString>
#include <array>
#include <climits>
#include <memory>
#include <vector>

#include "platform/report/font_style.h"
#include "platform/report/pdf_shaping.h"

namespace korva::report {

// A text shaped in a font: the operand of its show-text operator (its glyphs in hexadecimal, with
// the adjustments where the shaping moved a glyph from the font's own advance, such as kerning)
// and its width in font units.
struct ShapedGlyphs {
  QByteArray showText;  // [<002A0048> 12 <0055>]
  int glyphCount = 0;
  int width = 0;
};

// One face of a PDF document: the same font file the screen draws with (Liberation Sans for
// "Arial", DejaVu Sans for "Verdana"), shaped with HarfBuzz as Qt shapes it, and embedded at the
// end as a subset of the glyphs the pages used. Glyph numbers are kept in the subset, so pages can
// be written before the document knows every glyph it needs.
class PdfFont {
 public:
  explicit PdfFont(const FontStyle& style);
  ~PdfFont();
  PdfFont(const PdfFont&) = delete;
  PdfFont& operator=(const PdfFont&) = delete;

  // Shapes a text and records its glyphs (and the characters they stand for) as used. What is
  // given stays valid until the next call.
  const ShapedGlyphs& shape(const QString& text);

  int unitsPerEm() const { return unitsPerEm_; }
  // The advance the font itself gives a glyph, in font units.
  int advance(unsigned glyph) const;
  // Distance from a line's top to its baseline, as a fraction of the em (as the layout measures).
  double ascentPerEm() const { return ascentPerEm_; }

  // The document's objects for this face, written by the caller: the subset font file, its
  // ToUnicode map and the dictionaries, with the subset tag before the PostScript name.
  QByteArray subsetFontFile() const;
  QByteArray toUnicodeCMap() const;
  QByteArray subsetName() const;  // ABCDEF+PostScriptName
  QByteArray widthsArray() const;
  QByteArray descriptorEntries() const;  // /Flags ... /FontBBox ... /Ascent ... of the descriptor

 private:
  struct Face;
  void fromRun(const QString& text, ShapedGlyphs& shaped);
  bool learnLettersOf(const QString& text);
  void recordCharacters(const QString& text, size_t glyph);

  std::unique_ptr<Face> face_;
  std::shared_ptr<const PairTableShaper> digits_;
  std::shared_ptr<const PairTableShaper> letters_;  // null until the process has learned a letter
  std::array<int, PairTableShaper::kLetterCount> letterMisses_{};  // texts HarfBuzz shaped for want of it
  std::vector<ShapedGlyph> run_;                                   // the text being shaped
  ShapedGlyphs once_;          // a number's glyphs, written straight away and not remembered
  std::vector<char> scratch_;  // a show-text operand being written

  int unitsPerEm_ = 1000;
  double ascentPerEm_ = 0.0;
  QMap<unsigned, QString> used_;  // glyph -> the characters it shows
  std::vector<bool> seen_;        // the glyphs in used_, for the look-up of every glyph shown
  static constexpr int kUnknownAdvance = INT_MIN;
  mutable std::vector<int> advances_;  // the font's own advances, asked of HarfBuzz once each
  static constexpr qsizetype kGeneration = 10000;
  QHash<QString, ShapedGlyphs> shaped_, older_;
};

}  // namespace korva::report
