#pragma once
#include "server/Catalog.h"
#include <QHash>
#include <QSet>

// The few server objects the rewriting cases name.
class FakeCatalog : public server::Catalog {
public:
    bool isSchema(const QString& upperName) const override {
        return QSet<QString>{"VANTO", "VANTO_FIN", "VANTO_FIS", "VANTO_MAT"}.contains(upperName);
    }
    bool isFunction(const QString& mappedName) const override {
        return QSet<QString>{"VANTO_FIN__SALDO_ANTERIOR", "VANTO__SET_NLS_PARAMETERS"}.contains(mappedName);
    }
    ColumnKind columnKind(const QString& mappedTable, const QString& upperColumn) const override {
        static const QHash<QString, ColumnKind> columns = {{"VANTO__CLAUSULA_IN.CHAVE", ColumnKind::Number},
                                                           {"VANTO__CLAUSULA_IN.NUMERO", ColumnKind::Number},
                                                           {"VANTO__CLAUSULA_IN.DATA", ColumnKind::Date},
                                                           {"VANTO__CLAUSULA_IN.CARACTER", ColumnKind::Text},
                                                           {"VANTO_FIS__EMPRESA.LOGOTIPO", ColumnKind::Blob},
                                                           {"T.Nome", ColumnKind::Text}};
        return columns.value(mappedTable + '.' + upperColumn, ColumnKind::Unknown);
    }
};
