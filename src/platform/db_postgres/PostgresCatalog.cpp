/*
 * Reads from PostgreSQL's system catalogs what statement translation needs: schemas, tables and
 * views, functions, columns and unique keys, all limited to schemas whose names are upper case and
 * start with a letter. read runs three forward-only queries and fills the catalog through its add
 * methods. Names are stored as "schema.name" keys in sets and hashes, so later lookups are simple
 * string checks. A failing query throws DatabaseError carrying PostgreSQL's message.
 */
#include "platform/db_postgres/PostgresCatalog.h"

#include "platform/db/DatabaseError.h"

#include <QSqlError>
#include <QSqlQuery>

namespace platform::db {

namespace {

// Each row: kind ('S' schema, 'T' table or view, 'F' function without arguments, 'P' any other
// function, 'D' the dialect schema), schema, name.
const char* const kCatalogQuery = R"(
SELECT 'D', n.nspname, NULL FROM pg_catalog.pg_namespace n WHERE n.nspname = 'vanto_dialect'
UNION ALL
SELECT 'S', n.nspname, NULL FROM pg_catalog.pg_namespace n WHERE n.nspname = upper(n.nspname) AND n.nspname ~ '^[A-Z]'
UNION ALL
SELECT 'T', n.nspname, c.relname FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
 WHERE c.relkind IN ('r', 'v', 'p', 'm', 'f') AND n.nspname = upper(n.nspname) AND n.nspname ~ '^[A-Z]'
UNION ALL
SELECT CASE WHEN p.pronargs = 0 THEN 'F' ELSE 'P' END, n.nspname, p.proname
  FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace
 WHERE n.nspname = upper(n.nspname) AND n.nspname ~ '^[A-Z]'
)";

// Each row: the unique index's name, its table's schema and name, and its columns in the key's
// order, separated by commas (server names hold none).
const char* const kUniqueKeysQuery = R"(
SELECT i.relname, n.nspname, t.relname, string_agg(a.attname, ',' ORDER BY k.position)
  FROM pg_catalog.pg_index x
  JOIN pg_catalog.pg_class i ON i.oid = x.indexrelid
  JOIN pg_catalog.pg_class t ON t.oid = x.indrelid
  JOIN pg_catalog.pg_namespace n ON n.oid = t.relnamespace
 CROSS JOIN LATERAL unnest(x.indkey) WITH ORDINALITY AS k(attnum, position)
  JOIN pg_catalog.pg_attribute a ON a.attrelid = t.oid AND a.attnum = k.attnum
 WHERE x.indisunique AND n.nspname = upper(n.nspname) AND n.nspname ~ '^[A-Z]'
 GROUP BY i.relname, n.nspname, t.relname
)";

// Each row: the schema, the table or view, a column, its type and the length of a varchar(n), in
// the columns' order.
const char* const kColumnsQuery = R"(
SELECT n.nspname, c.relname, a.attname, pg_catalog.format_type(a.atttypid, NULL),
       CASE WHEN a.atttypid = 'pg_catalog.varchar'::pg_catalog.regtype AND a.atttypmod > 4 THEN a.atttypmod - 4 ELSE 0 END
  FROM pg_catalog.pg_attribute a
  JOIN pg_catalog.pg_class c ON c.oid = a.attrelid
  JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
 WHERE a.attnum > 0 AND NOT a.attisdropped AND c.relkind IN ('r', 'v', 'p')
   AND n.nspname = upper(n.nspname) AND n.nspname ~ '^[A-Z]'
 ORDER BY n.nspname, c.relname, a.attnum
)";

// The columns query passes a NULL type modifier to format_type, so numeric(10,2) arrives as
// "numeric" and varchar(30) as "character varying". Every timestamp form, with or without time
// zone, counts as Date.
PostgresCatalog::Kind kindOf(const QString& type) {
    if (type == u"numeric") return PostgresCatalog::Kind::Number;
    if (type.startsWith(QStringLiteral("timestamp"))) return PostgresCatalog::Kind::Date;
    if (type == u"character varying" || type == u"text") return PostgresCatalog::Kind::Text;
    return PostgresCatalog::Kind::Other;
}

// Each result is read once, in order, hence forward-only. PostgreSQL's own message goes inside the
// thrown text.
QSqlQuery catalogQuery(const QSqlDatabase& db, const char* sql) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QString::fromLatin1(sql)))
        throw DatabaseError(QStringLiteral("ORA-00604: error occurred at recursive SQL level 1 (%1)")
                                .arg(query.lastError().databaseText()));
    return query;
}

} // namespace

void PostgresCatalog::addUniqueKey(const QString& index, const QString& schema, const QString& table,
                                   const QStringList& columns) {
    QStringList names;
    for (const QString& column : columns)
        names << schema + u'.' + table + u'.' + column;
    // Each column is qualified as schema.table.column. An index PK on HR.EMP over ID and NAME
    // appends "HR.EMP.ID, HR.EMP.NAME", and an index name used in several schemas gathers several
    // keys.
    m_uniqueKeys[index] << names.join(QStringLiteral(", "));
}

QString PostgresCatalog::uniqueKey(const QString& index) const {
    const QStringList keys = m_uniqueKeys.value(index);
    // A name with no key, or with more than one, gives an empty string.
    return keys.size() == 1 ? keys.first() : QString();
}

PostgresCatalog PostgresCatalog::read(const QSqlDatabase& db) {
    QSqlQuery query = catalogQuery(db, kCatalogQuery);
    PostgresCatalog catalog;
    while (query.next()) {
        const QString kind = query.value(0).toString();
        const QString schema = query.value(1).toString();
        // A D row carries no name, and every kind other than D, S, T or F is treated as P.
        if (kind == u"D")
            catalog.setHasDialectSchema(true);
        else if (kind == u"S")
            catalog.addSchema(schema);
        else if (kind == u"T")
            catalog.addTable(schema, query.value(2).toString());
        else if (kind == u"F")
            catalog.addFunctionWithoutArguments(schema, query.value(2).toString());
        else
            catalog.addFunction(schema, query.value(2).toString());
    }
    QSqlQuery columns = catalogQuery(db, kColumnsQuery);
    // Rows come ordered by schema, table and attnum, so appending keeps declared order. The length
    // is atttypmod less its 4-byte header, so varchar(30) with atttypmod 34 gives 30; other types
    // give 0.
    while (columns.next())
        catalog.addColumn(
            columns.value(0).toString(), columns.value(1).toString(),
            {columns.value(2).toString(), kindOf(columns.value(3).toString()), columns.value(4).toInt()});
    QSqlQuery keys = catalogQuery(db, kUniqueKeysQuery);
    // The key's columns come as one comma-joined string from string_agg and are split back here.
    while (keys.next())
        catalog.addUniqueKey(keys.value(0).toString(), keys.value(1).toString(), keys.value(2).toString(),
                             keys.value(3).toString().split(u','));
    return catalog;
}

QStringList PostgresCatalog::schemasOfTable(const QString& table) const {
    QStringList schemas;
    // Matching on "." plus the name keeps EMP from matching HR.TEMP. For HR.EMP, chopping ".EMP"
    // leaves HR.
    const QString suffix = u'.' + table;
    for (const QString& qualified : m_tables)
        if (qualified.endsWith(suffix)) schemas << qualified.chopped(suffix.size());
    return schemas;
}

} // namespace platform::db
