/*
 * Draws the logo from geometry and serialises it in memory as an uncompressed bitmap. The two
 * headers go first, 54 bytes together, then the pixel rows. A pixel's colour depends on its
 * coordinates alone, so no picture buffer is needed besides the output.
 */
#include "plantdb/company_logo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace korva::plantdb {
namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 80;

struct Rgb {
  std::uint8_t r, g, b;
};

struct Point {
  double x, y;
};

// Projects p onto the line through a and b and clamps the position to the segment, which rounds
// the stroke ends. The end points must differ, because the squared length is the divisor.
double distanceToSegment(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Colour of one pixel; y grows downwards as in a picture.
Rgb pixelAt(int x, int y) {
  const Rgb white{255, 255, 255}, wine{128, 20, 36}, grey{90, 90, 90}, lightGrey{170, 170, 170};
  const Point p{x + 0.5, y + 0.5};
  const bool inBadge = x >= 6 && x < 74 && y >= 6 && y < 74;
  if (inBadge) {
    // Compared with the distance from a stroke's centre line, so a stroke is about ten pixels
    // wide.
    const double stroke = 5.0;
    const bool inK = distanceToSegment(p, {24, 18}, {24, 62}) < stroke ||
                     distanceToSegment(p, {28, 42}, {56, 18}) < stroke ||
                     distanceToSegment(p, {34, 38}, {56, 62}) < stroke;
    return inK ? white : wine;
  }
  if (x >= 86 && x < 230 && y >= 22 && y < 36) return grey;
  if (x >= 86 && x < 196 && y >= 46 && y < 54) return lightGrey;
  return white;
}

// Emits the lowest byte first whatever the machine's own byte order: 54 in four bytes becomes 54,
// 0, 0, 0.
void putLittleEndian(std::vector<unsigned char>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::vector<unsigned char> demoCompanyLogoBmp() {
  // Rows are rounded up to a multiple of four bytes, as the format requires. 240 pixels give
  // exactly 720 bytes, so the padding loop below adds nothing at this width.
  const std::uint32_t rowBytes = (kWidth * 3 + 3) / 4 * 4;
  const std::uint32_t pixelBytes = rowBytes * kHeight;
  const std::uint32_t headerBytes = 14 + 40;
  std::vector<unsigned char> out;
  out.reserve(headerBytes + pixelBytes);
  out.push_back('B');
  out.push_back('M');
  putLittleEndian(out, headerBytes + pixelBytes, 4);
  putLittleEndian(out, 0, 4);
  putLittleEndian(out, headerBytes, 4);
  putLittleEndian(out, 40, 4);  // BITMAPINFOHEADER
  putLittleEndian(out, kWidth, 4);
  putLittleEndian(out, kHeight, 4);
  putLittleEndian(out, 1, 2);   // planes
  putLittleEndian(out, 24, 2);  // bits per pixel
  putLittleEndian(out, 0, 4);   // no compression
  putLittleEndian(out, pixelBytes, 4);
  putLittleEndian(out, 3780, 4);  // 96 dpi
  putLittleEndian(out, 3780, 4);
  putLittleEndian(out, 0, 4);
  putLittleEndian(out, 0, 4);
  for (int row = kHeight - 1; row >= 0; --row) {
    for (int x = 0; x < kWidth; ++x) {
      const Rgb c = pixelAt(x, row);
      out.push_back(c.b);
      out.push_back(c.g);
      out.push_back(c.r);
    }
    for (std::uint32_t pad = kWidth * 3; pad < rowBytes; ++pad) out.push_back(0);
  }
  return out;
}

}  // namespace korva::plantdb
