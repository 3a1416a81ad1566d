/*
 * Supplies a SQL script, held as one constant string, that creates the schema korva_ora and fills
 * it with functions and aggregates answering as Oracle does on a PostgreSQL server, for instance
 * by turning empty text results into NULL. The functions build on each other: number and date
 * conversions read the session's settings through the nls_ helpers, date_unit feeds both
 * trunc_date and round_date, and Oracle-numbered errors go through raise_oracle. Helpers stand
 * before their callers because PostgreSQL by default checks the body of a SQL-language function
 * when it is created. The C++ side only hands the text out; it runs nothing itself.
 */
#include "platform/postgres/oracle_functions.h"

namespace korva::postgres {

namespace {

// SQL functions rather than PL/pgSQL where they can be: the planner inlines them into the statement.
constexpr const char* kScript = R"SQL(
CREATE SCHEMA korva_ora;

-- An error of Oracle's own number raised by a function here: SQLSTATE KORA0 with the message
-- "ORA-nnnnn: text", which the connection reports as that error.
-- Volatile, so that the planner never raises it early from a CASE branch that is not taken.
CREATE FUNCTION korva_ora.raise_oracle(code integer, message text) RETURNS text LANGUAGE plpgsql VOLATILE AS $$
BEGIN
  RAISE EXCEPTION 'ORA-%: %', lpad(code::text, 5, '0'), message USING ERRCODE = 'KORA0';
END
$$;
-- A double past NUMBER's range (10^126) is ORA-01426, as the embedded engine stores no such number.
CREATE FUNCTION korva_ora.number_of_double(d float8) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN abs(d) < 1e126 THEN d::numeric
              ELSE korva_ora.raise_oracle(1426, 'numeric overflow')::numeric END
$$;

-- The session's national settings, with the server's defaults until KORVA.SET_NLS_PARAMETERS or
-- ALTER SESSION sets them.
CREATE FUNCTION korva_ora.nls_decimal() RETURNS text LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT substr(coalesce(nullif(current_setting('korva.nls_numeric_characters', true), ''), '.,'), 1, 1)
$$;
CREATE FUNCTION korva_ora.nls_group() RETURNS text LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT substr(coalesce(nullif(current_setting('korva.nls_numeric_characters', true), ''), '.,'), 2, 1)
$$;
CREATE FUNCTION korva_ora.nls_date_format() RETURNS text LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT coalesce(nullif(current_setting('korva.nls_date_format', true), ''), 'DD-MON-RR')
$$;

-- SUBSTR: position 0 is 1, a negative position counts from the end (before the start: NULL), a
-- length below 1 is NULL, and so is an empty result.
CREATE FUNCTION korva_ora.substr(s text, pos numeric) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT nullif(CASE WHEN trunc(pos) > 0 THEN substring(s FROM trunc(pos)::int)
                     WHEN trunc(pos) = 0 THEN s
                     WHEN char_length(s) + trunc(pos) >= 0
                       THEN substring(s FROM (char_length(s) + trunc(pos) + 1)::int)
                END, '')
$$;
CREATE FUNCTION korva_ora.substr(s text, pos numeric, len numeric) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN trunc(len) >= 1 THEN
    nullif(CASE WHEN trunc(pos) > 0 THEN substring(s FROM trunc(pos)::int FOR trunc(len)::int)
                WHEN trunc(pos) = 0 THEN substring(s FROM 1 FOR trunc(len)::int)
                WHEN char_length(s) + trunc(pos) >= 0
                  THEN substring(s FROM (char_length(s) + trunc(pos) + 1)::int FOR trunc(len)::int)
           END, '') END
$$;

-- REPLACE: a NULL search leaves the text, a NULL replacement removes what is searched.
CREATE FUNCTION korva_ora.replace(s text, search text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT nullif(CASE WHEN search IS NULL OR search = '' THEN s ELSE replace(s, search, '') END, '')
$$;
CREATE FUNCTION korva_ora.replace(s text, search text, repl text) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT nullif(CASE WHEN search IS NULL OR search = '' THEN s ELSE replace(s, search, coalesce(repl, '')) END, '')
$$;

-- TRIM, LTRIM, RTRIM: blanks by default, or any of the characters of a set; nothing left is NULL.
CREATE FUNCTION korva_ora.trim(s text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT nullif(btrim(s, ' '), '')
$$;
CREATE FUNCTION korva_ora.ltrim(s text, set text DEFAULT ' ') RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT nullif(ltrim(s, set), '')
$$;
CREATE FUNCTION korva_ora.rtrim(s text, set text DEFAULT ' ') RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT nullif(rtrim(s, set), '')
$$;

-- LPAD, RPAD: to the length in characters (cut when longer); a length below 1 is NULL.
CREATE FUNCTION korva_ora.lpad(s text, n numeric, pad text DEFAULT ' ') RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN trunc(n) >= 1 THEN nullif(lpad(s, trunc(n)::int, pad), '') END
$$;
CREATE FUNCTION korva_ora.rpad(s text, n numeric, pad text DEFAULT ' ') RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN trunc(n) >= 1 THEN nullif(rpad(s, trunc(n)::int, pad), '') END
$$;

-- A number as text without a format: no trailing zeros, no zero before the decimal character,
-- which is the session's.
CREATE FUNCTION korva_ora.to_char(n numeric) RETURNS text LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT replace(regexp_replace(trim_scale(n)::text, '^(-?)0\.', '\1.'), '.', korva_ora.nls_decimal())
$$;

-- A number by a format model. The server's to_char takes '.' and ',' as the decimal point and the
-- group separator whatever its locale; a model written with D and G gets the session's characters
-- in their places afterwards (a model with '.' and ',' keeps them, as Oracle prints them).
CREATE FUNCTION korva_ora.to_char(n numeric, model text) RETURNS text LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT nullif(CASE WHEN model IS NULL THEN korva_ora.to_char(n)
                     WHEN model ~* '[DG]'
                     THEN translate(to_char(n, translate(model, 'DdGg', '..,,')), '.,',
                                    korva_ora.nls_decimal() || korva_ora.nls_group())
                     ELSE to_char(n, model) END, '')
$$;

-- A date as text: by the model, or by the session's date format. RR prints as YY.
CREATE FUNCTION korva_ora.to_char(d timestamp, model text) RETURNS text LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT nullif(to_char(d, replace(replace(coalesce(model, korva_ora.nls_date_format()), 'RR', 'YY'), 'rr', 'yy')), '')
$$;
CREATE FUNCTION korva_ora.to_char(d timestamp) RETURNS text LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT korva_ora.to_char(d, korva_ora.nls_date_format())
$$;

-- What the translator's text calls besides Oracle's own functions, with the embedded driver's answers.
-- Text passed where a number was written prints as the server prints it, and the other way round.
CREATE FUNCTION korva_ora.to_char(s text, model text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT nullif(s, '')
$$;
CREATE FUNCTION korva_ora.ltrim(s numeric, set numeric) RETURNS text LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT korva_ora.ltrim(korva_ora.to_char(s), korva_ora.to_char(set))
$$;
CREATE FUNCTION korva_ora.ltrim(s text, set numeric) RETURNS text LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT korva_ora.ltrim(s, korva_ora.to_char(set))
$$;
CREATE FUNCTION korva_ora.lpad(s numeric, n numeric, pad text DEFAULT ' ') RETURNS text
  LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT korva_ora.lpad(korva_ora.to_char(s), n, pad)
$$;
CREATE FUNCTION korva_ora.lpad(s numeric, n numeric, pad numeric) RETURNS text LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT korva_ora.lpad(korva_ora.to_char(s), n, korva_ora.to_char(pad))
$$;
CREATE FUNCTION korva_ora.lpad(s text, n numeric, pad numeric) RETURNS text LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT korva_ora.lpad(s, n, korva_ora.to_char(pad))
$$;
CREATE FUNCTION korva_ora.rpad(s numeric, n numeric, pad text DEFAULT ' ') RETURNS text
  LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT korva_ora.rpad(korva_ora.to_char(s), n, pad)
$$;
CREATE FUNCTION korva_ora.rpad(s numeric, n numeric, pad numeric) RETURNS text LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT korva_ora.rpad(korva_ora.to_char(s), n, korva_ora.to_char(pad))
$$;
CREATE FUNCTION korva_ora.rpad(s text, n numeric, pad numeric) RETURNS text LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT korva_ora.rpad(s, n, korva_ora.to_char(pad))
$$;
CREATE FUNCTION korva_ora.trim(s text, set text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT nullif(btrim(s, set), '')
$$;

-- || skips NULL operands; nothing left is NULL.
CREATE FUNCTION korva_ora.concat(VARIADIC parts text[]) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT nullif(array_to_string(parts, ''), '')
$$;

-- DECODE's test: NULL matches NULL; otherwise equal as the first search's type compares.
CREATE FUNCTION korva_ora.decode_match(v numeric, search numeric, first numeric) RETURNS boolean
  LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT v IS NOT DISTINCT FROM search
$$;
CREATE FUNCTION korva_ora.decode_match(v text, search text, first text) RETURNS boolean
  LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT nullif(v, '') IS NOT DISTINCT FROM nullif(search, '')
$$;
CREATE FUNCTION korva_ora.decode_match(v timestamp, search timestamp, first timestamp) RETURNS boolean
  LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT v IS NOT DISTINCT FROM search
$$;

-- Exact arithmetic. The signs say which terms are subtracted; a NULL term makes the sum NULL.
CREATE FUNCTION korva_ora.add(signs text, VARIADIC terms numeric[]) RETURNS numeric
  LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN bool_or(t IS NULL) THEN NULL
              ELSE trim_scale(sum(CASE WHEN substr(signs, i::int, 1) = '-' THEN -t ELSE t END)) END
    FROM unnest(terms) WITH ORDINALITY AS u(t, i)
$$;
CREATE FUNCTION korva_ora.mul(VARIADIC factors numeric[]) RETURNS numeric LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  product numeric := 1;
  f numeric;
BEGIN
  FOREACH f IN ARRAY factors LOOP
    IF f IS NULL THEN RETURN NULL; END IF;
    product := product * f;
  END LOOP;
  RETURN trim_scale(product);
END
$$;
-- Division to forty decimals (the server's own stops at twenty); by zero the server raises 22012.
CREATE FUNCTION korva_ora.div(a numeric, b numeric) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT trim_scale((a + 0.0000000000000000000000000000000000000000) / b)
$$;
CREATE FUNCTION korva_ora.mod(a numeric, b numeric) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN b = 0 THEN a ELSE mod(a, b) END
$$;
CREATE FUNCTION korva_ora.round(n numeric, places numeric DEFAULT 0) RETURNS numeric
  LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT trim_scale(round(n, trunc(places)::int))
$$;
CREATE FUNCTION korva_ora.trunc_number(n numeric, places numeric) RETURNS numeric
  LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT trim_scale(trunc(n, trunc(coalesce(places, 0))::int))
$$;
CREATE FUNCTION korva_ora.number(digits text) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT digits::numeric
$$;
-- Numbers sort and compare exactly on the server: the file's sort keys are the numbers themselves.
CREATE FUNCTION korva_ora.order_key(n numeric) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT n
$$;
CREATE FUNCTION korva_ora.key_number(n numeric) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT n
$$;
CREATE FUNCTION korva_ora.compare(a numeric, b numeric) RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT sign(a - b)::int
$$;

-- Text read as a number with the session's decimal character (22P02, ORA-01722, when it is none).
CREATE FUNCTION korva_ora.to_number(s text) RETURNS numeric LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT trim_scale(replace(btrim(nullif(s, '')), korva_ora.nls_decimal(), '.')::numeric)
$$;
CREATE FUNCTION korva_ora.to_number(s text, model text) RETURNS numeric LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT trim_scale(to_number(translate(nullif(s, ''), korva_ora.nls_decimal() || korva_ora.nls_group(), '.,'),
                              translate(model, 'DdGg', '..,,')))
$$;
CREATE FUNCTION korva_ora.to_number(n numeric) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT n
$$;
-- A number read by a model is first the text the session prints it as.
CREATE FUNCTION korva_ora.to_number(n numeric, model text) RETURNS numeric LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT korva_ora.to_number(korva_ora.to_char(n), model)
$$;
-- Text read as a date by the session's date format.
CREATE FUNCTION korva_ora.as_date(s text) RETURNS timestamp(0) LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT to_timestamp(nullif(s, ''), replace(replace(korva_ora.nls_date_format(), 'RR', 'YY'), 'rr', 'yy'))::timestamp(0)
$$;
-- TO_DATE: text by the model, or by the session's date format.
CREATE FUNCTION korva_ora.to_date(s text, model text DEFAULT NULL) RETURNS timestamp(0)
  LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT to_timestamp(nullif(s, ''), replace(replace(coalesce(model, korva_ora.nls_date_format()), 'RR', 'YY'),
                                             'rr', 'yy'))::timestamp(0)
$$;
CREATE FUNCTION korva_ora.as_date(d timestamp) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT d::timestamp(0)
$$;

-- DATE arithmetic in days: a date as its day number (days since 30-12-1899, fractions for the time)
-- and back, to the second, within the years Oracle's DATE holds (22008, ORA-01841, outside them).
CREATE FUNCTION korva_ora.day_number(d timestamp) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT korva_ora.div(extract(epoch FROM d - timestamp '1899-12-30'), 86400)
$$;
CREATE FUNCTION korva_ora.day_date(days numeric) RETURNS timestamp(0) LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  d timestamp(0) := timestamp '1899-12-30' + make_interval(secs => round(days * 86400));
BEGIN
  IF d < timestamp '4712-01-01 00:00:00 BC' OR d >= timestamp '10000-01-01' THEN
    RAISE EXCEPTION 'full year must be between -4713 and +9999, and not be 0' USING ERRCODE = '22008';
  END IF;
  RETURN d;
END
$$;
-- ADD_MONTHS: the same day n months on (the month's last day when it has fewer); from a month's last
-- day, the last day of the month reached. The time of day is kept, as LAST_DAY keeps it.
CREATE FUNCTION korva_ora.add_months(d timestamp, n numeric) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN date_trunc('day', d) = date_trunc('month', d) + interval '1 month' - interval '1 day'
              THEN date_trunc('month', d) + make_interval(months => trunc(n)::int + 1) - interval '1 day'
                   + (d - date_trunc('day', d))
              ELSE d + make_interval(months => trunc(n)::int) END::timestamp(0)
$$;
CREATE FUNCTION korva_ora.last_day(d timestamp) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT (date_trunc('month', d) + interval '1 month' - interval '1 day' + (d - date_trunc('day', d)))::timestamp(0)
$$;
-- EXTRACT of a DATE's field (YEAR, MONTH, DAY, HOUR, MINUTE, SECOND) as a whole number.
CREATE FUNCTION korva_ora.extract(field text, d timestamp) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT trunc(CASE upper(field) WHEN 'YEAR' THEN extract(year FROM d) WHEN 'MONTH' THEN extract(month FROM d)
                 WHEN 'DAY' THEN extract(day FROM d) WHEN 'HOUR' THEN extract(hour FROM d)
                 WHEN 'MINUTE' THEN extract(minute FROM d) ELSE extract(second FROM d) END)
$$;

-- The unit of a date that TRUNC and ROUND name by a format: where it begins, where the next one
-- begins, and where ROUND goes up to the next (the 16th of a month, the 1st of July, the middle of
-- the rest). An unknown format is ORA-01899.
CREATE FUNCTION korva_ora.date_unit(d timestamp, model text, OUT first timestamp, OUT next timestamp,
                                    OUT half timestamp) LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  f text := upper(coalesce(model, 'DD'));
  day timestamp := date_trunc('day', d);
  y int := extract(year FROM d)::int;
  iso int := extract(isoyear FROM d)::int;
BEGIN
  IF f IN ('DD', 'DDD', 'J') THEN
    first := day; next := day + interval '1 day';
  ELSIF f IN ('CC', 'SCC') THEN
    first := make_date((y - 1) / 100 * 100 + 1, 1, 1); next := first + interval '100 years';
    half := first + interval '50 years';
  ELSIF f IN ('SYYYY', 'YYYY', 'YEAR', 'SYEAR', 'YYY', 'YY', 'Y') THEN
    first := date_trunc('year', d); next := first + interval '1 year'; half := first + interval '6 months';
  ELSIF f IN ('IYYY', 'IYY', 'IY', 'I') THEN
    first := date_trunc('week', make_date(iso, 1, 4)); next := date_trunc('week', make_date(iso + 1, 1, 4));
  ELSIF f = 'Q' THEN
    first := date_trunc('quarter', d); next := first + interval '3 months';
    half := first + interval '1 month 15 days';
  ELSIF f IN ('MONTH', 'MON', 'MM', 'RM') THEN
    first := date_trunc('month', d); next := first + interval '1 month'; half := first + interval '15 days';
  ELSIF f = 'WW' THEN
    first := make_date(y, 1, 1) + 7 * ((day::date - make_date(y, 1, 1)) / 7); next := first + interval '7 days';
  ELSIF f = 'IW' THEN
    first := date_trunc('week', d); next := first + interval '7 days';
  ELSIF f = 'W' THEN
    first := date_trunc('month', d) + make_interval(days => 7 * ((extract(day FROM d)::int - 1) / 7));
    next := first + interval '7 days';
  ELSIF f IN ('DAY', 'DY', 'D') THEN
    first := day - make_interval(days => extract(dow FROM d)::int); next := first + interval '7 days';
  ELSIF f IN ('HH', 'HH12', 'HH24') THEN
    first := date_trunc('hour', d); next := first + interval '1 hour';
  ELSIF f = 'MI' THEN
    first := date_trunc('minute', d); next := first + interval '1 minute';
  ELSE
    PERFORM korva_ora.raise_oracle(1899, 'bad precision specifier');
  END IF;
  half := coalesce(half, first + (next - first) / 2);
END
$$;
-- A date past the calendar's last day (31 December 9999) is ORA-01841, as the server keeps no later.
CREATE FUNCTION korva_ora.in_calendar(d timestamp) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN d < '10000-01-01' THEN d
              ELSE korva_ora.raise_oracle(1841, '(full) year must be between -4713 and +9999, and not be 0')::timestamp END
$$;
-- TRUNC and ROUND of a date by a format.
CREATE FUNCTION korva_ora.trunc_date(d timestamp, model text) RETURNS timestamp(0)
  LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT (korva_ora.date_unit(d, model)).first
$$;
CREATE FUNCTION korva_ora.round_date(d timestamp, model text) RETURNS timestamp(0)
  LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT korva_ora.in_calendar(CASE WHEN d >= u.half THEN u.next ELSE u.first END)
    FROM korva_ora.date_unit(d, model) u
$$;
-- MONTHS_BETWEEN: whole months when both are the same day of the month or both the last; otherwise
-- the rest in 31-day months, the time of day included, in binary doubles as the embedded engine counts.
CREATE FUNCTION korva_ora.months_between(a timestamp, b timestamp) RETURNS numeric
  LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN extract(day FROM a) = extract(day FROM b)
                   OR (date_trunc('day', a) = date_trunc('month', a) + interval '1 month - 1 day'
                       AND date_trunc('day', b) = date_trunc('month', b) + interval '1 month - 1 day')
              THEN months::numeric
              ELSE korva_ora.number_of_double(months + (extract(epoch FROM a - date_trunc('month', a))::float8 -
                                                        extract(epoch FROM b - date_trunc('month', b))::float8) /
                                                       (86400.0 * 31)) END
    FROM (SELECT ((extract(year FROM a) - extract(year FROM b)) * 12 + extract(month FROM a) -
                  extract(month FROM b))::float8 AS months) m
$$;
-- NEXT_DAY(date, 'MONDAY' or 'MON'): the first such weekday after the date, its time kept.
CREATE FUNCTION korva_ora.next_day(d timestamp, name text) RETURNS timestamp(0)
  LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  wanted text := rtrim(upper(name), ' ');
  names text[] := ARRAY['SUNDAY', 'MONDAY', 'TUESDAY', 'WEDNESDAY', 'THURSDAY', 'FRIDAY', 'SATURDAY'];
  target int;
  ahead int;
BEGIN
  IF d IS NULL OR nullif(name, '') IS NULL THEN RETURN NULL; END IF;
  FOR i IN 1..7 LOOP
    IF wanted = names[i] OR (length(wanted) >= 3 AND starts_with(names[i], wanted)) THEN
      target := i - 1;
      EXIT;
    END IF;
  END LOOP;
  IF target IS NULL THEN PERFORM korva_ora.raise_oracle(1846, 'not a valid day of the week'); END IF;
  ahead := (target - extract(dow FROM d)::int + 7) % 7;
  RETURN korva_ora.in_calendar(d + make_interval(days => CASE WHEN ahead = 0 THEN 7 ELSE ahead END));
END
$$;
CREATE FUNCTION korva_ora.bad_date_format(model text) RETURNS timestamp LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  RAISE EXCEPTION 'date format not recognized: %', model USING ERRCODE = '22007';
END
$$;

-- NVL as the embedded driver evaluates it: both arguments first (a fallback that cannot convert raises
-- even when it is not needed), then the first unless it is NULL.
CREATE FUNCTION korva_ora.nvl(a anycompatible, b anycompatible) RETURNS anycompatible
  LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
BEGIN
  RETURN coalesce(a, b);
END
$$;

-- GREATEST, LEAST: NULL when any argument is; text by its bytes.
CREATE FUNCTION korva_ora.greatest(VARIADIC v numeric[]) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN array_position(v, NULL) IS NULL THEN (SELECT max(x) FROM unnest(v) x) END
$$;
CREATE FUNCTION korva_ora.greatest(VARIADIC v text[]) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN array_position(v, NULL) IS NULL THEN (SELECT max(x COLLATE "C") FROM unnest(v) x) END
$$;
CREATE FUNCTION korva_ora.greatest(VARIADIC v timestamp[]) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN array_position(v, NULL) IS NULL THEN (SELECT max(x) FROM unnest(v) x) END
$$;
CREATE FUNCTION korva_ora.least(VARIADIC v numeric[]) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN array_position(v, NULL) IS NULL THEN (SELECT min(x) FROM unnest(v) x) END
$$;
CREATE FUNCTION korva_ora.least(VARIADIC v text[]) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN array_position(v, NULL) IS NULL THEN (SELECT min(x COLLATE "C") FROM unnest(v) x) END
$$;
CREATE FUNCTION korva_ora.least(VARIADIC v timestamp[]) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN array_position(v, NULL) IS NULL THEN (SELECT min(x) FROM unnest(v) x) END
$$;

-- INSTR: the position of the n-th occurrence, searching forward from a positive position or
-- backward from a negative one (counted from the end); 0 when there is none; occurrence below 1 is
-- ORA-01428 (22003 would say precision: the server's 22023, invalid parameter).
CREATE FUNCTION korva_ora.instr(s text, sub text, pos numeric DEFAULT 1, occurrence numeric DEFAULT 1)
  RETURNS numeric LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  p integer := trunc(pos);
  n integer := trunc(occurrence);
  len integer := char_length(s);
  sublen integer := char_length(sub);
  at integer;
BEGIN
  IF s IS NULL OR sub IS NULL OR pos IS NULL OR occurrence IS NULL THEN RETURN NULL; END IF;
  IF n < 1 THEN
    RAISE EXCEPTION 'argument ''%'' is out of range', n USING ERRCODE = '22023';
  END IF;
  IF p = 0 THEN RETURN 0; END IF;
  IF p > 0 THEN
    at := p;
    WHILE at + sublen - 1 <= len LOOP
      IF substring(s FROM at FOR sublen) = sub THEN
        n := n - 1;
        IF n = 0 THEN RETURN at; END IF;
      END IF;
      at := at + 1;
    END LOOP;
    RETURN 0;
  END IF;
  at := least(len + p + 1, len - sublen + 1);
  WHILE at >= 1 LOOP
    IF substring(s FROM at FOR sublen) = sub THEN
      n := n - 1;
      IF n = 0 THEN RETURN at; END IF;
    END IF;
    at := at - 1;
  END LOOP;
  RETURN 0;
END
$$;

-- A value written into a column: NUMBER(p, s) rounds to s places and refuses more digits than p
-- leaves before the point (22003); text fits the column's bytes (22001), CHAR is padded with blanks.
CREATE FUNCTION korva_ora.store_number(n numeric, p integer, s integer) RETURNS numeric
  LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  v numeric := CASE WHEN s >= 0 THEN round(n, s) ELSE n END;
BEGIN
  IF p > 0 AND v IS NOT NULL AND abs(trunc(v)) >= 10::numeric ^ (p - greatest(s, 0)) THEN
    RAISE EXCEPTION 'value larger than specified precision allowed for this column' USING ERRCODE = '22003';
  END IF;
  RETURN trim_scale(v);
END
$$;
CREATE FUNCTION korva_ora.store_text(t text, size integer, padded integer, path text) RETURNS text
  LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  v text := nullif(t, '');
BEGIN
  IF padded = 1 AND size > 0 THEN v := rpad(v, greatest(char_length(v), size)); END IF;
  IF size > 0 AND octet_length(v) > size THEN
    RAISE EXCEPTION 'value too large for column % (actual: %, maximum: %)', path, octet_length(v), size
      USING ERRCODE = '22001';
  END IF;
  RETURN v;
END
$$;

-- USER: the login of the connection (SET ROLE does not change it), in upper case as the server names
-- users; SYSDATE: the server's clock, to the whole second begun.
CREATE FUNCTION korva_ora.user_name() RETURNS text LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT upper(session_user)
$$;
CREATE FUNCTION korva_ora.sysdate() RETURNS timestamp(0) LANGUAGE sql VOLATILE AS $$
  SELECT date_trunc('second', clock_timestamp()::timestamp)::timestamp(0)
$$;

-- WM_CONCAT: the values joined by a comma, no blank; NULLs left out.
CREATE FUNCTION korva_ora.wm_concat_step(acc text, v text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN nullif(v, '') IS NULL THEN acc WHEN acc IS NULL THEN v ELSE acc || ',' || v END
$$;
CREATE AGGREGATE korva_ora.wm_concat(text) (SFUNC = korva_ora.wm_concat_step, STYPE = text);
CREATE FUNCTION korva_ora.wm_concat_step(acc text, v numeric) RETURNS text LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT korva_ora.wm_concat_step(acc, korva_ora.to_char(v))
$$;
CREATE AGGREGATE korva_ora.wm_concat(numeric) (SFUNC = korva_ora.wm_concat_step, STYPE = text);

-- TRIM(c FROM s) takes exactly one character.
CREATE FUNCTION korva_ora.trim_character(c text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN c IS NULL OR char_length(c) = 1 THEN c
              ELSE korva_ora.raise_oracle(30001, 'trim set should have only one character') END
$$;

-- INITCAP: each word's first letter upper case, the rest lower case; a word is a run of letters and
-- digits of any script (Unicode's classes, whatever collation the text carries).
CREATE FUNCTION korva_ora.initcap(s text) RETURNS text LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  out text := '';
  c text;
  inWord boolean := false;
BEGIN
  IF s IS NULL THEN RETURN NULL; END IF;
  FOREACH c IN ARRAY regexp_split_to_array(s, '') LOOP
    c := CASE WHEN inWord THEN lower(c COLLATE "und-x-icu") ELSE upper(c COLLATE "und-x-icu") END;
    out := out || c;
    inWord := c COLLATE "und-x-icu" ~ '^[[:alnum:]]$';
  END LOOP;
  RETURN nullif(out, '');
END
$$;
-- ASCII: the first byte of the text's encoding; CHR: the character of a code point.
CREATE FUNCTION korva_ora.ascii(s text) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT get_byte(convert_to(nullif(s, ''), 'UTF8'), 0)::numeric
$$;
CREATE FUNCTION korva_ora.chr(code numeric) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT nullif(chr(trunc(code)::integer), '')
$$;
-- TRANSLATE: a character of `from` past the end of `to` disappears.
CREATE FUNCTION korva_ora.translate(s text, f text, t text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT nullif(translate(s, f, t), '')
$$;

-- POWER, SQRT, EXP, LN, LOG in binary doubles, as the embedded engine computes them; an argument
-- outside the function's domain is ORA-01428.
CREATE FUNCTION korva_ora.out_of_range(n numeric) RETURNS numeric LANGUAGE plpgsql VOLATILE AS $$
BEGIN
  RAISE EXCEPTION 'argument ''%'' is out of range', n USING ERRCODE = '22023';
END
$$;
CREATE FUNCTION korva_ora.power(b numeric, e numeric) RETURNS numeric LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
BEGIN
  IF b < 0 AND e <> trunc(e) THEN RETURN korva_ora.out_of_range(b); END IF;
  RETURN korva_ora.number_of_double(power(b::float8, e::float8));
EXCEPTION WHEN numeric_value_out_of_range THEN
  RETURN korva_ora.raise_oracle(1426, 'numeric overflow');
END
$$;
CREATE FUNCTION korva_ora.sqrt(n numeric) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN n < 0 THEN korva_ora.out_of_range(n) ELSE sqrt(n::float8)::numeric END
$$;
CREATE FUNCTION korva_ora.exp(n numeric) RETURNS numeric LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
BEGIN
  RETURN korva_ora.number_of_double(exp(n::float8));
EXCEPTION WHEN numeric_value_out_of_range THEN
  RETURN korva_ora.raise_oracle(1426, 'numeric overflow');
END
$$;
CREATE FUNCTION korva_ora.ln(n numeric) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN n <= 0 THEN korva_ora.out_of_range(n) ELSE ln(n::float8)::numeric END
$$;
CREATE FUNCTION korva_ora.log(b numeric, n numeric) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN b <= 0 OR b = 1 THEN korva_ora.out_of_range(b)
              WHEN n <= 0 THEN korva_ora.out_of_range(n)
              ELSE (ln(n::float8) / ln(b::float8))::numeric END
$$;
-- BITAND of the arguments' whole parts.
CREATE FUNCTION korva_ora.bitand(a numeric, b numeric) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT (trunc(a)::bigint & trunc(b)::bigint)::numeric
$$;
-- REGEXP_*: the server's own (PostgreSQL 15 has Oracle's forms), with the match parameter as its flags:
-- i and c the case, n a dot that matches a line break ('s'), m ^ and $ at every line ('n'; both: 'w';
-- neither: 'p', Oracle's default), x blanks ignored; any other letter is ORA-01760. NULL never
-- becomes '' and a NULL pattern leaves REGEXP_REPLACE's text as it is.
CREATE FUNCTION korva_ora.regexp_flags(match text) RETURNS text LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  anyCase boolean := false;
  dotAll boolean := false;
  lines boolean := false;
  blanks boolean := false;
  c text;
BEGIN
  FOREACH c IN ARRAY regexp_split_to_array(coalesce(match, ''), '') LOOP
    CASE c
      WHEN '' THEN NULL;
      WHEN 'i' THEN anyCase := true;
      WHEN 'c' THEN anyCase := false;
      WHEN 'n' THEN dotAll := true;
      WHEN 'm' THEN lines := true;
      WHEN 'x' THEN blanks := true;
      ELSE PERFORM korva_ora.raise_oracle(1760, 'illegal argument for function');
    END CASE;
  END LOOP;
  RETURN CASE WHEN anyCase THEN 'i' ELSE 'c' END || CASE WHEN blanks THEN 'x' ELSE '' END ||
         CASE WHEN dotAll AND lines THEN 'w' WHEN dotAll THEN 's' WHEN lines THEN 'n' ELSE 'p' END;
END
$$;
CREATE FUNCTION korva_ora.regexp_like(s text, p text, m text DEFAULT NULL) RETURNS boolean
  LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT regexp_like(s, p, korva_ora.regexp_flags(m))
$$;
CREATE FUNCTION korva_ora.regexp_substr(s text, p text, pos numeric DEFAULT 1, occurrence numeric DEFAULT 1,
                                        m text DEFAULT NULL, grp numeric DEFAULT 0) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT nullif(regexp_substr(s, p, trunc(pos)::int, trunc(occurrence)::int, korva_ora.regexp_flags(m),
                              trunc(grp)::int), '')
$$;
CREATE FUNCTION korva_ora.regexp_instr(s text, p text, pos numeric DEFAULT 1, occurrence numeric DEFAULT 1,
                                       after numeric DEFAULT 0, m text DEFAULT NULL, grp numeric DEFAULT 0)
  RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT regexp_instr(s, p, trunc(pos)::int, trunc(occurrence)::int, trunc(after)::int,
                      korva_ora.regexp_flags(m), trunc(grp)::int)::numeric
$$;
CREATE FUNCTION korva_ora.regexp_replace(s text, p text, r text DEFAULT NULL, pos numeric DEFAULT 1,
                                         occurrence numeric DEFAULT 0, m text DEFAULT NULL) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT nullif(CASE WHEN p IS NULL THEN s
                     ELSE regexp_replace(s, p, coalesce(r, ''), trunc(pos)::int, trunc(occurrence)::int,
                                         korva_ora.regexp_flags(m)) END, '')
$$;
CREATE FUNCTION korva_ora.regexp_count(s text, p text, pos numeric DEFAULT 1, m text DEFAULT NULL)
  RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT regexp_count(s, p, trunc(pos)::int, korva_ora.regexp_flags(m))::numeric
$$;
-- AVG: the exact sum over the count, to 38 significant digits as the server's NUMBER keeps it; NULLs
-- left out, NULL when nothing is averaged.
CREATE FUNCTION korva_ora.avg_step(acc numeric[], v numeric) RETURNS numeric[] LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN v IS NULL THEN acc ELSE ARRAY[coalesce(acc[1], 0) + v, coalesce(acc[2], 0) + 1] END
$$;
CREATE FUNCTION korva_ora.avg_final(acc numeric[]) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN q = 0 THEN 0 ELSE trim_scale(round(q, 37 - floor(log(abs(q)))::int)) END
    FROM (SELECT korva_ora.div(acc[1], acc[2]) AS q) d
$$;
CREATE AGGREGATE korva_ora.avg(numeric) (SFUNC = korva_ora.avg_step, STYPE = numeric[],
                                          FINALFUNC = korva_ora.avg_final);
)SQL";

}  // namespace

// The script is many statements in one string, and its function bodies contain semicolons between
// $$ marks, so a caller that cuts it at every semicolon would break the PL/pgSQL functions. Its
// CREATE statements have neither OR REPLACE nor IF NOT EXISTS, so running it where korva_ora
// already exists fails at the first one. Inside the bodies the schema prefix matters:
// korva_ora.replace calls a bare replace to reach the server's own function, and a search_path
// that puts korva_ora ahead of pg_catalog would make such a call find itself.
const char* oracleFunctionsScript() {
  // The pointer is to static storage, valid for the whole run of the program, and must not be
  // freed. As a raw literal the text reaches the caller with its backslashes intact, which the
  // regular expression in to_char(n) needs: 0.50 is trimmed to 0.5, then '^(-?)0\.' with '\1.'
  // leaves .5, and -0.50 gives -.5, before the session's decimal character goes in. The literal
  // ends at the first closing parenthesis followed by SQL and a double quote, so that sequence
  // can't appear inside the script.
  return kScript;
}

}  // namespace korva::postgres
