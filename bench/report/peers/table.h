/* The 500-page table of report_bench.cpp as other PDF libraries write it, for the side-by-side
 * figures: the same page (A4 portrait, 10 mm margins), title, five columns with their alignment and
 * rules, 40 rows a page and "Página N de M" at the foot, in Liberation Sans, compressed. */
#ifndef KORVA_BENCH_PEER_TABLE_H
#define KORVA_BENCH_PEER_TABLE_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { TABLE_ROWS_PER_PAGE = 40, TABLE_COLUMNS = 5 };

typedef enum { TABLE_LEFT, TABLE_CENTER, TABLE_RIGHT } table_alignment;

typedef struct {
  double left_mm, width_mm;
  table_alignment alignment;
} table_column;

extern const table_column table_columns[TABLE_COLUMNS];
extern const double table_row_mm;      /* a row's height */
extern const double table_body_top_mm; /* the first row's top */

/* The texts of row `n` (from 1), as the report formats them: "1.234", "BR100007",
 * "07/03/2024 06:00:37", "5,44", "Exportação". */
void table_row_texts(int n, char texts[TABLE_COLUMNS][32]);

/* Each writes a document of `pages` pages into memory and gives its size in bytes (0 on failure). */
size_t table_pdf_cairo(int pages);
size_t table_pdf_libharu(int pages, const char* regular_ttf, const char* bold_ttf);

#ifdef __cplusplus
}
#endif

#endif
