/*
 * Opens a database file read-only through the SQLite C API and answers test checks with small
 * queries. Every query goes through prepare, which throws with the engine's message and the SQL
 * text on failure. Each caller steps its statement and finalizes it before returning. tableDigest
 * hashes every column of every row together with its storage type, so two databases can be
 * compared table by table.
 */
#include "DemoDatabaseReader.h"

#include <QCryptographicHash>
#include <stdexcept>

DemoDatabaseReader::DemoDatabaseReader(const QString& path) {
    // Opening read-only means no check can change the database under test. A failed open throws
    // from the constructor.
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open " + path.toStdString());
}

DemoDatabaseReader::~DemoDatabaseReader() {
    sqlite3_close(m_db);
}

sqlite3_stmt* DemoDatabaseReader::prepare(const QString& sql) const {
    sqlite3_stmt* stmt = nullptr;
    // A length of -1 makes SQLite read up to the terminating NUL of the UTF-8 buffer, which lives
    // until the end of this condition.
    if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(m_db) + (": " + sql.toStdString()));
    return stmt;
}

qint64 DemoDatabaseReader::number(const QString& sql) const {
    sqlite3_stmt* stmt = prepare(sql);
    // Only the first row is read, and with no row the result is 0. A NULL value in the first
    // column also comes back as 0 from sqlite3_column_int64.
    const qint64 value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    return value;
}

QStringList DemoDatabaseReader::texts(const QString& sql) const {
    sqlite3_stmt* stmt = prepare(sql);
    QStringList values;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return values;
}

std::optional<QByteArray> DemoDatabaseReader::blob(const QString& sql) const {
    sqlite3_stmt* stmt = prepare(sql);
    std::optional<QByteArray> value;
    // Testing the type tells NULL apart from an empty blob, since both report zero bytes.
    if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) != SQLITE_NULL)
        value =
            QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, 0)), sqlite3_column_bytes(stmt, 0));
    sqlite3_finalize(stmt);
    return value;
}

QStringList DemoDatabaseReader::tables() const {
    return texts(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
}

QByteArray DemoDatabaseReader::tableDigest(const QString& table) const {
    // Rows go in rowid order, so the digest does not depend on the query plan.
    sqlite3_stmt* stmt = prepare(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            // The type goes in with the value, so 1 (a number) and '1' (a text) differ.
            const int type = sqlite3_column_type(stmt, c);
            // The type is read before the bytes because fetching a number as a blob converts it to
            // text. Row (1, 'a') adds '1', '1', '|', '3', 'a', '|' and then a newline.
            hash.addData(QByteArray::number(type));
            hash.addData(QByteArrayView(static_cast<const char*>(sqlite3_column_blob(stmt, c)),
                                        sqlite3_column_bytes(stmt, c)));
            hash.addData("|");
        }
        hash.addData("\n");
    }
    sqlite3_finalize(stmt);
    return hash.result();
}
