-- The tables of the server's schemas on PostgreSQL: server/schema/schema.sql with PostgreSQL's
-- names and types. Names are upper case and quoted, as the translation writes them; NUMBER is
-- numeric (exact), DATE is timestamp(0) without time zone (to the second, no zone), VARCHAR2 is
-- varchar (an empty text is stored as NULL by the triggers that the installer adds), BLOB is bytea.
-- DUAL lives in vanto_dialect (dialect.sql), VANTO.DUAL is a view of it. Tables private to a
-- session are in session.sql.

CREATE SCHEMA "VANTO";
CREATE SCHEMA "VANTO_FIS";
CREATE SCHEMA "VANTO_GER";
CREATE SCHEMA "VANTO_FIN";
CREATE SCHEMA "VANTO_MAT";
CREATE SCHEMA "VANTO_VEN";

-- ---------------------------------------------------------------- vanto
-- VANTO.DUAL is DUAL too; read-only (access.sql takes back what it grants on the schema's tables).
CREATE VIEW "VANTO"."DUAL" AS SELECT "DUMMY" FROM vanto_dialect."DUAL";

-- Which companies a user may see (vanto.permissao_empresa). USUARIO is upper case, as USER gives it.
CREATE TABLE "VANTO"."USUARIO_EMPRESA" (
    "USUARIO"        varchar(30) NOT NULL,
    "CODIGO_EMPRESA" numeric NOT NULL,
    PRIMARY KEY ("USUARIO", "CODIGO_EMPRESA")
);

-- User texts for raw error texts (vanto.pkg_erro.mensagem_erro), keyed by the error code "ORA-NNNNN".
CREATE TABLE "VANTO"."MENSAGEM_ERRO" (
    "CODIGO_ERRO" varchar(9) NOT NULL PRIMARY KEY,
    "MENSAGEM"    varchar(4000) NOT NULL
);
INSERT INTO "VANTO"."MENSAGEM_ERRO" ("CODIGO_ERRO", "MENSAGEM") VALUES
    ('ORA-00001', 'Registro já cadastrado: a operação viola uma restrição de chave única.'),
    ('ORA-00054', 'O registro está em uso por outro usuário. Tente novamente em instantes.'),
    ('ORA-00904', 'Nome de coluna inválido no comando enviado ao servidor.'),
    ('ORA-00933', 'Comando SQL encerrado de forma incorreta.'),
    ('ORA-00936', 'Expressão ausente no comando enviado ao servidor.'),
    ('ORA-00942', 'Tabela ou visão inexistente.'),
    ('ORA-01017', 'Usuário ou senha inválidos. Acesso negado.'),
    ('ORA-01031', 'Privilégios insuficientes para executar a operação.'),
    ('ORA-01400', 'Campo obrigatório não informado.'),
    ('ORA-01407', 'Campo obrigatório não pode ser apagado.'),
    ('ORA-01438', 'Valor numérico maior que o permitido para o campo.'),
    ('ORA-01476', 'Divisão por zero.'),
    ('ORA-01722', 'Número inválido.'),
    ('ORA-01843', 'Data inválida: mês inexistente.'),
    ('ORA-01861', 'Data em formato diferente do esperado.'),
    ('ORA-01979', 'Senha da permissão de acesso ausente ou inválida.'),
    ('ORA-02291', 'Registro relacionado não encontrado: a operação viola a integridade referencial.'),
    ('ORA-02292', 'Registro não pode ser excluído: existem registros dependentes dele.'),
    ('ORA-03113', 'A conexão com o servidor foi perdida.'),
    ('ORA-03114', 'Não há conexão com o servidor.'),
    ('ORA-12899', 'Texto maior que o tamanho permitido para o campo.');

-- ---------------------------------------------------------------- vanto_fis
CREATE TABLE "VANTO_FIS"."EMPRESA" (
    "CODIGO_EMPRESA" numeric NOT NULL PRIMARY KEY,
    "RAZAO_SOCIAL"   varchar(100),
    "NOME_FANTASIA"  varchar(60),
    "CNPJ"           varchar(18),
    "CIDADE"         varchar(60),
    "UF"             varchar(2),
    "LOGOTIPO"       bytea
);

CREATE TABLE "VANTO_FIS"."CONTA_CONTABIL" (
    "CODIGO_CONTA_CONTABIL" numeric NOT NULL PRIMARY KEY,
    "CONTA"                 varchar(30),
    "DESCRICAO"             varchar(100),
    "CODIGO_EMPRESA"        numeric
);

-- ---------------------------------------------------------------- vanto_ger
-- TIPO: 'A' the commitments are assets, 'P' liabilities, 'R' (or null) results.
CREATE TABLE "VANTO_GER"."GRUPO_EMPENHO" (
    "CODIGO_GRUPO_EMPENHO" numeric NOT NULL PRIMARY KEY,
    "DESCRICAO"            varchar(60),
    "TIPO"                 varchar(1)
);

CREATE TABLE "VANTO_GER"."EMPENHO" (
    "CODIGO_EMPENHO"        numeric NOT NULL PRIMARY KEY,
    "CODIGO_GRUPO_EMPENHO"  numeric,
    "CODIGO_CONTA_CONTABIL" numeric,
    "CODIGO_EMPRESA"        numeric,
    "DESCRICAO"             varchar(100),
    "DATA_EMPENHO"          timestamp(0),
    "VALOR"                 numeric
);
CREATE INDEX "EMPENHO_GRUPO" ON "VANTO_GER"."EMPENHO" ("CODIGO_GRUPO_EMPENHO");

-- ---------------------------------------------------------------- vanto_fin
CREATE TABLE "VANTO_FIN"."ESPECIE_TITULO" (
    "SEQUENCIAL_ESPECIE_TITULO" numeric NOT NULL PRIMARY KEY,
    "SIGLA"                     varchar(5),
    "DESCRICAO"                 varchar(60)
);

-- A receivable. ORIGEM: 'F' invoicing, 'O' other receivables, 'D'/'T' commitment titles.
-- Updated value: what is still owed of VALOR (less RECEBIMENTO_TITULO) plus, once overdue, the fine
-- PERCENTUAL_MULTA (% once) and the interest TAXA_JUROS_DIA (% per day overdue) on what was owed.
CREATE TABLE "VANTO_FIN"."TITULO_RECEBER" (
    "SEQUENCIAL_TITULO_RECEBER" numeric NOT NULL PRIMARY KEY,
    "SEQUENCIAL_ESPECIE_TITULO" numeric,
    "CODIGO_EMPRESA"            numeric,
    "CODIGO_EMPRESA_LOCAL"      numeric,
    "CODIGO_EMPENHO"            numeric,
    "CODIGO_CLIENTE"            numeric,
    "ORIGEM"                    varchar(1),
    "NUMERO_DOCUMENTO"          varchar(30),
    "DATA_EMISSAO"              timestamp(0),
    "DATA_VENCIMENTO"           timestamp(0),
    "DATA_BAIXA"                timestamp(0),
    "VALOR"                     numeric DEFAULT 0,
    "TAXA_JUROS_DIA"            numeric DEFAULT 0,
    "PERCENTUAL_MULTA"          numeric DEFAULT 0
);
-- Covers what the balance sheet's statements test and join of the titles issued in the period, so
-- that they read no table row: the updated value comes from a server function.
CREATE INDEX "TITULO_RECEBER_EMISSAO" ON "VANTO_FIN"."TITULO_RECEBER"
    ("DATA_EMISSAO", "CODIGO_EMPRESA", "CODIGO_EMPRESA_LOCAL", "ORIGEM", "DATA_BAIXA", "SEQUENCIAL_ESPECIE_TITULO",
     "CODIGO_EMPENHO", "SEQUENCIAL_TITULO_RECEBER");
-- Covers the titles of a company still open at a date with what values them.
CREATE INDEX "TITULO_RECEBER_BAIXA" ON "VANTO_FIN"."TITULO_RECEBER"
    ("DATA_BAIXA", "CODIGO_EMPRESA", "SEQUENCIAL_TITULO_RECEBER", "VALOR", "TAXA_JUROS_DIA", "PERCENTUAL_MULTA",
     "DATA_VENCIMENTO");
-- The same for the titles of some origins open at a date, of one company.
CREATE INDEX "TITULO_RECEBER_EMPRESA" ON "VANTO_FIN"."TITULO_RECEBER"
    ("ORIGEM", "DATA_BAIXA", "CODIGO_EMPRESA", "CODIGO_EMPRESA_LOCAL", "DATA_EMISSAO", "SEQUENCIAL_ESPECIE_TITULO",
     "CODIGO_EMPENHO", "SEQUENCIAL_TITULO_RECEBER");
CREATE INDEX "TITULO_RECEBER_EMPENHO" ON "VANTO_FIN"."TITULO_RECEBER" ("CODIGO_EMPENHO");
CREATE INDEX "TITULO_RECEBER_ESPECIE" ON "VANTO_FIN"."TITULO_RECEBER" ("SEQUENCIAL_ESPECIE_TITULO");

-- Receipts (whole or partial) of a receivable.
CREATE TABLE "VANTO_FIN"."RECEBIMENTO_TITULO" (
    "SEQUENCIAL_RECEBIMENTO"    numeric NOT NULL PRIMARY KEY,
    "SEQUENCIAL_TITULO_RECEBER" numeric NOT NULL,
    "DATA_RECEBIMENTO"          timestamp(0) NOT NULL,
    "VALOR_RECEBIDO"            numeric NOT NULL
);
CREATE INDEX "RECEBIMENTO_TITULO_TITULO"
    ON "VANTO_FIN"."RECEBIMENTO_TITULO" ("SEQUENCIAL_TITULO_RECEBER", "DATA_RECEBIMENTO", "VALOR_RECEBIDO");

-- A payable. ORIGEM: 'M' materials, 'O' other payables, 'D'/'T' commitment titles.
CREATE TABLE "VANTO_FIN"."TITULO_PAGAR" (
    "SEQUENCIAL_TITULO_PAGAR"   numeric NOT NULL PRIMARY KEY,
    "SEQUENCIAL_ESPECIE_TITULO" numeric,
    "CODIGO_EMPRESA"            numeric,
    "CODIGO_EMPRESA_LOCAL"      numeric,
    "CODIGO_FORNECEDOR"         numeric,
    "ORIGEM"                    varchar(1),
    "NUMERO_DOCUMENTO"          varchar(30),
    "DATA_EMISSAO"              timestamp(0),
    "DATA_VENCIMENTO"           timestamp(0),
    "DATA_BAIXA"                timestamp(0),
    "VALOR"                     numeric DEFAULT 0
);
-- Covers the balance sheet's tests of the payables issued in the period (see the receivables).
CREATE INDEX "TITULO_PAGAR_EMISSAO" ON "VANTO_FIN"."TITULO_PAGAR"
    ("DATA_EMISSAO", "CODIGO_EMPRESA", "CODIGO_EMPRESA_LOCAL", "ORIGEM", "DATA_BAIXA", "SEQUENCIAL_TITULO_PAGAR");
-- Covers the payables of a company still open at a date.
CREATE INDEX "TITULO_PAGAR_BAIXA" ON "VANTO_FIN"."TITULO_PAGAR"
    ("DATA_BAIXA", "CODIGO_EMPRESA", "SEQUENCIAL_TITULO_PAGAR", "VALOR");
-- The same for the titles of some origins open at a date, of one company.
CREATE INDEX "TITULO_PAGAR_EMPRESA" ON "VANTO_FIN"."TITULO_PAGAR"
    ("ORIGEM", "DATA_BAIXA", "CODIGO_EMPRESA", "CODIGO_EMPRESA_LOCAL", "DATA_EMISSAO", "SEQUENCIAL_TITULO_PAGAR");

-- Payments (whole or partial) of a payable.
CREATE TABLE "VANTO_FIN"."PAGAMENTO_TITULO" (
    "SEQUENCIAL_PAGAMENTO"    numeric NOT NULL PRIMARY KEY,
    "SEQUENCIAL_TITULO_PAGAR" numeric NOT NULL,
    "DATA_PAGAMENTO"          timestamp(0) NOT NULL,
    "VALOR_PAGO"              numeric NOT NULL
);
CREATE INDEX "PAGAMENTO_TITULO_TITULO"
    ON "VANTO_FIN"."PAGAMENTO_TITULO" ("SEQUENCIAL_TITULO_PAGAR", "DATA_PAGAMENTO", "VALOR_PAGO");

-- How a payable is allocated to commitments.
CREATE TABLE "VANTO_FIN"."CUSTO_TITULO_PAGAR" (
    "SEQUENCIAL_CUSTO_TITULO_PAGAR" numeric NOT NULL PRIMARY KEY,
    "SEQUENCIAL_TITULO_PAGAR"       numeric NOT NULL,
    "CODIGO_EMPENHO"                numeric,
    "VALOR"                         numeric
);
CREATE INDEX "CUSTO_TITULO_PAGAR_TITULO" ON "VANTO_FIN"."CUSTO_TITULO_PAGAR" ("SEQUENCIAL_TITULO_PAGAR");
CREATE INDEX "CUSTO_TITULO_PAGAR_EMPENHO" ON "VANTO_FIN"."CUSTO_TITULO_PAGAR" ("CODIGO_EMPENHO");

-- A bank account. SALDO_INICIAL is its balance before its first movement.
CREATE TABLE "VANTO_FIN"."CONTA_CORRENTE" (
    "SEQUENCIAL_CONTA_CORRENTE" numeric NOT NULL PRIMARY KEY,
    "CODIGO_EMPRESA"            numeric,
    "CODIGO_BANCO"              numeric,
    "AGENCIA"                   varchar(10),
    "NUMERO_CONTA"              varchar(20),
    "DIGITO"                    varchar(2),
    "NOME"                      varchar(60),
    "ATIVA"                     varchar(1) DEFAULT 'S',
    "INCIDE_FLUXO"              numeric DEFAULT 1,
    "SALDO_INICIAL"             numeric DEFAULT 0
);
CREATE INDEX "CONTA_CORRENTE_EMPRESA" ON "VANTO_FIN"."CONTA_CORRENTE" ("CODIGO_EMPRESA");

-- Daily movements of a bank account: debits leave the account, credits enter it.
CREATE TABLE "VANTO_FIN"."SALDO_CONTA" (
    "SEQUENCIAL_CONTA_CORRENTE" numeric NOT NULL,
    "DATA"                      timestamp(0) NOT NULL,
    "VALOR_DEBITO"              numeric DEFAULT 0,
    "VALOR_CREDITO"             numeric DEFAULT 0
);
CREATE INDEX "SALDO_CONTA_CONTA"
    ON "VANTO_FIN"."SALDO_CONTA" ("SEQUENCIAL_CONTA_CORRENTE", "DATA", "VALOR_DEBITO", "VALOR_CREDITO");
CREATE INDEX "SALDO_CONTA_DATA" ON "VANTO_FIN"."SALDO_CONTA" ("DATA");

-- ---------------------------------------------------------------- vanto_mat
CREATE TABLE "VANTO_MAT"."FAMILIA" (
    "CODIGO_FAMILIA" numeric NOT NULL PRIMARY KEY,
    "DESCRICAO"      varchar(60)
);

-- A group is numbered within its family.
CREATE TABLE "VANTO_MAT"."GRUPO" (
    "CODIGO_FAMILIA" numeric NOT NULL,
    "CODIGO_GRUPO"   numeric NOT NULL,
    "DESCRICAO"      varchar(60),
    PRIMARY KEY ("CODIGO_GRUPO", "CODIGO_FAMILIA")
);

-- APLICACAO_DIRETA 1: bought for immediate use, never valued as stock.
CREATE TABLE "VANTO_MAT"."MATERIAL" (
    "CODIGO_MATERIAL"  numeric NOT NULL PRIMARY KEY,
    "DESCRICAO"        varchar(100),
    "CODIGO_FAMILIA"   numeric,
    "CODIGO_GRUPO"     numeric,
    "UNIDADE"          varchar(6),
    "APLICACAO_DIRETA" numeric DEFAULT 0,
    "ATIVO"            numeric DEFAULT 1
);
CREATE INDEX "MATERIAL_GRUPO" ON "VANTO_MAT"."MATERIAL" ("CODIGO_GRUPO", "CODIGO_FAMILIA");

CREATE TABLE "VANTO_MAT"."ALMOXARIFADO" (
    "CODIGO_ALMOXARIFADO" numeric NOT NULL PRIMARY KEY,
    "NOME"                varchar(60),
    "ATIVO"               numeric DEFAULT 1,
    "CODIGO_EMPRESA"      numeric
);
CREATE INDEX "ALMOXARIFADO_EMPRESA" ON "VANTO_MAT"."ALMOXARIFADO" ("CODIGO_EMPRESA");

-- The materials a warehouse keeps; quantities come from the movements.
CREATE TABLE "VANTO_MAT"."ESTOQUE" (
    "CODIGO_ALMOXARIFADO" numeric NOT NULL,
    "CODIGO_MATERIAL"     numeric NOT NULL,
    "ESTOQUE_MINIMO"      numeric DEFAULT 0,
    "ESTOQUE_MAXIMO"      numeric DEFAULT 0,
    PRIMARY KEY ("CODIGO_ALMOXARIFADO", "CODIGO_MATERIAL")
);
CREATE INDEX "ESTOQUE_MATERIAL" ON "VANTO_MAT"."ESTOQUE" ("CODIGO_MATERIAL");

-- Stock movements. TIPO_MOVIMENTO 'E' entry (CUSTO_UNITARIO is what one unit cost), 'S' exit.
CREATE TABLE "VANTO_MAT"."MOVIMENTO_ESTOQUE" (
    "SEQUENCIAL_MOVIMENTO" numeric NOT NULL PRIMARY KEY,
    "CODIGO_ALMOXARIFADO"  numeric NOT NULL,
    "CODIGO_MATERIAL"      numeric NOT NULL,
    "DATA_MOVIMENTO"       timestamp(0) NOT NULL,
    "TIPO_MOVIMENTO"       varchar(1) NOT NULL,
    "QUANTIDADE"           numeric NOT NULL,
    "CUSTO_UNITARIO"       numeric DEFAULT 0,
    "DOCUMENTO"            varchar(30)
);
-- Cover the stock functions: the quantity in a warehouse, and the average cost, which walks the
-- material's movements in the order they happened.
CREATE INDEX "MOVIMENTO_ESTOQUE_SALDO" ON "VANTO_MAT"."MOVIMENTO_ESTOQUE"
    ("CODIGO_MATERIAL", "CODIGO_ALMOXARIFADO", "DATA_MOVIMENTO", "TIPO_MOVIMENTO", "QUANTIDADE");
CREATE INDEX "MOVIMENTO_ESTOQUE_CUSTO" ON "VANTO_MAT"."MOVIMENTO_ESTOQUE"
    ("CODIGO_MATERIAL", "DATA_MOVIMENTO", "SEQUENCIAL_MOVIMENTO", "CODIGO_ALMOXARIFADO", "TIPO_MOVIMENTO", "QUANTIDADE",
     "CUSTO_UNITARIO");

-- ---------------------------------------------------------------- vanto_ven
CREATE TABLE "VANTO_VEN"."PRODUTO" (
    "CODIGO_PRODUTO"  numeric NOT NULL PRIMARY KEY,
    "CODIGO_MATERIAL" numeric,
    "DESCRICAO"       varchar(100),
    "PRECO_VENDA"     numeric
);
CREATE INDEX "PRODUTO_MATERIAL" ON "VANTO_VEN"."PRODUTO" ("CODIGO_MATERIAL");
