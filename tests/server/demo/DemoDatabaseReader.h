#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <sqlite3.h>

// Reads a generated demo database back with plain SQLite, outside any server session, so the
// checks see exactly what was stored.
class DemoDatabaseReader {
public:
    explicit DemoDatabaseReader(const QString& path);
    ~DemoDatabaseReader();
    DemoDatabaseReader(const DemoDatabaseReader&) = delete;
    DemoDatabaseReader& operator=(const DemoDatabaseReader&) = delete;

    // The first column of the first row as a number (0 when there is no row).
    qint64 number(const QString& sql) const;
    // The first column of every row, as text ("" for NULL).
    QStringList texts(const QString& sql) const;
    // The first column of the first row as bytes; nullopt when there is no row or it is NULL.
    std::optional<QByteArray> blob(const QString& sql) const;
    // Every table the database holds, by name.
    QStringList tables() const;
    // A digest of every value of every row of the table, in storage order.
    QByteArray tableDigest(const QString& table) const;

private:
    sqlite3_stmt* prepare(const QString& sql) const;
    sqlite3* m_db = nullptr;
};
