-- The server dialect's built-ins that PostgreSQL lacks or answers differently, in the schema
-- vanto_dialect, which every session of the driver puts first on its search path (then orafce's
-- "oracle", then pg_catalog): an operator or function here takes the place of PostgreSQL's own of
-- the same name and argument types. See README.md for what comes from orafce and why.

CREATE SCHEMA vanto_dialect;
GRANT USAGE ON SCHEMA vanto_dialect TO PUBLIC;

-- DUAL: one row, DUMMY = 'X', read-only.
CREATE TABLE vanto_dialect."DUAL" ("DUMMY" varchar(1));
INSERT INTO vanto_dialect."DUAL" ("DUMMY") VALUES ('X');
GRANT SELECT ON vanto_dialect."DUAL" TO PUBLIC;

-- SYSDATE: the server machine's wall-clock time to the second. Sessions run in UTC (dates are
-- plain wall-clock values for the driver), so the zone is the one the cluster logs in: the
-- machine's, from initdb.
CREATE FUNCTION vanto_dialect.sysdate() RETURNS timestamp(0) LANGUAGE sql STABLE
AS $$ SELECT date_trunc('second', now() AT TIME ZONE current_setting('log_timezone'))::timestamp(0) $$;

-- USER: the logged-on user, upper case as the server names users.
CREATE FUNCTION vanto_dialect.username() RETURNS text LANGUAGE sql STABLE
AS $$ SELECT upper(session_user::text) $$;

-- The session's national-language settings, kept in session variables: the date format and the
-- decimal and group characters. The server's defaults until VANTO.SET_NLS_PARAMETERS.
CREATE FUNCTION vanto_dialect.nls_date_format() RETURNS text LANGUAGE sql STABLE
AS $$ SELECT coalesce(nullif(current_setting('vanto.nls_date_format', true), ''), 'DD-MON-RR') $$;
CREATE FUNCTION vanto_dialect.nls_decimal() RETURNS text LANGUAGE sql STABLE
AS $$ SELECT coalesce(nullif(current_setting('vanto.nls_decimal', true), ''), '.') $$;
CREATE FUNCTION vanto_dialect.nls_group() RETURNS text LANGUAGE sql STABLE
AS $$ SELECT coalesce(nullif(current_setting('vanto.nls_group', true), ''), ',') $$;

-- A format of the server for PostgreSQL's to_char/to_timestamp: the same letters, except that
-- the two-digit year RR is written YY.
CREATE FUNCTION vanto_dialect.pg_format(fmt text) RETURNS text LANGUAGE sql IMMUTABLE
AS $$ SELECT replace(fmt, 'RR', 'YY') $$;

-- A number as the server writes it without a format: the shortest decimal text, no leading zero
-- before the decimal character (.5, -.5), the session's decimal character.
CREATE FUNCTION vanto_dialect.number_text(n numeric) RETURNS text LANGUAGE sql STABLE
AS $$
  SELECT replace(regexp_replace(trim_scale(n)::text, '^(-?)0\.', '\1.'), '.', vanto_dialect.nls_decimal())
$$;

-- A date as the server writes it without a format: the session's date format.
CREATE FUNCTION vanto_dialect.date_text(d timestamp) RETURNS text LANGUAGE sql STABLE
AS $$ SELECT upper(pg_catalog.to_char(d, vanto_dialect.pg_format(vanto_dialect.nls_date_format()))) $$;

-- Any value turned into text as || and TO_CHAR without a format do.
CREATE FUNCTION vanto_dialect.text_of(v anyelement) RETURNS text LANGUAGE plpgsql STABLE
AS $$
BEGIN
  IF v IS NULL THEN
    RETURN NULL;
  ELSIF pg_typeof(v) IN ('numeric'::regtype, 'integer'::regtype, 'bigint'::regtype, 'smallint'::regtype) THEN
    RETURN vanto_dialect.number_text(v::numeric);
  ELSIF pg_typeof(v) IN ('timestamp without time zone'::regtype, 'date'::regtype) THEN
    RETURN vanto_dialect.date_text(v::timestamp);
  END IF;
  RETURN nullif(v::text, '');
END
$$;

-- TO_CHAR without a format; with one, orafce's and PostgreSQL's follow the server's letters.
CREATE FUNCTION vanto_dialect.to_char(n numeric) RETURNS text LANGUAGE sql STABLE
AS $$ SELECT vanto_dialect.number_text(n) $$;
CREATE FUNCTION vanto_dialect.to_char(d timestamp) RETURNS text LANGUAGE sql STABLE
AS $$ SELECT vanto_dialect.date_text(d) $$;
CREATE FUNCTION vanto_dialect.to_char(d timestamp, fmt text) RETURNS text LANGUAGE sql STABLE
AS $$ SELECT nullif(pg_catalog.to_char(d, vanto_dialect.pg_format(fmt)), '') $$;

-- TO_CHAR of a number with a format: PostgreSQL's, but D and G are the session's decimal and group
-- characters (PostgreSQL takes its own locale's), and a number that does not fit is # over the
-- whole width, sign included (PostgreSQL keeps the sign's place and the decimal point).
CREATE FUNCTION vanto_dialect.to_char(n numeric, fmt text) RETURNS text LANGUAGE plpgsql STABLE
AS $$
DECLARE
  result text := pg_catalog.to_char(n, fmt);
BEGIN
  IF strpos(result, '#') > 0 THEN
    RETURN repeat('#', length(regexp_replace(fmt, '^FM', '', 'i')) + 1);
  END IF;
  IF fmt ~* '[DG]' THEN
    result := pg_catalog.translate(result, '.,', vanto_dialect.nls_decimal() || vanto_dialect.nls_group());
  END IF;
  RETURN nullif(result, '');
END
$$;
-- PostgreSQL would take its own for a whole number or a float: ones of their own types win.
DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['integer', 'bigint', 'real', 'double precision']
  LOOP
    EXECUTE format('CREATE FUNCTION vanto_dialect.to_char(n %s, fmt text) RETURNS text LANGUAGE sql STABLE '
                   'AS $f$ SELECT vanto_dialect.to_char(n::numeric, fmt) $f$', t);
  END LOOP;
END
$$;

-- TO_DATE: the text read with the format, or the session's date format; a DATE to the second.
-- TO_DATE of a DATE is the date (the driver casts a date bind to timestamp where it stands).
-- PostgreSQL says only that a field is out of range: date_field_error finds which one, reading the
-- text by the format as the server does (a field takes up to its width in digits, a separator may
-- be missing), and words it as the server does.
-- otherwise: the error when every field is in its range.
CREATE FUNCTION vanto_dialect.date_field_error(t text, fmt text, otherwise text) RETURNS text LANGUAGE plpgsql
IMMUTABLE
AS $$
DECLARE
  f text := upper(fmt);
  i integer := 1;
  j integer := 1;
  field text;
  digits text;
  y integer;
  m integer;
  d integer;
  h integer;
  mi integer;
  s integer;
BEGIN
  WHILE i <= length(f) AND j <= length(t) LOOP
    field := CASE WHEN substr(f, i, 4) IN ('YYYY', 'HH24') THEN substr(f, i, 4)
                  WHEN substr(f, i, 3) = 'MON' THEN 'MON'
                  WHEN substr(f, i, 2) IN ('DD', 'MM', 'MI', 'SS', 'RR', 'YY', 'HH') THEN substr(f, i, 2) END;
    IF field IS NULL THEN
      IF substr(t, j, 1) !~ '[[:alnum:]]' THEN
        j := j + 1;
      END IF;
      i := i + 1;
    ELSIF field = 'MON' THEN
      digits := substring(substr(t, j) FROM '^[[:alpha:]]+');
      IF digits IS NULL THEN
        RETURN 'ORA-01843: not a valid month';
      END IF;
      j := j + length(digits);
      i := i + 3;
    ELSE
      digits := substring(substr(t, j, CASE field WHEN 'YYYY' THEN 4 ELSE 2 END) FROM '^[0-9]+');
      IF digits IS NULL THEN
        RETURN 'ORA-01858: a non-numeric character was found where a numeric was expected';
      END IF;
      j := j + length(digits);
      i := i + length(field);
      CASE field
        WHEN 'DD' THEN d := digits::integer;
        WHEN 'MM' THEN m := digits::integer;
        WHEN 'HH24' THEN h := digits::integer;
        WHEN 'HH' THEN h := digits::integer;
        WHEN 'MI' THEN mi := digits::integer;
        WHEN 'SS' THEN s := digits::integer;
        ELSE y := digits::integer;
      END CASE;
    END IF;
  END LOOP;
  IF m NOT BETWEEN 1 AND 12 THEN
    RETURN 'ORA-01843: not a valid month';
  ELSIF d < 1 OR d > extract(day FROM make_date(coalesce(nullif(y, 0), 2000), coalesce(m, 1), 1)
                                      + interval '1 month' - interval '1 day') THEN
    RETURN 'ORA-01847: day of month must be between 1 and last day of month';
  ELSIF h > 23 THEN
    RETURN 'ORA-01850: hour must be between 0 and 23';
  ELSIF mi > 59 THEN
    RETURN 'ORA-01851: minutes must be between 0 and 59';
  ELSIF s > 59 THEN
    RETURN 'ORA-01852: seconds must be between 0 and 59';
  END IF;
  RETURN otherwise;
END
$$;
CREATE FUNCTION vanto_dialect.to_date(t text, fmt text) RETURNS timestamp(0) LANGUAGE plpgsql STABLE
AS $$
BEGIN
  RETURN pg_catalog.to_timestamp(t, vanto_dialect.pg_format(fmt))::timestamp(0);
EXCEPTION
  WHEN datetime_field_overflow THEN
    RAISE EXCEPTION '%', vanto_dialect.date_field_error(t, fmt,
      'ORA-01841: (full) year must be between -4713 and +9999, and not be 0') USING ERRCODE = '22008';
  WHEN invalid_datetime_format THEN
    RAISE EXCEPTION '%', vanto_dialect.date_field_error(t, fmt, 'ORA-01861: literal does not match format string')
      USING ERRCODE = '22007';
END
$$;
CREATE FUNCTION vanto_dialect.to_date(t text) RETURNS timestamp(0) LANGUAGE sql STABLE
AS $$ SELECT vanto_dialect.to_date(t, vanto_dialect.nls_date_format()) $$;
CREATE FUNCTION vanto_dialect.to_date(d timestamp) RETURNS timestamp(0) LANGUAGE sql STABLE
AS $$ SELECT d::timestamp(0) $$;

-- A text read as a number the server's way: the session's decimal character, ORA-01722 otherwise.
CREATE FUNCTION vanto_dialect.text_number(t text) RETURNS numeric LANGUAGE plpgsql STABLE
AS $$
DECLARE
  normalized text := btrim(t);
BEGIN
  IF normalized IS NULL OR normalized = '' THEN
    RETURN NULL;
  END IF;
  IF vanto_dialect.nls_decimal() <> '.' THEN
    IF position('.' IN normalized) > 0 THEN
      RAISE EXCEPTION 'ORA-01722: invalid number' USING ERRCODE = '22P02';
    END IF;
    normalized := replace(normalized, vanto_dialect.nls_decimal(), '.');
  END IF;
  IF normalized !~ '^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?$' THEN
    RAISE EXCEPTION 'ORA-01722: invalid number' USING ERRCODE = '22P02';
  END IF;
  -- NUMBER holds magnitudes below 1e126: a text beyond that does not fit.
  IF abs(normalized::numeric) >= 1e126 THEN
    RAISE EXCEPTION 'ORA-01426: numeric overflow' USING ERRCODE = '22003';
  END IF;
  RETURN normalized::numeric;
END
$$;
CREATE FUNCTION vanto_dialect.to_number(t text) RETURNS numeric LANGUAGE sql STABLE
AS $$ SELECT vanto_dialect.text_number(t) $$;

-- || treats NULL as the empty text and turns numbers and dates into text with the session's
-- settings; the result of nothing is NULL, as the server has no empty text.
CREATE FUNCTION vanto_dialect.concat_text(a text, b text) RETURNS text LANGUAGE sql IMMUTABLE
AS $$ SELECT nullif(pg_catalog.concat(a, b), '') $$;
CREATE FUNCTION vanto_dialect.concat_value_text(a anynonarray, b text) RETURNS text LANGUAGE sql STABLE
AS $$ SELECT nullif(pg_catalog.concat(vanto_dialect.text_of(a), b), '') $$;
CREATE FUNCTION vanto_dialect.concat_text_value(a text, b anynonarray) RETURNS text LANGUAGE sql STABLE
AS $$ SELECT nullif(pg_catalog.concat(a, vanto_dialect.text_of(b)), '') $$;
CREATE OPERATOR vanto_dialect.|| (FUNCTION = vanto_dialect.concat_text, LEFTARG = text, RIGHTARG = text);
CREATE OPERATOR vanto_dialect.|| (FUNCTION = vanto_dialect.concat_value_text, LEFTARG = anynonarray, RIGHTARG = text);
CREATE OPERATOR vanto_dialect.|| (FUNCTION = vanto_dialect.concat_text_value, LEFTARG = text, RIGHTARG = anynonarray);

-- Whole numbers divide exactly: 7/2 is 3.5 (NUMBER has no integer division).
DO $$
DECLARE
  l text;
  r text;
BEGIN
  FOREACH l IN ARRAY ARRAY['smallint', 'integer', 'bigint']
  LOOP
    FOREACH r IN ARRAY ARRAY['smallint', 'integer', 'bigint']
    LOOP
      EXECUTE format('CREATE FUNCTION vanto_dialect.divide(a %s, b %s) RETURNS numeric LANGUAGE sql IMMUTABLE '
                     'AS $f$ SELECT a::numeric / b $f$', l, r);
      EXECUTE format('CREATE OPERATOR vanto_dialect./ (FUNCTION = vanto_dialect.divide, LEFTARG = %s, RIGHTARG = %s)', l, r);
    END LOOP;
  END LOOP;
END
$$;

-- Date arithmetic: date + n adds days (fractions are time), date - date is the number of days.
-- A DATE holds the years -4712 (4713 BC) to 9999: an operation that leaves them fails with ORA-01841.
-- STABLE, not IMMUTABLE: the planner would raise it while folding constants in a branch never taken.
CREATE FUNCTION vanto_dialect.date_out_of_range() RETURNS timestamp(0) LANGUAGE plpgsql STABLE
AS $$
BEGIN
  RAISE EXCEPTION 'ORA-01841: (full) year must be between -4713 and +9999, and not be 0' USING ERRCODE = '22008';
END
$$;
CREATE FUNCTION vanto_dialect.in_date_range(t timestamp) RETURNS timestamp(0) LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN t IS NULL OR (t < '10000-01-01' AND t >= '4713-01-01 BC') THEN t::timestamp(0)
              ELSE vanto_dialect.date_out_of_range() END
$$;
-- Days beyond any span of the range are held to one that still leaves it: an interval of more days
-- than PostgreSQL's would fail with its own error first.
CREATE FUNCTION vanto_dialect.within_date_span(n numeric) RETURNS numeric LANGUAGE sql IMMUTABLE
AS $$ SELECT CASE WHEN pg_catalog.abs(n) > 6000000 THEN pg_catalog.sign(n) * 6000000 ELSE n END $$;
CREATE FUNCTION vanto_dialect.date_plus_days(d timestamp, n numeric) RETURNS timestamp(0) LANGUAGE sql STABLE
AS $$ SELECT vanto_dialect.in_date_range(d + vanto_dialect.within_date_span(n) * interval '1 day') $$;
CREATE FUNCTION vanto_dialect.days_plus_date(n numeric, d timestamp) RETURNS timestamp(0) LANGUAGE sql STABLE
AS $$ SELECT vanto_dialect.in_date_range(d + vanto_dialect.within_date_span(n) * interval '1 day') $$;
CREATE FUNCTION vanto_dialect.date_minus_days(d timestamp, n numeric) RETURNS timestamp(0) LANGUAGE sql STABLE
AS $$ SELECT vanto_dialect.in_date_range(d - vanto_dialect.within_date_span(n) * interval '1 day') $$;
CREATE FUNCTION vanto_dialect.days_between(a timestamp, b timestamp) RETURNS numeric LANGUAGE sql IMMUTABLE
AS $$ SELECT extract(epoch FROM a OPERATOR(pg_catalog.-) b) / 86400 $$;
CREATE OPERATOR vanto_dialect.+ (FUNCTION = vanto_dialect.date_plus_days, LEFTARG = timestamp, RIGHTARG = numeric);
CREATE OPERATOR vanto_dialect.+ (FUNCTION = vanto_dialect.days_plus_date, LEFTARG = numeric, RIGHTARG = timestamp);
CREATE OPERATOR vanto_dialect.- (FUNCTION = vanto_dialect.date_minus_days, LEFTARG = timestamp, RIGHTARG = numeric);
CREATE OPERATOR vanto_dialect.- (FUNCTION = vanto_dialect.days_between, LEFTARG = timestamp, RIGHTARG = timestamp);
-- The same for a whole number of days, which orafce's operators of its DATE domain (over timestamp)
-- would otherwise take as well: date + 1 would be ambiguous.
DO $$
DECLARE
  n text;
BEGIN
  FOREACH n IN ARRAY ARRAY['smallint', 'integer', 'bigint']
  LOOP
    EXECUTE format('CREATE FUNCTION vanto_dialect.date_plus_days(d timestamp, n %s) RETURNS timestamp(0) '
                   'LANGUAGE sql STABLE AS $f$ SELECT vanto_dialect.date_plus_days(d, n::numeric) $f$', n);
    EXECUTE format('CREATE FUNCTION vanto_dialect.days_plus_date(n %s, d timestamp) RETURNS timestamp(0) '
                   'LANGUAGE sql STABLE AS $f$ SELECT vanto_dialect.date_plus_days(d, n::numeric) $f$', n);
    EXECUTE format('CREATE FUNCTION vanto_dialect.date_minus_days(d timestamp, n %s) RETURNS timestamp(0) '
                   'LANGUAGE sql STABLE AS $f$ SELECT vanto_dialect.date_minus_days(d, n::numeric) $f$', n);
    EXECUTE format('CREATE OPERATOR vanto_dialect.+ (FUNCTION = vanto_dialect.date_plus_days, LEFTARG = timestamp, RIGHTARG = %s)', n);
    EXECUTE format('CREATE OPERATOR vanto_dialect.+ (FUNCTION = vanto_dialect.days_plus_date, LEFTARG = %s, RIGHTARG = timestamp)', n);
    EXECUTE format('CREATE OPERATOR vanto_dialect.- (FUNCTION = vanto_dialect.date_minus_days, LEFTARG = timestamp, RIGHTARG = %s)', n);
  END LOOP;
END
$$;

-- Text meeting a number is read as a number, by the session's decimal character: compared
-- (1 = '1' holds, 1 = 'abc' fails with ORA-01722) or in arithmetic (TO_CHAR(d, 'YYYY') - 2000).
-- Text compared with a date is read by the session's date format. The translation gives a literal
-- next to a comparison the type text, so that these operators apply; a literal in arithmetic keeps
-- PostgreSQL's reading as the other side's type.
DO $$
DECLARE
  o record;
BEGIN
  FOR o IN SELECT * FROM (VALUES ('=', 'boolean'), ('<>', 'boolean'), ('<', 'boolean'), ('>', 'boolean'),
                                 ('<=', 'boolean'), ('>=', 'boolean'), ('+', 'numeric'), ('-', 'numeric'),
                                 ('*', 'numeric'), ('/', 'numeric')) AS ops(op, result),
                          (VALUES ('number', 'numeric', 'vanto_dialect.text_number'),
                                  ('date', 'timestamp', 'vanto_dialect.to_date')) AS kinds(kind, type, reader)
            WHERE ops.result = 'boolean' OR kinds.kind = 'number'
  LOOP
    EXECUTE format('CREATE FUNCTION vanto_dialect.%I(a text, b %s) RETURNS %s LANGUAGE sql STABLE '
                   'AS $f$ SELECT %s(a) %s b $f$',
                   'text_' || o.kind || '_' || md5(o.op), o.type, o.result, o.reader, o.op);
    EXECUTE format('CREATE OPERATOR vanto_dialect.%s (FUNCTION = vanto_dialect.%I, LEFTARG = text, RIGHTARG = %s)',
                   o.op, 'text_' || o.kind || '_' || md5(o.op), o.type);
    EXECUTE format('CREATE FUNCTION vanto_dialect.%I(a %s, b text) RETURNS %s LANGUAGE sql STABLE '
                   'AS $f$ SELECT a %s %s(b) $f$',
                   o.kind || '_text_' || md5(o.op), o.type, o.result, o.op, o.reader);
    EXECUTE format('CREATE OPERATOR vanto_dialect.%s (FUNCTION = vanto_dialect.%I, LEFTARG = %s, RIGHTARG = text)',
                   o.op, o.kind || '_text_' || md5(o.op), o.type);
  END LOOP;
END
$$;

-- Functions that give an empty text on PostgreSQL give NULL on the server (orafce's SUBSTR counts
-- as the server does, from the end for a negative start).
CREATE FUNCTION vanto_dialect.substr(s text, start numeric) RETURNS text LANGUAGE sql IMMUTABLE
AS $$ SELECT nullif(oracle.substr(s::varchar, start), '') $$;
CREATE FUNCTION vanto_dialect.substr(s text, start numeric, len numeric) RETURNS text LANGUAGE sql IMMUTABLE
AS $$ SELECT nullif(oracle.substr(s::varchar, start, len), '') $$;
CREATE FUNCTION vanto_dialect.substr(s text, start integer) RETURNS text LANGUAGE sql IMMUTABLE
AS $$ SELECT nullif(oracle.substr(s, start), '') $$;
CREATE FUNCTION vanto_dialect.substr(s text, start integer, len integer) RETURNS text LANGUAGE sql IMMUTABLE
AS $$ SELECT nullif(oracle.substr(s, start, len), '') $$;

-- NVL and DECODE of texts, NULLs included: orafce's take any type alike, and cannot tell the type
-- of a bare NULL ('' is NULL), so texts get their own. DECODE matches NULL with NULL.
CREATE FUNCTION vanto_dialect.nvl(a text, b text) RETURNS text LANGUAGE sql IMMUTABLE
AS $$ SELECT coalesce(a, b) $$;
-- A whole number and a fraction (NVL(LENGTH(s), 2.5)): orafce's nvl wants one type for both.
CREATE FUNCTION vanto_dialect.nvl(a numeric, b numeric) RETURNS numeric LANGUAGE sql IMMUTABLE
AS $$ SELECT coalesce(a, b) $$;
CREATE FUNCTION vanto_dialect.decode(e text, s1 text, r1 text) RETURNS text LANGUAGE sql IMMUTABLE
AS $$ SELECT CASE WHEN e IS NOT DISTINCT FROM s1 THEN r1 END $$;
CREATE FUNCTION vanto_dialect.decode(e text, s1 text, r1 text, d text) RETURNS text LANGUAGE sql IMMUTABLE
AS $$ SELECT CASE WHEN e IS NOT DISTINCT FROM s1 THEN r1 ELSE d END $$;
CREATE FUNCTION vanto_dialect.decode(e text, s1 text, r1 text, s2 text, r2 text) RETURNS text LANGUAGE sql IMMUTABLE
AS $$ SELECT CASE WHEN e IS NOT DISTINCT FROM s1 THEN r1 WHEN e IS NOT DISTINCT FROM s2 THEN r2 END $$;
CREATE FUNCTION vanto_dialect.decode(e text, s1 text, r1 text, s2 text, r2 text, d text) RETURNS text
LANGUAGE sql IMMUTABLE
AS $$ SELECT CASE WHEN e IS NOT DISTINCT FROM s1 THEN r1 WHEN e IS NOT DISTINCT FROM s2 THEN r2 ELSE d END $$;
-- A bind is typed by PostgreSQL where it stands when the statement is prepared. The driver casts a
-- number bind to numeric, but a NULL bind stays untyped, and in NVL(:x, 0) orafce's nvl for
-- (integer, integer), (bigint, integer) and (numeric, integer) leave its type open; without the
-- first two it is numeric, the server's NUMBER. DECODE(NVL(:x, 0), 0, col, :x) compares a numeric
-- with an integer: orafce's DECODE of numbers wants the compared values of one type, so numbers get
-- a DECODE whose compared values take their common type and whose results are numeric.
ALTER EXTENSION orafce DROP FUNCTION oracle.nvl(integer, integer);
ALTER EXTENSION orafce DROP FUNCTION oracle.nvl(bigint, integer);
DROP FUNCTION oracle.nvl(integer, integer);
DROP FUNCTION oracle.nvl(bigint, integer);
ALTER EXTENSION orafce DROP FUNCTION oracle.decode(anyelement, anyelement, numeric);
ALTER EXTENSION orafce DROP FUNCTION oracle.decode(anyelement, anyelement, numeric, numeric);
ALTER EXTENSION orafce DROP FUNCTION oracle.decode(anyelement, anyelement, numeric, anyelement, numeric);
ALTER EXTENSION orafce DROP FUNCTION oracle.decode(anyelement, anyelement, numeric, anyelement, numeric, numeric);
DROP FUNCTION oracle.decode(anyelement, anyelement, numeric);
DROP FUNCTION oracle.decode(anyelement, anyelement, numeric, numeric);
DROP FUNCTION oracle.decode(anyelement, anyelement, numeric, anyelement, numeric);
DROP FUNCTION oracle.decode(anyelement, anyelement, numeric, anyelement, numeric, numeric);
CREATE FUNCTION vanto_dialect.decode(e anycompatible, s1 anycompatible, r1 numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE
AS $$ SELECT CASE WHEN e IS NOT DISTINCT FROM s1 THEN r1 END $$;
CREATE FUNCTION vanto_dialect.decode(e anycompatible, s1 anycompatible, r1 numeric, d numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE
AS $$ SELECT CASE WHEN e IS NOT DISTINCT FROM s1 THEN r1 ELSE d END $$;
CREATE FUNCTION vanto_dialect.decode(e anycompatible, s1 anycompatible, r1 numeric, s2 anycompatible, r2 numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE
AS $$ SELECT CASE WHEN e IS NOT DISTINCT FROM s1 THEN r1 WHEN e IS NOT DISTINCT FROM s2 THEN r2 END $$;
CREATE FUNCTION vanto_dialect.decode(e anycompatible, s1 anycompatible, r1 numeric, s2 anycompatible, r2 numeric,
                                     d numeric) RETURNS numeric LANGUAGE sql IMMUTABLE
AS $$ SELECT CASE WHEN e IS NOT DISTINCT FROM s1 THEN r1 WHEN e IS NOT DISTINCT FROM s2 THEN r2 ELSE d END $$;
-- The same for texts given (DECODE(SIGN(x), 1, 'maior', 'menor') compares a numeric with an integer):
-- the compared values take their common type.
ALTER EXTENSION orafce DROP FUNCTION oracle.decode(anyelement, anyelement, text);
ALTER EXTENSION orafce DROP FUNCTION oracle.decode(anyelement, anyelement, text, text);
ALTER EXTENSION orafce DROP FUNCTION oracle.decode(anyelement, anyelement, text, anyelement, text);
ALTER EXTENSION orafce DROP FUNCTION oracle.decode(anyelement, anyelement, text, anyelement, text, text);
DROP FUNCTION oracle.decode(anyelement, anyelement, text);
DROP FUNCTION oracle.decode(anyelement, anyelement, text, text);
DROP FUNCTION oracle.decode(anyelement, anyelement, text, anyelement, text);
DROP FUNCTION oracle.decode(anyelement, anyelement, text, anyelement, text, text);
CREATE FUNCTION vanto_dialect.decode(e anycompatible, s1 anycompatible, r1 text) RETURNS text LANGUAGE sql IMMUTABLE
AS $$ SELECT CASE WHEN e IS NOT DISTINCT FROM s1 THEN r1 END $$;
CREATE FUNCTION vanto_dialect.decode(e anycompatible, s1 anycompatible, r1 text, d text) RETURNS text
LANGUAGE sql IMMUTABLE
AS $$ SELECT CASE WHEN e IS NOT DISTINCT FROM s1 THEN r1 ELSE d END $$;
CREATE FUNCTION vanto_dialect.decode(e anycompatible, s1 anycompatible, r1 text, s2 anycompatible, r2 text)
RETURNS text LANGUAGE sql IMMUTABLE
AS $$ SELECT CASE WHEN e IS NOT DISTINCT FROM s1 THEN r1 WHEN e IS NOT DISTINCT FROM s2 THEN r2 END $$;
CREATE FUNCTION vanto_dialect.decode(e anycompatible, s1 anycompatible, r1 text, s2 anycompatible, r2 text,
                                     d text) RETURNS text LANGUAGE sql IMMUTABLE
AS $$ SELECT CASE WHEN e IS NOT DISTINCT FROM s1 THEN r1 WHEN e IS NOT DISTINCT FROM s2 THEN r2 ELSE d END $$;

CREATE FUNCTION vanto_dialect.replace(s text, search text) RETURNS text LANGUAGE sql IMMUTABLE
AS $$ SELECT nullif(pg_catalog.replace(s, coalesce(search, ''), ''), '') $$;
CREATE FUNCTION vanto_dialect.replace(s text, search text, replacement text) RETURNS text LANGUAGE sql IMMUTABLE
AS $$ SELECT CASE WHEN search IS NULL THEN s ELSE nullif(pg_catalog.replace(s, search, coalesce(replacement, '')), '') END $$;
CREATE FUNCTION vanto_dialect.trim(s text) RETURNS text LANGUAGE sql IMMUTABLE
AS $$ SELECT nullif(pg_catalog.btrim(s), '') $$;
CREATE FUNCTION vanto_dialect.ltrim(s text) RETURNS text LANGUAGE sql IMMUTABLE
AS $$ SELECT nullif(pg_catalog.ltrim(s), '') $$;
CREATE FUNCTION vanto_dialect.rtrim(s text) RETURNS text LANGUAGE sql IMMUTABLE
AS $$ SELECT nullif(pg_catalog.rtrim(s), '') $$;

-- A value stored in a text column: '' is stored as NULL. install_empty_text_is_null(schema) gives
-- each table of the schema a trigger that does it for its text columns.
CREATE FUNCTION vanto_dialect.install_empty_text_is_null(target_schema text) RETURNS void LANGUAGE plpgsql
AS $$
DECLARE
  t record;
  assignments text;
BEGIN
  FOR t IN
    SELECT c.relname, string_agg(format('NEW.%1$I := nullif(NEW.%1$I, %2$L);', a.attname, ''), ' ' ORDER BY a.attnum) AS sets
      FROM pg_class c
      JOIN pg_namespace n ON n.oid = c.relnamespace
      JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped
     WHERE n.nspname = target_schema AND c.relkind = 'r'
       AND a.atttypid IN ('text'::regtype, 'character varying'::regtype)
     GROUP BY c.relname
  LOOP
    assignments := t.sets;
    EXECUTE format('CREATE FUNCTION %I.%I() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN %s RETURN NEW; END $f$',
                   target_schema, t.relname || '__EMPTY_TEXT', assignments);
    EXECUTE format('CREATE TRIGGER "EMPTY_TEXT_IS_NULL" BEFORE INSERT OR UPDATE ON %I.%I FOR EACH ROW EXECUTE FUNCTION %I.%I()',
                   target_schema, t.relname, target_schema, t.relname || '__EMPTY_TEXT');
  END LOOP;
END
$$;

-- A number under LIKE is its text as || writes it (123 LIKE '12%', ',5' with a decimal comma).
CREATE FUNCTION vanto_dialect.number_like(a numeric, p text) RETURNS boolean LANGUAGE sql STABLE
AS $$ SELECT vanto_dialect.number_text(a) OPERATOR(pg_catalog.~~) p $$;
CREATE FUNCTION vanto_dialect.number_not_like(a numeric, p text) RETURNS boolean LANGUAGE sql STABLE
AS $$ SELECT vanto_dialect.number_text(a) OPERATOR(pg_catalog.!~~) p $$;
CREATE OPERATOR vanto_dialect.~~ (FUNCTION = vanto_dialect.number_like, LEFTARG = numeric, RIGHTARG = text);
CREATE OPERATOR vanto_dialect.!~~ (FUNCTION = vanto_dialect.number_not_like, LEFTARG = numeric, RIGHTARG = text);

-- A LIKE pattern of the server as PostgreSQL reads one. The server has no escape character unless
-- ESCAPE names one, where PostgreSQL takes a backslash: a backslash is doubled. With ESCAPE, the
-- escape character must be one character and may only stand before %, _ or itself (ORA-01425,
-- ORA-01424); it becomes PostgreSQL's backslash. The translation writes every pattern through this.
CREATE FUNCTION vanto_dialect.like_pattern(p text) RETURNS text LANGUAGE sql IMMUTABLE
AS $$ SELECT pg_catalog.replace(p, '\', '\\') $$;
CREATE FUNCTION vanto_dialect.like_pattern(p text, escape text) RETURNS text LANGUAGE plpgsql IMMUTABLE
AS $$
DECLARE
  result text := '';
  c text;
  i integer := 1;
BEGIN
  IF p IS NULL OR escape IS NULL THEN
    RETURN NULL;
  END IF;
  IF char_length(escape) <> 1 THEN
    RAISE EXCEPTION 'ORA-01425: escape character must be character string of length 1' USING ERRCODE = '22025';
  END IF;
  WHILE i <= char_length(p) LOOP
    c := substr(p, i, 1);
    IF c = escape THEN
      c := substr(p, i + 1, 1);
      IF c NOT IN ('%', '_', escape) THEN
        RAISE EXCEPTION 'ORA-01424: missing or illegal character following the escape character'
          USING ERRCODE = '22025';
      END IF;
      result := result || '\' || c;
      i := i + 2;
    ELSE
      result := result || CASE WHEN c = '\' THEN '\\' ELSE c END;
      i := i + 1;
    END IF;
  END LOOP;
  RETURN result;
END
$$;

-- AVG of texts reads them as numbers, as the server does (PostgreSQL's AVG takes numbers only).
CREATE FUNCTION vanto_dialect.avg_text_step(s numeric[], v text) RETURNS numeric[] LANGUAGE sql STABLE
AS $$ SELECT CASE WHEN v IS NULL THEN s ELSE ARRAY[s[1] + vanto_dialect.text_number(v), s[2] + 1] END $$;
CREATE FUNCTION vanto_dialect.avg_text_final(s numeric[]) RETURNS numeric LANGUAGE sql IMMUTABLE
AS $$ SELECT CASE WHEN s[2] > 0 THEN s[1] / s[2] END $$;
CREATE AGGREGATE vanto_dialect.avg(text) (SFUNC = vanto_dialect.avg_text_step, STYPE = numeric[],
                                          FINALFUNC = vanto_dialect.avg_text_final, INITCOND = '{0,0}');

-- LENGTH of a number or a date counts the characters of its text.
CREATE FUNCTION vanto_dialect.length(n numeric) RETURNS integer LANGUAGE sql STABLE
AS $$ SELECT pg_catalog.length(vanto_dialect.number_text(n)) $$;
CREATE FUNCTION vanto_dialect.length(d timestamp) RETURNS integer LANGUAGE sql STABLE
AS $$ SELECT pg_catalog.length(vanto_dialect.date_text(d)) $$;

-- ROUND and TRUNC of a text read it as a number (PostgreSQL finds ROUND('2.5') ambiguous).
CREATE FUNCTION vanto_dialect.round(t text) RETURNS numeric LANGUAGE sql STABLE
AS $$ SELECT pg_catalog.round(vanto_dialect.text_number(t)) $$;
CREATE FUNCTION vanto_dialect.round(t text, places integer) RETURNS numeric LANGUAGE sql STABLE
AS $$ SELECT pg_catalog.round(vanto_dialect.text_number(t), places) $$;
CREATE FUNCTION vanto_dialect.trunc(t text) RETURNS numeric LANGUAGE sql STABLE
AS $$ SELECT pg_catalog.trunc(vanto_dialect.text_number(t)) $$;
CREATE FUNCTION vanto_dialect.trunc(t text, places integer) RETURNS numeric LANGUAGE sql STABLE
AS $$ SELECT pg_catalog.trunc(vanto_dialect.text_number(t), places) $$;

-- A whole number is an integer on PostgreSQL (a literal, LENGTH, MOD, COUNT), and for one it
-- prefers the double precision forms of these functions to their numeric ones: the server's numbers
-- are exact, and a double matches none of the dialect's numeric forms around it (NVL(TRUNC(1), 1.5),
-- GREATEST(2.5, SIGN(1))). Their whole-number forms give numeric.
DO $$
DECLARE
  t text;
  f text;
BEGIN
  FOREACH t IN ARRAY ARRAY['integer', 'bigint']
  LOOP
    FOREACH f IN ARRAY ARRAY['round', 'trunc', 'sign', 'ceil', 'floor']
    LOOP
      EXECUTE format('CREATE FUNCTION vanto_dialect.%1$s(n %2$s) RETURNS numeric LANGUAGE sql IMMUTABLE '
                     'AS $f$ SELECT pg_catalog.%1$s(n::numeric) $f$', f, t);
    END LOOP;
    FOREACH f IN ARRAY ARRAY['round', 'trunc']
    LOOP
      EXECUTE format('CREATE FUNCTION vanto_dialect.%1$s(n %2$s, places integer) RETURNS numeric LANGUAGE sql '
                     'IMMUTABLE AS $f$ SELECT pg_catalog.%1$s(n::numeric, places) $f$', f, t);
    END LOOP;
  END LOOP;
END
$$;

-- DECODE of a number with texts to look for reads them as numbers ('1.0' matches 1), as the
-- server compares by the first argument's kind; the results are texts.
CREATE FUNCTION vanto_dialect.decode(e numeric, s1 text, r1 text) RETURNS text LANGUAGE sql STABLE
AS $$ SELECT CASE WHEN e IS NOT DISTINCT FROM vanto_dialect.text_number(s1) THEN r1 END $$;
CREATE FUNCTION vanto_dialect.decode(e numeric, s1 text, r1 text, d text) RETURNS text LANGUAGE sql STABLE
AS $$ SELECT CASE WHEN e IS NOT DISTINCT FROM vanto_dialect.text_number(s1) THEN r1 ELSE d END $$;
CREATE FUNCTION vanto_dialect.decode(e numeric, s1 text, r1 text, s2 text, r2 text) RETURNS text
LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN e IS NOT DISTINCT FROM vanto_dialect.text_number(s1) THEN r1
              WHEN e IS NOT DISTINCT FROM vanto_dialect.text_number(s2) THEN r2 END
$$;
CREATE FUNCTION vanto_dialect.decode(e numeric, s1 text, r1 text, s2 text, r2 text, d text) RETURNS text
LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN e IS NOT DISTINCT FROM vanto_dialect.text_number(s1) THEN r1
              WHEN e IS NOT DISTINCT FROM vanto_dialect.text_number(s2) THEN r2 ELSE d END
$$;

-- GREATEST and LEAST (the translation calls these): NULL when any value is NULL, the values
-- compared as the first one's kind (a text first compares texts, a number first numbers).
-- PostgreSQL's own skip NULLs and take the values' common type.
CREATE FUNCTION vanto_dialect.greatest(a anyelement) RETURNS anyelement LANGUAGE sql IMMUTABLE
AS $$ SELECT a $$;
CREATE FUNCTION vanto_dialect.least(a anyelement) RETURNS anyelement LANGUAGE sql IMMUTABLE
AS $$ SELECT a $$;
DO $$
DECLARE
  f text;
  aggregate text;
  v record;
BEGIN
  FOREACH f IN ARRAY ARRAY['greatest', 'least']
  LOOP
    aggregate := CASE f WHEN 'greatest' THEN 'max' ELSE 'min' END;
    FOR v IN SELECT * FROM (VALUES
        ('numeric', 'numeric', 'x'),
        ('numeric', 'text', 'vanto_dialect.text_number(x)'),
        ('text', 'text', 'x'),
        ('text', 'numeric', 'vanto_dialect.number_text(x)'),
        ('timestamp', 'timestamp', 'x'),
        ('timestamp', 'text', 'vanto_dialect.to_date(x)')) AS t(first, rest, converted)
    LOOP
      EXECUTE format(
        'CREATE FUNCTION vanto_dialect.%1$s(a %2$s, VARIADIC b %3$s[]) RETURNS %2$s LANGUAGE sql STABLE '
        'AS $f$ SELECT CASE WHEN a IS NULL OR pg_catalog.array_position(b, NULL) IS NOT NULL THEN NULL '
        'ELSE %1$s(a, (SELECT pg_catalog.%4$s(%5$s) FROM pg_catalog.unnest(b) x)) END $f$',
        f, v.first, v.rest, aggregate, v.converted);
    END LOOP;
  END LOOP;
END
$$;

-- A value written to a column of the server's tables (the translation writes each one through
-- these): a text is read by the session's settings, as the server reads it, and a date for a number
-- or a number for a date is refused; a number or a date for a text column is its text as || writes it.
CREATE FUNCTION vanto_dialect.inconsistent_kinds(expected text, got text) RETURNS void LANGUAGE plpgsql IMMUTABLE
AS $$
BEGIN
  RAISE EXCEPTION 'ORA-00932: inconsistent datatypes: expected % got %', expected, got USING ERRCODE = '42804';
END
$$;
CREATE FUNCTION vanto_dialect.number_value(n numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT n $$;
CREATE FUNCTION vanto_dialect.number_value(t text) RETURNS numeric LANGUAGE sql STABLE
AS $$ SELECT vanto_dialect.text_number(t) $$;
CREATE FUNCTION vanto_dialect.number_value(d timestamp) RETURNS numeric LANGUAGE plpgsql IMMUTABLE
AS $$ BEGIN PERFORM vanto_dialect.inconsistent_kinds('NUMBER', 'DATE'); RETURN NULL; END $$;
CREATE FUNCTION vanto_dialect.date_value(d timestamp) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE
AS $$ SELECT d::timestamp(0) $$;
CREATE FUNCTION vanto_dialect.date_value(t text) RETURNS timestamp(0) LANGUAGE sql STABLE
AS $$ SELECT vanto_dialect.to_date(t) $$;
CREATE FUNCTION vanto_dialect.date_value(n numeric) RETURNS timestamp(0) LANGUAGE plpgsql IMMUTABLE
AS $$ BEGIN PERFORM vanto_dialect.inconsistent_kinds('DATE', 'NUMBER'); RETURN NULL; END $$;
CREATE FUNCTION vanto_dialect.text_value(t text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT t $$;
CREATE FUNCTION vanto_dialect.text_value(n numeric) RETURNS text LANGUAGE sql STABLE
AS $$ SELECT vanto_dialect.number_text(n) $$;
CREATE FUNCTION vanto_dialect.text_value(d timestamp) RETURNS text LANGUAGE sql STABLE
AS $$ SELECT vanto_dialect.date_text(d) $$;


-- CAST to a NUMBER of a precision and scale, and to a text of a length (the translation writes CAST
-- through these after converting the value to the type's kind). STABLE, not IMMUTABLE: the planner
-- would raise their errors while folding constants in a branch never taken.
CREATE FUNCTION vanto_dialect.cast_number(n numeric, "precision" integer, scale integer) RETURNS numeric
LANGUAGE plpgsql STABLE
AS $$
DECLARE
  r numeric := round(n, scale);
BEGIN
  IF abs(r) >= 10::numeric ^ ("precision" - scale) THEN
    RAISE EXCEPTION 'ORA-01438: value larger than specified precision allowed for this column' USING ERRCODE = '22003';
  END IF;
  RETURN r;
END
$$;
CREATE FUNCTION vanto_dialect.value_out_of_range() RETURNS text LANGUAGE plpgsql STABLE
AS $$ BEGIN RAISE EXCEPTION 'ORA-25137: Data value out of range' USING ERRCODE = '22001'; END $$;
CREATE FUNCTION vanto_dialect.cast_text(t text, length integer, fixed integer) RETURNS text LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN pg_catalog.char_length(t) > length THEN vanto_dialect.value_out_of_range()
              WHEN fixed = 1 THEN pg_catalog.rpad(t, length) ELSE t END
$$;

-- A text written to a VARCHAR2(n) column (the translation writes such a value through this with the
-- column's length and name): longer than n characters, it is refused naming the column and the
-- lengths, where PostgreSQL's varchar(n) names neither.
CREATE FUNCTION vanto_dialect.value_too_large(column_name text, actual integer, maximum integer) RETURNS text
LANGUAGE plpgsql STABLE
AS $$
BEGIN
  RAISE EXCEPTION 'ORA-12899: value too large for column % (actual: %, maximum: %)', column_name, actual, maximum
    USING ERRCODE = '22001';
END
$$;
CREATE FUNCTION vanto_dialect.text_for_column(t text, maximum integer, column_name text) RETURNS text
LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN pg_catalog.char_length(t) > maximum
              THEN vanto_dialect.value_too_large(column_name, pg_catalog.char_length(t), maximum) ELSE t END
$$;
