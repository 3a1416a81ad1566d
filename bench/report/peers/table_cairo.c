/*
 * Draws the table with cairo into a PDF stream whose bytes are counted and not kept. Cairo hands
 * each piece of output to count_bytes, which adds its length to the size held by table_pdf_cairo,
 * so that total is complete only once the surface is finished. Positions are given in millimetres
 * from the top left and converted to points when drawing.
 */
#include <cairo-pdf.h>
#include <cairo.h>
#include <stdio.h>

#include "table.h"

static const double points_per_mm = 72.0 / 25.4;

static cairo_status_t count_bytes(void* closure, const unsigned char* data, unsigned int length) {
  (void)data;
  *(size_t*)closure += length;
  return CAIRO_STATUS_SUCCESS;
}

/* Cairo places text by its baseline, so the ascent is added to the top edge. Right alignment
   shifts by all the free room and centring by half: 20 points of room start a centred text 10
   points in. A text wider than its column has negative room and begins left of it. */
static void show(cairo_t* cr, const char* text, double left_mm, double width_mm, double top_mm,
                 table_alignment alignment, double ascent) {
  double x = left_mm * points_per_mm;
  if (alignment != TABLE_LEFT) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text, &extents);
    const double room = width_mm * points_per_mm - extents.x_advance;
    x += alignment == TABLE_RIGHT ? room : room / 2;
  }
  cairo_move_to(cr, x, top_mm * points_per_mm + ascent);
  cairo_show_text(cr, text);
}

size_t table_pdf_cairo(int pages) {
  size_t size = 0;
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(count_bytes, &size, 210 * points_per_mm, 297 * points_per_mm);
  cairo_t* cr = cairo_create(surface);
  cairo_font_face_t* regular =
      cairo_toy_font_face_create("Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_font_face_t* bold =
      cairo_toy_font_face_create("Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_line_width(cr, 0.75);
  /* Runs on across pages: the second page begins with row 41. */
  int row = 1;
  char texts[TABLE_COLUMNS][32];
  char footer[48];
  for (int page = 1; page <= pages; ++page) {
    cairo_set_font_face(cr, bold);
    cairo_set_font_size(cr, 14);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    /* The title is split because a hex escape takes in all hex digits that follow, and the "a" of
       "as" is one. */
    show(cr,
         "Registro de pH em Meias Carca\xC3\xA7"
         "as",
         10, 190, 10, TABLE_LEFT, font.ascent);
    cairo_set_font_face(cr, regular);
    cairo_set_font_size(cr, 8);
    /* Font extents belong to the current face and size, so they are read again after the change
       from the 14 point title. */
    cairo_font_extents(cr, &font);
    for (int r = 0; r < TABLE_ROWS_PER_PAGE; ++r, ++row) {
      const double top = table_body_top_mm + r * table_row_mm;
      table_row_texts(row, texts);
      for (int c = 0; c < TABLE_COLUMNS; ++c) {
        const table_column* column = &table_columns[c];
        show(cr, texts[c], 10 + column->left_mm, column->width_mm, top, column->alignment, font.ascent);
        /* The rule stands 1 mm right of its column: for the first, 10 + 0 + 15 + 1 = 26 mm from
           the page's edge. */
        const double x = (10 + column->left_mm + column->width_mm + 1) * points_per_mm;
        cairo_move_to(cr, x, top * points_per_mm);
        cairo_line_to(cr, x, (top + table_row_mm) * points_per_mm);
        cairo_stroke(cr);
      }
    }
    snprintf(footer, sizeof footer, "P\xC3\xA1gina %d de %d", page, pages);
    show(cr, footer, 130, 70, 279, TABLE_RIGHT, font.ascent);
    cairo_show_page(cr);
  }
  cairo_font_face_destroy(regular);
  cairo_font_face_destroy(bold);
  cairo_destroy(cr);
  /* Finishing writes out what is left of the document through count_bytes, so the status and the
     size are read after it, and the status before the surface is destroyed. */
  cairo_surface_finish(surface);
  const int failed = cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return failed ? 0 : size;
}
