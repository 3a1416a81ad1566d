/*
 * Checks the rules of SubstituiTexto with a table of texts, printing the rule that was broken when
 * a case fails.
 */
#include "session/substitui_texto.h"

#include <gtest/gtest.h>

TEST(SubstituiTexto, ReplacesLeftToRightWithoutOverlapOrRescan) {
  struct Case {
    const char* texto;
    const char* antigo;
    const char* novo;
    const char* esperado;
    const char* why;
  };
  // In "aaa" the match uses up two letters and the search resumes at the third, giving "ba".
  // Rescanning "abab" would never end, since the replacement contains "ab" again.
  const Case cases[] = {
      {"a--b--c", "--", "-", "a-b-c", "every occurrence"},
      {"aaa", "aa", "b", "ba", "no overlap"},
      {"abab", "ab", "abab", "abababab", "the replacement is never searched again"},
      {"texto", "", "x", "texto", "empty Antigo changes nothing"},
      {"  AND /*AND*/ and", "/*AND*/", "AND X = 1", "  AND AND X = 1 and", "exact case"},
      {"/*and*/", "/*AND*/", "x", "/*and*/", "case differs: not found"},
      {"", "a", "b", "", "empty text"},
      {"ação", "ç", "c", "acão", "accented letters"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(
        SubstituiTexto(QString::fromUtf8(c.texto), QString::fromUtf8(c.antigo), QString::fromUtf8(c.novo)),
        QString::fromUtf8(c.esperado))
        << c.why;
  }
}
