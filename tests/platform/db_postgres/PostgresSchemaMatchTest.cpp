// server/postgres/schema.sql is the embedded server's schema (server/schema/schema.sql) written for
// PostgreSQL by hand: the two must declare the same tables, columns and indexes.
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

// Reads a Qt resource path such as ":/postgres/schema.sql". A missing resource gives an empty
// string, then an empty set of declarations, which the size assertion in the first test catches.
QString resource(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The script without comments and quotes, with PostgreSQL's SCHEMA.NAME written as the embedded
// server stores it, SCHEMA__NAME.
QString normalised(QString sql) {
    // Drops "--" comments up to the line end and all double quotes, so quoted and unquoted
    // identifiers compare equal. It then joins a VANTO schema to its name, for example
    // VANTO_VEN.PRODUTO to VANTO_VEN__PRODUTO, but only when the name after the dot starts with an
    // upper-case letter. simplified() folds newlines and runs of spaces to single spaces, so the
    // later patterns match across lines.
    sql.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
    sql.remove(u'"');
    sql.replace(QRegularExpression(QStringLiteral("\\b(VANTO[A-Z_]*)\\.([A-Z])")),
                QStringLiteral("\\1__\\2"));
    return sql.simplified();
}

// A declared type in PostgreSQL's words.
QString typeOf(QString type) {
    // Both scripts pass through this, so PostgreSQL's own types only get lower-cased. For example,
    // "VARCHAR2(40)" becomes "varchar2(40)" and then "varchar(40)", NUMBER becomes numeric, and
    // DATE becomes timestamp(0).
    type = type.toLower();
    if (type == u"number") return QStringLiteral("numeric");
    if (type == u"date") return QStringLiteral("timestamp(0)");
    if (type == u"blob") return QStringLiteral("bytea");
    return type.replace(QStringLiteral("varchar2"), QStringLiteral("varchar"));
}

// Splits a table's body at the commas outside parentheses.
QStringList items(const QString& body) {
    // depth counts open parentheses, so a comma inside "PRIMARY KEY (A, B)" does not split. For
    // example, "A NUMBER, PRIMARY KEY (A, B)" gives ["A NUMBER", "PRIMARY KEY (A, B)"]. An empty
    // body gives one empty item.
    QStringList parts;
    int depth = 0;
    QString current;
    for (const QChar c : body) {
        if (c == u'(') ++depth;
        if (c == u')') --depth;
        if (c == u',' && depth == 0) {
            parts << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    parts << current.trimmed();
    return parts;
}

// Removes all whitespace around and inside each name, so "A, B" and "A,B" give the same "A,B".
QString columnList(const QString& columns) {
    return columns.split(u',')
        .replaceInStrings(QRegularExpression(QStringLiteral("\\s+")), QString())
        .join(u',');
}

// One line per table column (name, type, NOT NULL, DEFAULT), primary key and index (by the
// embedded server's index name, its table and columns). The tables DUAL are left out: on
// PostgreSQL they are views of vanto_dialect's DUAL.
std::set<std::string> declarations(const QString& script) {
    const QString sql = normalised(script);
    std::set<std::string> found;
    // The lazy body ends at the first ");" after the opening parenthesis, once the script has been
    // simplified.
    static const QRegularExpression table(QStringLiteral("CREATE TABLE (\\S+) \\((.*?)\\);"));
    for (auto it = table.globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(1);
        // Any table whose name ends in DUAL is skipped on both sides.
        if (name.endsWith(QStringLiteral("DUAL"))) continue;
        for (const QString& item : items(m.captured(2))) {
            // A table-level key gives a "primary key" line with its column list in declared order.
            static const QRegularExpression key(QStringLiteral("^PRIMARY KEY \\((.*)\\)$"));
            if (const QRegularExpressionMatch k = key.match(item); k.hasMatch()) {
                found.insert(
                    (name + QStringLiteral(" primary key ") + columnList(k.captured(1))).toStdString());
                continue;
            }
            // Splits an item into its name, a type with at most one parenthesised length, and the
            // rest. For example, "PRECO_VENDA numeric NOT NULL" gives PRECO_VENDA, numeric and
            // "NOT NULL". Items that fit neither pattern are kept as "unreadable" lines, so they
            // show up as differences unless both scripts have the same text.
            static const QRegularExpression column(QStringLiteral("^(\\S+) (\\w+(?:\\(\\d+\\))?)(.*)$"));
            const QRegularExpressionMatch c = column.match(item);
            if (!c.hasMatch()) {
                found.insert((name + QStringLiteral(" unreadable: ") + item).toStdString());
                continue;
            }
            QString rest = c.captured(3).trimmed();
            // A key declared on the column is recorded in the same form as a one-column
            // table-level key. The two styles therefore compare equal, and "PRIMARY KEY" is then
            // kept out of the column's line.
            if (rest.contains(QStringLiteral("PRIMARY KEY"))) {
                found.insert((name + QStringLiteral(" primary key ") + c.captured(1)).toStdString());
                rest.remove(QStringLiteral("PRIMARY KEY"));
            }
            // The line reads "TABLE.COLUMN type rest". trimmed() drops the trailing space when
            // nothing follows the type, which gives "VANTO_VEN__PRODUTO.PRECO_VENDA numeric".
            found.insert(
                (name + u'.' + c.captured(1) + u' ' + typeOf(c.captured(2)) + u' ' + rest.simplified())
                    .trimmed()
                    .toStdString());
        }
    }
    // Captures the optional "UNIQUE ", the index name, the table, and the columns up to the first
    // ")". The captured prefix makes a line begin "UNIQUE index" or just "index".
    static const QRegularExpression index(
        QStringLiteral("CREATE (UNIQUE )?INDEX (\\S+) ON (\\S+) ?\\(([^)]*)\\)"));
    for (auto it = index.globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString tableName = m.captured(3);
        QString indexName = m.captured(2);
        // PostgreSQL's index lives in its table's schema; the embedded server's name carries it.
        const QString schema = tableName.left(tableName.indexOf(QStringLiteral("__")) + 2);
        if (!indexName.startsWith(schema)) indexName.prepend(schema);
        found.insert((m.captured(1) + QStringLiteral("index ") + indexName + QStringLiteral(" on ") +
                      tableName + u' ' + columnList(m.captured(4)))
                         .toStdString());
    }
    return found;
}

// Lines of a that b lacks. Applied both ways, it reports each side's extra declarations.
std::set<std::string> minus(const std::set<std::string>& a, const std::set<std::string>& b) {
    std::set<std::string> rest;
    for (const std::string& line : a)
        if (!b.contains(line)) rest.insert(line);
    return rest;
}

TEST(PostgresSchemaMatchTest, BothScriptsDeclareTheSameTablesColumnsAndIndexes) {
    const std::set<std::string> embedded = declarations(resource(QStringLiteral(":/server/schema.sql")));
    const std::set<std::string> postgres = declarations(resource(QStringLiteral(":/postgres/schema.sql")));
    // Stops the test if the embedded script was not read, since two empty sets would otherwise
    // compare equal.
    ASSERT_GT(embedded.size(), 100u) << "the embedded server's schema was not read";
    EXPECT_EQ(minus(embedded, postgres), std::set<std::string>{})
        << "declared only in server/schema/schema.sql";
    EXPECT_EQ(minus(postgres, embedded), std::set<std::string>{})
        << "declared only in server/postgres/schema.sql";
}

// Checks that the comparison itself notices a change: one index is removed and one column type is
// altered, and each must show as exactly one missing line.
TEST(PostgresSchemaMatchTest, AColumnOrIndexMissingOnOneSideIsFound) {
    const QString script = resource(QStringLiteral(":/postgres/schema.sql"));
    QString withoutIndex = script;
    withoutIndex.remove(QRegularExpression(QStringLiteral("CREATE INDEX \"PRODUTO_MATERIAL\"[^;]*;")));
    QString otherType = script;
    // This relies on the exact spacing in the script. If that spacing changes, nothing is replaced
    // and the expectation below fails.
    otherType.replace(QStringLiteral("\"PRECO_VENDA\"     numeric"),
                      QStringLiteral("\"PRECO_VENDA\"     varchar(10)"));
    const std::set<std::string> all = declarations(script);
    EXPECT_EQ(
        minus(all, declarations(withoutIndex)),
        std::set<std::string>{"index VANTO_VEN__PRODUTO_MATERIAL on VANTO_VEN__PRODUTO CODIGO_MATERIAL"});
    // Only the original type's line goes missing. The new varchar(10) line appears only in
    // otherType, which this direction does not check.
    EXPECT_EQ(minus(all, declarations(otherType)),
              std::set<std::string>{"VANTO_VEN__PRODUTO.PRECO_VENDA numeric"});
}

} // namespace
