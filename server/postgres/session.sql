-- Sessions and what they may do. Run by the installer as the database's owner, after dialect.sql
-- and schema.sql; the owner's objects are the server's, and sessions log in as other users, members
-- of the group vanto_session, which has no right of its own beyond those granted here.
--
-- - The business role's rights come only after vanto_dialect.set_role has checked its password:
--   every table of the server's schemas lets a session's statements through only while the session
--   has the role enabled (row-level security; ORA-00942 otherwise, as the server answers a user
--   without the role's grants).
-- - The password table and the record of enabled roles are in vanto_private, which no session may
--   enter (ORA-01031).
-- - The tables private to a session are views of vanto_private tables on the session's own rows,
--   so no session sees or changes another's.
-- - Sessions may create nothing: no schema of the database grants CREATE, and TEMPORARY is revoked.

CREATE SCHEMA vanto_private;
REVOKE ALL ON SCHEMA vanto_private FROM PUBLIC;
-- Roles belong to the whole cluster: another database's installer may be making the same ones.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = 'vanto_session') THEN
    CREATE ROLE vanto_session NOLOGIN;
  END IF;
EXCEPTION WHEN duplicate_object OR unique_violation THEN
  NULL;
END
$$;
CREATE EXTENSION IF NOT EXISTS pgcrypto SCHEMA vanto_private;

-- A key for this session that no other session has, now or later: the backend's process id with
-- its start time (process ids are reused). It cannot be set by the session, unlike a variable.
CREATE FUNCTION vanto_dialect.session_key() RETURNS text LANGUAGE sql STABLE
AS $$
  SELECT a.pid::text || '@' || extract(epoch FROM a.backend_start)::text
    FROM pg_catalog.pg_stat_activity a WHERE a.pid = pg_catalog.pg_backend_pid()
$$;

-- Role passwords, as salted bcrypt hashes.
CREATE TABLE vanto_private.role_password (
    role_name text PRIMARY KEY,
    hash      text NOT NULL
);

-- The roles the sessions have enabled.
CREATE TABLE vanto_private.enabled_role (
    session_key text PRIMARY KEY,
    role_name   text NOT NULL
);

-- SET ROLE role IDENTIFIED BY password; SET ROLE NONE is set_role(NULL, NULL).
CREATE FUNCTION vanto_dialect.set_role(role_name text, password text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, vanto_private
AS $$
DECLARE
  stored text;
  me text := vanto_dialect.session_key();
BEGIN
  DELETE FROM vanto_private.enabled_role WHERE session_key = me;
  IF role_name IS NULL THEN
    RETURN;
  END IF;
  SELECT p.hash INTO stored FROM vanto_private.role_password p WHERE p.role_name = upper(set_role.role_name);
  IF stored IS NULL OR password IS NULL OR vanto_private.crypt(password, stored) <> stored THEN
    RAISE EXCEPTION 'ORA-01979: missing or invalid password for role' USING ERRCODE = '28P01';
  END IF;
  INSERT INTO vanto_private.enabled_role (session_key, role_name) VALUES (me, upper(set_role.role_name));
END
$$;

-- True when the session has the role enabled; a table's policy asks it once per statement.
CREATE FUNCTION vanto_dialect.role_enabled(role_name text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, vanto_private
AS $$
  SELECT EXISTS (SELECT 1 FROM vanto_private.enabled_role e
                  WHERE e.session_key = vanto_dialect.session_key() AND e.role_name = upper(role_enabled.role_name))
$$;

-- The policy of the server's tables: the business role, or the server's answer to a user without it.
CREATE FUNCTION vanto_dialect.require_business_role() RETURNS boolean LANGUAGE plpgsql STABLE
AS $$
BEGIN
  IF NOT vanto_dialect.role_enabled('VANTO_USER') THEN
    RAISE EXCEPTION 'ORA-00942: table or view does not exist' USING ERRCODE = '42P01';
  END IF;
  RETURN true;
END
$$;

-- Called by the driver when a session starts: forgets what sessions that have ended left behind.
CREATE FUNCTION vanto_dialect.begin_session() RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, vanto_private
AS $$
BEGIN
  DELETE FROM vanto_private.enabled_role e
   WHERE NOT EXISTS (SELECT 1 FROM pg_stat_activity a
                      WHERE a.pid::text || '@' || extract(epoch FROM a.backend_start)::text = e.session_key);
  DELETE FROM vanto_private.session_row r
   WHERE NOT EXISTS (SELECT 1 FROM pg_stat_activity a
                      WHERE a.pid::text || '@' || extract(epoch FROM a.backend_start)::text = r.session_key);
END
$$;

-- The installer's: the login of the application's user, a member of vanto_session. A user that
-- the cluster already has keeps its password.
CREATE FUNCTION vanto_private.create_login(user_name text, password text) RETURNS void LANGUAGE plpgsql
AS $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = user_name) THEN
    EXECUTE format('CREATE ROLE %I LOGIN PASSWORD %L', user_name, password);
  END IF;
  IF NOT pg_catalog.pg_has_role(user_name, 'vanto_session', 'MEMBER') THEN
    EXECUTE format('GRANT vanto_session TO %I', user_name);
  END IF;
EXCEPTION WHEN duplicate_object OR unique_violation THEN
  -- Another database's installer made the same login meanwhile.
  IF NOT pg_catalog.pg_has_role(user_name, 'vanto_session', 'MEMBER') THEN
    EXECUTE format('GRANT vanto_session TO %I', user_name);
  END IF;
END
$$;

-- The password that enables a role, kept as a salted bcrypt hash.
CREATE FUNCTION vanto_private.set_role_password(role_name text, password text) RETURNS void LANGUAGE sql
AS $$
  INSERT INTO vanto_private.role_password (role_name, hash)
  VALUES (upper(role_name), vanto_private.crypt(password, vanto_private.gen_salt('bf', 10)))
  ON CONFLICT ON CONSTRAINT role_password_pkey DO UPDATE SET hash = EXCLUDED.hash
$$;

-- ---------------------------------------------------------------- tables private to a session
-- One table of rows per session for each private table: the view shows and changes the session's
-- own rows only (WITH CHECK OPTION: a row cannot be given to another session).
CREATE TABLE vanto_private.session_row (session_key text NOT NULL DEFAULT vanto_dialect.session_key());

CREATE TABLE vanto_private.clausula_in (
    "CHAVE"    numeric,
    "NUMERO"   numeric,
    "DATA"     timestamp(0),
    "CARACTER" varchar(4000)
) INHERITS (vanto_private.session_row);
CREATE INDEX clausula_in_chave ON vanto_private.clausula_in (session_key, "CHAVE", "NUMERO");
CREATE VIEW "VANTO"."CLAUSULA_IN" WITH (security_barrier) AS
    SELECT "CHAVE", "NUMERO", "DATA", "CARACTER" FROM vanto_private.clausula_in
     WHERE session_key = vanto_dialect.session_key() AND (SELECT vanto_dialect.require_business_role())
    WITH CHECK OPTION;

CREATE TABLE vanto_private.vanto_session (
    "NAME"    varchar(128),
    "C_VALUE" varchar(4000),
    "N_VALUE" numeric
) INHERITS (vanto_private.session_row);
CREATE VIEW "VANTO"."VANTO_SESSION" WITH (security_barrier) AS
    SELECT "NAME", "C_VALUE", "N_VALUE" FROM vanto_private.vanto_session
     WHERE session_key = vanto_dialect.session_key() AND (SELECT vanto_dialect.require_business_role())
    WITH CHECK OPTION;

CREATE TABLE vanto_private.inconsistencia_contabilizacao (
    "CODIGO_EMPRESA" numeric,
    "DATA"           timestamp(0),
    "CHAVE"          numeric,
    "ESPECIE"        varchar(30),
    "DOCUMENTO"      varchar(60),
    "DESCRICAO_ERRO" varchar(4000),
    seq              bigserial
) INHERITS (vanto_private.session_row);
CREATE VIEW "VANTO_FIS"."INCONSISTENCIA_CONTABILIZACAO" WITH (security_barrier) AS
    SELECT "CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO"
      FROM vanto_private.inconsistencia_contabilizacao
     WHERE session_key = vanto_dialect.session_key() AND (SELECT vanto_dialect.require_business_role())
    WITH CHECK OPTION;

CREATE TABLE vanto_private.inconsistencia_pendente (
    "CODIGO_EMPRESA" numeric,
    "DATA"           timestamp(0),
    "CHAVE"          numeric,
    "ESPECIE"        varchar(30),
    "DOCUMENTO"      varchar(60),
    "DESCRICAO_ERRO" varchar(4000),
    seq              bigserial
) INHERITS (vanto_private.session_row);
GRANT USAGE ON SEQUENCE vanto_private.inconsistencia_contabilizacao_seq_seq, vanto_private.inconsistencia_pendente_seq_seq
    TO vanto_session;
CREATE VIEW "VANTO_FIS"."INCONSISTENCIA_PENDENTE" WITH (security_barrier) AS
    SELECT "CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO"
      FROM vanto_private.inconsistencia_pendente
     WHERE session_key = vanto_dialect.session_key() AND (SELECT vanto_dialect.require_business_role())
    WITH CHECK OPTION;
