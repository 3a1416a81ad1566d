/*
 * Supplies the texts and the column geometry of the benchmark table, so that the PDF writers draw
 * the same content in the same places. A row's texts depend on its number alone, with no state
 * kept between calls. Lengths are in millimetres, and column offsets start at the left margin,
 * which the callers add.
 */
#include "table.h"

#include <stdio.h>
#include <string.h>

const table_column table_columns[TABLE_COLUMNS] = {{0, 15, TABLE_RIGHT},
                                                   {17, 30, TABLE_CENTER},
                                                   {50, 40, TABLE_CENTER},
                                                   {92, 15, TABLE_RIGHT},
                                                   {110, 60, TABLE_LEFT}};
const double table_row_mm = 247.0 / TABLE_ROWS_PER_PAGE;
const double table_body_top_mm = 30.0;

/* A dot goes in where the digits left are a multiple of three: in 1234 that is before the 2,
   giving 1.234. The test on i keeps 123 from starting with a dot. */
static void with_thousands(int value, char* out) {
  char digits[16];
  snprintf(digits, sizeof digits, "%d", value);
  const size_t length = strlen(digits);
  size_t at = 0;
  for (size_t i = 0; i < length; ++i) {
    if (i > 0 && (length - i) % 3 == 0) out[at++] = '.';
    out[at++] = digits[i];
  }
  out[at] = '\0';
}

void table_row_texts(int n, char texts[TABLE_COLUMNS][32]) {
  with_thousands(n, texts[0]);
  snprintf(texts[1], 32, "BR%d", 100000 + n * 7);
  const long seconds = 6L * 3600 + n * 37L; /* from 07/03/2024 00:00:00; a 20,000-row table stays in March */
  /* Row 2336 is 108032 seconds in, one day and 21632 seconds, so it reads 08/03/2024 06:00:32. */
  snprintf(texts[2], 32, "%02ld/03/2024 %02ld:%02ld:%02ld", 7 + seconds / 86400, seconds % 86400 / 3600,
           seconds % 3600 / 60, seconds % 60);
  const int hundredths = 540 + n % 90;
  snprintf(texts[3], 32, "%d,%02d", hundredths / 100, hundredths % 100);
  snprintf(texts[4], 32, "%s", n % 11 == 0 ? "Mercado interno" : "Exporta\xC3\xA7\xC3\xA3o");
}
