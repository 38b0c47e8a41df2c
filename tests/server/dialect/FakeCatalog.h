/*
 * Gives the translation tests a fixed catalog: a few schema names, a set of function names plus
 * those the engine offers, blanket table grants, and the kind of a short list of columns. Columns
 * are keyed by mapped table and column. Every lookup is a pure function of its arguments, so one
 * instance can serve every case of a test.
 */
#pragma once
#include "server/AccessPolicy.h"
#include "server/Catalog.h"
#include <QHash>
#include <QSet>

// The few server objects the rewriting cases name.
class FakeCatalog : public server::Catalog {
public:
    // Only upper-case names match, so the caller must upper-case first; a lower-case schema name
    // is not found.
    bool isSchema(const QString& upperName) const override {
        return QSet<QString>{"VANTO", "VANTO_FIN", "VANTO_FIS", "VANTO_MAT"}.contains(upperName);
    }
    // The server objects named here, the built-ins the cases call and SQLite's functions the dialect
    // offers, as a session registers and offers them.
    bool isFunction(const QString& mappedName) const override {
        // Names are in mapped form, with schema and object joined by a double underscore, as the
        // keys of columnKind below.
        return QSet<QString>{"VANTO_FIN__SALDO_ANTERIOR", "VANTO__SET_NLS_PARAMETERS", "NVL", "DECODE", "SUM",
                             "TO_CHAR"}
                   .contains(mappedName) ||
               server::access::isEngineFunctionOffered(mappedName);
    }
    // Every server table counts as granted, so no case fails on access rules.
    bool serverTablesGranted() const override { return true; }
    ColumnKind columnKind(const QString& mappedTable, const QString& upperColumn) const override {
        // Built once on first use and shared by every call.
        static const QHash<QString, ColumnKind> columns = {
            {"VANTO__CLAUSULA_IN.CHAVE", ColumnKind::Number},
            {"VANTO__CLAUSULA_IN.NUMERO", ColumnKind::Number},
            {"VANTO__CLAUSULA_IN.DATA", ColumnKind::Date},
            {"VANTO__CLAUSULA_IN.CARACTER", ColumnKind::Text},
            {"VANTO_FIS__EMPRESA.LOGOTIPO", ColumnKind::Blob},
            {"T.Nome", ColumnKind::Text},
            // the report statement's tables
            {"VANTO_FIN__TITULO_RECEBER.SEQUENCIAL_ESPECIE_TITULO", ColumnKind::Number},
            {"VANTO_FIN__TITULO_RECEBER.ORIGEM", ColumnKind::Text},
            {"VANTO_FIN__TITULO_RECEBER.DATA_BAIXA", ColumnKind::Date},
            {"VANTO_FIN__TITULO_RECEBER.DATA_EMISSAO", ColumnKind::Date},
            {"VANTO_FIN__TITULO_RECEBER.CODIGO_EMPRESA", ColumnKind::Number},
            {"VANTO_FIN__TITULO_RECEBER.CODIGO_EMPRESA_LOCAL", ColumnKind::Number},
            {"VANTO_FIN__ESPECIE_TITULO.SEQUENCIAL_ESPECIE_TITULO", ColumnKind::Number},
            {"VANTO_FIN__CONTA_CORRENTE.SEQUENCIAL_CONTA_CORRENTE", ColumnKind::Number},
            {"VANTO_FIN__CONTA_CORRENTE.ATIVA", ColumnKind::Text},
            {"VANTO_FIN__CONTA_CORRENTE.INCIDE_FLUXO", ColumnKind::Number},
            {"VANTO_FIN__CONTA_CORRENTE.CODIGO_EMPRESA", ColumnKind::Number},
            {"VANTO_FIN__SALDO_CONTA.SEQUENCIAL_CONTA_CORRENTE", ColumnKind::Number},
            {"VANTO_FIN__SALDO_CONTA.DATA", ColumnKind::Date}};
        // The key is table and column joined by a dot, case as given. For example, the quoted
        // column "Nome" of table T finds "T.Nome" as Text. Any pair not listed, such as the
        // columns of an inline view, falls back to Unknown.
        return columns.value(mappedTable + '.' + upperColumn, ColumnKind::Unknown);
    }
};
