// INITCAP, ASCII, TRANSLATE, the REGEXP_ family and TRIM's one-character set, with the server's
// semantics: characters not bytes, '' is NULL, positions from 1. Regular expressions are the
// server's POSIX-style patterns read by PCRE (QRegularExpression), with the match parameters
// i (ignore case), c (respect case), n (dot matches a newline), m (multi-line) and x (ignore blanks).
#include <QRegularExpression>
#include <QString>
#include <cmath>

#include "platform/sqlite/function_arguments.h"
#include "platform/sqlite/oracle_error.h"

namespace korva::sqlite {

namespace {

// Tells an absent argument from a null one: a call too short to reach `index` gets `fallback`,
// while an argument with no number gives nullopt, which the callers turn into a NULL result. A
// fraction is cut toward zero, so 2.9 counts as 2 and -2.9 as -2.
std::optional<long long> wholeArgument(Args args, size_t index, const Session& s, long long fallback) {
  if (args.size() <= index) return fallback;
  const auto n = numberOf(args[index], s);
  if (!n) return std::nullopt;
  return static_cast<long long>(std::trunc(*n));
}

// Compiles the pattern for all the REGEXP_ functions. `flagsIndex` differs because each function
// has its match parameter at another place. A null pattern gives nullopt before the flags are
// looked at; null flags count as none.
std::optional<QRegularExpression> patternOf(Args args, size_t patternIndex, size_t flagsIndex,
                                            const Session& s) {
  const auto pattern = textOf(args[patternIndex], s);
  if (!pattern) return std::nullopt;
  QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
  if (args.size() > flagsIndex) {
    // Flags apply from left to right, so the later of i and c wins: 'ic' respects case, 'ci'
    // ignores it.
    for (char flag : textOf(args[flagsIndex], s).value_or("")) {
      switch (flag) {
        case 'i':
          options |= QRegularExpression::CaseInsensitiveOption;
          break;
        case 'c':
          options &= ~QRegularExpression::CaseInsensitiveOption;
          break;
        case 'n':
          options |= QRegularExpression::DotMatchesEverythingOption;
          break;
        case 'm':
          options |= QRegularExpression::MultilineOption;
          break;
        case 'x':
          options |= QRegularExpression::ExtendedPatternSyntaxOption;
          break;
        default:
          throw OracleError(1760, "illegal argument for function");
      }
    }
  }
  QRegularExpression re(QString::fromStdString(*pattern), options);
  // An invalid expression would simply match nothing in Qt, so it has to be turned into an error
  // here.
  if (!re.isValid()) throw OracleError(12726, "unmatched bracket in regular expression");
  return re;
}

// The occurrence-th match at or after character `position` (1-based), or an invalid match.
QRegularExpressionMatch nthMatch(const QRegularExpression& re, const QString& text, long long position,
                                 long long occurrence) {
  if (position < 1) throw OracleError(1428, "argument '" + std::to_string(position) + "' is out of range");
  if (occurrence < 1)
    throw OracleError(1428, "argument '" + std::to_string(occurrence) + "' is out of range");
  // Qt offsets start at 0, hence the minus one. Searching from an offset, not in a cut-off
  // substring, keeps the captured offsets relative to the whole text, which oraRegexpInstr relies
  // on.
  QRegularExpressionMatchIterator it = re.globalMatch(text, static_cast<qsizetype>(position - 1));
  QRegularExpressionMatch match;
  // Matches do not overlap: for 'aa' in 'aaaa' the second occurrence starts at character 3.
  // Running out early returns a default match, whose hasMatch() is false.
  for (long long i = 0; i < occurrence; ++i) {
    if (!it.hasNext()) return QRegularExpressionMatch();
    match = it.next();
  }
  return match;
}

// The pattern is compiled even when the text is null, so a bad pattern or flag raises its error
// before the NULL result is considered.
Value oraRegexpLike(Session& s, Args args) {
  const auto text = textOf(args[0], s);
  const auto re = patternOf(args, 1, 2, s);
  if (!text || !re) return Value::null();
  return Value::integer(re->match(QString::fromStdString(*text)).hasMatch() ? 1 : 0);
}

// REGEXP_SUBSTR(source, pattern[, position[, occurrence[, match[, subexpression]]]])
Value oraRegexpSubstr(Session& s, Args args) {
  const auto text = textOf(args[0], s);
  const auto re = patternOf(args, 1, 4, s);
  const auto position = wholeArgument(args, 2, s, 1), occurrence = wholeArgument(args, 3, s, 1);
  const auto group = wholeArgument(args, 5, s, 0);
  if (!text || !re || !position || !occurrence || !group) return Value::null();
  const QRegularExpressionMatch m = nthMatch(*re, QString::fromStdString(*text), *position, *occurrence);
  // lastCapturedIndex() is the highest group that captured something in this match, not the number
  // of groups in the pattern: with '(a)|(b)' on 'a' it is 1, so asking for group 2 gives NULL.
  // Group 0, the default, is the whole match.
  if (!m.hasMatch() || *group > m.lastCapturedIndex()) return Value::null();
  return textValue(m.captured(static_cast<int>(*group)).toStdString());
}

// REGEXP_INSTR(source, pattern[, position[, occurrence[, return option[, match[, subexpression]]]]])
Value oraRegexpInstr(Session& s, Args args) {
  const auto text = textOf(args[0], s);
  const auto re = patternOf(args, 1, 5, s);
  const auto position = wholeArgument(args, 2, s, 1), occurrence = wholeArgument(args, 3, s, 1);
  const auto after = wholeArgument(args, 4, s, 0), group = wholeArgument(args, 6, s, 0);
  if (!text || !re || !position || !occurrence || !after || !group) return Value::null();
  const QRegularExpressionMatch m = nthMatch(*re, QString::fromStdString(*text), *position, *occurrence);
  if (!m.hasMatch() || *group > m.lastCapturedIndex()) return Value::integer(0);
  const auto g = static_cast<int>(*group);
  // capturedEnd() is the offset just past the match, so adding one gives the position of the
  // following character: 'b' in 'abc' yields 2, or 3 when `after` is nonzero. A lower group that
  // took no part has offset -1 and so yields 0, the same as no match.
  return Value::integer(static_cast<std::int64_t>(*after ? m.capturedEnd(g) : m.capturedStart(g)) + 1);
}

Value oraRegexpCount(Session& s, Args args) {
  const auto text = textOf(args[0], s);
  const auto re = patternOf(args, 1, 3, s);
  const auto position = wholeArgument(args, 2, s, 1);
  if (!text || !re || !position) return Value::null();
  // This function walks the matches itself and does not go through nthMatch, so it needs its own
  // range check before the offset is computed.
  if (*position < 1) throw OracleError(1428, "argument '" + std::to_string(*position) + "' is out of range");
  std::int64_t count = 0;
  for (auto it = re->globalMatch(QString::fromStdString(*text), static_cast<qsizetype>(*position - 1));
       it.hasNext(); it.next())
    ++count;
  return Value::integer(count);
}

// REGEXP_REPLACE(source, pattern[, replacement[, position[, occurrence[, match]]]]): occurrence 0
// replaces every match; \1 to \9 in the replacement name the pattern's groups.
Value oraRegexpReplace(Session& s, Args args) {
  const auto text = textOf(args[0], s);
  if (!text) return Value::null();
  const auto re = patternOf(args, 1, 5, s);
  // Unlike in the other REGEXP_ functions, a null pattern leaves the text as it is. The text is
  // tested first, so a null text returns NULL without the pattern being compiled.
  if (!re) return Value::text(*text);
  // A missing or null replacement is empty text, which deletes the matches.
  const std::string replacement = args.size() > 2 ? textOf(args[2], s).value_or("") : "";
  const auto position = wholeArgument(args, 3, s, 1), occurrence = wholeArgument(args, 4, s, 0);
  if (!position || !occurrence) return Value::null();
  if (*position < 1 || *occurrence < 0)
    throw OracleError(1428,
                      "argument '" + std::to_string(std::min(*position, *occurrence)) + "' is out of range");
  const QString source = QString::fromStdString(*text), with = QString::fromStdString(replacement);
  QString out;
  // Offset in `source` up to which the text has already been written to `out`. Starting at 0 keeps
  // the characters before `position` in the result.
  qsizetype copied = 0;
  long long seen = 0;
  for (auto it = re->globalMatch(source, static_cast<qsizetype>(*position - 1)); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    // A skipped match leaves `copied` alone, so its text goes out with the next piece. Replacing
    // occurrence 2 of '[0-9]' in 'a1b2' by 'x' skips '1', then copies 'a1b' and adds 'x', giving
    // 'a1bx'.
    if (*occurrence != 0 && ++seen != *occurrence) continue;
    out += source.mid(copied, m.capturedStart() - copied);
    // The replacement is expanded anew for each match because its groups differ: '(a)(b)' with
    // '\2\1' turns 'ab' into 'ba'. A group that captured nothing adds nothing, and a backslash not
    // followed by a digit is written as it stands.
    for (qsizetype i = 0; i < with.size(); ++i) {
      if (with[i] == '\\' && i + 1 < with.size() && with[i + 1].isDigit()) {
        out += m.captured(with[i + 1].digitValue());
        ++i;
      } else {
        out += with[i];
      }
    }
    copied = m.capturedEnd();
    if (*occurrence != 0) break;
  }
  // Adds what follows the last replaced match, or the whole source when nothing was replaced.
  out += source.mid(copied);
  return textValue(out.toStdString());
}

// Each word's first letter upper case, the rest lower case; words are runs of letters and digits.
Value oraInitcap(Session& s, Args args) {
  const auto text = textOf(args[0], s);
  if (!text) return Value::null();
  QString q = QString::fromStdString(*text);
  bool startOfWord = true;
  for (QChar& c : q) {
    c = startOfWord ? c.toUpper() : c.toLower();
    // Digits continue a word, so '1st' keeps its small s, while any other character ends it:
    // "o'neil" becomes "O'Neil".
    startOfWord = !c.isLetterOrNumber();
  }
  return textValue(q.toStdString());
}

Value oraAscii(Session& s, Args args) {
  const auto text = textOf(args[0], s);
  if (!text) return Value::null();
  return Value::integer(static_cast<unsigned char>((*text)[0]));
}

// TRANSLATE(text, from, to): each character of `from` becomes the one at its place in `to`, or
// disappears when `to` is shorter.
Value oraTranslate(Session& s, Args args) {
  const auto text = textOf(args[0], s), from = textOf(args[1], s), to = textOf(args[2], s);
  if (!text || !from || !to) return Value::null();
  // Decoding to code points makes each character one place, whatever its length in UTF-8; byte
  // offsets would pair the wrong characters of `from` and `to`.
  const std::u32string source = decodeUtf8(*text), f = decodeUtf8(*from), t = decodeUtf8(*to);
  std::u32string out;
  for (char32_t c : source) {
    // The first place counts when `from` repeats a character. With from 'ab' and to 'x', 'abc'
    // becomes 'xc': a maps to x, b has no partner and is dropped, c is not in `from` and stays.
    const size_t at = f.find(c);
    if (at == std::u32string::npos)
      out += c;
    else if (at < t.size())
      out += t[at];
  }
  return textValue(std::u32string_view(out));
}

// TRIM(c FROM x) takes exactly one character.
Value oraTrimCharacter(Session& s, Args args) {
  const auto text = textOf(args[0], s);
  if (!text) return Value::null();
  if (decodeUtf8(*text).size() != 1) throw OracleError(30001, "trim set should have only one character");
  return Value::text(*text);
}

// The functions with -1 take optional arguments and test args.size() before reading those; they
// still read the first two unchecked, so a call needs at least text and pattern. The others index
// their arguments directly and depend on the count given here.
constexpr OracleFunction kFunctions[] = {
    {"ORA_REGEXP_LIKE", -1, true, oraRegexpLike},
    {"ORA_REGEXP_SUBSTR", -1, true, oraRegexpSubstr},
    {"ORA_REGEXP_INSTR", -1, true, oraRegexpInstr},
    {"ORA_REGEXP_REPLACE", -1, true, oraRegexpReplace},
    {"ORA_REGEXP_COUNT", -1, true, oraRegexpCount},
    {"ORA_INITCAP", 1, true, oraInitcap},
    {"ORA_ASCII", 1, true, oraAscii},
    {"ORA_TRANSLATE", 3, true, oraTranslate},
    {"ORA_TRIM_CHARACTER", 1, true, oraTrimCharacter},
};

}  // namespace

// The span points into a constant array of static storage, so it stays valid for the whole run.
std::span<const OracleFunction> textFunctions() {
  return kFunctions;
}

}  // namespace korva::sqlite
