/*
 * Writes the table with libharu into a stream in memory, reads it back and gives its size. A
 * library error goes to on_error, which jumps back to the setjmp in table_pdf_libharu, so the
 * drawing calls there check no status. Each page gets its rules first and then its texts in one
 * text object. libharu counts heights from the foot of the page, so distances from the top are
 * subtracted from 297 mm.
 */
#include <hpdf.h>
#include <setjmp.h>
#include <stdio.h>
#include <stdlib.h>

#include "table.h"

static const double points_per_mm = 72.0 / 25.4;

/* Does not return to the library: the jump lands in table_pdf_libharu, whose frame must still be
   active. */
static void on_error(HPDF_STATUS error, HPDF_STATUS detail, void* data) {
  fprintf(stderr, "libharu: error %04X, detail %u\n", (unsigned)error, (unsigned)detail);
  longjmp(*(jmp_buf*)data, 1);
}

static void show(HPDF_Page page, const char* text, double left_mm, double width_mm, double top_mm,
                 table_alignment alignment, double ascent) {
  double x = left_mm * points_per_mm;
  if (alignment != TABLE_LEFT) {
    const double room = width_mm * points_per_mm - HPDF_Page_TextWidth(page, text);
    x += alignment == TABLE_RIGHT ? room : room / 2;
  }
  /* The baseline lies one ascent below the top edge. With an ascent of 12 points, a text 10 mm
     from the top goes at 841.9 - 28.3 - 12, about 801.5 points. */
  HPDF_Page_TextOut(page, (HPDF_REAL)x, (HPDF_REAL)(297 * points_per_mm - top_mm * points_per_mm - ascent),
                    text);
}

size_t table_pdf_libharu(int pages, const char* regular_ttf, const char* bold_ttf) {
  jmp_buf failure;
  HPDF_Doc pdf = HPDF_New(on_error, &failure);
  if (!pdf) return 0;
  /* Gives 0 on the direct call and 1 after an error. `pdf` is set before this point and not
     changed later, so its value still holds after the jump. */
  if (setjmp(failure)) {
    HPDF_Free(pdf);
    return 0;
  }
  HPDF_SetCompressionMode(pdf, HPDF_COMP_ALL);
  /* Makes the "UTF-8" encoder known to the document; selecting it or asking for a font with it
     fails before this call. */
  HPDF_UseUTFEncodings(pdf);
  HPDF_SetCurrentEncoder(pdf, "UTF-8");
  HPDF_Font regular = HPDF_GetFont(pdf, HPDF_LoadTTFontFromFile(pdf, regular_ttf, HPDF_TRUE), "UTF-8");
  HPDF_Font bold = HPDF_GetFont(pdf, HPDF_LoadTTFontFromFile(pdf, bold_ttf, HPDF_TRUE), "UTF-8");
  /* The ascent comes in thousandths of the font size: 900 at 8 points is 7.2 points. */
  const double regular_ascent = HPDF_Font_GetAscent(regular) / 1000.0 * 8;
  const double bold_ascent = HPDF_Font_GetAscent(bold) / 1000.0 * 14;
  int row = 1;
  char texts[TABLE_COLUMNS][32];
  char footer[48];
  for (int p = 1; p <= pages; ++p) {
    HPDF_Page page = HPDF_AddPage(pdf);
    HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
    HPDF_Page_SetLineWidth(page, 0.75);
    /* Paths may not be drawn inside a text object, so the page's rules are finished before
       BeginText. `row` is left alone here and advances only with the texts. */
    for (int r = 0; r < TABLE_ROWS_PER_PAGE; ++r) {
      const double top = (297 - table_body_top_mm - r * table_row_mm) * points_per_mm;
      for (int c = 0; c < TABLE_COLUMNS; ++c) {
        const double x = (10 + table_columns[c].left_mm + table_columns[c].width_mm + 1) * points_per_mm;
        HPDF_Page_MoveTo(page, (HPDF_REAL)x, (HPDF_REAL)top);
        HPDF_Page_LineTo(page, (HPDF_REAL)x, (HPDF_REAL)(top - table_row_mm * points_per_mm));
        HPDF_Page_Stroke(page);
      }
    }
    HPDF_Page_BeginText(page);
    HPDF_Page_SetFontAndSize(page, bold, 14);
    show(page,
         "Registro de pH em Meias Carca\xC3\xA7"
         "as",
         10, 190, 10, TABLE_LEFT, bold_ascent);
    HPDF_Page_SetFontAndSize(page, regular, 8);
    for (int r = 0; r < TABLE_ROWS_PER_PAGE; ++r, ++row) {
      const double top = table_body_top_mm + r * table_row_mm;
      table_row_texts(row, texts);
      for (int c = 0; c < TABLE_COLUMNS; ++c)
        show(page, texts[c], 10 + table_columns[c].left_mm, table_columns[c].width_mm, top,
             table_columns[c].alignment, regular_ascent);
    }
    snprintf(footer, sizeof footer, "P\xC3\xA1gina %d de %d", p, pages);
    show(page, footer, 130, 70, 279, TABLE_RIGHT, regular_ascent);
    HPDF_Page_EndText(page);
  }
  HPDF_SaveToStream(pdf);
  size_t size = HPDF_GetStreamSize(pdf);
  HPDF_BYTE* bytes = malloc(size);
  /* Goes in as the room in the buffer and comes back as the bytes read; a count short of the
     stream's size is reported as failure. */
  HPDF_UINT32 read = (HPDF_UINT32)size;
  HPDF_ReadFromStream(pdf, bytes, &read);
  free(bytes);
  HPDF_Free(pdf);
  return read == size ? size : 0;
}
