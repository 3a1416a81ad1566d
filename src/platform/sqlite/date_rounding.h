#pragma once

#include <string_view>

namespace korva::sqlite {

// TRUNC(date, format) and ROUND(date, format) on day counts (days since 1899-12-30). Formats, in any
// case: CC SCC; SYYYY YYYY YEAR SYEAR YYY YY Y; IYYY IYY IY I; Q; MONTH MON MM RM; WW; IW; W;
// DDD DD J; DAY DY D (weeks start on Sunday); HH HH12 HH24; MI. An empty format means DD.
// Another format: ORA-01898 / ORA-01899 as the server reports it.
double truncateDate(double days, std::string_view format);
// Rounds to the nearest unit: a day at noon, a month on the 16th, a year on July 1st, a quarter on
// the 16th of its second month, a century in its year 51, a week half-way, an hour at 30 minutes.
double roundDate(double days, std::string_view format);

}  // namespace korva::sqlite
