#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korva::sqlite {

// Oracle's text forms of numbers and dates (TO_CHAR, TO_DATE, implicit conversions).

// A number as Oracle prints it without a format: no trailing zeros, ".5" for 0.5, "-.5".
std::string formatNumber(double value, char decimalCharacter = '.');

// TO_CHAR(number, format): 9, 0, FM, D, G, '.', ',', S, MI. Returns "#..." when the value does not fit.
// Throws OracleError ORA-01481 on a format it does not know.
std::string formatNumberWithModel(double value, std::string_view format, char decimalCharacter,
                                  char groupSeparator);
// The same for an exact decimal: every digit the model has places for is the value's own, past the
// 15 or so a double holds.
std::string formatNumberWithModel(const class Decimal& value, std::string_view format, char decimalCharacter,
                                  char groupSeparator);

// TO_NUMBER(text, format): 9 and 0 (digit positions), D or '.' (the decimal character: the session's
// or the period), G or ',' (the group separator: the session's or the comma), a leading or trailing
// S (the sign, required), a trailing MI (a minus or a blank), $, FM. The text must fit the model: no
// more digits than it has places on either side of the decimal character, group separators only
// where the model has them (fewer leading digits are fine), a leading minus when there is no S or
// MI. Throws ORA-01722 when the text does not fit, ORA-01481 on any other element or on D or G mixed
// with '.' or ','.
double readNumberWithModel(std::string_view text, std::string_view format, char decimalCharacter,
                           char groupSeparator);

// TO_CHAR(date, format). Elements: YYYY, YYY, YY, Y, Y,YYY, RRRR, RR, YEAR, IYYY, IYY, IY, I, CC, Q, MM,
// MON, MONTH, RM, WW, IW, W, DDD, DD, D, DY, DAY, J, HH, HH12, HH24, MI, SS, SSSSS, AM/PM, A.M./P.M.,
// AD/BC, A.D./B.C.; after a number TH, SP, SPTH or THSP; "quoted text" and the punctuation - / , . ; :
// and blanks as written; FM switches fill mode (no leading zeros, names not padded to the longest
// name), FX is accepted. Any other element (FF and the time zone ones included: a DATE has neither)
// throws OracleError ORA-01821.
std::string formatDate(double days, std::string_view format);
// TO_CHAR(timestamp, format): the date elements, and FF (nine digits of the fraction of a second)
// or FF1..FF9 (that many), X the radix character ('.'). A day count keeps the fraction to the
// microsecond: FF9's last three digits are zeros.
std::string formatTimestamp(double days, std::string_view format);
// Reads text in a date format; a text that does not match throws the server's error (ORA-01839 for
// 31/02, ORA-01843 for month 13, ORA-01858 for a letter where a digit belongs, ORA-01861, ...).
// A format without a year takes the year of `today` (a day count), one without a month its month,
// as the server takes them from SYSDATE; without `today` the computer's local date. Without FX a
// separator matches any one separator and numbers may be short ('1/3/2025' for DD/MM/YYYY); after FX
// separators must be as written (ORA-01861), numbers at their full width unless FM (ORA-01862) and
// no element missing (ORA-01840).
double readDate(std::string_view text, std::string_view format, std::optional<double> today = std::nullopt);
// As readDate, with FF / FF1..FF9 (at most that many digits of a fraction of a second) and X (the
// radix character) too: TO_TIMESTAMP.
double readTimestamp(std::string_view text, std::string_view format,
                     std::optional<double> today = std::nullopt);
// As readDate; nullopt when the text does not match.
std::optional<double> parseDate(std::string_view text, std::string_view format,
                                std::optional<double> today = std::nullopt);

// The server's text of an interval: a day interval (`value` in days) as +DD HH:MI:SS[.FFFFFF] with
// `leadingDigits` digits of days and `fractionDigits` of the second, a month interval (`value` in
// months) as +YY-MM with `leadingDigits` digits of years.
std::string formatInterval(double value, bool yearMonth, int leadingDigits, int fractionDigits);

// Rounds half away from zero at `places` decimals, as the server's decimal NUMBER does: a binary
// double just below the half (1.005 is 1.00499999...) still rounds up.
double roundHalfAwayFromZero(double value, int places);

// Calendar helpers on the day count (days since 1899-12-30).
double daysFromCivil(int year, int month, int day);
void civilFromDays(double days, int& year, int& month, int& day);

}  // namespace korva::sqlite
