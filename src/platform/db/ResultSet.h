#pragma once
#include "platform/db/FieldType.h"

#include <QList>
#include <QStringList>
#include <QVariant>

namespace platform::db {

// The rows of a result, fetched whole into the client (see FieldType for the cells).
struct ResultSet {
    QStringList columnNames;
    QList<FieldType> columnTypes;
    QList<QList<QVariant>> rows;

    bool hasColumns() const { return !columnNames.isEmpty(); }
};

} // namespace platform::db
