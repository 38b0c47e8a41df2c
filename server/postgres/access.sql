-- What sessions may do, granted last, when every object exists. Sessions log in as members of the
-- group vanto_session (the installer creates it and makes the application's user a member).

-- No session creates anything: no CREATE on any schema (PostgreSQL 15 gives none on public), no
-- temporary tables.
DO $$
BEGIN
  EXECUTE format('REVOKE TEMPORARY ON DATABASE %I FROM PUBLIC', current_database());
  EXECUTE format('REVOKE CREATE ON DATABASE %I FROM PUBLIC', current_database());
END
$$;
REVOKE CREATE ON SCHEMA public FROM PUBLIC;

-- The server's schemas: every table and view may be read and changed by a session, and each
-- table's policy lets a statement through only while the session has the business role enabled.
DO $$
DECLARE
  s text;
  t record;
BEGIN
  FOREACH s IN ARRAY ARRAY['VANTO', 'VANTO_FIS', 'VANTO_GER', 'VANTO_FIN', 'VANTO_MAT', 'VANTO_VEN']
  LOOP
    EXECUTE format('GRANT USAGE ON SCHEMA %I TO vanto_session', s);
    EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %I TO vanto_session', s);
    FOR t IN SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
              WHERE n.nspname = s AND c.relkind = 'r'
    LOOP
      EXECUTE format('ALTER TABLE %I.%I ENABLE ROW LEVEL SECURITY', s, t.relname);
      EXECUTE format('CREATE POLICY "BUSINESS_ROLE" ON %I.%I USING ((SELECT vanto_dialect.require_business_role())) '
                     'WITH CHECK ((SELECT vanto_dialect.require_business_role()))', s, t.relname);
    END LOOP;
  END LOOP;
END
$$;
REVOKE INSERT, UPDATE, DELETE ON "VANTO"."DUAL" FROM vanto_session;
