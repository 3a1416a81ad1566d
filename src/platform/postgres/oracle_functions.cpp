#include "platform/postgres/oracle_functions.h"

namespace korva::postgres {

namespace {

// SQL functions rather than PL/pgSQL where they can be: the planner inlines them into the statement.
constexpr const char* kScript = R"SQL(
CREATE SCHEMA korva_ora;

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
  SELECT nullif(CASE WHEN model ~* '[DG]'
                     THEN translate(to_char(n, translate(model, 'DdGg', '..,,')), '.,',
                                    korva_ora.nls_decimal() || korva_ora.nls_group())
                     ELSE to_char(n, model) END, '')
$$;

-- A date as text: by the model, or by the session's date format. RR prints as YY.
CREATE FUNCTION korva_ora.to_char(d timestamp, model text) RETURNS text LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT nullif(to_char(d, replace(replace(model, 'RR', 'YY'), 'rr', 'yy')), '')
$$;
CREATE FUNCTION korva_ora.to_char(d timestamp) RETURNS text LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT korva_ora.to_char(d, korva_ora.nls_date_format())
$$;
)SQL";

}  // namespace

const char* oracleFunctionsScript() {
  return kScript;
}

}  // namespace korva::postgres
