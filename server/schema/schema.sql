-- Tables of the server's schemas. A table schema.name lives here as SCHEMA__NAME; declared types are
-- NUMBER, DATE (the stored form of server/StoredDate.h), VARCHAR2(n) and BLOB only, because the catalog reads
-- them to convert stored values. Tables private to a connection (the list table, the session
-- values, the accounting inconsistencies) are created on each connection, not here.

CREATE TABLE DUAL (DUMMY VARCHAR2(1));
INSERT INTO DUAL (DUMMY) VALUES ('X');

-- ---------------------------------------------------------------- vanto
CREATE TABLE VANTO__DUAL (DUMMY VARCHAR2(1));
INSERT INTO VANTO__DUAL (DUMMY) VALUES ('X');

-- Which companies a user may see (vanto.permissao_empresa). USUARIO is upper case, as USER gives it.
CREATE TABLE VANTO__USUARIO_EMPRESA (
    USUARIO        VARCHAR2(30) NOT NULL,
    CODIGO_EMPRESA NUMBER NOT NULL,
    PRIMARY KEY (USUARIO, CODIGO_EMPRESA)
);

-- User texts for raw error texts (vanto.pkg_erro.mensagem_erro), keyed by the error code "ORA-NNNNN".
CREATE TABLE VANTO__MENSAGEM_ERRO (
    CODIGO_ERRO VARCHAR2(9) NOT NULL PRIMARY KEY,
    MENSAGEM    VARCHAR2(4000) NOT NULL
);
INSERT INTO VANTO__MENSAGEM_ERRO (CODIGO_ERRO, MENSAGEM) VALUES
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
CREATE TABLE VANTO_FIS__EMPRESA (
    CODIGO_EMPRESA NUMBER NOT NULL PRIMARY KEY,
    RAZAO_SOCIAL   VARCHAR2(100),
    NOME_FANTASIA  VARCHAR2(60),
    CNPJ           VARCHAR2(18),
    CIDADE         VARCHAR2(60),
    UF             VARCHAR2(2),
    LOGOTIPO       BLOB
);

CREATE TABLE VANTO_FIS__CONTA_CONTABIL (
    CODIGO_CONTA_CONTABIL NUMBER NOT NULL PRIMARY KEY,
    CONTA                 VARCHAR2(30),
    DESCRICAO             VARCHAR2(100),
    CODIGO_EMPRESA        NUMBER
);

-- ---------------------------------------------------------------- vanto_ger
-- TIPO: 'A' the commitments are assets, 'P' liabilities, 'R' (or null) results.
CREATE TABLE VANTO_GER__GRUPO_EMPENHO (
    CODIGO_GRUPO_EMPENHO NUMBER NOT NULL PRIMARY KEY,
    DESCRICAO            VARCHAR2(60),
    TIPO                 VARCHAR2(1)
);

CREATE TABLE VANTO_GER__EMPENHO (
    CODIGO_EMPENHO        NUMBER NOT NULL PRIMARY KEY,
    CODIGO_GRUPO_EMPENHO  NUMBER,
    CODIGO_CONTA_CONTABIL NUMBER,
    CODIGO_EMPRESA        NUMBER,
    DESCRICAO             VARCHAR2(100),
    DATA_EMPENHO          DATE,
    VALOR                 NUMBER
);
CREATE INDEX VANTO_GER__EMPENHO_GRUPO ON VANTO_GER__EMPENHO (CODIGO_GRUPO_EMPENHO);

-- ---------------------------------------------------------------- vanto_fin
CREATE TABLE VANTO_FIN__ESPECIE_TITULO (
    SEQUENCIAL_ESPECIE_TITULO NUMBER NOT NULL PRIMARY KEY,
    SIGLA                     VARCHAR2(5),
    DESCRICAO                 VARCHAR2(60)
);

-- A receivable. ORIGEM: 'F' invoicing, 'O' other receivables, 'D'/'T' commitment titles.
-- Updated value: what is still owed of VALOR (less RECEBIMENTO_TITULO) plus, once overdue, the fine
-- PERCENTUAL_MULTA (% once) and the interest TAXA_JUROS_DIA (% per day overdue) on what was owed.
CREATE TABLE VANTO_FIN__TITULO_RECEBER (
    SEQUENCIAL_TITULO_RECEBER NUMBER NOT NULL PRIMARY KEY,
    SEQUENCIAL_ESPECIE_TITULO NUMBER,
    CODIGO_EMPRESA            NUMBER,
    CODIGO_EMPRESA_LOCAL      NUMBER,
    CODIGO_EMPENHO            NUMBER,
    CODIGO_CLIENTE            NUMBER,
    ORIGEM                    VARCHAR2(1),
    NUMERO_DOCUMENTO          VARCHAR2(30),
    DATA_EMISSAO              DATE,
    DATA_VENCIMENTO           DATE,
    DATA_BAIXA                DATE,
    VALOR                     NUMBER DEFAULT 0,
    TAXA_JUROS_DIA            NUMBER DEFAULT 0,
    PERCENTUAL_MULTA          NUMBER DEFAULT 0
);
-- Covers what the balance sheet's statements test and join of the titles issued in the period, so
-- that they read no table row: the updated value comes from a server function.
CREATE INDEX VANTO_FIN__TITULO_RECEBER_EMISSAO ON VANTO_FIN__TITULO_RECEBER
    (DATA_EMISSAO, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, ORIGEM, DATA_BAIXA, SEQUENCIAL_ESPECIE_TITULO,
     CODIGO_EMPENHO, SEQUENCIAL_TITULO_RECEBER);
-- Covers the titles of a company still open at a date with what values them: the receivables' book
-- (server/objects/ReceivableBook.cpp) reads them company by company without the settled ones.
CREATE INDEX VANTO_FIN__TITULO_RECEBER_BAIXA ON VANTO_FIN__TITULO_RECEBER
    (DATA_BAIXA, CODIGO_EMPRESA, SEQUENCIAL_TITULO_RECEBER, VALOR, TAXA_JUROS_DIA, PERCENTUAL_MULTA,
     DATA_VENCIMENTO);
-- The same for the titles of some origins open at a date, of one company: every statement names the
-- origins it values, asks for the titles open at its date ("DATA_BAIXA IS NULL OR DATA_BAIXA > :d",
-- which the engine reads as two ranges of this index) and tests the company as a range with constant
-- bounds (server/dialect/ColumnOrAny.h), so that it reads from here only the open titles of its
-- origins and company; most titles of a year are settled within it. Made after the index on the issue
-- date: SQLite rates a range of the company and one of the period alike, and then takes the index
-- made last.
CREATE INDEX VANTO_FIN__TITULO_RECEBER_EMPRESA ON VANTO_FIN__TITULO_RECEBER
    (ORIGEM, DATA_BAIXA, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, DATA_EMISSAO, SEQUENCIAL_ESPECIE_TITULO,
     CODIGO_EMPENHO, SEQUENCIAL_TITULO_RECEBER);
CREATE INDEX VANTO_FIN__TITULO_RECEBER_EMPENHO ON VANTO_FIN__TITULO_RECEBER (CODIGO_EMPENHO);
CREATE INDEX VANTO_FIN__TITULO_RECEBER_ESPECIE ON VANTO_FIN__TITULO_RECEBER (SEQUENCIAL_ESPECIE_TITULO);

-- Receipts (whole or partial) of a receivable.
CREATE TABLE VANTO_FIN__RECEBIMENTO_TITULO (
    SEQUENCIAL_RECEBIMENTO    NUMBER NOT NULL PRIMARY KEY,
    SEQUENCIAL_TITULO_RECEBER NUMBER NOT NULL,
    DATA_RECEBIMENTO          DATE NOT NULL,
    VALOR_RECEBIDO            NUMBER NOT NULL
);
CREATE INDEX VANTO_FIN__RECEBIMENTO_TITULO_TITULO
    ON VANTO_FIN__RECEBIMENTO_TITULO (SEQUENCIAL_TITULO_RECEBER, DATA_RECEBIMENTO, VALOR_RECEBIDO);

-- A payable. ORIGEM: 'M' materials, 'O' other payables, 'D'/'T' commitment titles.
CREATE TABLE VANTO_FIN__TITULO_PAGAR (
    SEQUENCIAL_TITULO_PAGAR   NUMBER NOT NULL PRIMARY KEY,
    SEQUENCIAL_ESPECIE_TITULO NUMBER,
    CODIGO_EMPRESA            NUMBER,
    CODIGO_EMPRESA_LOCAL      NUMBER,
    CODIGO_FORNECEDOR         NUMBER,
    ORIGEM                    VARCHAR2(1),
    NUMERO_DOCUMENTO          VARCHAR2(30),
    DATA_EMISSAO              DATE,
    DATA_VENCIMENTO           DATE,
    DATA_BAIXA                DATE,
    VALOR                     NUMBER DEFAULT 0
);
-- Covers the balance sheet's tests of the payables issued in the period (see the receivables).
CREATE INDEX VANTO_FIN__TITULO_PAGAR_EMISSAO ON VANTO_FIN__TITULO_PAGAR
    (DATA_EMISSAO, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, ORIGEM, DATA_BAIXA, SEQUENCIAL_TITULO_PAGAR);
-- Covers the payables of a company still open at a date (server/objects/PayableBook.cpp).
CREATE INDEX VANTO_FIN__TITULO_PAGAR_BAIXA ON VANTO_FIN__TITULO_PAGAR
    (DATA_BAIXA, CODIGO_EMPRESA, SEQUENCIAL_TITULO_PAGAR, VALOR);
-- The same for the titles of some origins open at a date, of one company, made after the index on the
-- issue date (see the receivables).
CREATE INDEX VANTO_FIN__TITULO_PAGAR_EMPRESA ON VANTO_FIN__TITULO_PAGAR
    (ORIGEM, DATA_BAIXA, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, DATA_EMISSAO, SEQUENCIAL_TITULO_PAGAR);

-- Payments (whole or partial) of a payable.
CREATE TABLE VANTO_FIN__PAGAMENTO_TITULO (
    SEQUENCIAL_PAGAMENTO    NUMBER NOT NULL PRIMARY KEY,
    SEQUENCIAL_TITULO_PAGAR NUMBER NOT NULL,
    DATA_PAGAMENTO          DATE NOT NULL,
    VALOR_PAGO              NUMBER NOT NULL
);
CREATE INDEX VANTO_FIN__PAGAMENTO_TITULO_TITULO
    ON VANTO_FIN__PAGAMENTO_TITULO (SEQUENCIAL_TITULO_PAGAR, DATA_PAGAMENTO, VALOR_PAGO);

-- How a payable is allocated to commitments.
CREATE TABLE VANTO_FIN__CUSTO_TITULO_PAGAR (
    SEQUENCIAL_CUSTO_TITULO_PAGAR NUMBER NOT NULL PRIMARY KEY,
    SEQUENCIAL_TITULO_PAGAR       NUMBER NOT NULL,
    CODIGO_EMPENHO                NUMBER,
    VALOR                         NUMBER
);
CREATE INDEX VANTO_FIN__CUSTO_TITULO_PAGAR_TITULO ON VANTO_FIN__CUSTO_TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR);
CREATE INDEX VANTO_FIN__CUSTO_TITULO_PAGAR_EMPENHO ON VANTO_FIN__CUSTO_TITULO_PAGAR (CODIGO_EMPENHO);

-- A bank account. SALDO_INICIAL is its balance before its first movement.
CREATE TABLE VANTO_FIN__CONTA_CORRENTE (
    SEQUENCIAL_CONTA_CORRENTE NUMBER NOT NULL PRIMARY KEY,
    CODIGO_EMPRESA            NUMBER,
    CODIGO_BANCO              NUMBER,
    AGENCIA                   VARCHAR2(10),
    NUMERO_CONTA              VARCHAR2(20),
    DIGITO                    VARCHAR2(2),
    NOME                      VARCHAR2(60),
    ATIVA                     VARCHAR2(1) DEFAULT 'S',
    INCIDE_FLUXO              NUMBER DEFAULT 1,
    SALDO_INICIAL             NUMBER DEFAULT 0
);
CREATE INDEX VANTO_FIN__CONTA_CORRENTE_EMPRESA ON VANTO_FIN__CONTA_CORRENTE (CODIGO_EMPRESA);

-- Daily movements of a bank account: debits leave the account, credits enter it.
CREATE TABLE VANTO_FIN__SALDO_CONTA (
    SEQUENCIAL_CONTA_CORRENTE NUMBER NOT NULL,
    DATA                      DATE NOT NULL,
    VALOR_DEBITO              NUMBER DEFAULT 0,
    VALOR_CREDITO             NUMBER DEFAULT 0
);
CREATE INDEX VANTO_FIN__SALDO_CONTA_CONTA
    ON VANTO_FIN__SALDO_CONTA (SEQUENCIAL_CONTA_CORRENTE, DATA, VALOR_DEBITO, VALOR_CREDITO);
CREATE INDEX VANTO_FIN__SALDO_CONTA_DATA ON VANTO_FIN__SALDO_CONTA (DATA);

-- ---------------------------------------------------------------- vanto_mat
CREATE TABLE VANTO_MAT__FAMILIA (
    CODIGO_FAMILIA NUMBER NOT NULL PRIMARY KEY,
    DESCRICAO      VARCHAR2(60)
);

-- A group is numbered within its family.
CREATE TABLE VANTO_MAT__GRUPO (
    CODIGO_FAMILIA NUMBER NOT NULL,
    CODIGO_GRUPO   NUMBER NOT NULL,
    DESCRICAO      VARCHAR2(60),
    PRIMARY KEY (CODIGO_GRUPO, CODIGO_FAMILIA)
);

-- APLICACAO_DIRETA 1: bought for immediate use, never valued as stock.
CREATE TABLE VANTO_MAT__MATERIAL (
    CODIGO_MATERIAL  NUMBER NOT NULL PRIMARY KEY,
    DESCRICAO        VARCHAR2(100),
    CODIGO_FAMILIA   NUMBER,
    CODIGO_GRUPO     NUMBER,
    UNIDADE          VARCHAR2(6),
    APLICACAO_DIRETA NUMBER DEFAULT 0,
    ATIVO            NUMBER DEFAULT 1
);
CREATE INDEX VANTO_MAT__MATERIAL_GRUPO ON VANTO_MAT__MATERIAL (CODIGO_GRUPO, CODIGO_FAMILIA);

CREATE TABLE VANTO_MAT__ALMOXARIFADO (
    CODIGO_ALMOXARIFADO NUMBER NOT NULL PRIMARY KEY,
    NOME                VARCHAR2(60),
    ATIVO               NUMBER DEFAULT 1,
    CODIGO_EMPRESA      NUMBER
);
CREATE INDEX VANTO_MAT__ALMOXARIFADO_EMPRESA ON VANTO_MAT__ALMOXARIFADO (CODIGO_EMPRESA);

-- The materials a warehouse keeps; quantities come from the movements.
CREATE TABLE VANTO_MAT__ESTOQUE (
    CODIGO_ALMOXARIFADO NUMBER NOT NULL,
    CODIGO_MATERIAL     NUMBER NOT NULL,
    ESTOQUE_MINIMO      NUMBER DEFAULT 0,
    ESTOQUE_MAXIMO      NUMBER DEFAULT 0,
    PRIMARY KEY (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL)
);
CREATE INDEX VANTO_MAT__ESTOQUE_MATERIAL ON VANTO_MAT__ESTOQUE (CODIGO_MATERIAL);

-- Stock movements. TIPO_MOVIMENTO 'E' entry (CUSTO_UNITARIO is what one unit cost), 'S' exit.
CREATE TABLE VANTO_MAT__MOVIMENTO_ESTOQUE (
    SEQUENCIAL_MOVIMENTO NUMBER NOT NULL PRIMARY KEY,
    CODIGO_ALMOXARIFADO  NUMBER NOT NULL,
    CODIGO_MATERIAL      NUMBER NOT NULL,
    DATA_MOVIMENTO       DATE NOT NULL,
    TIPO_MOVIMENTO       VARCHAR2(1) NOT NULL,
    QUANTIDADE           NUMBER NOT NULL,
    CUSTO_UNITARIO       NUMBER DEFAULT 0,
    DOCUMENTO            VARCHAR2(30)
);
-- Cover the stock functions: the quantity in a warehouse, and the average cost, which walks the
-- material's movements in the order they happened.
CREATE INDEX VANTO_MAT__MOVIMENTO_ESTOQUE_SALDO ON VANTO_MAT__MOVIMENTO_ESTOQUE
    (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, DATA_MOVIMENTO, TIPO_MOVIMENTO, QUANTIDADE);
CREATE INDEX VANTO_MAT__MOVIMENTO_ESTOQUE_CUSTO ON VANTO_MAT__MOVIMENTO_ESTOQUE
    (CODIGO_MATERIAL, DATA_MOVIMENTO, SEQUENCIAL_MOVIMENTO, CODIGO_ALMOXARIFADO, TIPO_MOVIMENTO, QUANTIDADE,
     CUSTO_UNITARIO);

-- ---------------------------------------------------------------- vanto_ven
CREATE TABLE VANTO_VEN__PRODUTO (
    CODIGO_PRODUTO  NUMBER NOT NULL PRIMARY KEY,
    CODIGO_MATERIAL NUMBER,
    DESCRICAO       VARCHAR2(100),
    PRECO_VENDA     NUMBER
);
CREATE INDEX VANTO_VEN__PRODUTO_MATERIAL ON VANTO_VEN__PRODUTO (CODIGO_MATERIAL);
