-- The server's packages and functions on PostgreSQL, by the rules of server/README.md. A package
-- function schema.package.name is the function "SCHEMA"."PACKAGE__NAME"; procedures return void.
-- Functions that read the server's tables run as their owner (SECURITY DEFINER), as the server's
-- own code is not bound by a session's rights: "DUAL and the server's functions need no role".
-- "At a date" is the whole calendar day of the date, whatever its time of day.

-- ---------------------------------------------------------------- session
CREATE FUNCTION "VANTO"."SET_NLS_PARAMETERS"() RETURNS void LANGUAGE sql
AS $$
  SELECT set_config('vanto.nls_date_format', 'DD/MM/YYYY', false),
         set_config('vanto.nls_decimal', ',', false),
         set_config('vanto.nls_group', '.', false)
$$;

CREATE FUNCTION "VANTO"."PKG_VANTO__SET_EMPRESA"(codigo numeric) RETURNS void LANGUAGE sql
AS $$ SELECT set_config('vanto.empresa', coalesce(codigo::text, ''), false) $$;

CREATE FUNCTION "VANTO"."PKG_VANTO__GET_EMPRESA"() RETURNS numeric LANGUAGE sql STABLE
AS $$ SELECT nullif(current_setting('vanto.empresa', true), '')::numeric $$;

-- ---------------------------------------------------------------- permissions
CREATE FUNCTION "VANTO"."PERMISSAO_EMPRESA"(codigo numeric) RETURNS numeric
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog
AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM "VANTO"."USUARIO_EMPRESA" u
                            WHERE u."USUARIO" = vanto_dialect.username() AND u."CODIGO_EMPRESA" = codigo)
              THEN 1 ELSE 0 END::numeric
$$;

-- ---------------------------------------------------------------- error texts
CREATE FUNCTION "VANTO"."PKG_ERRO__MENSAGEM_ERRO"(raw text) RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog
AS $$
DECLARE
  code text := substring(raw FROM 'ORA-\d{5}');
  after_code text;
  own text;
  message text;
BEGIN
  IF raw IS NULL OR code IS NULL THEN
    RETURN raw;
  END IF;
  -- Codes 20000 to 20999 come from the server's own code with a text for the user: the text after
  -- the code, up to an error stack that may follow it.
  IF substring(code FROM 5)::int BETWEEN 20000 AND 20999 THEN
    after_code := substring(raw FROM position(code IN raw) + length(code));
    IF left(after_code, 1) = ':' THEN
      after_code := substring(after_code FROM 2);
    END IF;
    own := btrim(regexp_replace(after_code, 'ORA-\d{5}.*$', '', 's'), E' \t\r\n');
    IF own <> '' THEN
      RETURN own;
    END IF;
  END IF;
  SELECT m."MENSAGEM" INTO message FROM "VANTO"."MENSAGEM_ERRO" m WHERE m."CODIGO_ERRO" = code;
  RETURN coalesce(message, raw);
END
$$;

-- ---------------------------------------------------------------- accounting inconsistencies
CREATE FUNCTION "VANTO_FIS"."PKG_INCONSISTENCIA_CONTABIL__ADICIONA_INCONSISTENCIA"(
    codigo_empresa numeric, data timestamp, chave numeric, especie text, documento text, descricao text)
RETURNS void LANGUAGE sql
AS $$
  INSERT INTO "VANTO_FIS"."INCONSISTENCIA_PENDENTE"
         ("CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO")
  VALUES (codigo_empresa, data, chave, especie, documento, descricao)
$$;

CREATE FUNCTION "VANTO_FIS"."PKG_INCONSISTENCIA_CONTABIL__VERIFICA_INCONSISTENCIA"() RETURNS void LANGUAGE plpgsql
AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM "VANTO_FIS"."INCONSISTENCIA_PENDENTE") THEN
    RAISE EXCEPTION 'ORA-20100: CTB_ONLINE - A contabilização encontrou inconsistências.';
  END IF;
END
$$;

CREATE FUNCTION "VANTO_FIS"."PKG_INCONSISTENCIA_CONTABIL__GRAVA_INCONSISTENCIA"() RETURNS void
LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog
AS $$
  INSERT INTO vanto_private.inconsistencia_contabilizacao
         (session_key, "CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO")
  SELECT session_key, "CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO"
    FROM vanto_private.inconsistencia_pendente
   WHERE session_key = vanto_dialect.session_key()
   ORDER BY seq
$$;

CREATE FUNCTION "VANTO_FIS"."PKG_INCONSISTENCIA_CONTABIL__ZERA_INCONSISTENCIA"() RETURNS void LANGUAGE sql
AS $$ DELETE FROM "VANTO_FIS"."INCONSISTENCIA_PENDENTE" $$;

-- The package's noted faults are its state, which the rollback of a failed block leaves alone: the
-- driver reads them before it rolls the block back and gives them back after. Each needs the
-- business role, as the package's table does.
CREATE FUNCTION vanto_dialect.package_state() RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog
AS $$
BEGIN
  PERFORM vanto_dialect.require_business_role();
  RETURN (SELECT coalesce(json_agg(json_build_array(p."CODIGO_EMPRESA", p."DATA", p."CHAVE", p."ESPECIE",
                                                    p."DOCUMENTO", p."DESCRICAO_ERRO") ORDER BY p.seq), '[]')::text
            FROM vanto_private.inconsistencia_pendente p
           WHERE p.session_key = vanto_dialect.session_key());
END
$$;

CREATE FUNCTION vanto_dialect.restore_package_state(state text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog
AS $$
BEGIN
  PERFORM vanto_dialect.require_business_role();
  DELETE FROM vanto_private.inconsistencia_pendente WHERE session_key = vanto_dialect.session_key();
  INSERT INTO vanto_private.inconsistencia_pendente
         ("CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO")
  SELECT (f.e->>0)::numeric, (f.e->>1)::timestamp, (f.e->>2)::numeric, f.e->>3, f.e->>4, f.e->>5
    FROM json_array_elements(state::json) WITH ORDINALITY AS f(e, n)
   ORDER BY f.n;
END
$$;

-- ---------------------------------------------------------------- balance-sheet functions
-- The updated value of a receivable at a date: what is still owed plus, once past the due date,
-- the fine and the simple interest on what was owed, period by period between the receipts;
-- rounded once to cents (half away from zero). 0 when settled or received in full.
CREATE FUNCTION "VANTO_FIN"."PKG_TITULO_RECEBER__VALOR_ATUALIZADO"(sequencial numeric, data timestamp)
RETURNS numeric LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog
AS $$
DECLARE
  t record;
  r record;
  day date := data::date;
  due date;
  overdue boolean;
  balance numeric;
  balance_days numeric := 0;
  period_start date;
  charges numeric := 0;
  fined boolean := false;
BEGIN
  IF sequencial IS NULL OR data IS NULL THEN
    RETURN NULL;
  END IF;
  SELECT coalesce(x."VALOR", 0) AS valor, coalesce(x."TAXA_JUROS_DIA", 0) AS juros,
         coalesce(x."PERCENTUAL_MULTA", 0) AS multa, x."DATA_VENCIMENTO"::date AS vencimento,
         x."DATA_BAIXA" IS NOT NULL AND x."DATA_BAIXA"::date <= day AS baixado
    INTO t FROM "VANTO_FIN"."TITULO_RECEBER" x WHERE x."SEQUENCIAL_TITULO_RECEBER" = sequencial;
  IF NOT FOUND THEN
    RETURN NULL;
  END IF;
  IF t.baixado THEN
    RETURN 0;
  END IF;
  balance := t.valor;
  due := t.vencimento;
  overdue := due IS NOT NULL AND day > due;
  period_start := due;
  FOR r IN SELECT p."DATA_RECEBIMENTO"::date AS dia, p."VALOR_RECEBIDO" AS valor
             FROM "VANTO_FIN"."RECEBIMENTO_TITULO" p
            WHERE p."SEQUENCIAL_TITULO_RECEBER" = sequencial AND p."DATA_RECEBIMENTO"::date <= day
            ORDER BY p."DATA_RECEBIMENTO"::date
  LOOP
    IF overdue AND r.dia > due THEN
      -- The fine is on the balance owed at the end of the due date; a receipt after it bore
      -- interest on the balance before it up to its own day.
      IF NOT fined THEN
        charges := greatest(balance, 0) * t.multa / 100;
        fined := true;
      END IF;
      balance_days := balance_days + greatest(balance, 0) * (r.dia - period_start);
      period_start := r.dia;
    END IF;
    balance := balance - r.valor;
  END LOOP;
  IF overdue THEN
    IF NOT fined THEN
      charges := greatest(balance, 0) * t.multa / 100;
    END IF;
    balance_days := balance_days + greatest(balance, 0) * (day - period_start);
    charges := charges + balance_days * t.juros / 100;
  END IF;
  IF t.valor > 0 AND round(balance, 2) <= 0 THEN
    RETURN 0;
  END IF;
  RETURN round(balance + charges, 2);
END
$$;

-- The open value of a payable at a date: VALOR less the payments up to the date; 0 when settled.
CREATE FUNCTION "VANTO_FIN"."PKG_TITULO_PAGAR__VALOR_ABERTO"(sequencial numeric, data timestamp)
RETURNS numeric LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog
AS $$
  SELECT CASE WHEN t."DATA_BAIXA" IS NOT NULL AND t."DATA_BAIXA"::date <= data::date THEN 0
              ELSE coalesce(t."VALOR", 0) -
                   coalesce((SELECT sum(p."VALOR_PAGO") FROM "VANTO_FIN"."PAGAMENTO_TITULO" p
                              WHERE p."SEQUENCIAL_TITULO_PAGAR" = t."SEQUENCIAL_TITULO_PAGAR"
                                AND p."DATA_PAGAMENTO"::date <= data::date), 0) END
    FROM "VANTO_FIN"."TITULO_PAGAR" t
   WHERE t."SEQUENCIAL_TITULO_PAGAR" = sequencial AND data IS NOT NULL
$$;

-- The balance of a bank account when the day begins: the day's own movements are left out.
CREATE FUNCTION "VANTO_FIN"."SALDO_ANTERIOR"(sequencial numeric, data timestamp)
RETURNS numeric LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog
AS $$
  SELECT coalesce(c."SALDO_INICIAL", 0) +
         coalesce((SELECT sum(coalesce(s."VALOR_CREDITO", 0)) - sum(coalesce(s."VALOR_DEBITO", 0))
                     FROM "VANTO_FIN"."SALDO_CONTA" s
                    WHERE s."SEQUENCIAL_CONTA_CORRENTE" = c."SEQUENCIAL_CONTA_CORRENTE"
                      AND s."DATA" < data::date), 0)
    FROM "VANTO_FIN"."CONTA_CORRENTE" c
   WHERE c."SEQUENCIAL_CONTA_CORRENTE" = sequencial AND data IS NOT NULL
$$;

-- The quantity in a warehouse at the end of a date: entries less exits; 0 without movements.
CREATE FUNCTION "VANTO_MAT"."ESTOQUE_ATUAL_ALMOXARIFADO"(material numeric, almoxarifado numeric, data timestamp)
RETURNS numeric LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog
AS $$
  SELECT CASE WHEN material IS NULL OR almoxarifado IS NULL OR data IS NULL THEN NULL
              ELSE coalesce(sum(CASE m."TIPO_MOVIMENTO" WHEN 'E' THEN m."QUANTIDADE"
                                                        WHEN 'S' THEN -m."QUANTIDADE" ELSE 0 END), 0) END
    FROM "VANTO_MAT"."MOVIMENTO_ESTOQUE" m
   WHERE m."CODIGO_MATERIAL" = material AND m."CODIGO_ALMOXARIFADO" = almoxarifado
     AND m."DATA_MOVIMENTO"::date <= data::date
$$;

-- The moving weighted average unit cost of a material in the warehouses of a company at the end
-- of a date; NULL until an entry with a unit cost.
CREATE FUNCTION "VANTO_MAT"."CUSTO_MEDIO"(material numeric, data timestamp, empresa numeric)
RETURNS numeric LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog
AS $$
DECLARE
  m record;
  on_hand numeric := 0;
  before numeric;
  average numeric;
BEGIN
  IF material IS NULL OR data IS NULL OR empresa IS NULL THEN
    RETURN NULL;
  END IF;
  FOR m IN SELECT x."TIPO_MOVIMENTO" AS tipo, x."QUANTIDADE" AS quantidade, x."CUSTO_UNITARIO" AS custo
             FROM "VANTO_MAT"."MOVIMENTO_ESTOQUE" x
            WHERE x."CODIGO_MATERIAL" = material AND x."DATA_MOVIMENTO"::date <= data::date
              AND x."TIPO_MOVIMENTO" IN ('E', 'S')
              AND x."CODIGO_ALMOXARIFADO" IN (SELECT a."CODIGO_ALMOXARIFADO" FROM "VANTO_MAT"."ALMOXARIFADO" a
                                               WHERE a."CODIGO_EMPRESA" = empresa)
            ORDER BY x."DATA_MOVIMENTO", x."SEQUENCIAL_MOVIMENTO"
  LOOP
    IF m.tipo = 'S' THEN
      on_hand := on_hand - m.quantidade;
    ELSE
      before := on_hand;
      on_hand := on_hand + m.quantidade;
      IF m.custo IS NOT NULL AND m.custo > 0 THEN
        IF average IS NOT NULL AND before > 0 AND on_hand > 0 THEN
          average := (before * average + m.quantidade * m.custo) / on_hand;
        ELSE
          average := m.custo;
        END IF;
      END IF;
    END IF;
  END LOOP;
  RETURN average;
END
$$;
